// Glyph runs on a device context, shared by ExtTextOut and DrawText.
// Coordinates here are surface coordinates; `clip`, when given, is an extra
// surface rectangle the output must stay in besides the context's clip.
#pragma once

#include <string_view>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/FontEngine.h"

namespace lumora {

// Blends the glyphs of `text` in `color` with the pen at (x, baseline) and
// returns the pen position after the last glyph. `dx` holds per-character
// advances or is nullptr.
int32_t DrawGlyphRun(TDeviceContext& dc, TFontInstance& font, TPixel color, int32_t x,
                     int32_t baseline, std::string_view text, const TRect* clip, const int* dx);
// Fills a surface rectangle inside the context's clip and `clip`.
void FillClipped(TDeviceContext& dc, const TRect& r, const TRect* clip, TPixel color);
// Underline and strike-out lines of the font's LOGFONT across [x0, x1).
void DrawDecorations(TDeviceContext& dc, const LOGFONT& log, const TFontMetrics& m, int32_t x0,
                     int32_t x1, int32_t baseline, const TRect* clip, TPixel color);
// The text up to `count` bytes, or up to the first NUL when count < 0.
std::string_view TextSpan(const char* text, int count);

} // namespace lumora

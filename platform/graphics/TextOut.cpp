// Text output and measurement on a device context: glyph blending,
// ExtTextOut/TextOut with alignment, opaque backgrounds and clipping, and
// GetTextExtentPoint32/GetTextMetrics.
#include "platform/graphics/TextRender.h"

#include <cstring>

#include "platform/base/TextUtils.h"

namespace lumora {

namespace {

// dest + (src - dest) * coverage / 255, channel by channel.
inline TPixel Blend(TPixel dest, TPixel src, uint32_t coverage) {
  // Red and blue share one word, 16 bits apart. A channel peaks at 255 * 255 + 127 = 65152, below
  // 65536, so no sum carries into its neighbour. The added 127 rounds: 255 over 0 at coverage 128
  // gives 32767, which the division turns into 128.
  const uint32_t inverse = 255 - coverage;
  const uint32_t rb = ((src & 0xFF00FF) * coverage + (dest & 0xFF00FF) * inverse + 0x7F007F);
  const uint32_t g = ((src & 0x00FF00) * coverage + (dest & 0x00FF00) * inverse + 0x007F00);
  // Dividing by 255 as (v + (v >> 8)) >> 8, per packed channel.
  const uint32_t rbDiv = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  const uint32_t gDiv = ((g + ((g >> 8) & 0x00FF00)) >> 8) & 0x00FF00;
  return rbDiv | gDiv;
}

// Cuts the glyph's box to `clip`, then lets ForEachClipped split the rest by the context's clip.
// Coverage is indexed from the uncut left and top, so a cut glyph still shows the right part of
// its mask. Row does not check y, so the parts must lie inside the target.
void BlendGlyph(TDeviceContext& dc, const TGlyph& glyph, int32_t left, int32_t top,
                const TRect* clip, TPixel color) {
  TRect box = Bounds(left, top, glyph.Width, glyph.Height);
  if (clip && !IntersectRect(box, box, *clip)) return;
  TSurface& target = dc.Target();
  dc.ForEachClipped(box, [&](const TRect& part) {
    for (int32_t y = part.Top; y < part.Bottom; ++y) {
      const uint8_t* coverage = glyph.Coverage.data() + size_t(y - top) * size_t(glyph.Width);
      TPixel* row = target.Row(y);
      for (int32_t x = part.Left; x < part.Right; ++x) {
        // Coverage 0 leaves the pixel alone and 255 stores the colour directly; only the values
        // between need the blend.
        const uint8_t c = coverage[x - left];
        if (c == 0) continue;
        row[x] = c == 255 ? color : Blend(row[x], color, c);
      }
    }
  });
}

} // namespace

// A null text gives an empty view whatever the count. A count of 0 or more is taken as it is,
// without looking for a NUL, so that many bytes must be readable.
std::string_view TextSpan(const char* text, int count) {
  if (!text) return {};
  return count < 0 ? std::string_view(text) : std::string_view(text, size_t(count));
}

int32_t DrawGlyphRun(TDeviceContext& dc, TFontInstance& font, TPixel color, int32_t x,
                     int32_t baseline, std::string_view text, const TRect* clip, const int* dx) {
  // `pos` counts bytes and is moved by DecodeUtf8, while `i` counts decoded characters. `dx`
  // therefore needs one entry per character: a two-byte letter followed by a digit uses dx[0] and
  // dx[1].
  for (size_t pos = 0, i = 0; pos < text.size(); ++i) {
    const TGlyph& glyph = font.Glyph(DecodeUtf8(text, pos));
    // A glyph without coverage draws nothing but still moves the pen.
    if (!glyph.Coverage.empty())
      BlendGlyph(dc, glyph, x + glyph.Left, baseline - glyph.Top, clip, color);
    x += dx ? dx[i] : glyph.Advance;
  }
  return x;
}

void FillClipped(TDeviceContext& dc, const TRect& r, const TRect* clip, TPixel color) {
  TRect box = r;
  if (clip && !IntersectRect(box, box, *clip)) return;
  dc.FillSurface(box, color);
}

void DrawDecorations(TDeviceContext& dc, const LOGFONT& log, const TFontMetrics& m, int32_t x0,
                     int32_t x1, int32_t baseline, const TRect* clip, TPixel color) {
  if (log.lfUnderline)
    FillClipped(dc,
                {x0, baseline + m.UnderlinePosition, x1,
                 baseline + m.UnderlinePosition + m.UnderlineThickness},
                clip, color);
  // The strike-out position counts upwards from the baseline, the underline position downwards.
  // Both lines share UnderlineThickness.
  if (log.lfStrikeOut)
    FillClipped(dc,
                {x0, baseline - m.StrikeOutPosition, x1,
                 baseline - m.StrikeOutPosition + m.UnderlineThickness},
                clip, color);
}

namespace {

// Must add up the same advances DrawGlyphRun uses, or alignment and background would not match the
// glyphs. With `dx` the text is decoded only to count its characters: two characters with advances
// 10 and 8 give 18.
int32_t RunWidth(TFontInstance& font, std::string_view text, const int* dx) {
  if (!dx) return font.TextWidth(text);
  int32_t width = 0;
  for (size_t pos = 0, i = 0; pos < text.size(); ++i) {
    DecodeUtf8(text, pos);
    width += dx[i];
  }
  return width;
}

} // namespace

bool ExtTextOut(HDC dc, int x, int y, uint32_t options, const TRect* rect, const char* text,
                int count, const int* dx) {
  if (!dc) return false;
  const std::string_view s = TextSpan(text, count);
  TFontInstance& font = FontInstanceOf(dc->Font);
  const TFontMetrics& m = font.Metrics();
  const int32_t width = RunWidth(font, s, dx);
  const uint32_t align = dc->TextAlign;
  // With TA_UPDATECP the context's current position replaces the x and y passed in.
  if (align & TA_UPDATECP) {
    x = dc->Position.X;
    y = dc->Position.Y;
  }
  int32_t left = x;
  // For x = 100 and width 31, centring starts at 85 and right alignment at 69.
  if ((align & TA_CENTER) == TA_CENTER)
    left = x - width / 2; // before TA_RIGHT: it shares a bit
  else if (align & TA_RIGHT)
    left = x - width;
  int32_t top = y;
  // In Win32 TA_BASELINE contains the TA_BOTTOM bit, so the full mask is tested first. With y =
  // 100, ascent 12 and height 16, the top is 88 for the baseline and 84 for the bottom.
  if ((align & TA_BASELINE) == TA_BASELINE)
    top = y - m.Ascent;
  else if (align & TA_BOTTOM)
    top = y - m.Height;

  TRect clip;
  // `clip` is filled only when a rectangle is given, and limits the text only with ETO_CLIPPED.
  const bool clipped = rect && (options & ETO_CLIPPED);
  if (rect) clip = dc->ToSurface(*rect);
  const TPixel background = ColorToPixel(dc->BkColor);
  // ETO_OPAQUE fills the whole rectangle, whatever BkMode is and even without text. Both
  // backgrounds must precede the glyphs, whose edges blend with the pixels already there.
  if (rect && (options & ETO_OPAQUE)) FillClipped(*dc, clip, nullptr, background);
  const TRect cell = dc->ToSurface(TRect{left, top, left + width, top + m.Height});
  if (dc->BkMode == OPAQUE) FillClipped(*dc, cell, clipped ? &clip : nullptr, background);
  const TPixel color = ColorToPixel(dc->TextColor);
  const int32_t baseline = cell.Top + m.Ascent;
  DrawGlyphRun(*dc, font, color, cell.Left, baseline, s, clipped ? &clip : nullptr, dx);
  DrawDecorations(*dc, dc->Font->Log, m, cell.Left, cell.Right, baseline, clipped ? &clip : nullptr,
                  color);
  const bool centred = (align & TA_CENTER) == TA_CENTER;
  // Uses `left`, not the pen DrawGlyphRun returns, because Position is logical and that pen is in
  // surface coordinates. From X = 50 with width 30, left alignment moves to 80, right alignment to
  // 20, and centring stays at 50.
  if ((align & TA_UPDATECP) && !centred) dc->Position.X = (align & TA_RIGHT) ? left : left + width;
  return true;
}

bool TextOut(HDC dc, int x, int y, const char* text, int count) {
  return ExtTextOut(dc, x, y, 0, nullptr, text, count, nullptr);
}

// The height is the font's line height, so empty text still has one. On failure `size` is left
// untouched.
bool GetTextExtentPoint32(HDC dc, const char* text, int count, TSize* size) {
  if (!dc || !size) return false;
  TFontInstance& font = FontInstanceOf(dc->Font);
  *size = {font.TextWidth(TextSpan(text, count)), font.Metrics().Height};
  return true;
}

bool GetTextExtentPoint(HDC dc, const char* text, int count, TSize* size) {
  return GetTextExtentPoint32(dc, text, count, size);
}

bool GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
  if (!dc || !metrics) return false;
  const TFontMetrics& m = FontInstanceOf(dc->Font).Metrics();
  const LOGFONT& log = dc->Font->Log;
  TEXTMETRIC tm;
  tm.tmHeight = m.Height;
  tm.tmAscent = m.Ascent;
  tm.tmDescent = m.Descent;
  tm.tmInternalLeading = m.InternalLeading;
  tm.tmExternalLeading = m.ExternalLeading;
  tm.tmAveCharWidth = m.AveCharWidth;
  tm.tmMaxCharWidth = m.MaxCharWidth;
  // An unspecified weight is reported as the normal one.
  tm.tmWeight = log.lfWeight == FW_DONTCARE ? FW_NORMAL : log.lfWeight;
  tm.tmItalic = log.lfItalic;
  tm.tmUnderlined = log.lfUnderline;
  tm.tmStruckOut = log.lfStrikeOut;
  tm.tmPitchAndFamily = m.FixedPitch ? 0 : FIXED_PITCH; // Win32's inverted meaning of the bit
  *metrics = tm;
  return true;
}

} // namespace lumora

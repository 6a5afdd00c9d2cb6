// Colours as the colour dialog offers them: hue, saturation and luminance
// beside red, green and blue, and the dialog's 48 basic colours.
//
// Hue is in degrees (0 to 359, red 0, green 120, blue 240); saturation and
// luminance are percentages (0 to 100). Luminance 50 at saturation 100 is the
// pure hue, 0 black and 100 white.
#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics/Color.h"

namespace lumora {

/// A colour as hue (degrees), saturation and luminance (per cent).
struct THsl {
  int32_t Hue = 0;        ///< 0..359
  int32_t Saturation = 0; ///< 0..100
  int32_t Luminance = 0;  ///< 0..100
  /// Equal when all three values are.
  bool operator==(const THsl&) const = default;
};

/// Of an RGB colour (a system colour is resolved first).
THsl RgbToHsl(TColor Color);
/// Values outside their ranges are clamped (hue wraps around).
TColor HslToRgb(THsl Hsl);

/// The basic colours, row by row (6 rows of 8): five rows of the hues red,
/// orange, yellow, green, cyan, blue, violet and magenta from light to dark
/// (luminance 88, 75, 50, 38, 25), then eight greys from black to white. They
/// hold the 16 pure colours of the classic palette (clRed, clNavy, ...).
constexpr int BasicColorColumns = 8;
/// The rows of BasicColors.
constexpr int BasicColorRows = 6;
/// The 48 basic colours (see BasicColorColumns).
const std::array<TColor, 48>& BasicColors();

} // namespace lumora

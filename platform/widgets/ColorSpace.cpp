// RGB and HSL conversions and the basic colour table.
#include "platform/widgets/ColorSpace.h"

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

// Converts between RGB and whole-number hue, saturation and luminance, and builds the basic colour
// table with the same conversion. RgbToHsl derives its three values from the largest and smallest
// channels; HslToRgb goes back through HueToChannel, called once per channel with the hue shifted
// by a third of a circle, and ToByte. BasicColors runs HslToRgb for its hue rows, so a change in
// rounding there alters the table too.
double HueToChannel(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

uint8_t ToByte(double v) {
  return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255 + 1e-9)); // 127.4999.. is 128
}

} // namespace

THsl RgbToHsl(TColor Color) {
  TColor c = ColorToRGB(Color);
  double r = GetRValue(c) / 255.0, g = GetGValue(c) / 255.0, b = GetBValue(c) / 255.0;
  double hi = std::max({r, g, b}), lo = std::min({r, g, b});
  double l = (hi + lo) / 2;
  THsl out;
  out.Luminance = int32_t(std::lround(l * 100));
  // A grey has no hue, and d would be 0 in the divisions below, so hue and saturation stay 0.
  if (hi == lo) return out;
  double d = hi - lo;
  double s = l > 0.5 ? d / (2 - hi - lo) : d / (hi + lo);
  double h = hi == r ? (g - b) / d + (g < b ? 6 : 0) : hi == g ? (b - r) / d + 2 : (r - g) / d + 4;
  // Just below red the angle can round up to 360: RGB 255, 0, 1 gives 359.76, which the remainder
  // turns into 0.
  out.Hue = int32_t(std::lround(h * 60)) % 360;
  out.Saturation = int32_t(std::lround(s * 100));
  return out;
}

TColor HslToRgb(THsl Hsl) {
  // Adding 360 before the second remainder brings negative hues into range: -30 becomes 330.
  double h = ((Hsl.Hue % 360) + 360) % 360 / 360.0;
  double s = std::clamp(Hsl.Saturation, 0, 100) / 100.0;
  double l = std::clamp(Hsl.Luminance, 0, 100) / 100.0;
  if (s == 0) return RGB(ToByte(l), ToByte(l), ToByte(l));
  double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  double p = 2 * l - q;
  return RGB(ToByte(HueToChannel(p, q, h + 1.0 / 3)), ToByte(HueToChannel(p, q, h)),
             ToByte(HueToChannel(p, q, h - 1.0 / 3)));
}

const std::array<TColor, 48>& BasicColors() {
  static const std::array<TColor, 48> colors = [] {
    static const int32_t hues[BasicColorColumns] = {0, 30, 60, 120, 180, 240, 270, 300};
    static const int32_t lums[] = {88, 75, 50, 38, 25};
    static const TColor greys[BasicColorColumns] = {0x000000, 0x404040, 0x808080, 0xA0A0A0,
                                                    0xC0C0C0, 0xD8D8D8, 0xECECEC, 0xFFFFFF};
    std::array<TColor, 48> out{};
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < BasicColorColumns; ++col)
        out[size_t(row * BasicColorColumns + col)] = HslToRgb({hues[col], 100, lums[row]});
    for (int col = 0; col < BasicColorColumns; ++col)
      out[size_t(5 * BasicColorColumns + col)] = greys[col];
    return out;
  }();
  return colors;
}

} // namespace lumora

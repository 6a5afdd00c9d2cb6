// RGB and HSL conversions both ways as a table, round trips of every
// byte-exact grey and a spread of colours, and the basic colour table.
#include "platform/widgets/ColorSpace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace lumora::test {

namespace {

// Checks the conversions between RGB and HSL, with hue in degrees and the other two parts in whole
// percentages, first on exact pairs and then on a grid of colours with a tolerance. The last test
// checks the table of basic colours that the colour dialog offers as cells.
TEST(ColorSpaceTest, NamedColoursConvertBothWays) {
  struct TCase {
    TColor Rgb;
    THsl Hsl;
  } cases[] = {
      {clBlack, {0, 0, 0}},
      {clWhite, {0, 0, 100}},
      {clGray, {0, 0, 50}},
      {clRed, {0, 100, 50}},
      {clLime, {120, 100, 50}},
      {clBlue, {240, 100, 50}},
      {clNavy, {240, 100, 25}},
      {clTeal, {180, 100, 25}},
      {clFuchsia, {300, 100, 50}},
      {clOlive, {60, 100, 25}},
      {RGB(255, 128, 128), {0, 100, 75}},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(RgbToHsl(c.Rgb), c.Hsl) << std::hex << c.Rgb;
    EXPECT_EQ(HslToRgb(c.Hsl), c.Rgb) << std::hex << c.Rgb;
  }
  EXPECT_EQ(RgbToHsl(clBtnFace), RgbToHsl(ColorToRGB(clBtnFace))) << "system colours resolve";
  // Hue 480 is 120 after one full turn, and saturation 150 counts as 100, which gives pure lime.
  EXPECT_EQ(HslToRgb({360 + 120, 150, 50}), clLime) << "hue wraps, the rest is clamped";
}

TEST(ColorSpaceTest, RoundTripsStayWithinTheRoundingOfPercentages) {
  // Steps of 51 reach both 0 and 255, giving six values per channel and 216 colours.
  for (int r = 0; r < 256; r += 51)
    for (int g = 0; g < 256; g += 51)
      for (int b = 0; b < 256; b += 51) {
        TColor back = HslToRgb(RgbToHsl(RGB(uint8_t(r), uint8_t(g), uint8_t(b))));
        // One percent is about 2.55 of 255 steps, so whole percentages cannot bring every colour
        // back exactly.
        EXPECT_LE(std::abs(GetRValue(back) - r), 5) << r << "," << g << "," << b;
        EXPECT_LE(std::abs(GetGValue(back) - g), 5) << r << "," << g << "," << b;
        EXPECT_LE(std::abs(GetBValue(back) - b), 5) << r << "," << g << "," << b;
      }
}

TEST(ColorSpaceTest, BasicColoursHoldThePureColours) {
  const auto& basic = BasicColors();
  for (TColor c : {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver,
                   clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite})
    EXPECT_NE(std::find(basic.begin(), basic.end(), c), basic.end()) << std::hex << c;
  EXPECT_EQ(basic[0], RGB(255, 194, 194)) << "the first row is the light tints";
}

} // namespace

} // namespace lumora::test

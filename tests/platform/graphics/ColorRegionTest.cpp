// Colours: the system colour table and pixel conversion. Regions: set
// operations, the canonical form and the region handle functions.
#include <gtest/gtest.h>

#include "platform/graphics/Color.h"
#include "platform/graphics/GdiHandle.h"
#include "platform/graphics/Region.h"

namespace lumora::test {

TEST(Color, SystemColorsResolveToTheClassicLook) {
  const struct {
    TColor Color;
    TColor Rgb;
  } cases[] = {
      {clBtnFace, 0xC0C0C0},    {clBtnShadow, 0x808080},  {clBtnHighlight, 0xFFFFFF},
      {clWindowText, 0x000000}, {clHighlight, 0x800000},  {clHighlightText, 0xFFFFFF},
      {clWindow, 0xFFFFFF},     {cl3DDkShadow, 0x000000}, {clBtnText, 0x000000},
      {clGrayText, 0x808080},   {clRed, 0x0000FF},        {clNone, 0xFFFFFF},
      {0x12345678, 0x345678},
  };
  // Colours are written as 0xBBGGRR, so clRed is 0x0000FF. System colours are looked up, while
  // other values just lose their top byte: 0x12345678 gives 0x345678 and clNone gives white.
  for (const auto& c : cases)
    EXPECT_EQ(ColorToRGB(c.Color), c.Rgb) << std::hex << c.Color;
  // The top bit marks a system colour and the low byte is its index, here 15.
  EXPECT_EQ(clBtnFace, 0x8000000Fu);
  EXPECT_EQ(clNone, 0x1FFFFFFFu);
}

TEST(Color, PureColorsAreTestedAsStored) {
  for (TColor c : {clBlack, clMaroon, clGray, clSilver, clAqua, clWhite})
    EXPECT_TRUE(IsPureColor(c));
  EXPECT_FALSE(IsPureColor(clBtnFace)); // resolves to silver, but is stored as a system colour
  EXPECT_FALSE(IsPureColor(0x123456));
}

TEST(Color, PixelsSwapRedAndBlue) {
  // TColor has red in the lowest byte and a pixel has it in the highest of its three.
  EXPECT_EQ(ColorToPixel(clRed), 0xFF0000u);
  // A system colour is resolved before its bytes are swapped.
  EXPECT_EQ(ColorToPixel(clBtnShadow), 0x808080u);
  EXPECT_EQ(PixelToColor(ColorToPixel(0x123456)), 0x123456u);
}

TEST(Region, SetOperations) {
  // The squares share 5..10 both ways, 25 pixels: Or is 100 + 100 - 25 = 175, Diff is 100 - 25 =
  // 75, and Xor is 175 - 25 = 150. The probe points lie in a only, in both, and in b only.
  const TRect a{0, 0, 10, 10}, b{5, 5, 15, 15};
  const struct {
    TRegion::TOp Op;
    int Pixels;
    bool Has00, Has77, Has1414;
  } cases[] = {
      {TRegion::TOp::Or, 175, true, true, true},
      {TRegion::TOp::And, 25, false, true, false},
      {TRegion::TOp::Diff, 75, true, false, false},
      {TRegion::TOp::Xor, 150, true, false, true},
  };
  for (const auto& c : cases) {
    const TRegion r = TRegion::Combine(TRegion(a), TRegion(b), c.Op);
    int pixels = 0;
    // Adding up the areas gives the right total only if the rectangles don't overlap, so this
    // checks the region's form as well.
    for (const TRect& part : r.Rects())
      pixels += part.Width() * part.Height();
    EXPECT_EQ(pixels, c.Pixels) << int(c.Op);
    EXPECT_EQ(r.Contains({0, 0}), c.Has00);
    EXPECT_EQ(r.Contains({7, 7}), c.Has77);
    EXPECT_EQ(r.Contains({14, 14}), c.Has1414);
  }
}

TEST(Region, SamePixelsCompareEqualWhateverTheHistory) {
  TRegion joined(TRect{0, 0, 10, 5});
  joined.Union(TRect{0, 5, 10, 10});
  EXPECT_EQ(joined, TRegion(TRect{0, 0, 10, 10}));
  // Two bands that touch and have the same columns must be merged into one rectangle, or equal
  // regions would compare as different.
  EXPECT_EQ(joined.Rects().size(), 1u);

  TRegion holed(TRect{0, 0, 10, 10});
  // The hole splits the region into several rectangles; filling it again must bring back the
  // single one.
  holed.Subtract(TRect{3, 3, 6, 6}).Union(TRect{3, 3, 6, 6});
  EXPECT_EQ(holed, TRegion(TRect{0, 0, 10, 10}));
  // A rectangle without width adds no pixels, whatever its height.
  EXPECT_TRUE(TRegion(TRect{5, 5, 5, 9}).IsEmpty());
  EXPECT_EQ(TRegion(TRect{0, 0, 4, 4}).Subtract(TRect{0, 0, 4, 4}), TRegion());
}

TEST(Region, BoundsOffsetAndIntersects) {
  TRegion r(TRect{0, 0, 2, 2});
  r.Union(TRect{10, 10, 12, 12});
  EXPECT_EQ(r.Bounds(), (TRect{0, 0, 12, 12}));
  EXPECT_FALSE(r.Intersects({4, 4, 8, 8})); // inside the bounds, but in the gap
  EXPECT_TRUE(r.Intersects({1, 1, 5, 5}));
  EXPECT_FALSE(r.Intersects({2, 0, 10, 2})); // touching edges share no pixel
  r.Offset(5, -1);
  // Offset moves every part by the same amount, and negative coordinates are allowed.
  EXPECT_EQ(r.Bounds(), (TRect{5, -1, 17, 11}));
  EXPECT_EQ(TRegion().Bounds(), TRect());
}

TEST(Region, RectInRegionOnUnions) {
  TRegionHandle a(CreateRectRgn(0, 0, 10, 10));
  TRegionHandle b(CreateRectRgn(20, 0, 30, 10));
  // The starting rectangle doesn't matter: CombineRgn replaces the destination's content, but the
  // region must exist.
  TRegionHandle both(CreateRectRgn(0, 0, 1, 1));
  EXPECT_EQ(CombineRgn(both, a, b, RGN_OR), COMPLEXREGION);
  const struct {
    TRect R;
    bool In;
  } cases[] = {
      {{2, 2, 4, 4}, true},   {{22, 2, 24, 4}, true},   {{12, 2, 18, 8}, false},
      {{9, 9, 21, 10}, true}, {{0, 10, 30, 20}, false}, {{5, 5, 5, 8}, false},
  };
  // One shared pixel is enough: {9, 9, 21, 10} spans the gap and touches both parts. {0, 10, 30,
  // 20} only meets the exclusive bottom edge, and {5, 5, 5, 8} is empty.
  for (const auto& c : cases) {
    EXPECT_EQ(RectInRegion(both, &c.R), c.In)
        << c.R.Left << "," << c.R.Top << "," << c.R.Right << "," << c.R.Bottom;
  }
  EXPECT_TRUE(PtInRegion(both, 29, 9));
  EXPECT_FALSE(PtInRegion(both, 30, 9));

  TRect box;
  EXPECT_EQ(GetRgnBox(both, &box), COMPLEXREGION);
  EXPECT_EQ(box, (TRect{0, 0, 30, 10}));
  // Both parts now cover rows 5 to 14, so row 0 is free.
  OffsetRgn(both, 0, 5);
  EXPECT_FALSE(PtInRegion(both, 0, 0));
  // Removing a, rows 0 to 9, leaves rows 10 to 14 of the left part and the whole right part: still
  // two rectangles.
  EXPECT_EQ(CombineRgn(both, both, a, RGN_DIFF), COMPLEXREGION); // dest may be a source
  // RGN_COPY uses the first source only, so the second may be null.
  EXPECT_EQ(CombineRgn(both, a, nullptr, RGN_COPY), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(both, a));
  EXPECT_EQ(CombineRgn(both, a, a, RGN_XOR), NULLREGION);
}

} // namespace lumora::test

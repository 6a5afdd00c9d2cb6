// Fills and blits inside clip regions: memory contexts, contexts over a
// foreign surface with an origin and a base clip, and moves within one surface.
#include <gtest/gtest.h>

#include "GraphicsTestUtil.h"

namespace lumora::test {

namespace {

// FillRect takes the brush as an argument, so the context's selected brush stays as it was. The
// handle object deletes the brush on return.
void Fill(HDC dc, const TRect& r, TColor color) {
  TBrushHandle brush(CreateSolidBrush(color));
  FillRect(dc, &r, brush);
}

// Surface rectangles painted in `color`, as a region.
TRegion Painted(const TSurface& s, TColor color) {
  // Grows the region one pixel at a time. Regions with the same pixels compare equal however they
  // were built, so the result can be checked against a few rectangles.
  TRegion r;
  // Converted once up front, because a pixel keeps red and blue in the opposite order to TColor.
  const TPixel p = ColorToPixel(color);
  for (int32_t y = 0; y < s.Height(); ++y)
    for (int32_t x = 0; x < s.Width(); ++x)
      if (s.Pixel(x, y) == p) r.Union(TRect{x, y, x + 1, y + 1});
  return r;
}

} // namespace

TEST(Clip, FillRespectsASelectedUnionRegion) {
  TPaintTarget t(40, 30);
  TRegionHandle a(CreateRectRgn(0, 0, 10, 10));
  TRegionHandle b(CreateRectRgn(20, 5, 30, 25));
  // CombineRgn needs an existing region as its destination; the empty one made here is
  // overwritten.
  TRegionHandle both(CreateRectRgn(0, 0, 0, 0));
  CombineRgn(both, a, b, RGN_OR);
  EXPECT_EQ(SelectClipRgn(t.DC, both), COMPLEXREGION);
  DeleteObject(both.Release()); // the context keeps its own copy
  // The fill is larger than the surface on every side, so the clip region alone decides what turns
  // red.
  Fill(t.DC, {-5, -5, 100, 100}, clRed);
  EXPECT_EQ(Painted(t.Surface, clRed), TRegion(TRect{0, 0, 10, 10}).Union(TRect{20, 5, 30, 25}));
  TRect box;
  EXPECT_EQ(GetClipBox(t.DC, &box), COMPLEXREGION);
  // The clip box is the bounding rectangle of both parts and includes the gap between them.
  EXPECT_EQ(box, (TRect{0, 0, 30, 25}));
}

TEST(Clip, SurfaceContextDrawsAtItsOriginInsideItsBaseClip) {
  TSurface form(100, 80, ColorToPixel(clWhite));
  // The base clip is in context coordinates: 0..50 by 0..40 with origin (30, 20) is 30..80 by
  // 20..60 on the surface.
  TDCHandle dc(CreateSurfaceDC(&form, {30, 20}, TRegion(TRect{0, 0, 50, 40})));
  Fill(dc, {-10, -10, 200, 200}, clRed);
  EXPECT_EQ(Painted(form, clRed), TRegion(TRect{30, 20, 80, 60}));

  // An own clip region narrows the base clip and never widens it.
  TRegionHandle right(CreateRectRgn(40, -100, 500, 500));
  SelectClipRgn(dc, right);
  Fill(dc, {-10, -10, 200, 200}, clBlue);
  // The own region starts at 40 and the base clip ends at 50, so ten columns remain: 70 to 79 on
  // the surface. The excess up to 500 adds nothing.
  EXPECT_EQ(Painted(form, clBlue), TRegion(TRect{70, 20, 80, 60}));
  TRect box;
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (TRect{40, 0, 50, 40}));

  // Without this reset the next call would intersect with the region selected above, which starts
  // at x 40, and leave nothing to paint.
  SelectClipRgn(dc, nullptr); // back to the base clip alone
  IntersectClipRect(dc, 0, 0, 5, 5);
  Fill(dc, {-10, -10, 200, 200}, clLime);
  EXPECT_EQ(Painted(form, clLime), TRegion(TRect{30, 20, 35, 25}));

  SelectClipRgn(dc, nullptr);
  // Taking 0..45 away from a base clip of 0..50 leaves the last five columns, 75 to 79 on the
  // surface.
  ExcludeClipRect(dc, 0, 0, 45, 40);
  Fill(dc, {-10, -10, 200, 200}, clBlack);
  EXPECT_EQ(Painted(form, clBlack), TRegion(TRect{75, 20, 80, 60}));
  // The pixel diagonally next to the origin stays white through all four fills, although each of
  // them started at -10.
  EXPECT_EQ(form.PixelColor(29, 19), clWhite);
}

TEST(Clip, ViewportOriginMovesDrawingButNotTheClip) {
  TSurface form(60, 60, ColorToPixel(clWhite));
  TDCHandle dc(CreateSurfaceDC(&form, {10, 10}, TRegion(TRect{0, 0, 20, 20})));
  SetViewportOrgEx(dc, 15, 15, nullptr);
  Fill(dc, {0, 0, 10, 10}, clRed); // device 15..25, clipped to 20
  // The clip leaves device 15..20, and the surface origin of 10 moves that to 25..30.
  EXPECT_EQ(Painted(form, clRed), TRegion(TRect{25, 25, 30, 30}));
  EXPECT_EQ(GetPixel(dc, 0, 0), clRed);
  // Logical 6 is device 21, past the clip's edge at 20; (0, 0) above is device 15 and can be read.
  EXPECT_EQ(GetPixel(dc, 6, 6), CLR_INVALID); // outside the clip
}

TEST(Clip, BlitCopiesIntoTheClipOnly) {
  TDCHandle memory(CreateCompatibleDC(nullptr));
  TBitmapHandle bitmap(CreateCompatibleBitmap(memory, 20, 20));
  // Declared after the bitmap and the context, so it is destroyed first and takes the bitmap out
  // of the context before either is deleted.
  TSelectObject<HBITMAP> select(memory, bitmap);
  Fill(memory, {0, 0, 20, 20}, clNavy);
  // Marks the source's top left corner, so the tests can tell whether that pixel was copied.
  Fill(memory, {0, 0, 1, 1}, clYellow);

  TSurface form(60, 60, ColorToPixel(clWhite));
  TDCHandle dc(CreateSurfaceDC(&form, {5, 5}, TRegion(TRect{0, 0, 40, 40})));
  TRegionHandle clip(CreateRectRgn(10, 10, 100, 100));
  SelectClipRgn(dc, clip);
  EXPECT_TRUE(BitBlt(dc, 0, 0, 30, 30, memory, 0, 0, SRCCOPY)); // the source has only 20 x 20
  // The clip starts at 10 and the source ends at 20, so only 10..20 is copied; the origin of 5
  // makes it 15..25.
  EXPECT_EQ(Painted(form, clNavy), TRegion(TRect{15, 15, 25, 25}));
  EXPECT_EQ(form.PixelColor(5, 5), clWhite); // the yellow corner lay outside the clip

  TDCHandle whole(CreateSurfaceDC(&form, {0, 0}, TRegion(TRect{0, 0, 60, 60})));
  EXPECT_TRUE(BitBlt(whole, 40, 40, 20, 20, memory, 0, 0, SRCCOPY));
  EXPECT_EQ(form.PixelColor(40, 40), clYellow);
  // DSTINVERT works on the destination alone, so no source context is needed; yellow inverts to
  // blue.
  EXPECT_TRUE(BitBlt(whole, 40, 40, 20, 20, nullptr, 0, 0, DSTINVERT));
  EXPECT_EQ(form.PixelColor(40, 40), clBlue);
  EXPECT_TRUE(PatBlt(whole, 0, 0, 2, 2, BLACKNESS));
  EXPECT_EQ(form.PixelColor(1, 1), clBlack);
}

TEST(Clip, OverlappingBlitWithinOneSurfaceMovesLikeMemmove) {
  TSurface form(10, 10);
  // Each pixel gets its own value, row * 10 + column, so any pixel read from the wrong place shows
  // up.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      form.SetPixel(x, y, TPixel(y * 10 + x));
  const TSurface before = form;
  TDCHandle dc(CreateSurfaceDC(&form, {0, 0}, TRegion(TRect{0, 0, 10, 10})));
  // A plain copy from top to bottom would go wrong here: row 2 is overwritten from row 0 before
  // row 4 reads it. The copy has to behave as if the source were saved first.
  BitBlt(dc, 1, 2, 8, 7, dc, 0, 0, SRCCOPY); // down and right, overlapping
  for (int y = 2; y < 9; ++y)
    for (int x = 1; x < 9; ++x)
      ASSERT_EQ(form.Pixel(x, y), before.Pixel(x - 1, y - 2)) << x << "," << y;
  EXPECT_EQ(form.Pixel(0, 0), before.Pixel(0, 0));

  // The same move through a clip of two rectangles reads only old pixels too.
  TSurface split = before;
  TDCHandle splitDC(
      CreateSurfaceDC(&split, {0, 0}, TRegion(TRect{0, 0, 10, 4}).Union(TRect{0, 6, 10, 10})));
  BitBlt(splitDC, 1, 2, 8, 7, splitDC, 0, 0, SRCCOPY);
  for (int y = 2; y < 9; ++y)
    for (int x = 1; x < 9; ++x) {
      // Rows 4 and 5 lie in the gap between the two clip rectangles and keep their old pixels; the
      // other rows come from two rows up and one column left.
      const TPixel expected = (y == 4 || y == 5) ? before.Pixel(x, y) : before.Pixel(x - 1, y - 2);
      ASSERT_EQ(split.Pixel(x, y), expected) << x << "," << y;
    }

  TSurface up = before;
  // With a shift of -3, row y takes row y + 3, so rows 0 to 6 have a source inside the surface.
  // The clip ends at row 8.
  ScrollSurfaceRect(up, {0, 0, 10, 10}, 0, -3, {0, 0, 10, 8}); // scroll up, keep the last rows
  for (int y = 0; y < 7; ++y)
    ASSERT_EQ(up.Pixel(4, y), before.Pixel(4, y + 3)) << y;
  EXPECT_EQ(up.Pixel(4, 8), before.Pixel(4, 8)); // outside the clip: untouched
}

TEST(Clip, FrameInvertAndFocusRect) {
  TPaintTarget t(20, 20);
  TBrushHandle black(CreateSolidBrush(clBlack));
  const TRect r{2, 2, 12, 10};
  FrameRect(t.DC, &r, black);
  // The frame is one pixel wide and lies inside r, so what is left out is r shrunk by one on each
  // side.
  EXPECT_EQ(Painted(t.Surface, clBlack), TRegion(r).Subtract(TRect{3, 3, 11, 9}));
  InvertRect(t.DC, &r);
  // Inverting swaps the two areas: the black frame turns white and the white inside turns black.
  EXPECT_EQ(Painted(t.Surface, clBlack), TRegion(TRect{3, 3, 11, 9}));

  TPaintTarget f(20, 20, clGray);
  const TSurface before = f.Surface;
  DrawFocusRect(f.DC, &r);
  // The focus frame inverts every other pixel: (2, 2) goes from 0x808080 to 0x7F7F7F, while its
  // neighbour (3, 2) is skipped.
  EXPECT_EQ(f.At(2, 2), 0x7F7F7Fu);
  EXPECT_EQ(f.At(3, 2), clGray);
  EXPECT_EQ(f.At(6, 6), clGray);
  // Inverting the same pixels a second time brings the old picture back, which is how a focus
  // frame is removed.
  DrawFocusRect(f.DC, &r);
  EXPECT_EQ(f.Surface, before);
}

TEST(Clip, RectangleUsesPenAndBrush) {
  TPaintTarget t(20, 20);
  TBrushHandle brush(CreateSolidBrush(clRed));
  TSelectObject<HBRUSH> select(t.DC, brush);
  Rectangle(t.DC, 2, 2, 10, 8);
  // The context's default black pen draws the outline inside the exclusive right and bottom edges,
  // and the selected brush fills the 6 x 4 pixels within.
  EXPECT_EQ(Painted(t.Surface, clBlack), TRegion(TRect{2, 2, 10, 8}).Subtract(TRect{3, 3, 9, 7}));
  EXPECT_EQ(Painted(t.Surface, clRed), TRegion(TRect{3, 3, 9, 7}));
}

} // namespace lumora::test

// Lines with pens and raster operations, read back pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GraphicsTestUtil.h"

namespace lumora::test {

namespace {

TPenHandle CosmeticPen(TColor color) {
  // System colours are resolved to plain RGB first, so callers may pass names such as clBtnShadow.
  const LOGBRUSH brush{BS_SOLID, ColorToRGB(color), 0};
  return TPenHandle(ExtCreatePen(PS_COSMETIC | PS_SOLID, 1, &brush));
}

// Paints from the first point up to but not including the last, and leaves the current position on
// the last.
void Line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

// The frame of the grid's bands: top and left in one colour, bottom in another, right in a third.
void Draw3DFrame(HDC dc, const TRect& r, TColor topLeft, TColor bottom, TColor right) {
  // The order decides the corners, since later strokes paint over earlier ones. The right stroke
  // comes last and takes the top right corner, but stops one pixel short of the bottom row, so the
  // bottom right corner keeps the bottom colour.
  const struct {
    TColor Color;
    int X0, Y0, X1, Y1;
  } strokes[] = {{topLeft, r.Left, r.Top, r.Left, r.Bottom - 1},
                 {topLeft, r.Left, r.Top, r.Right, r.Top},
                 {bottom, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1},
                 {right, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1}};
  for (const auto& s : strokes) {
    TPenHandle pen = CosmeticPen(s.Color);
    // Declared after the pen, so each round puts the old pen back before this one is deleted.
    TSelectObject<HPEN> select(dc, pen);
    Line(dc, s.X0, s.Y0, s.X1, s.Y1);
  }
}

} // namespace

TEST(Lines, CoverTheFirstPointAndNotTheLast) {
  // The expected count is the longer of the two distances, as one pixel is painted for each step:
  // (3, 3) to (30, 12) takes 27 steps across and 9 down, so 27 pixels.
  const struct {
    int X0, Y0, X1, Y1;
    int Pixels;
  } cases[] = {
      {5, 10, 25, 10, 20}, {25, 12, 5, 12, 20}, // horizontal, both directions
      {8, 2, 8, 30, 28},   {9, 30, 9, 2, 28},   // vertical
      {2, 2, 22, 22, 20},  {22, 2, 2, 22, 20},  // diagonals
      {3, 3, 30, 12, 27},  {30, 20, 25, 2, 18}, // steep and shallow
      {7, 7, 7, 7, 0},                          // a point: nothing
  };
  for (const auto& c : cases) {
    TPaintTarget t(40, 40);
    TPenHandle pen = CosmeticPen(clBlack);
    TSelectObject<HPEN> select(t.DC, pen);
    Line(t.DC, c.X0, c.Y0, c.X1, c.Y1);
    SCOPED_TRACE(testing::Message() << c.X0 << "," << c.Y0 << " -> " << c.X1 << "," << c.Y1);
    EXPECT_EQ(CountPixels(t.Surface, clBlack, t.Surface.BoundsRect()), c.Pixels);
    EXPECT_EQ(t.At(c.X1, c.Y1), clWhite);
    // A line without length paints nothing, so its first point, which is also its last, stays
    // white.
    if (c.Pixels) {
      EXPECT_EQ(t.At(c.X0, c.Y0), clBlack);
    }
    TPoint p;
    GetCurrentPositionEx(t.DC, &p);
    // The position moves to the end point although that pixel isn't painted, which lets the next
    // line start there without a gap.
    EXPECT_EQ(p, (TPoint{c.X1, c.Y1}));
  }
}

TEST(Lines, WidePensCoverTheirWidthAndStopBeforeTheEnd) {
  // An odd width is centred on the line: 3 at y 10 covers rows 9 to 11. An even width has its
  // extra pixel right of the line: 4 at x 10 covers columns 9 to 12. Drawn from 20 back to 10, the
  // line covers 11 to 20, so the first point is in and the last is out.
  const struct {
    int Width;
    int X0, Y0, X1, Y1;
    TRect Covered;
  } cases[] = {
      {3, 10, 10, 20, 10, {10, 9, 20, 12}},
      {3, 20, 10, 10, 10, {11, 9, 21, 12}},
      {2, 10, 5, 10, 15, {10, 5, 12, 15}},
      {4, 10, 5, 10, 15, {9, 5, 13, 15}},
  };
  for (const auto& c : cases) {
    TPaintTarget t(40, 40);
    const LOGBRUSH brush{BS_SOLID, clBlack, 0};
    // Flat caps end the line at its end points; other caps would add to the length and change the
    // expected rectangles.
    TPenHandle pen(
        ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, uint32_t(c.Width), &brush));
    TSelectObject<HPEN> select(t.DC, pen);
    Line(t.DC, c.X0, c.Y0, c.X1, c.Y1);
    SCOPED_TRACE(c.Width);
    EXPECT_EQ(InkBounds(t.Surface, clWhite), c.Covered);
    // The bounds alone would miss holes, so the count also demands that every pixel inside is
    // black.
    EXPECT_EQ(CountPixels(t.Surface, clBlack, c.Covered), c.Covered.Width() * c.Covered.Height());
  }
  // A wide diagonal keeps its first point and leaves its last one free.
  TPaintTarget t(40, 40);
  TPenHandle pen(CreatePen(PS_SOLID, 3, clBlack));
  TSelectObject<HPEN> select(t.DC, pen);
  Line(t.DC, 5, 5, 25, 25);
  EXPECT_EQ(t.At(5, 5), clBlack);
  EXPECT_EQ(t.At(26, 26), clWhite);
}

TEST(Lines, CosmeticPensAreOnePixelWide) {
  TPaintTarget t(20, 20);
  const LOGBRUSH brush{BS_SOLID, clBlack, 0};
  // A width of 5 is asked for, but the cosmetic pen still paints a single row.
  TPenHandle pen(ExtCreatePen(PS_COSMETIC | PS_SOLID, 5, &brush));
  TSelectObject<HPEN> select(t.DC, pen);
  Line(t.DC, 2, 10, 18, 10);
  EXPECT_EQ(InkBounds(t.Surface, clWhite), (TRect{2, 10, 18, 11}));
}

TEST(Lines, FrameCornersTakeTheirEdgesColours) {
  // Silver differs from all three frame colours, so the ink bounds below take in the whole frame.
  TPaintTarget t(30, 20, clSilver);
  Draw3DFrame(t.DC, {2, 3, 22, 15}, clBtnHighlight, clBtnShadow, clBlack);
  EXPECT_EQ(t.At(2, 3), clWhite);  // top left
  EXPECT_EQ(t.At(21, 3), clBlack); // top right: the right edge's colour
  EXPECT_EQ(t.At(2, 14), clGray);  // bottom left
  EXPECT_EQ(t.At(21, 14), clGray); // bottom right: the bottom edge wins
  EXPECT_EQ(t.At(12, 3), clWhite);
  EXPECT_EQ(t.At(21, 8), clBlack);
  EXPECT_EQ(t.At(12, 14), clGray);
  EXPECT_EQ(t.At(2, 8), clWhite);
  EXPECT_EQ(InkBounds(t.Surface, clSilver), (TRect{2, 3, 22, 15}));
  EXPECT_EQ(t.At(12, 8), clSilver); // inside untouched
}

TEST(Lines, RasterOperations) {
  // The results follow bit by bit: 0xFFFFFF xor 0x123456 is 0xEDCBA9, merging red and blue sets
  // both bytes and gives fuchsia, and masking yellow with aqua leaves the shared green byte, which
  // is lime.
  const struct {
    int Rop;
    TColor Pen, Dest, Result;
  } cases[] = {
      {R2_COPYPEN, clRed, clWhite, clRed},
      {R2_NOTCOPYPEN, clRed, clWhite, clAqua}, // the inverse of the pen, whatever is below
      {R2_NOTCOPYPEN, clWhite, clGray, clBlack},
      {R2_NOTCOPYPEN, 0x808080, clBlue, 0x7F7F7F},
      {R2_NOT, clRed, clWhite, clBlack}, // the inverse of the destination
      {R2_XORPEN, clWhite, 0x123456, 0xEDCBA9},
      {R2_NOP, clRed, clGreen, clGreen},
      {R2_BLACK, clRed, clGreen, clBlack},
      {R2_WHITE, clRed, clGreen, clWhite},
      {R2_MERGEPEN, clRed, clBlue, clFuchsia},
      {R2_MASKPEN, clYellow, clAqua, clLime},
  };
  for (const auto& c : cases) {
    TPaintTarget t(10, 10, c.Dest);
    TPenHandle pen = CosmeticPen(c.Pen);
    TSelectObject<HPEN> select(t.DC, pen);
    // SetROP2 returns the mode it replaces, which shows that a new context starts with R2_COPYPEN.
    EXPECT_EQ(SetROP2(t.DC, c.Rop), R2_COPYPEN);
    Line(t.DC, 1, 5, 9, 5);
    Line(t.DC, 5, 0, 5, 3); // Bresenham path too
    // The three lines share no pixel. A crossing would apply the operation twice there, and R2_NOT
    // or R2_XORPEN would undo itself.
    Line(t.DC, 0, 0, 3, 3);
    EXPECT_EQ(t.At(4, 5), c.Result) << "rop " << c.Rop;
    EXPECT_EQ(t.At(5, 1), c.Result) << "rop " << c.Rop;
    EXPECT_EQ(t.At(1, 1), c.Result) << "rop " << c.Rop;
  }
}

TEST(Lines, XorTwiceRestoresThePixels) {
  TPaintTarget t(20, 20, 0x336699);
  TPenHandle pen = CosmeticPen(clWhite);
  TSelectObject<HPEN> select(t.DC, pen);
  SetROP2(t.DC, R2_XORPEN);
  const TSurface before = t.Surface;
  Line(t.DC, 1, 1, 18, 13);
  // Makes sure that the first line changed something; otherwise the comparison after the second
  // would pass without any drawing.
  EXPECT_NE(t.Surface, before);
  Line(t.DC, 1, 1, 18, 13);
  EXPECT_EQ(t.Surface, before);
}

TEST(Lines, NullPenDrawsNothingButMoves) {
  TPaintTarget t(10, 10);
  // A stock object needs no handle object to delete it.
  SelectObject(t.DC, static_cast<HPEN>(GetStockObject(NULL_PEN)));
  Line(t.DC, 0, 0, 9, 9);
  EXPECT_FALSE(HasInk(t.Surface, clWhite, t.Surface.BoundsRect()));
  TPoint p;
  GetCurrentPositionEx(t.DC, &p);
  // The position follows the line even when the pen paints nothing.
  EXPECT_EQ(p, (TPoint{9, 9}));
}

TEST(Lines, DottedPenLeavesGaps) {
  TPaintTarget t(40, 5);
  TPenHandle pen(CreatePen(PS_DOT, 1, clBlack));
  TSelectObject<HPEN> select(t.DC, pen);
  Line(t.DC, 0, 2, 36, 2);
  // Half of the 36 pixels are painted, in keeping with runs of three on and three off: six runs of
  // three make 18.
  EXPECT_EQ(CountPixels(t.Surface, clBlack, t.Surface.BoundsRect()), 18);
  EXPECT_EQ(t.At(0, 2), clBlack);
  EXPECT_EQ(t.At(3, 2), clWhite);
}

TEST(GdiObjects, ADeletedPenStaysUsableWhileSelected) {
  TPaintTarget t(10, 10);
  HPEN pen = CreatePen(PS_SOLID, 1, clRed);
  HPEN old = SelectObject(t.DC, pen);
  EXPECT_EQ(old, GetStockObject(BLACK_PEN));
  // Deleting a selected pen succeeds at once, but the pen must go on drawing until another one is
  // selected.
  EXPECT_TRUE(DeleteObject(pen)); // freed once the context lets go of it
  Line(t.DC, 0, 0, 5, 0);
  EXPECT_EQ(t.At(0, 0), clRed);
  // Selecting the old pen lets go of the red one, so its handle must not be used from here on.
  SelectObject(t.DC, old);
  Line(t.DC, 0, 1, 5, 1);
  EXPECT_EQ(t.At(0, 1), clBlack);
}

TEST(GdiObjects, SelectGuardRestoresThePreviousObject) {
  TPaintTarget t(10, 10);
  TBrushHandle brush(CreateSolidBrush(clRed));
  {
    TSelectObject<HBRUSH> select(t.DC, brush);
    EXPECT_EQ(GetCurrentObject(t.DC, OBJ_BRUSH), brush.Get());
  }
  // The inner block has ended, so the guard has put back the brush that a new context starts with.
  EXPECT_EQ(GetCurrentObject(t.DC, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  // Deleting a stock object reports success without doing anything, so code may pass one to
  // DeleteObject like any other handle.
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH))); // stock objects survive
  EXPECT_EQ(GetCurrentObject(t.DC, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
}

} // namespace lumora::test

// TCanvas with TFont, TPen and TBrush: attributes reaching the context,
// opaque and transparent text, and canvases that make their context on demand.
#include <gtest/gtest.h>

#include "GraphicsTestUtil.h"
#include "platform/base/Exception.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

namespace lumora::test {

namespace {

// Canvas over a white surface, as a control's canvas would be bound in a paint.
struct TBoundCanvas : TPaintTarget {
  // The base class is built first and destroyed last, so Surface and DC exist for the whole life
  // of this canvas.
  TCanvas Canvas;
  explicit TBoundCanvas(int32_t w = 120, int32_t h = 40, TColor background = clWhite)
      : TPaintTarget(w, h, background) {
    Canvas.SetHandle(DC);
  }
  // Takes the context off the canvas before the member and base destructors run, so the canvas is
  // never left holding a DC that is already gone.
  ~TBoundCanvas() { Canvas.SetHandle(nullptr); }
};

// A canvas that makes its context only when drawing needs one, as a
// window's control canvas does.
class TOnDemandCanvas : public TCanvas {
public:
  // Only the pointer is kept, so the surface must outlive this canvas.
  explicit TOnDemandCanvas(TSurface* target) : FTarget(target) {}
  // The context has to go here, while FContext still exists; by the time the TCanvas destructor
  // runs, the members of this class are already destroyed.
  ~TOnDemandCanvas() override { FreeContext(); }
  // Detaches the canvas first and releases the context second, so the canvas never refers to a
  // dead handle. A later drawing call goes through CreateHandle again.
  void FreeContext() {
    SetHandle(nullptr);
    FContext.Reset();
  }
  // Counts the CreateHandle calls, which lets a test tell a reused context from a new one.
  int Created = 0;

protected:
  // Reached from the base class when drawing finds no context. FContext keeps the ownership, and
  // the canvas is only handed the handle.
  void CreateHandle() override {
    ++Created;
    // The origin is in surface pixels and the region in context coordinates: drawing can reach
    // 0..20 in the context, which is 10..30 on the surface.
    FContext.Reset(CreateSurfaceDC(FTarget, {10, 10}, TRegion(TRect{0, 0, 20, 20})));
    SetHandle(FContext);
  }

private:
  TSurface* FTarget;
  TDCHandle FContext;
};

} // namespace

TEST(Canvas, BrushColourIsTheOpaqueTextBackground) {
  TBoundCanvas t;
  t.Canvas.Font()->SetColor(clNavy);
  t.Canvas.Brush()->SetColor(clYellow);
  t.Canvas.TextOut(5, 5, "Opaque");
  const TSize size = t.Canvas.TextExtent("Opaque");
  const TRect cell = Bounds(5, 5, size.cx, size.cy);
  // The background covers the whole text cell and not just the area behind the strokes, so the
  // painted bounds match the measured extent.
  EXPECT_EQ(InkBounds(t.Surface, clWhite), cell);
  EXPECT_GT(CountPixels(t.Surface, clYellow, cell), cell.Width() * cell.Height() / 2);
  // Glyph pixels are counted as whatever is not pure yellow, because blended edge pixels have
  // colours that can't be listed beforehand.
  const int text = cell.Width() * cell.Height() - CountPixels(t.Surface, clYellow, cell);
  EXPECT_GT(text, 30); // glyph pixels blend navy over the yellow background
  EXPECT_GT(CountPixels(t.Surface, clNavy, cell), 0);
  // TextOut leaves the pen at the right end of the text, on the same top line.
  EXPECT_EQ(t.Canvas.PenPos(), (TPoint{5 + size.cx, 5}));
}

TEST(Canvas, ClearBrushKeepsTextTransparent) {
  TBoundCanvas t;
  t.Canvas.Brush()->SetColor(clYellow);
  // The style has to follow the colour: setting a colour makes the brush solid again, as the end
  // of this test shows.
  t.Canvas.Brush()->SetStyle(bsClear);
  t.Canvas.TextOut(5, 5, "Clear");
  EXPECT_EQ(CountPixels(t.Surface, clYellow, t.Surface.BoundsRect()), 0);
  EXPECT_TRUE(HasInk(t.Surface, clWhite, t.Surface.BoundsRect()));
  EXPECT_EQ(GetBkMode(t.Canvas.Handle()), TRANSPARENT);

  t.Canvas.Brush()->SetColor(clAqua); // a colour makes the brush solid again
  EXPECT_EQ(t.Canvas.Brush()->Style(), bsSolid);
  EXPECT_EQ(GetBkMode(t.Canvas.Handle()), OPAQUE);
  EXPECT_EQ(GetBkColor(t.Canvas.Handle()), clAqua);
}

TEST(Canvas, TextRectFillsAndClips) {
  TBoundCanvas t;
  t.Canvas.Brush()->SetColor(clFuchsia);
  const TRect r{10, 5, 40, 25};
  t.Canvas.TextRect(r, r.Left, r.Top, "A long text cut at the edge");
  // Equal bounds prove two things at once: the fill reaches all four edges of r, and the text cut
  // at the right paints nothing beyond them.
  EXPECT_EQ(InkBounds(t.Surface, clWhite), r);

  TBoundCanvas c;
  c.Canvas.Brush()->SetColor(clFuchsia);
  c.Canvas.Brush()->SetStyle(bsClear);
  c.Canvas.TextRect(r, r.Left, r.Top, "A long text cut at the edge");
  // With a clear brush the rectangle is not filled, yet the text is still clipped to it.
  EXPECT_EQ(CountPixels(c.Surface, clFuchsia, r), 0);
  const TRect ink = InkBounds(c.Surface, clWhite);
  EXPECT_FALSE(ink.IsEmpty());
  // Right is exclusive, so the last column with ink may be 39 at most.
  EXPECT_LE(ink.Right, r.Right);
}

TEST(Canvas, ChangesReachTheContextOnTheNextDrawing) {
  TBoundCanvas t;
  t.Canvas.Brush()->SetColor(clRed);
  t.Canvas.FillRect({0, 0, 10, 10});
  t.Canvas.Brush()->SetColor(clBlue);
  t.Canvas.FillRect({10, 0, 20, 10});
  // Both fills are checked after the second one: the first keeps its red, and the second must not
  // reuse the old brush.
  EXPECT_EQ(t.At(5, 5), clRed);
  EXPECT_EQ(t.At(15, 5), clBlue);

  t.Canvas.Pen()->SetColor(clLime);
  t.Canvas.MoveTo(0, 20);
  t.Canvas.LineTo(30, 20);
  EXPECT_EQ(t.At(0, 20), clLime);
  // LineTo leaves out its end point: pixels 0 to 29 are painted and pixel 30 stays white.
  EXPECT_EQ(t.At(30, 20), clWhite);
  EXPECT_EQ(GetTextColor(t.Canvas.Handle()), clBlack);
  t.Canvas.Font()->SetColor(clMaroon);
  // Nothing is drawn between the font change and this check, so asking for Handle() must itself
  // bring the context up to date.
  EXPECT_EQ(GetTextColor(t.Canvas.Handle()), clMaroon);

  t.Canvas.Brush()->SetStyle(bsClear);
  t.Canvas.FillRect({0, 0, 10, 10}); // a clear brush fills nothing
  // The red comes from the first fill of this test; the blue brush set since then would show here
  // if the clear style were ignored.
  EXPECT_EQ(t.At(5, 5), clRed);
}

TEST(Canvas, RasterOperationSetOnTheHandleHoldsForTheNextLine) {
  // As a focus frame is drawn: pen colour first, then the raster operation
  // on the canvas's context, then the lines.
  TBoundCanvas t(40, 10, clGray);
  t.Canvas.Pen()->SetColor(clWhite);
  // Handle() applies the waiting pen change before the raster operation is set. If the canvas
  // applied the pen's own mode again before LineTo, the line would come out white.
  SetROP2(t.Canvas.Handle(), R2_NOTCOPYPEN);
  t.Canvas.MoveTo(0, 5);
  t.Canvas.LineTo(20, 5);
  // The inverse of the white pen, 0xFFFFFF, is black, whatever the gray below.
  EXPECT_EQ(t.At(3, 5), clBlack);
  SetROP2(t.Canvas.Handle(), R2_COPYPEN);

  t.Canvas.Pen()->SetMode(pmNot);
  // No MoveTo is needed: the last LineTo left the pen at (20, 5), so this line covers x 20 to 39.
  t.Canvas.LineTo(40, 5);
  // pmNot inverts the destination and ignores the white pen: 0x808080 becomes 0x7F7F7F.
  EXPECT_EQ(t.At(25, 5), 0x7F7F7Fu);
}

TEST(Canvas, FrameRectAndPixels) {
  TBoundCanvas t;
  t.Canvas.Brush()->SetColor(clBtnShadow);
  t.Canvas.FrameRect({2, 2, 8, 8});
  // Reading a pixel gives the resolved colour, so clBtnShadow comes back as clGray.
  EXPECT_EQ(t.Canvas.Pixels(2, 2), clGray);
  // The right and bottom edges are exclusive, so the frame's last row and column are 7.
  EXPECT_EQ(t.Canvas.Pixels(7, 7), clGray);
  EXPECT_EQ(t.Canvas.Pixels(4, 4), clWhite);
  t.Canvas.SetPixels(4, 4, clBtnFace);
  EXPECT_EQ(t.At(4, 4), clSilver);
}

TEST(Canvas, WithoutAContextDrawingFails) {
  // A plain TCanvas has no context of its own and no way to make one, so both drawing and asking
  // for the handle throw.
  TCanvas canvas;
  EXPECT_THROW(canvas.FillRect({0, 0, 1, 1}), EInvalidOperation);
  EXPECT_THROW(canvas.Handle(), EInvalidOperation);
}

TEST(Canvas, DerivedCanvasMakesItsContextOnDemand) {
  TSurface form(50, 50, ColorToPixel(clWhite));
  TOnDemandCanvas canvas(&form);
  // Constructing the canvas makes no context, and this question doesn't make one either.
  EXPECT_FALSE(canvas.HandleAllocated());
  canvas.Brush()->SetColor(clRed);
  canvas.FillRect({-5, -5, 100, 100});
  EXPECT_EQ(canvas.Created, 1);
  canvas.FillRect({0, 0, 1, 1});
  EXPECT_EQ(canvas.Created, 1);
  // The oversized fill is cut to the 20 x 20 base clip and shifted by the origin: 0..20 becomes
  // 10..30.
  EXPECT_EQ(InkBounds(form, clWhite), (TRect{10, 10, 30, 30}));
  // ClipRect answers in context coordinates, so the origin of 10 does not appear in it.
  EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 20, 20}));
  canvas.FreeContext();
  canvas.FillRect({0, 0, 1, 1});
  EXPECT_EQ(canvas.Created, 2);
}

TEST(Canvas, LockNests) {
  TCanvas canvas;
  canvas.Lock();
  // The same thread locks twice, so the second call must raise the count and return instead of
  // waiting for the first.
  canvas.Lock();
  EXPECT_EQ(canvas.LockCount(), 2);
  canvas.Unlock();
  canvas.Unlock();
  EXPECT_EQ(canvas.LockCount(), 0);
}

TEST(Canvas, CopyRectAndDrawFromABitmap) {
  TBitmap bitmap(20, 10);
  bitmap.Canvas()->Brush()->SetColor(clMaroon);
  bitmap.Canvas()->FillRect({0, 0, 20, 10});
  // One pixel of another colour marks the top left corner, so a shifted or mirrored copy would be
  // noticed.
  bitmap.Canvas()->SetPixels(0, 0, clLime);
  TBoundCanvas t(60, 40);
  // Source and destination are both 20 x 10, so nothing is scaled and pixel (0, 0) lands on (30,
  // 20).
  t.Canvas.CopyRect({30, 20, 50, 30}, bitmap.Canvas(), {0, 0, 20, 10});
  EXPECT_EQ(InkBounds(t.Surface, clWhite), (TRect{30, 20, 50, 30}));
  EXPECT_EQ(t.At(30, 20), clLime);
  t.Canvas.Draw(0, 0, &bitmap);
  // Drawn at (0, 0), the bitmap covers x 0 to 19 and y 0 to 9; the next check looks just outside
  // that corner.
  EXPECT_EQ(t.At(19, 9), clMaroon);
  EXPECT_EQ(t.At(20, 10), clWhite);
}

TEST(Bitmap, ResizingKeepsTheOverlapAndFillsWhite) {
  TBitmap bitmap;
  EXPECT_TRUE(bitmap.Empty());
  bitmap.SetSize(10, 10);
  bitmap.Canvas()->Brush()->SetColor(clBlue);
  bitmap.Canvas()->FillRect({0, 0, 10, 10});
  // The size goes from 10 x 10 to 15 x 10 and then to 15 x 5. The shared 10 x 5 pixels stay blue,
  // and columns 10 to 14 are new.
  bitmap.SetWidth(15);
  bitmap.SetHeight(5);
  EXPECT_EQ(bitmap.Width(), 15);
  EXPECT_EQ(bitmap.Height(), 5);
  EXPECT_EQ(bitmap.Surface().PixelColor(9, 4), clBlue);
  EXPECT_EQ(bitmap.Surface().PixelColor(10, 4), clWhite);
  // No colour is set again: the brush is still blue after both size changes.
  bitmap.Canvas()->FillRect({0, 0, 15, 5}); // the canvas follows the new size
  EXPECT_EQ(bitmap.Surface().PixelColor(14, 4), clBlue);
}

// The pairs fit size = -height * 72 / 96, rounded to the nearest: -13 gives 9.75 and so 10, and
// back again size 10 gives 13.33 and so -13.
TEST(Font, HeightAndSizeFollowThePlatformRule) {
  const struct {
    int32_t Height;
    int32_t Size;
  } heights[] = {{-11, 8}, {-13, 10}, {-16, 12}, {-19, 14}, {-32, 24}};
  for (const auto& c : heights) {
    TFont font;
    font.SetHeight(c.Height);
    EXPECT_EQ(font.Size(), c.Size) << c.Height;
  }
  const struct {
    int32_t Size;
    int32_t Height;
  } sizes[] = {{8, -11}, {9, -12}, {10, -13}, {12, -16}, {14, -19}};
  for (const auto& c : sizes) {
    TFont font;
    font.SetSize(c.Size);
    EXPECT_EQ(font.Height(), c.Height) << c.Size;
  }
  TFont cell;
  cell.SetHeight(16); // a positive height is a cell height: a negative size
  // The same rule keeps the sign relation: 16 * 72 / 96 is 12, turned negative.
  EXPECT_EQ(cell.Size(), -12);
}

TEST(Font, DefaultsAndAssignCopiesEveryAttribute) {
  TFont source;
  EXPECT_EQ(source.Name(), "MS Sans Serif");
  EXPECT_EQ(source.Height(), -11);
  EXPECT_EQ(source.Size(), 8);
  EXPECT_EQ(source.Color(), clWindowText);
  EXPECT_TRUE(source.Style().Empty());

  source.SetName("Courier New");
  source.SetHeight(-20);
  source.SetColor(clRed);
  source.SetStyle({fsBold, fsUnderline});
  source.SetPitch(fpFixed);
  TFont copy;
  int changes = 0;
  copy.OnChange = [&changes](TGraphicsObject*) { ++changes; };
  // Asks for a handle before Assign, so that the later Handle() call must answer for the new
  // attributes and not with a font kept from before.
  HFONT before = copy.Handle();
  copy.Assign(source);
  // Five attributes change, but Assign reports them as one event.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(copy.Name(), "Courier New");
  EXPECT_EQ(copy.Height(), -20);
  EXPECT_EQ(copy.Color(), clRed);
  EXPECT_EQ(copy.Style(), (TFontStyles{fsBold, fsUnderline}));
  EXPECT_EQ(copy.Pitch(), fpFixed);
  EXPECT_TRUE(copy.SameAs(source));
  const HFONT after = copy.Handle();
  (void)before;
  // The requested name is matched to an available family; this check depends on Liberation Mono
  // standing in for Courier New.
  EXPECT_EQ(GetResolvedFontFamily(after), "Liberation Mono");
  copy.Assign(source);
  EXPECT_EQ(changes, 1); // nothing new: no change event
}

TEST(Font, StylesReachTheGlyphs) {
  TBoundCanvas plain(120, 40), underlined(120, 40);
  // Clear brushes keep the background white, so the rows can be judged by their black and white
  // pixels alone.
  plain.Canvas.Brush()->SetStyle(bsClear);
  underlined.Canvas.Brush()->SetStyle(bsClear);
  underlined.Canvas.Font()->SetStyle({fsUnderline});
  plain.Canvas.TextOut(5, 5, "under");
  underlined.Canvas.TextOut(5, 5, "under");
  const TSize size = plain.Canvas.TextExtent("under");
  // The underline runs the text's whole width on a row the plain text leaves free.
  bool found = false;
  // Looks at one pixel row at a time. The wanted row is black over the full text width in the
  // underlined version and fully white in the plain one, so a glyph stroke can't pass for the
  // underline.
  for (int y = 5; y < 5 + size.cy && !found; ++y)
    found = CountPixels(underlined.Surface, clBlack, {5, y, 5 + size.cx, y + 1}) == size.cx &&
            CountPixels(plain.Surface, clWhite, {5, y, 5 + size.cx, y + 1}) == size.cx;
  EXPECT_TRUE(found);
}

TEST(PenBrush, AttributesAndHandles) {
  TPen pen;
  EXPECT_EQ(pen.Color(), clBlack);
  EXPECT_EQ(pen.Width(), 1);
  // A width of 0 is raised to 1, the thinnest pen there is.
  pen.SetWidth(0);
  EXPECT_EQ(pen.Width(), 1);
  int changes = 0;
  pen.OnChange = [&changes](TGraphicsObject*) { ++changes; };
  pen.SetColor(clRed);
  // Setting the colour it already has raises no event, so the count stays at 1.
  pen.SetColor(clRed);
  EXPECT_EQ(changes, 1);
  TBrush brush;
  EXPECT_EQ(brush.Color(), clWhite);
  EXPECT_EQ(brush.Style(), bsSolid);
  brush.SetStyle(bsClear);
  // A clear brush hands out the stock null brush, so code that fills through the handle paints
  // nothing.
  EXPECT_EQ(brush.Handle(), GetStockObject(NULL_BRUSH));
  brush.SetColor(clWhite); // same colour, yet the brush becomes solid
  EXPECT_EQ(brush.Style(), bsSolid);
  EXPECT_NE(brush.Handle(), GetStockObject(NULL_BRUSH));
}

} // namespace lumora::test

// The selection field band: the information text, the record text and the
// grid's OffscreenBitmap.
#include "PaintFixture.h"

#include "platform/graphics/GdiHandle.h"

namespace lumora::test {

namespace {

// Compares the selection field's captured pixels with text drawn separately by Reference, and
// follows when the grid's OffscreenBitmap is updated. ShowSelFieldGrid sets black text on white so
// that ink can be told from background, and SetRecordText feeds the text through a hook, since no
// table is opened here. A changed text reaches Pixel only after Capture, so the comparisons
// through ShowsBitmap come after it.
class SelFieldPaintTest : public PaintFixture {
protected:
  void ShowSelFieldGrid() {
    Grid->SelField()->SetColor(clWhite);
    Grid->SelField()->Font()->SetColor(clBlack);
    Grid->SelField()->InfoFont()->SetColor(clBlack);
    ShowThreeRows({{1, "100"}});
  }
  void SetRecordText(const std::string& Text) {
    // The handler keeps its own copy of Text, so it stays valid after this method returns;
    // RefreshText then makes the grid ask for it.
    Grid->OnSelFieldSetText = [Text](TObject*, std::string& Txt) { Txt = Text; };
    Grid->SelField()->RefreshText(false);
  }
  // Text drawn as the grid should draw it, in a bitmap of the box's size.
  TSurface Reference(const TRect& Box, const std::string& Text, uint32_t Format) {
    TBitmap bitmap(Box.Width(), Box.Height());
    TCanvas* c = bitmap.Canvas();
    // Uses the band's own font, because the comparison is exact and any other glyph shape would
    // fail it.
    c->SetFont(*Grid->SelField()->Font());
    c->Brush()->SetColor(clWhite);
    c->FillRect({0, 0, Box.Width(), Box.Height()});
    // Cleared only after the fill, which needs the solid white brush.
    c->Brush()->SetStyle(bsClear);
    TRect r{0, 0, Box.Width(), Box.Height()};
    DrawText(c->Handle(), Text.c_str(), -1, &r, Format);
    return bitmap.Surface();
  }
  // Box is in grid coordinates while the bitmap starts at 0, 0, hence the offset on one side only.
  // One differing pixel is enough for false.
  bool ShowsBitmap(const TRect& Box, const TSurface& Bitmap) {
    for (int32_t y = 0; y < Box.Height(); ++y)
      for (int32_t x = 0; x < Box.Width(); ++x)
        if (Pixel(Box.Left + x, Box.Top + y) != Bitmap.PixelColor(x, y)) return false;
    return true;
  }
};

TEST_F(SelFieldPaintTest, InfoTextShowsRightAlignedOnTwoLines) {
  ShowSelFieldGrid();
  Capture();
  const TRect info = Grid->SelFieldInfoRect();
  std::vector<int32_t> rows = InkRows(info, clWhite);
  ASSERT_EQ(CountBands(rows), 2) << "\"selec-\" above \"ted is:\"";
  size_t split = 1;
  // Finds where the second line begins: rows 5, 6, 7, 12, 13 stop the loop at split 3, with 12 as
  // its first row. The assertion of two bands guarantees a gap, so the index cannot run past the
  // end.
  while (rows[split] == rows[split - 1] + 1)
    ++split;
  const TRect first = InkBox({info.Left, rows.front(), info.Right, rows[split - 1] + 1}, clWhite);
  const TRect second = InkBox({info.Left, rows[split], info.Right, rows.back() + 1}, clWhite);
  EXPECT_NEAR(first.Right, second.Right, 1) << "both lines end at the same edge";
  // The box is 5 pixels wider than the text, and the text keeps to its right.
  EXPECT_NEAR(second.Right, info.Right, 1);
  // Five spare pixels at the left, less one for the tolerance allowed at the right edge.
  EXPECT_GE(std::min(first.Left, second.Left), info.Left + 4);
}

TEST_F(SelFieldPaintTest, RecordTextWrapsAndShowsTheAmpersand) {
  ShowSelFieldGrid();
  const std::string text = "Smith & Sons, harbour road, a text long enough to wrap in the box";
  SetRecordText(text);
  Capture();
  const TRect box = Grid->SelFieldTextRect();
  EXPECT_GE(CountBands(InkRows(box, clWhite)), 2);
  // The two references differ in DT_NOPREFIX alone, so matching the first and not the second pins
  // down how the '&' is treated.
  TSurface plain = Reference(box, text, DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK);
  TSurface prefixed = Reference(box, text, DT_EXPANDTABS | DT_WORDBREAK);
  EXPECT_TRUE(ShowsBitmap(box, plain));
  EXPECT_FALSE(ShowsBitmap(box, prefixed)) << "the '&' is a plain character";
}

TEST_F(SelFieldPaintTest, FullRepaintDrawsTheTextDirectlyAndLeavesTheBitmapAlone) {
  ShowSelFieldGrid();
  SetRecordText("first text");
  // Paints the first text directly, which fills OffscreenBitmap before its size and content are
  // noted.
  Flush();
  TBitmap* offscreen = Grid->OffscreenBitmap();
  const TRect box = Grid->SelFieldTextRect();
  ASSERT_EQ(offscreen->Width(), box.Width());
  ASSERT_EQ(offscreen->Height(), box.Height());
  const TSurface before = offscreen->Surface();
  // A full repaint of a changed text goes through a bitmap of its own.
  SetRecordText("second text");
  // Comes after the text change, so the new text is first painted with the flag set.
  Grid->InvalidateFull();
  ASSERT_TRUE(Grid->FullRepaintPending());
  Capture();
  EXPECT_FALSE(Grid->FullRepaintPending());
  EXPECT_TRUE(offscreen->Surface() == before) << "OffscreenBitmap keeps the first text";
  TSurface second = Reference(box, "second text", DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK);
  EXPECT_TRUE(ShowsBitmap(box, second));
  // The next paint is direct again and uses the bitmap.
  SetRecordText("third text");
  Capture();
  // Shows that the bitmap is still in use, so its unchanged content above came from the kind of
  // paint and not from a bitmap nobody draws to.
  EXPECT_FALSE(offscreen->Surface() == before);
}

TEST_F(SelFieldPaintTest, HiddenBandPaintsNothing) {
  // Hidden before the grid is first shown, so no earlier paint can have filled the bitmap that is
  // expected to be empty.
  Grid->SelField()->SetShow(false);
  ShowThreeRows({{1, "100"}});
  EXPECT_TRUE(Grid->SelFieldRect().IsEmpty());
  Capture();
  EXPECT_TRUE(Grid->OffscreenBitmap()->Empty());
}

} // namespace

} // namespace lumora::test

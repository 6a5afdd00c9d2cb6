// The header band: title fonts by index status, the host's title drawing,
// and titles with line breaks and accelerator prefixes.
#include "PaintFixture.h"

namespace lumora::test {

namespace {

// Checks the title band in two ways: through the OnDrawHeader hook, which sees the index status
// and the canvas as the grid prepared them for a title, and through pixels captured from the form.
// SeenTitles installs the hook for one forced paint and takes it off again, while InnerBox gives
// the area that the ink helpers scan. Tests about index status open a table through
// ShowHeaderGrid; the others show columns that are bound to nothing.
class HeaderPaintTest : public PaintFixture {
protected:
  // Column 1 over Letters (an index starts with it: sortable), column 2
  // over Qty (no index), in black on white titles.
  void ShowHeaderGrid(const std::string& Index) {
    OpenTable(PaintTableSql, Index);
    Bind(1, "Letters");
    Bind(2, "Qty");
    // White behind black lets the ink helpers find title text as the pixels that are not clWhite.
    Grid->Header()->SetColor(clWhite);
    Grid->Header()->Font()->SetColor(clBlack);
    ShowThreeRows({{1, "50"}, {2, "50"}});
  }
  // Values noted inside the hook, because one canvas serves both titles and its font differs from
  // one to the next.
  struct TSeen {
    TLumoraIndexStatus Status;
    TFontStyles Style;
    TColor FontColor, BrushColor;
  };
  // Returns one entry per title in paint order, so entry 0 belongs to column 1 and entry 1 to
  // column 2.
  std::vector<TSeen> SeenTitles() {
    std::vector<TSeen> seen;
    Grid->OnDrawHeader = [&](TLumoraColumn*, TCustomLumora* G, const TRect&, const TRect&,
                             TLumoraIndexStatus Status) {
      TCanvas* c = G->Canvas();
      seen.push_back({Status, c->Font()->Style(), c->Font()->Color(), c->Brush()->Color()});
    };
    // Without this there may be nothing left to paint, and the list would come back empty.
    Grid->Invalidate();
    Flush();
    // The handler refers to the local list, so it must be gone before the method returns; a later
    // paint would otherwise write to a dead vector.
    Grid->OnDrawHeader = nullptr;
    return seen;
  }
  // Cuts one pixel off the top and bottom, so that the band's frame is not taken for title ink.
  TRect InnerBox(int Number) {
    const TLumoraColumn* c = Grid->Column(Number);
    return {c->TextLeft(), Grid->HeaderRect().Top + 1, c->TextRight(),
            Grid->HeaderRect().Bottom - 1};
  }
};

TEST_F(HeaderPaintTest, SortableTitlesAreUnderlinedAndTheCurrentIndexUsesItsFont) {
  struct TCase {
    std::string Index;
    bool IndexUnderline;
    TLumoraIndexStatus Letters;
    TFontStyles LettersStyle;
    TColor LettersColor;
  };
  const TFontStyles current = TFontStyles{fsBold, fsUnderline};
  const TCase cases[] = {
      {"", true, lmrIndexSortable, {fsUnderline}, clBlack},
      {"", false, lmrIndexSortable, {}, clBlack},
      {"Letters", true, lmrIndexCurrent, current, clMaroon},
  };
  ShowHeaderGrid("");
  // The cases run in order on one grid, so each starts from the index and font settings the one
  // before it left behind.
  for (const TCase& c : cases) {
    Table->SetIndexFieldNames(c.Index);
    Grid->Header()->SetIndexUnderline(c.IndexUnderline);
    // Set in the second case only, where Letters is sortable but not current, so the plain style
    // expected there shows that this font is not used for it.
    if (!c.IndexUnderline) Grid->Header()->CurrIndexFont()->SetStyle(current);
    ASSERT_TRUE(Grid->Column(1)->Sortable());
    std::vector<TSeen> seen = SeenTitles();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Status, c.Letters) << "index '" << c.Index << "'";
    EXPECT_EQ(seen[0].Style, c.LettersStyle);
    EXPECT_EQ(seen[0].FontColor, c.LettersColor);
    EXPECT_EQ(seen[0].BrushColor, clWhite) << "the box is filled in Header.Color";
    // No index starts with Qty, so column 2 stays plain in all three cases and shows that column
    // 1's font does not leak into the next title.
    EXPECT_EQ(seen[1].Status, lmrIndexNone);
    EXPECT_EQ(seen[1].Style, TFontStyles{});
  }
}

TEST_F(HeaderPaintTest, UnderlinedTitleShowsALineBelowItsText) {
  ShowHeaderGrid("");
  // Binding named the titles after their fields, so column 2 would read "Qty"; equal texts make
  // the two ink boxes comparable.
  Grid->Column(1)->SetHeader("Letters");
  Grid->Column(2)->SetHeader("Letters");
  Capture();
  // Column 1 is sortable and underlined, column 2 is not: same text, one more line.
  const TRect sortable = InkBox(InnerBox(1), clWhite), plain = InkBox(InnerBox(2), clWhite);
  EXPECT_EQ(sortable.Top, plain.Top);
  EXPECT_GT(sortable.Bottom, plain.Bottom);
  // Bottom is exclusive, so the last ink row is one above it: ink in rows 5 to 16 gives Bottom 17
  // and the underline at 16.
  const int32_t underlineY = sortable.Bottom - 1;
  int32_t run = 0;
  for (int32_t x = sortable.Left; x < sortable.Right; ++x)
    run += Pixel(x, underlineY) == clBlack;
  // Two pixels of slack, since the glyphs may reach slightly past the underline.
  EXPECT_GE(run, sortable.Width() - 2) << "the underline spans the title";
}

TEST_F(HeaderPaintTest, TitleWithLineBreakAndPrefixShowsTwoLinesAndAnUnderlinedO) {
  Grid->Header()->SetColor(clWhite);
  Grid->Header()->Font()->SetColor(clBlack);
  Grid->Header()->SetHeight(41);
  ShowThreeRows({{1, "50"}, {2, "50"}});
  Grid->Column(1)->SetHeader("&Order\nNo");
  Grid->Column(2)->SetHeader("Order\nNo");
  Capture();
  const TRect with = InnerBox(1), without = InnerBox(2);
  std::vector<int32_t> rowsWith = InkRows(with, clWhite), rowsWithout = InkRows(without, clWhite);
  EXPECT_EQ(CountBands(rowsWithout), 2);
  // Two or more, because an underline set apart from its letters by a blank row counts as a band
  // of its own.
  ASSERT_GE(CountBands(rowsWith), 2);
  // The two titles differ only by an underline below the first letter.
  const TRect a = InkBox(with, clWhite), b = InkBox(without, clWhite);
  // Equal widths let the loop below pair the pixels of both titles by their distance from the left
  // edge of the ink.
  ASSERT_EQ(a.Width(), b.Width()) << "the '&' itself is not drawn";
  // Starts inside out, so the first differing pixel sets all four edges. If none differs, Left
  // stays 1000 and the assertion after the loop fails.
  TRect diff{1000, 1000, -1, -1};
  for (int32_t y = with.Top; y < with.Bottom; ++y)
    for (int32_t x = 0; x < a.Width(); ++x)
      if (Pixel(a.Left + x, y) != Pixel(b.Left + x, y)) {
        diff.Left = std::min(diff.Left, x);
        diff.Right = std::max(diff.Right, x + 1);
        diff.Top = std::min(diff.Top, y);
        diff.Bottom = std::max(diff.Bottom, y + 1);
      }
  ASSERT_LT(diff.Left, 1000) << "an underline is drawn";
  EXPECT_LE(diff.Height(), 2);
  // Left and Right of diff count from the ink's left edge, not from the grid's, so they compare
  // directly with the width.
  EXPECT_LE(diff.Right, a.Width() / 2) << "under the O only";
  // The last ink row belongs to "No"; an underline in the second line would lie too close to it to
  // pass.
  EXPECT_LT(diff.Top, rowsWithout.back() - 4) << "in the first line";
}

TEST_F(HeaderPaintTest, HostDrawnTitlesGetFilledBoxesAndTheDefaultTextDoesNotRun) {
  Grid->Header()->SetColor(clWhite);
  ShowThreeRows({{1, "50"}, {2, "50"}});
  Grid->Column(1)->SetHeader("Title");
  std::vector<TRect> inner, outer;
  Grid->OnDrawHeader = [&](TLumoraColumn*, TCustomLumora*, const TRect& I, const TRect& O,
                           TLumoraIndexStatus) {
    inner.push_back(I);
    outer.push_back(O);
  };
  Grid->Invalidate();
  Capture();
  // One call for each of the two columns, which also shows that a single paint ran with the hook
  // in place.
  ASSERT_EQ(inner.size(), 2u);
  const TLumoraColumn* c = Grid->Column(1);
  // The outer box spans the cell and the inner one the text between the margins; both cover rows 1
  // to 21, since 22 is exclusive.
  EXPECT_EQ(outer[0], (TRect{c->CellLeft(), 1, c->CellRight(), 22}));
  EXPECT_EQ(inner[0], (TRect{c->TextLeft(), 1, c->TextRight(), 22}));
  EXPECT_TRUE(AllPixels(outer[0], clWhite)) << "no title text";
}

TEST_F(HeaderPaintTest, WithoutColumnsTheBandIsPlainInsideItsFrame) {
  Grid->Header()->SetColor(clYellow);
  ShowThreeRows({});
  // An empty width list leaves no column to show, so the count in element 0 is zero.
  ASSERT_EQ(Grid->ColumnOrder()[0], 0);
  Capture();
  const TRect& h = Grid->HeaderRect();
  EXPECT_TRUE(AllPixels({h.Left + 1, h.Top + 1, h.Right - 1, h.Bottom - 1}, ColorToRGB(clYellow)));
  EXPECT_EQ(Pixel(h.Left, h.Top), ColorToRGB(clBtnShadow));
}

} // namespace

} // namespace lumora::test

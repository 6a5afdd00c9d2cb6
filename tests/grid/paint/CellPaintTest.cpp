// The cells of the table: backgrounds and selection, the focus frame, rows
// below the last record, the two ways of drawing text, and how many cell
// texts a paint builds.
#include "PaintFixture.h"

namespace lumora::test {

namespace {

class CellPaintTest : public PaintFixture {
protected:
  // Columns 1 and 2 over Letters and Qty, three rows of five records, the
  // first cell current; the grid has the focus.
  void ShowBoundGrid() {
    OpenTable();
    Bind(1, "Letters");
    Bind(2, "Qty");
    ShowThreeRows({{1, "50"}, {2, "50"}});
    Grid->SetFocus();
    Flush();
  }
  TRect CellBox(int32_t Place, int32_t Row) {
    TRect cell, text;
    Grid->GetCellRects({Place, Row}, cell, text);
    return cell;
  }
  TRect TextBox(int32_t Place, int32_t Row) {
    TRect cell, text;
    Grid->GetCellRects({Place, Row}, cell, text);
    return text;
  }
  // The pixels of the focus frame around a text box: one pixel outside it.
  std::vector<TPoint> FramePoints(const TRect& Text) {
    return {{Text.Left + 5, Text.Top - 1},
            {Text.Left + 5, Text.Bottom},
            {Text.Left - 1, Text.Top + 5},
            {Text.Right, Text.Top + 5}};
  }
};

TEST_F(CellPaintTest, FocusFrameIsBlackOnTheDefaultGreyAndTheInverseElsewhere) {
  ShowBoundGrid();
  // Empty texts keep the text box one colour.
  Grid->OnCellSetText = [](TObject*, uint16_t, std::string& Txt) { Txt.clear(); };
  struct TCase {
    TColor ColorSel, ColorSelFocus, Frame;
  };
  const TCase cases[] = {
      {clGray, clNone, clBlack},
      {clWhite, clNone, clBlack},
      {clBlack, clNone, clWhite},
      {0x204060, clNone, 0xDFBF9F},
      {clHighlight, clNone, 0xFFFFFF & ~ColorToRGB(clHighlight)},
      {clGray, clRed, clRed},
  };
  for (const TCase& c : cases) {
    Grid->SetColorSel(c.ColorSel);
    Grid->SetColorSelFocus(c.ColorSelFocus);
    Grid->Invalidate();
    Capture();
    const TRect text = TextBox(1, 1);
    for (TPoint p : FramePoints(text))
      EXPECT_EQ(Pixel(p.X, p.Y), c.Frame)
          << std::hex << "ColorSel " << c.ColorSel << " at " << std::dec << p.X << "," << p.Y;
    EXPECT_EQ(Pixel(text.Left + 5, text.Top + 5), ColorToRGB(c.ColorSel));
  }
}

TEST_F(CellPaintTest, CellOutcomesFollowSelectionAndDefaultDrawing) {
  ShowBoundGrid();
  Grid->OnCellSetText = [](TObject*, uint16_t, std::string& Txt) { Txt.clear(); };
  // The host's background shows in the margins of a selected cell only.
  Grid->OnCellSetColor = [](TObject*, uint16_t, TColor&, TColor&, TColor& Bgnd) {
    Bgnd = clYellow;
  };
  Grid->SetShowFocus(lmrFocusNo); // no frame over the margins
  Grid->Invalidate();
  Capture();
  const TColor yellow = ColorToRGB(clYellow), grey = ColorToRGB(clGray);
  // Not selected: the whole cell box in BgndColor.
  EXPECT_TRUE(AllPixels(CellBox(2, 1), yellow));
  EXPECT_TRUE(AllPixels(CellBox(1, 2), yellow));
  // Selected with DefaultDrawing: margins BgndColor, text box ColorSel.
  const TRect cell = CellBox(1, 1), text = TextBox(1, 1);
  EXPECT_TRUE(AllPixels(text, grey));
  EXPECT_TRUE(AllPixels({cell.Left, cell.Top, cell.Right, text.Top}, yellow));
  EXPECT_TRUE(AllPixels({cell.Left, text.Bottom, cell.Right, cell.Bottom}, yellow));
  EXPECT_TRUE(AllPixels({cell.Left, cell.Top, text.Left, cell.Bottom}, yellow));
  EXPECT_TRUE(AllPixels({text.Right, cell.Top, cell.Right, cell.Bottom}, yellow));
  // Selected without DefaultDrawing, single-line: the opaque text output
  // fills the text box with ColorSel.
  Grid->Column(1)->SetDefaultDrawing(false);
  Grid->Invalidate();
  Capture();
  EXPECT_TRUE(AllPixels(text, grey));
  EXPECT_TRUE(AllPixels({cell.Left, cell.Top, cell.Right, text.Top}, yellow));
}

TEST_F(CellPaintTest, MultiLineCellWithoutDefaultDrawingLeavesItsTextBoxToTheText) {
  ShowBoundGrid();
  Grid->SetRowHeight(40); // taller than a line: multi-line rows
  ASSERT_TRUE(Grid->MultiLineRows());
  Grid->OnCellSetText = [](TObject*, uint16_t, std::string& Txt) { Txt.clear(); };
  Grid->Column(1)->SetDefaultDrawing(false);
  Grid->SetFullRepaint(true); // the erase shows through what the grid leaves alone
  Grid->SetColor(clAqua);
  Grid->Column(1)->SetColor(clYellow);
  Grid->InvalidateFull();
  Capture();
  const TRect cell = CellBox(1, 1), text = TextBox(1, 1);
  EXPECT_TRUE(AllPixels(text, ColorToRGB(clAqua)));
  EXPECT_TRUE(AllPixels({cell.Left, cell.Top, cell.Right, text.Top}, ColorToRGB(clYellow)));
  // And a column with DefaultDrawing false never shows the focus frame.
  EXPECT_EQ(Pixel(text.Left + 5, text.Top - 1), ColorToRGB(clYellow));
}

TEST_F(CellPaintTest, RowSelectFramesTheWholeRowBand) {
  ShowBoundGrid();
  Grid->OnCellSetText = [](TObject*, uint16_t, std::string& Txt) { Txt.clear(); };
  TLumoraOptions options = Grid->Options();
  options.Include(lmRowSelect);
  Grid->SetOptions(options);
  Grid->Invalidate();
  Capture();
  const TRect first = CellBox(1, 1), second = CellBox(2, 1), text = TextBox(2, 1);
  // Both cells are selected; one frame joins them: no inner left or right edges.
  EXPECT_EQ(Pixel(second.Left + 1, text.Top + 3), ColorToRGB(clGray));
  EXPECT_EQ(Pixel(first.Right - 1, text.Top + 3), ColorToRGB(clGray));
  EXPECT_EQ(Pixel(first.Left, text.Top + 3), clBlack);
  EXPECT_EQ(Pixel(second.Right - 1, text.Top + 3), clBlack);
  EXPECT_EQ(Pixel(second.Left + 3, text.Top - 1), clBlack);
  EXPECT_EQ(Pixel(first.Left + 3, text.Bottom), clBlack);
}

TEST_F(CellPaintTest, WithoutFocusTheSelectionStaysOnlyWithAlwaysShowSelection) {
  ShowBoundGrid();
  Grid->OnCellSetText = [](TObject*, uint16_t, std::string& Txt) { Txt.clear(); };
  auto* other = new TWinControl(Form.get());
  other->SetParent(Form.get());
  other->SetBounds(400, 0, 50, 50);
  other->SetTabStop(true);
  Flush();
  other->SetFocus();
  ASSERT_FALSE(Grid->HasFocusWithin());
  for (bool always : {true, false}) {
    TLumoraOptions options = Grid->Options();
    if (always)
      options.Include(lmAlwaysShowSelection);
    else
      options.Exclude(lmAlwaysShowSelection);
    Grid->SetOptions(options);
    Grid->Invalidate();
    Capture();
    const TRect text = TextBox(1, 1);
    EXPECT_EQ(Pixel(text.Left + 5, text.Top + 5), ColorToRGB(always ? clGray : clBtnFace))
        << "always " << always;
    EXPECT_EQ(Pixel(text.Left + 5, text.Top - 1), ColorToRGB(clBtnFace)) << "no frame";
  }
}

TEST_F(CellPaintTest, RowsBelowTheLastRecordArePaintedEmptyWithoutEvents) {
  OpenTable("CREATE TABLE P (N INTEGER PRIMARY KEY, Letters VARCHAR(40), Qty INTEGER);"
            "INSERT INTO P VALUES (1, 'alpha', 10); INSERT INTO P VALUES (2, 'beta', 20);");
  Bind(1, "Letters");
  Bind(2, "Qty");
  std::vector<int32_t> textRows, colorCalls;
  Grid->OnCellSetColor = [&](TObject*, uint16_t, TColor&, TColor&, TColor& Bgnd) {
    colorCalls.push_back(Grid->DataLink()->ActiveRecord() + 1);
    Bgnd = clYellow;
  };
  Grid->OnCellSetText = [&](TObject*, uint16_t, std::string&) {
    textRows.push_back(Grid->DataLink()->ActiveRecord() + 1);
  };
  ShowThreeRows({{1, "50"}, {2, "50"}});
  textRows.clear();
  colorCalls.clear();
  Grid->Invalidate();
  Capture();
  // Only the cells of the two records raise the hooks (the selection
  // field's text is not rebuilt by a paint).
  EXPECT_EQ(textRows, (std::vector<int32_t>{1, 1, 2, 2}));
  EXPECT_EQ(colorCalls.size(), 4u);
  EXPECT_TRUE(AllPixels(CellBox(1, 3), ColorToRGB(clBtnFace)));
  EXPECT_TRUE(AllPixels(CellBox(2, 3), ColorToRGB(clBtnFace)));
  EXPECT_TRUE(AllPixels(CellBox(2, 2), ColorToRGB(clYellow)) == false) << "text drawn in row 2";
  EXPECT_EQ(Grid->DataLink()->ActiveRecord(), 0) << "the active record is put back";
}

TEST_F(CellPaintTest, MultiLineRowsWrapAndSingleLineRowsClip) {
  ShowBoundGrid();
  const std::string longText = "wrapping words run on far beyond the width of this cell";
  Grid->OnCellSetText = [&](TObject*, uint16_t Col, std::string& Txt) {
    Txt = Col == 2 ? longText : "";
  };
  Grid->Column(2)->SetColor(clWhite);
  const TColor white = ColorToRGB(clWhite);
  // Single line: one band of ink, cut at the text box's right edge.
  Grid->Invalidate();
  Capture();
  TRect cell = CellBox(2, 1), text = TextBox(2, 1);
  EXPECT_EQ(CountBands(InkRows(text, white)), 1);
  EXPECT_GE(InkBox(text, white).Right, text.Right - 8) << "the text reaches the edge";
  EXPECT_TRUE(AllPixels({text.Right, cell.Top, cell.Right, cell.Bottom}, white))
      << "and is cut there";
  // Multi-line: the words wrap onto further lines inside the text box.
  Grid->SetRowHeight(60);
  ASSERT_TRUE(Grid->MultiLineRows());
  Capture();
  cell = CellBox(2, 1);
  text = TextBox(2, 1);
  EXPECT_GE(CountBands(InkRows(text, white)), 2);
  EXPECT_TRUE(AllPixels({text.Right, cell.Top, cell.Right, cell.Bottom}, white));
  EXPECT_TRUE(AllPixels({cell.Left, text.Bottom, cell.Right, cell.Bottom}, white));
}

// With CellEllipsis, a text longer than its box ends in "…" where the box
// cuts it: the cell looks as when the host hands it the cut text itself, in
// single-line and in multi-line rows (there the last line that fits says
// more follows). Without it (the default) the box clips the text.
TEST_F(CellPaintTest, LongTextsEndInAnEllipsisWhereTheBoxCutsThem) {
  ShowBoundGrid();
  std::string shown;
  Grid->OnCellSetText = [&](TObject*, uint16_t Col, std::string& Txt) {
    Txt = Col == 2 ? shown : "";
  };
  auto textPixels = [&] {
    Grid->Invalidate();
    Capture();
    const TRect text = TextBox(2, 1);
    std::vector<TColor> pixels;
    for (int32_t y = text.Top; y < text.Bottom; ++y)
      for (int32_t x = text.Left; x < text.Right; ++x)
        pixels.push_back(Pixel(x, y));
    return pixels;
  };
  TBitmap probe;
  probe.Canvas()->Font()->Assign(*Grid->Font());
  auto cutByHand = [&](const std::string& Text) {
    std::string best;
    for (size_t n = 0; n <= Text.size(); ++n)
      if (probe.Canvas()->TextWidth(Text.substr(0, n) + "\u2026") <= TextBox(2, 1).Width())
        best = Text.substr(0, n);
    while (!best.empty() && best.back() == ' ')
      best.pop_back();
    return best + "\u2026";
  };
  const std::string longText = "wrapping words run on far beyond the width of this cell";
  shown = cutByHand(longText);
  const std::vector<TColor> handCut = textPixels();
  shown = longText;
  EXPECT_NE(textPixels(), handCut) << "clipped, not cut, by default";
  Grid->SetCellEllipsis(true);
  const std::vector<TColor> single = textPixels();
  shown = cutByHand(longText);
  EXPECT_EQ(textPixels(), single);

  Grid->SetRowHeight(uint16_t(2 * Grid->TextLineHeight(Grid->Font())));
  ASSERT_TRUE(Grid->MultiLineRows());
  shown = "one\ntwo\nthree";
  const std::vector<TColor> multi = textPixels();
  shown = "one\n" + cutByHand("two");
  EXPECT_EQ(textPixels(), multi);
}

TEST_F(CellPaintTest, OneInvalidatedCellBuildsOnlyThatCellsText) {
  ShowBoundGrid();
  int calls = 0;
  uint16_t column = 0;
  Grid->OnCellSetText = [&](TObject*, uint16_t Col, std::string&) {
    ++calls;
    column = Col;
  };
  Grid->InvalidateCell({2, 3});
  Flush();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(column, 2);
}

TEST_F(CellPaintTest, OwnerDrawnCellsGoToTheHostWithTheirState) {
  ShowBoundGrid();
  Grid->Column(2)->SetOwnerDraw(true);
  Grid->Column(2)->SetAlignment(taRightJustify);
  struct TCall {
    uint16_t Row, Col;
    std::string Txt;
    bool Selected, Focused;
    uint32_t Align;
  };
  std::vector<TCall> calls;
  Grid->OnDrawDataCell = [&](TLumoraColumn* Column, TCustomLumora* G, const TRect&,
                             const std::string& Txt, uint16_t Row, uint16_t Col, bool Selected,
                             bool Focused) {
    EXPECT_EQ(Column, G->Column(2));
    calls.push_back({Row, Col, Txt, Selected, Focused, GetTextAlign(G->Canvas()->Handle())});
  };
  TLumoraOptions options = Grid->Options();
  options.Include(lmRowSelect);
  Grid->SetOptions(options);
  Grid->Invalidate();
  Capture();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].Txt, "10");
  EXPECT_EQ(calls[0].Col, 2);
  EXPECT_TRUE(calls[0].Selected);
  EXPECT_TRUE(calls[0].Focused);
  EXPECT_EQ(calls[0].Align, uint32_t(TA_RIGHT));
  EXPECT_FALSE(calls[1].Selected);
  EXPECT_EQ(calls[2].Row, 3);
  EXPECT_EQ(calls[2].Txt, "30");
}

TEST_F(CellPaintTest, CheckMarkStrokesFollowTheExample) {
  ShowGrid();
  TBitmap bitmap(14, 16);
  bitmap.Canvas()->Brush()->SetColor(clWhite);
  bitmap.Canvas()->FillRect({0, 0, 14, 16});
  {
    TCanvasBinding bound(Grid->Canvas(), bitmap.Canvas()->Handle());
    Grid->DrawCheckMark({0, 0, 14, 16}, clRed, clBlue);
  }
  auto at = [&](int x, int y) { return bitmap.Canvas()->Pixels(x, y); };
  const TColor back = ColorToRGB(clBlue), front = ColorToRGB(clRed);
  // Pen width 2: the back strokes (1, 8)-(1, 14) and (1, 13)-(13, 1), the
  // front strokes (2, 7)-(2, 13) and (1, 14)-(13, 2), front over back.
  EXPECT_EQ(at(1, 8), back);
  EXPECT_EQ(at(1, 12), back);
  EXPECT_EQ(at(2, 7), front);
  EXPECT_EQ(at(3, 12), front);
  EXPECT_EQ(at(12, 2), back);
  EXPECT_EQ(at(12, 4), front);
  EXPECT_EQ(at(7, 8), front);
  EXPECT_EQ(at(0, 8), clWhite);
  EXPECT_EQ(at(8, 3), clWhite);
  EXPECT_EQ(at(13, 1), clWhite) << "the last point is not drawn";
}

TEST_F(CellPaintTest, SmallCheckMarkUsesOnePixelStrokes) {
  ShowGrid();
  TBitmap bitmap(6, 8); // d = 6: pen width 1, top 1, left 0, bottom 7, right 6
  bitmap.Canvas()->Brush()->SetColor(clWhite);
  bitmap.Canvas()->FillRect({0, 0, 6, 8});
  {
    TCanvasBinding bound(Grid->Canvas(), bitmap.Canvas()->Handle());
    Grid->DrawCheckMark({0, 0, 6, 8}, clRed, clBlue);
  }
  auto at = [&](int x, int y) { return bitmap.Canvas()->Pixels(x, y); };
  // Back: (0, 3)-(0, 7) and (0, 6)-(6, 0); front: (1, 2)-(1, 6) and (0, 7)-(6, 1).
  for (int y = 3; y < 6; ++y)
    EXPECT_EQ(at(0, y), ColorToRGB(clBlue)) << y;
  for (int y = 2; y < 6; ++y)
    EXPECT_EQ(at(1, y), ColorToRGB(clRed)) << y;
  EXPECT_EQ(at(0, 7), ColorToRGB(clRed));
  EXPECT_EQ(at(5, 2), ColorToRGB(clRed));
  EXPECT_EQ(at(5, 1), ColorToRGB(clBlue));
}

} // namespace

} // namespace lumora::test

// The layout engine: band areas stacked from the top, whole rows, the
// control's height following them, column edges from the percentages,
// ColumnOrder, width normalisation through the columns, fit checks of the
// band settings, and the selection field's info box.
#include "GridFixture.h"

#include <cmath>

namespace lumora::test {

namespace {

using GridLayout = GridFixture;

// Bands and gaps take 23 + 4 + 4 + 44 = 75 pixels, which leaves 225 for rows. A row's pitch is 36,
// its height of 30 plus 6, so six rows fill 216 and the 9 left over are cut from the control: 291.
// The second round starts from 291 and must end at the same place.
TEST_F(GridLayout, ThreeHundredPixelsGiveSixRowsAndTheHeightSnapsTo291) {
  ShowGrid();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Grid->SetHeight(300);
    EXPECT_EQ(Grid->HeaderRect(), TRect(0, 0, 320, 23));
    EXPECT_EQ(Grid->HeaderGapRect(), TRect(0, 23, 320, 27));
    EXPECT_EQ(Grid->TableRect(), TRect(0, 27, 320, 243));
    EXPECT_EQ(Grid->SelFieldGapRect(), TRect(0, 243, 320, 247));
    EXPECT_EQ(Grid->SelFieldRect(), TRect(0, 247, 320, 291));
    EXPECT_EQ(Grid->SelFieldInfoRect().Top, 248);
    EXPECT_EQ(Grid->SelFieldInfoRect().Left, 1);
    EXPECT_EQ(Grid->SelFieldTextRect(), TRect(Grid->SelFieldInfoRect().Right + 12, 248, 319, 290));
    EXPECT_EQ(Grid->PageRowCount(), 6);
    EXPECT_EQ(Grid->Height(), 291);
    EXPECT_EQ(Grid->RequestedHeight(), 300);
    EXPECT_EQ(Grid->CheckInvariants(), "");
  }
}

// An aligned grid cannot give up the 9 pixels that make no whole row; they stay inside the
// control, below the selection field that still ends at 291.
TEST_F(GridLayout, AlignedToTheWholeClientAreaKeepsItsHeight) {
  Form->SetClientWidth(320);
  Form->SetClientHeight(300);
  Grid->SetAlign(alClient);
  ShowGrid();
  EXPECT_EQ(Grid->Height(), 300);
  EXPECT_EQ(Grid->RequestedHeight(), 300);
  EXPECT_EQ(Grid->TableRect(), TRect(0, 27, 320, 243));
  EXPECT_EQ(Grid->SelFieldRect(), TRect(0, 247, 320, 291));
  EXPECT_EQ(Grid->PageRowCount(), 6);
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

// The bands and gaps need 75 pixels, so the grid grows to that and the selection field starts at
// 23 + 4 + 0 + 4 = 31. The requested height is raised too, unlike when a height is only snapped to
// whole rows.
TEST_F(GridLayout, TooLowForTheBandsGrowsToThemWithNoRows) {
  ShowGrid();
  Grid->SetHeight(50);
  EXPECT_EQ(Grid->Height(), 75);
  EXPECT_EQ(Grid->RequestedHeight(), 75);
  EXPECT_EQ(Grid->PageRowCount(), 0);
  EXPECT_TRUE(Grid->TableRect().IsEmpty());
  EXPECT_EQ(Grid->SelFieldRect(), TRect(0, 31, 320, 75));
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(GridLayout, HiddenHeaderLetsTheTableStartAtTheTop) {
  ShowGrid();
  Grid->SetHeight(300);
  // Hiding a band keeps its stored height and takes only its shown height and its gap to zero. The
  // layout then works from the requested 300; from the snapped 291, 243 pixels would remain and
  // hold only six rows.
  Grid->Header()->SetShow(false);
  EXPECT_EQ(Grid->Header()->ShownHeight(), 0);
  EXPECT_EQ(Grid->Header()->Height(), 23);
  EXPECT_EQ(Grid->HeaderRect(), TRect());
  EXPECT_EQ(Grid->HeaderGapRect(), TRect());
  // 300 - 48 = 252 pixels hold 7 rows.
  EXPECT_EQ(Grid->TableRect(), TRect(0, 0, 320, 252));
  EXPECT_EQ(Grid->Height(), 300);
  Grid->SelField()->SetShow(false);
  EXPECT_EQ(Grid->SelFieldRect(), TRect());
  EXPECT_EQ(Grid->SelFieldTextRect(), TRect());
  EXPECT_EQ(Grid->PageRowCount(), 8);
  EXPECT_EQ(Grid->Height(), 288);
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

// A column's pixel width is its rounded share of the client width: 12.74% of 400 is 50.96, so 51,
// and column 2 starts at 1 + 51 = 52. Text lies 3 pixels inside the cell on both sides. Column 8
// would end at 346 + 54 - 2 = 398 but is stretched to 399, which takes up the rounding loss.
TEST_F(GridLayout, ColumnEdgesFollowThePercentagesAndTheLastReachesTheRightEdge) {
  Grid->SetWidth(400);
  ShowGrid();
  LoadWidths({{1, "12.74"}, {2, "16.59"}, {3, "24.61"}, {4, "20.82"}, {5, "11.75"}, {8, "13.50"}});
  ASSERT_EQ(Grid->ClientWidth(), 400);
  struct Edge {
    int Column, CellLeft, CellRight, TextLeft, TextRight;
  };
  // w = 51, 66, 98, 83, 47 and 54 pixels; each cell ends 2 pixels before the next.
  const Edge edges[] = {{1, 1, 50, 4, 47},       {2, 52, 116, 55, 113},   {3, 118, 214, 121, 211},
                        {4, 216, 297, 219, 294}, {5, 299, 344, 302, 341}, {8, 346, 399, 349, 396},
                        {6, 0, 0, 0, 0},         {15, 0, 0, 0, 0}};
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.Column);
    const TLumoraColumn* c = Grid->Column(e.Column);
    EXPECT_EQ(c->CellLeft(), e.CellLeft);
    EXPECT_EQ(c->CellRight(), e.CellRight);
    EXPECT_EQ(c->TextLeft(), e.TextLeft);
    EXPECT_EQ(c->TextRight(), e.TextRight);
  }
  // Element 0 is the number of shown columns; their column numbers follow from left to right.
  // Place 6 holds column 8 here, so a place must not be used as a column number.
  const TLumoraColumnOrder expected{6, 1, 2, 3, 4, 5, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Grid->ColumnOrder(), expected);
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

// Column 1 spans 1 to 1 + 4 - 2 = 3. Margins of 3 would put its text from 4 to 0, so both text
// edges fall back to the cell's left edge instead of forming a reversed box.
TEST_F(GridLayout, NarrowColumnHasAnEmptyTextBoxAndAZeroPixelColumnCollapses) {
  Grid->SetWidth(400);
  ShowGrid();
  // 1% of 400 is 4 pixels: no room for the margins. 1.1 rounds to 4 too.
  LoadWidths({{1, "1"}, {2, "1.1"}, {3, "50"}});
  const TLumoraColumn* c1 = Grid->Column(1);
  EXPECT_EQ(c1->CellLeft(), 1);
  EXPECT_EQ(c1->CellRight(), 3);
  EXPECT_EQ(c1->TextLeft(), 1);
  EXPECT_EQ(c1->TextRight(), 1);
  EXPECT_EQ(Grid->Column(2)->CellLeft(), 5);
  EXPECT_EQ(Grid->Column(2)->TextRight(), 5);
  EXPECT_EQ(Grid->Column(3)->CellLeft(), 9);
  EXPECT_EQ(Grid->Column(3)->CellRight(), 399);

  // A shown column narrower than half a pixel collapses where it stands.
  Grid->SetWidth(40);
  LoadWidths({{1, "50"}, {2, "1"}, {3, "49"}});
  // w: 20, 0 (0.4 rounds down), 20.
  EXPECT_EQ(Grid->Column(2)->CellLeft(), 21);
  EXPECT_EQ(Grid->Column(2)->CellRight(), 21);
  EXPECT_EQ(Grid->Column(3)->CellLeft(), 21);
  EXPECT_EQ(Grid->ColumnOrder()[0], 3);
}

// The starts of columns 2 and 3 tell the rounding modes apart: half to even gives 25 and 51, while
// rounding halves up would give 26 and 52.
TEST_F(GridLayout, HalfPixelWidthsRoundToTheEvenNeighbour) {
  Grid->SetWidth(200);
  ShowGrid();
  // 24.5 pixels round to 24, 25.5 to 26.
  LoadWidths({{1, "12.25"}, {2, "12.75"}, {3, "50"}});
  EXPECT_EQ(Grid->Column(1)->CellRight(), 23);
  EXPECT_EQ(Grid->Column(2)->CellLeft(), 25);
  EXPECT_EQ(Grid->Column(2)->CellRight(), 49);
  EXPECT_EQ(Grid->Column(3)->CellLeft(), 51);
}

TEST_F(GridLayout, SettingAWidthNormalisesTheOthers) {
  ShowGrid();
  // Columns left of the changed one keep their widths, and the shown ones right of it share the
  // rest equally: 100 - 20 - 30 = 50, so 50 / 3 each. Only the text is rounded, not the value.
  Grid->Column(2)->SetWidthValue(30);
  const char* after30[] = {"20.00", "30.00", "16.67", "16.67", "16.67"};
  for (int n = 1; n <= 5; ++n)
    EXPECT_EQ(Grid->Column(n)->WidthPercent(), after30[n - 1]) << n;
  EXPECT_EQ(Grid->Column(3)->WidthValue(), 50.0L / 3.0L);

  // Fresh widths replace the thirds left by the first change. The 95 is then cut so that two later
  // columns keep 1 each: 100 - 40 - 2 = 58.
  LoadWidths({{1, "20"}, {2, "20"}, {3, "20"}, {4, "20"}, {5, "20"}});
  Grid->Column(3)->SetWidthValue(95);
  const long double after95[] = {20, 20, 58, 1, 1};
  for (int n = 1; n <= 5; ++n)
    EXPECT_EQ(Grid->Column(n)->WidthValue(), after95[n - 1]) << n;
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(GridLayout, LoadingNormalisesAllWidthsOnce) {
  ShowGrid();
  // 0.01 counts as hidden and becomes 0, while 0.5 is raised to 1. From left to right a width may
  // take what is left minus 1 for each shown column after it: column 2 gets 100 - 50 - 2 = 48 and
  // column 3 gets 100 - 98 - 1 = 1.
  LoadWidths({{1, "50"}, {2, "50"}, {3, "50"}, {4, "0.5"}, {5, "0.01"}});
  const long double expected[] = {50, 48, 1, 1, 0};
  for (int n = 1; n <= 5; ++n)
    EXPECT_EQ(Grid->Column(n)->WidthValue(), expected[n - 1]) << n;
  const TLumoraColumnOrder order{4, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Grid->ColumnOrder(), order);

  // Column 5 is cut to 100 - 80 - 1 = 19, but column 15 ends at 10, not at the 1 left for it, so
  // loaded widths can total more than 100.
  LoadWidths({{1, "20"}, {2, "20"}, {3, "20"}, {4, "20"}, {5, "20"}, {15, "40"}});
  const long double bounded[] = {20, 20, 20, 20, 19};
  long double sum = 0;
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(Grid->Column(n)->WidthValue(), bounded[n - 1]) << n;
    sum += Grid->Column(n)->WidthValue();
  }
  EXPECT_EQ(Grid->Column(15)->WidthValue(), 10);
  EXPECT_EQ(sum + Grid->Column(15)->WidthValue(), 109);
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(GridLayout, BandHeightFitChecksUseTheCurrentHeight) {
  Form->SetClientWidth(320);
  Form->SetClientHeight(100);
  // Filling the client area holds the height at 100; a free grid would snap to 75 and change the
  // limit under test.
  Grid->SetAlign(alClient);
  ShowGrid();
  ASSERT_EQ(Grid->Height(), 100);
  struct Case {
    const char* What;
    std::function<void()> Set;
    std::function<int()> Get;
    int Expected;
  };
  const Case cases[] = {
      // 44 + 48 + 4 + 4 = 100 is not below 100.
      {"header 48 refused", [&] { Grid->Header()->SetHeight(48); },
       [&] { return Grid->Header()->Height(); }, 23},
      {"header 47 accepted", [&] { Grid->Header()->SetHeight(47); },
       [&] { return Grid->Header()->Height(); }, 47},
      // 47 + 4 + 4 + 45 = 100.
      {"sel field 45 refused", [&] { Grid->SelField()->SetHeight(45); },
       [&] { return Grid->SelField()->Height(); }, 44},
      // 47 + 5 + 4 + 44 = 100.
      {"gap 5 refused", [&] { Grid->Distance()->SetHeaderTable(5); },
       [&] { return Grid->Distance()->HeaderTable(); }, 4},
      {"gap 3 accepted", [&] { Grid->Distance()->SetTableSelField(3); },
       [&] { return Grid->Distance()->TableSelField(); }, 3},
  };
  // The order of the cases matters: each starts from the values the earlier ones left, so header
  // 47 is part of the later sums. A value that does not fit is dropped without an error.
  for (const Case& c : cases) {
    c.Set();
    EXPECT_EQ(c.Get(), c.Expected) << c.What;
  }
  // The gap checks count only shown bands; the band checks count both gaps.
  Grid->SelField()->SetShow(false);
  Grid->Distance()->SetHeaderTable(40); // 47 + 40 + 3 + 0 = 90
  EXPECT_EQ(Grid->Distance()->HeaderTable(), 40);
  Grid->Header()->SetHeight(57); // 0 + 57 + 40 + 3 = 100: the hidden band's gap still counts
  EXPECT_EQ(Grid->Header()->Height(), 47);
  Grid->Header()->SetHeight(56);
  EXPECT_EQ(Grid->Header()->Height(), 56);
}

TEST_F(GridLayout, InfoBoxIsMeasuredAndAnEmptyInfoTextTakesNoRoom) {
  ShowGrid();
  Grid->SetHeight(300);
  const TRect band = Grid->SelFieldRect();

  TDCHandle dc(CreateCompatibleDC(nullptr));
  TRect measured{band.Left + 1, band.Top + 1, band.Right, band.Bottom - 1};
  {
    TSelectObject<HFONT> font(dc, Grid->SelField()->InfoFont()->Handle());
    // DT_CALCRECT draws nothing and fits the rectangle to the two lines. Font, text and flags have
    // to match the grid's own measuring.
    DrawText(dc, "selec-\nted is:", -1, &measured,
             DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK | DT_RIGHT);
  }
  ASSERT_GT(measured.Width(), 10);
  EXPECT_EQ(Grid->SelFieldInfoRect(),
            TRect(band.Left + 1, band.Top + 1, measured.Right + 5, measured.Bottom));
  EXPECT_EQ(Grid->SelFieldTextRect().Left, measured.Right + 17);

  // An empty text removes the 12-pixel gap along with the box, so the record text gets the band's
  // whole inner width.
  Grid->SelField()->SetInfoText("");
  EXPECT_EQ(Grid->SelFieldInfoRect().Right, Grid->SelFieldInfoRect().Left);
  EXPECT_EQ(Grid->SelFieldTextRect().Left, band.Left + 1);
  EXPECT_EQ(Grid->SelFieldTextRect().Right, band.Right - 1);
}

TEST_F(GridLayout, RowAutoHeightCountsTextLinesOfTheGridFont) {
  ShowGrid();
  Grid->SetHeight(300);
  const int32_t line = Grid->TextLineHeight(Grid->Font());
  ASSERT_GT(line, 5);
  Grid->SetRowAutoHeight(2);
  EXPECT_EQ(Grid->RowHeight(), 2 * line);
  EXPECT_TRUE(Grid->MultiLineRows());
  EXPECT_EQ(Grid->RowPitch(), 2 * line + 6);

  // A bigger font changes the row height only through RowAutoHeight.
  Grid->Font()->SetHeight(-20);
  const int32_t bigLine = Grid->TextLineHeight(Grid->Font());
  ASSERT_GT(bigLine, line);
  EXPECT_EQ(Grid->RowHeight(), 2 * bigLine);
  // Zero ends the tie to the font but keeps the last computed height, so the smaller font that
  // follows does not shrink the rows.
  Grid->SetRowAutoHeight(0);
  Grid->Font()->SetHeight(-11);
  EXPECT_EQ(Grid->RowHeight(), 2 * bigLine);
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(GridLayout, ScaleChangeScalesRowsFontsAndBands) {
  ShowGrid();
  Grid->SetHeight(400);
  Grid->Header()->Font()->SetSize(8);
  Grid->SelField()->Font()->SetSize(10);
  const int32_t infoHeight = Grid->SelField()->InfoFont()->Height();
  // Row height 30 becomes 45 and a gap of 4 becomes 6. The header's 34.5 becomes 35, so halves do
  // not go to the even neighbour here as they do in column widths. The info font keeps its height.
  Grid->ChangeScale(3, 2);
  EXPECT_EQ(Grid->RowHeight(), 45);
  EXPECT_EQ(Grid->Header()->Font()->Size(), 12);
  EXPECT_EQ(Grid->SelField()->Font()->Size(), 15);
  EXPECT_EQ(Grid->SelField()->InfoFont()->Height(), infoHeight);
  EXPECT_EQ(Grid->Header()->Height(), 35);
  EXPECT_EQ(Grid->SelField()->Height(), 66);
  EXPECT_EQ(Grid->Distance()->HeaderTable(), 6);
  EXPECT_EQ(Grid->Distance()->TableSelField(), 6);
  EXPECT_EQ(Grid->HeaderRect().Bottom, 35);
  EXPECT_EQ(Grid->TableRect().Top, 41);
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

} // namespace

} // namespace lumora::test

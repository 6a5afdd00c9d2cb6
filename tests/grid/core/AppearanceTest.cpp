// Look-and-feel setters and cell geometry: the row height fit check, the
// cell and row boxes with and without lines, and the rectangles each setter
// leaves in the window's update region.
#include "GridFixture.h"

namespace lumora::test {

namespace {

// Fixture and tests that pin the pixel geometry of a shown grid and the area each setter repaints.
// A test brings the grid to a known size, calls Flush so that the update region is empty, makes a
// change and compares UpdateRegion with the rectangles expected. Regions add up until the next
// Flush, so a check also sees what earlier setters left. The expected numbers follow from the
// default header of 23, the two gaps of 4, the selection field of 44 and the row pitch of 36.
class GridAppearance : public GridFixture {
protected:
  // The 400 x 300 grid whose first column spans pixels 1 to 50.
  void ShowWideGrid() {
    // The rows are fitted once the height is set: 300 less 27 for the header and its gap and 48
    // for the lower gap and the selection field leaves 225, which holds six rows of 36.
    Grid->SetWidth(400);
    ShowGrid();
    Grid->SetHeight(300);
    // Columns 6 and 7 have no width here, so column 8 stands at place 6. Cells are addressed by
    // place, not by column number.
    LoadWidths(
        {{1, "12.74"}, {2, "16.59"}, {3, "24.61"}, {4, "20.82"}, {5, "11.75"}, {8, "13.50"}});
    Flush();
    // A failed ASSERT returns from this helper only; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(UpdateRegion().IsEmpty());
  }
  // Both flags are taken out before the wanted ones go back in, so the result does not depend on
  // the lines shown before, and the other options keep their state.
  void SetLines(bool ColLines, bool RowLines) {
    TLumoraOptions o = Grid->Options() - TLumoraOptions{lmColLines, lmRowLines};
    if (ColLines) o.Include(lmColLines);
    if (RowLines) o.Include(lmRowLines);
    Grid->SetOptions(o);
  }
};

TEST_F(GridAppearance, RowHeightMustLeaveRoomForOneRow) {
  ShowGrid();
  Grid->SetHeight(300);
  // One pixel more than the 300 requested, so the value is refused and the default of 30 stays.
  // The 6 is two margins of 2 plus 2 pixels of line.
  Grid->SetRowHeight(220); // 27 + 220 + 6 + 48 = 301
  EXPECT_EQ(Grid->RowHeight(), 30);
  Grid->SetRowHeight(219); // 300
  EXPECT_EQ(Grid->RowHeight(), 219);
  EXPECT_EQ(Grid->RowPitch(), 225);
  EXPECT_EQ(Grid->PageRowCount(), 1);
  EXPECT_TRUE(Grid->MultiLineRows());
  EXPECT_TRUE(Grid->FullRepaintPending());
  EXPECT_EQ(Grid->RequestedHeight(), 300);
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(GridAppearance, CellBoxesGrowOverSwitchedOffLines) {
  ShowWideGrid();
  // The boxes below are written out for a table top of 27 and six rows, so any other layout stops
  // the test here.
  ASSERT_EQ(Grid->TableRect().Top, 27);
  ASSERT_EQ(Grid->PageRowCount(), 6);
  struct Case {
    bool ColLines, RowLines;
    TLumoraCell Cell;
    TRect Box;
  };
  // Two pixels of line lie between neighbours: column 1 ends at 50 and column 2 starts at 52. With
  // the line off each takes one pixel and they meet at 51; rows 1 and 2 likewise go from 62 and 64
  // to 63.
  const Case cases[] = {
      {true, true, {1, 1}, {1, 28, 50, 62}},
      {true, true, {1, 2}, {1, 64, 50, 98}},
      {true, false, {1, 1}, {1, 28, 50, 63}}, // the top row's top does not grow
      {true, false, {1, 2}, {1, 63, 50, 99}},
      {true, false, {1, 6}, {1, 207, 50, 242}}, // nor the last row's bottom
      {false, true, {1, 1}, {1, 28, 51, 62}},   // the first column's left does not grow
      {false, true, {2, 1}, {51, 28, 117, 62}},
      {false, true, {6, 1}, {345, 28, 399, 62}}, // the last shown column is column 8
      {false, false, {2, 3}, {51, 99, 117, 135}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.Cell.X << "," << c.Cell.Y << " lines " << c.ColLines << c.RowLines);
    SetLines(c.ColLines, c.RowLines);
    TRect box, text;
    Grid->GetCellRects(c.Cell, box, text);
    EXPECT_EQ(box, c.Box);
    // The text box is taken before the widening.
    const TLumoraColumn* column = Grid->Column(Grid->ColumnOrder()[size_t(c.Cell.X)]);
    // Row n begins at 27 + (n - 1) * 36, and the last 1 skips its upper line pixel: row 2 gives
    // 64. Its box ends at 98, and the vertical margin of 2 leaves the text 66 to 96.
    const int32_t top = 27 + (c.Cell.Y - 1) * 36 + 1;
    EXPECT_EQ(text, TRect(column->TextLeft(), top + 2, column->TextRight(), top + 34 - 2));
  }
}

TEST_F(GridAppearance, CellsOffThePageHaveEmptyBoxes) {
  ShowWideGrid();
  // Places and rows both run from 1 to 6 here, so these cells are one step outside on each side.
  for (TLumoraCell cell :
       {TLumoraCell{0, 1}, TLumoraCell{7, 1}, TLumoraCell{1, 0}, TLumoraCell{1, 7}}) {
    // The start values differ from TRect(), so a call that left its outputs untouched would fail.
    TRect box{1, 1, 1, 1}, text{1, 1, 1, 1};
    Grid->GetCellRects(cell, box, text);
    EXPECT_EQ(box, TRect());
    EXPECT_EQ(text, TRect());
  }
}

TEST_F(GridAppearance, OuterColumnsDoNotGrowWhenTheyAreNotNumberedFromOne) {
  Grid->SetWidth(400);
  ShowGrid();
  // Column 2 stands at place 1 and column 3 at place 2. The edge rule has to go by place: judged
  // by column number, column 2 would count as an inner column and grow left to 0.
  LoadWidths({{2, "50"}, {3, "50"}});
  SetLines(false, true);
  TRect box, text;
  Grid->GetCellRects({1, 1}, box, text);
  EXPECT_EQ(box.Left, 1);
  EXPECT_EQ(box.Right, 200);
  Grid->GetCellRects({2, 1}, box, text);
  EXPECT_EQ(box.Left, 200);
  EXPECT_EQ(box.Right, 399);
}

TEST_F(GridAppearance, RowsRectSpansTheTable) {
  ShowWideGrid();
  TRect box;
  Grid->GetRowsRect(2, 3, box);
  // Rows 2 and 3 run from 64 to 134. Across, the box takes the full 0 to 400, while cell boxes
  // keep one pixel off either side.
  EXPECT_EQ(box, TRect(0, 64, 400, 134));
  SetLines(true, false);
  Grid->GetRowsRect(2, 3, box);
  EXPECT_EQ(box, TRect(0, 63, 400, 135));
  // With the first and the last row in the range neither end widens, the same rule as for cell
  // boxes.
  Grid->GetRowsRect(1, 6, box);
  EXPECT_EQ(box, TRect(0, 28, 400, 242));
}

TEST_F(GridAppearance, InvalidateCellCoversTheRowUnderRowSelect) {
  ShowWideGrid();
  Grid->InvalidateCell({2, 3});
  EXPECT_EQ(UpdateRegion(), TRegion(TRect(52, 100, 116, 134)));
  Flush();
  Grid->SetOptions(Grid->Options() + lmRowSelect);
  // Switching the option repaints by itself; without this Flush that area would be mixed into the
  // next check.
  Flush();
  Grid->InvalidateCell({2, 3});
  EXPECT_EQ(UpdateRegion(), TRegion(TRect(1, 100, 399, 134)));
}

TEST_F(GridAppearance, EachOptionsLevelInvalidatesItsAreas) {
  ShowWideGrid();
  struct Case {
    const char* What;
    TLumoraOption Option;
    TRegion Expected;
    bool FullRepaint;
  };
  // Both repainting levels rebuild the selection field's text, which
  // repaints the record text box.
  const TRect recordText = Grid->SelFieldTextRect();
  const TRegion headerAndTable = RegionOfRects({Grid->HeaderRect(), Grid->TableRect(), recordText});
  // In this order: nothing clears FullRepaintPending before the next paint
  // of the whole grid, so the levels that set it come last.
  const Case cases[] = {
      {"lmRowSelect repaints the current row", lmRowSelect,
       RegionOfRects({{0, 28, 400, 62}, recordText}), false},
      {"lmAllowDelete needs no repaint", lmAllowDelete, TRegion(), false},
      {"lmTabs needs no repaint", lmTabs, TRegion(), false},
      {"lmColLines repaints header and table", lmColLines, headerAndTable, true},
      {"lmRowLines repaints header and table", lmRowLines, headerAndTable, true},
  };
  for (const Case& c : cases) {
    // Flipping each option twice brings it back before the next case, whether it began on, as the
    // lines do, or off, as lmRowSelect does.
    for (bool on : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.What << (on ? " (switched)" : " (switched back)"));
      Flush();
      TLumoraOptions options = Grid->Options();
      Grid->SetOptions(options.Contains(c.Option) ? options - c.Option : options + c.Option);
      EXPECT_EQ(UpdateRegion(), c.Expected);
      EXPECT_EQ(Grid->FullRepaintPending(), c.FullRepaint);
    }
  }
}

TEST_F(GridAppearance, ScrollBarOptionRecreatesTheWindowAndKeepsTheRequestedHeight) {
  ShowWideGrid();
  ASSERT_EQ(Grid->RequestedHeight(), 300);
  ASSERT_FALSE(GetWindowStyle(Grid->Handle()) & WS_VSCROLL);
  Grid->SetOptions(Grid->Options() + lmScrollBarV);
  Flush();
  ASSERT_TRUE(Grid->HandleAllocated());
  EXPECT_TRUE(GetWindowStyle(Grid->Handle()) & WS_VSCROLL);
  EXPECT_TRUE(GetWindowStyle(Grid->Handle()) & WS_TABSTOP);
  EXPECT_LT(Grid->ClientWidth(), 400);
  // The layout cuts the window to whole rows, so the height asked for is kept apart from the
  // actual one and must survive the new window.
  EXPECT_EQ(Grid->RequestedHeight(), 300);
  EXPECT_EQ(Grid->PageRowCount(), 6);
  // The columns are spread over the narrower client area, and the last one again ends one pixel
  // short of it.
  EXPECT_EQ(Grid->Column(8)->CellRight(), Grid->ClientWidth() - 1);
  Grid->SetOptions(Grid->Options() - lmScrollBarV);
  Flush();
  EXPECT_FALSE(GetWindowStyle(Grid->Handle()) & WS_VSCROLL);
  EXPECT_EQ(Grid->ClientWidth(), 400);
  EXPECT_EQ(Grid->RequestedHeight(), 300);
}

TEST_F(GridAppearance, MarginSettersClampAndRepaint) {
  ShowWideGrid();
  // The margin has a minimum of 1, so 0 becomes 1 and the text starts at the cell's left of 1 plus
  // 1.
  Grid->SetCellMarginLeft(0);
  EXPECT_EQ(Grid->CellMarginLeft(), 1);
  EXPECT_EQ(Grid->Column(1)->TextLeft(), 2);
  EXPECT_EQ(UpdateRegion(), RegionOfRects({Grid->HeaderRect(), Grid->TableRect()}));
  EXPECT_TRUE(Grid->FullRepaintPending());
  Grid->SetCellMarginRight(0);
  EXPECT_EQ(Grid->CellMarginRight(), 1);
  EXPECT_EQ(Grid->Column(1)->TextRight(), 49);

  Flush();
  // The pitch becomes 30 + 2 * 4 + 2 = 40, and the 225 pixels between the bands now hold five
  // rows, not six.
  Grid->SetCellMarginVert(4);
  EXPECT_EQ(Grid->RowPitch(), 40);
  EXPECT_EQ(Grid->PageRowCount(), 5);
  EXPECT_EQ(UpdateRegion(), TRegion(Grid->ClientRect()));
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(GridAppearance, SelectionColoursRepaintTheCurrentCell) {
  ShowWideGrid();
  const TRegion currentCell(TRect(1, 28, 50, 62));
  Grid->SetColorSel(clRed);
  EXPECT_EQ(UpdateRegion(), currentCell);
  Flush();
  Grid->SetColorSel(clRed);
  EXPECT_TRUE(UpdateRegion().IsEmpty()) << "the same value changes nothing";
  Grid->SetColorSelText(clBlack);
  EXPECT_EQ(UpdateRegion(), currentCell);
  Flush();
  // There is no Flush between these two setters, so the region checked is what they add up to.
  Grid->SetColorSelFocus(clBlue);
  Grid->SetShowFocus(lmrFocusSingleCell);
  EXPECT_EQ(UpdateRegion(), currentCell);
  EXPECT_EQ(Grid->ColorSel(), clRed);
  EXPECT_EQ(Grid->ColorSelText(), clBlack);
  EXPECT_EQ(Grid->ColorSelFocus(), clBlue);
  EXPECT_EQ(Grid->ShowFocus(), lmrFocusSingleCell);
}

TEST_F(GridAppearance, GridColourReachesParentColouredColumnsAndTheGapsAreErased) {
  ShowWideGrid();
  Grid->Column(2)->SetColor(clYellow);
  EXPECT_FALSE(Grid->Column(2)->ParentColor());
  EXPECT_TRUE(Grid->Column(2)->IsColorStored());
  Flush();
  Grid->SetColor(clAqua);
  EXPECT_EQ(Grid->Column(1)->Color(), clAqua);
  EXPECT_EQ(Grid->Column(2)->Color(), clYellow);
  // The platform repaints the whole control on a colour change; the grid's
  // own part is the table and the two gaps.
  const TRegion wanted =
      RegionOfRects({Grid->TableRect(), Grid->HeaderGapRect(), Grid->SelFieldGapRect()});
  // The region may be larger than wanted, so this checks only that wanted lies wholly inside it.
  EXPECT_EQ(TRegion::Combine(UpdateRegion(), wanted, TRegion::TOp::And), wanted);
  // Setting the grid's own colour on a column turns ParentColor back on.
  Grid->Column(2)->SetColor(clAqua);
  EXPECT_TRUE(Grid->Column(2)->ParentColor());
  Grid->Column(3)->SetParentColor(false);
  Grid->Column(3)->SetColor(clLime);
  // Turning ParentColor on drops the column's own lime and takes the grid's present colour at
  // once.
  Grid->Column(3)->SetParentColor(true);
  EXPECT_EQ(Grid->Column(3)->Color(), clAqua);
}

TEST_F(GridAppearance, ParentColourReachesTheBandsThatFollowIt) {
  ShowWideGrid();
  Grid->SelField()->SetColor(clYellow);
  EXPECT_FALSE(Grid->SelField()->ParentColor());
  Form->SetColor(clTeal);
  EXPECT_EQ(Grid->Header()->Color(), clTeal);
  EXPECT_TRUE(Grid->Header()->ParentColor());
  EXPECT_EQ(Grid->SelField()->Color(), clYellow);
  Grid->SelField()->SetParentColor(true);
  EXPECT_EQ(Grid->SelField()->Color(), clTeal);
  EXPECT_TRUE(Grid->SelField()->ParentColor());

  // Back to the default colour: ParentColor goes off, yet the colour is not stored.
  Grid->Header()->SetColor(clBtnFace);
  EXPECT_FALSE(Grid->Header()->ParentColor());
  EXPECT_FALSE(Grid->Header()->IsColorStored());
}

TEST_F(GridAppearance, FramedSwitchesCtl3DAndRepaintsTheBands) {
  ShowWideGrid();
  Grid->SetFramed(true);
  EXPECT_TRUE(Grid->Framed());
  EXPECT_TRUE(Grid->Ctl3D());
  EXPECT_EQ(UpdateRegion(), RegionOfRects({Grid->HeaderRect(), Grid->SelFieldRect()}));

  // A designer gets the empty gaps back when the frame goes.
  Flush();
  Grid->SetDesigning(true);
  // The gap is brought to 0 while the frame is on, so the 4 found below comes from
  // SetFramed(false).
  Grid->Distance()->SetHeaderTable(0);
  ASSERT_EQ(Grid->Distance()->HeaderTable(), 0);
  Flush();
  Grid->SetFramed(false);
  EXPECT_FALSE(Grid->Ctl3D());
  EXPECT_EQ(Grid->Distance()->HeaderTable(), 4);
  EXPECT_EQ(Grid->Distance()->TableSelField(), 4);
  EXPECT_EQ(UpdateRegion(), TRegion(Grid->ClientRect()));
}

} // namespace

} // namespace lumora::test

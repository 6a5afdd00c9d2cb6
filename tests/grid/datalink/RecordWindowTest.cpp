// The grid follows its data set: the record window stays at the rows on the
// page, CurrentCell's row follows the current record, and each move repaints
// or scrolls only what changed.
#include "DataLinkFixture.h"

#include <functional>
#include <vector>

namespace lumora::test {

namespace {

using RecordWindow = DataLinkFixture;

// Moves a data set under a shown grid and checks where the current cell lands, which record the
// window starts at and which pixels are left to repaint. The repaint cases share one order: show
// the table, bring it to a known row, flush so that the update region is empty, make the change,
// then read the region before anything paints. Dropping a flush would mix the preparation's
// repaints into the expected region. The later cases follow the binding of columns to fields when
// the table opens, closes or is attached.
TEST_F(RecordWindow, InvariantsHoldAfterEveryStepOfAScriptedSession) {
  ShowTable(60, 8, LumoraDefaultOptions + lmScrollBarV);
  struct TStep {
    const char* Name;
    std::function<void()> Run;
  };
  // The steps run in order on one table and build on the position left by the step before, so
  // moving or removing one changes what the following ones exercise.
  const std::vector<TStep> steps = {
      {"next", [&] { Table->Next(); }},
      {"down three", [&] { Table->MoveBy(3); }},
      {"to the last row",
       [&] { Table->MoveBy(Grid->PageRowCount() - 1 - Grid->DataLink()->ActiveRecord()); }},
      {"one past the page", [&] { Table->Next(); }},
      {"page down", [&] { Table->MoveBy(Grid->PageRowCount()); }},
      {"page up", [&] { Table->MoveBy(-Grid->PageRowCount()); }},
      {"prior", [&] { Table->Prior(); }},
      {"jump to 40", [&] { Table->SetRecNo(40); }},
      {"last", [&] { Table->Last(); }},
      {"first", [&] { Table->First(); }},
      {"line down by the bar", [&] { SendScroll(SB_LINEDOWN); }},
      {"insert", [&] { Table->Insert(); }},
      {"post the insert",
       [&] {
         Table->FieldByName("Name")->SetAsString("new");
         Table->Post();
       }},
      {"append", [&] { Table->Append(); }},
      {"cancel the append", [&] { Table->Cancel(); }},
      {"delete", [&] { Table->Delete(); }},
      {"grow by three rows", [&] { Grid->SetHeight(Grid->Height() + 3 * Grid->RowPitch()); }},
      {"shrink to four rows", [&] { Grid->SetHeight(Grid->Height() - 7 * Grid->RowPitch()); }},
      {"down two", [&] { Table->MoveBy(2); }},
      {"refresh", [&] { Table->Refresh(); }},
      {"switch the index", [&] { Table->SetIndexFieldNames("Name"); }},
      {"lower rows", [&] { Grid->SetRowHeight(20); }},
      {"bottom by the bar", [&] { SendScroll(SB_BOTTOM); }},
      {"delete the last", [&] { Table->Delete(); }},
      {"scroll bar off", [&] { Grid->SetOptions(LumoraDefaultOptions); }},
      {"line up", [&] { Table->MoveBy(-(Grid->DataLink()->ActiveRecord() + 1)); }},
  };
  // The invariants are checked twice: right after the step, while its repaints are still pending,
  // and again once they are painted. EXPECT lets the session go on after a failure, so a later
  // failure may be a consequence of an earlier one.
  for (const TStep& step : steps) {
    step.Run();
    EXPECT_EQ(Grid->CheckInvariants(), "") << "after: " << step.Name;
    EXPECT_EQ(Table->CheckInvariants(), "") << "after: " << step.Name;
    Flush();
    EXPECT_EQ(Grid->CheckInvariants(), "") << "painted after: " << step.Name;
  }
}

TEST_F(RecordWindow, MoveInsideTheWindowInvalidatesOnlyTheOldAndTheNewCell) {
  ShowTable(30, 6);
  // While the selection field is shown, a move also invalidates its text; hiding it keeps that
  // rectangle out of the expected region.
  HideSelField();
  for (bool wholeRows : {false, true}) {
    SCOPED_TRACE(wholeRows ? "lmRowSelect" : "cells");
    Grid->SetOptions(wholeRows ? LumoraDefaultOptions + lmRowSelect : LumoraDefaultOptions);
    // The first pass ends on record 5, so the second must return to record 1 before two records
    // down is row 3 again.
    Table->First();
    Table->MoveBy(2);
    Flush();
    ASSERT_EQ(Grid->CurrentCell().Y, 3);
    Table->MoveBy(2);
    EXPECT_EQ(Grid->CurrentCell().Y, 5);
    // Under lmRowSelect the cell box spans the table between its side lines.
    auto mark = [&](int row) {
      TRect box = CellBox(1, row);
      // Both assignments belong to the if, joined by the comma operator.
      if (wholeRows) box.Left = Grid->TableRect().Left + 1, box.Right = Grid->TableRect().Right - 1;
      return box;
    };
    EXPECT_EQ(UpdateRegion(), RegionOfRects({mark(3), mark(5)}));
  }
}

// Records 1 to 6 fill the page and record 6 is current. Moving to record 7 shows records 2 to 7,
// so record 6 goes from row 6 to row 5 while the current cell stays in row 6.
TEST_F(RecordWindow, OneRecordPastTheLastRowScrollsThePixelsUpByOneRow) {
  ShowTable(30, 6);
  HideSelField();
  Table->MoveBy(5);
  Flush();
  ASSERT_EQ(Grid->CurrentCell().Y, 6);
  // Gives the rows known colors directly on screen, so the pixel checks can tell moved pixels from
  // repainted ones. It must follow the flush, and nothing may paint before the pixels are read.
  PaintRowColors();
  const TColor outside = PixelAt(0, RowsRect(3, 3).Top); // left of the clip box

  Table->Next();
  EXPECT_EQ(Grid->CurrentCell().Y, 6);
  EXPECT_EQ(Grid->DataLink()->WindowTop(), 1);
  // The last row shows a new record; the old current cell's mark moved up
  // with its record and is repainted where it landed.
  EXPECT_EQ(UpdateRegion(), RegionOfRects({RowsRect(6, 6), CellBox(1, 5)}));
  for (int row = 1; row <= 5; ++row)
    EXPECT_EQ(RowPixel(row), RowColor(row + 1)) << "row " << row << " shows the row below";
  // Row 6 keeps its old color because it is invalidated but not yet painted.
  EXPECT_EQ(RowPixel(6), RowColor(6)) << "the last row lies outside the clip box";
  EXPECT_EQ(PixelAt(0, RowsRect(3, 3).Top), outside);
  // Every pixel line of row 5 came from row 6, down to its last one.
  EXPECT_EQ(PixelAt(100, RowsRect(5, 5).Bottom - 1), RowColor(6));
}

// The mirror case: the window goes from records 5 to 10 to records 4 to 9, so the old current
// record 5 moves from row 1 to row 2 and its mark is repainted there.
TEST_F(RecordWindow, OneRecordAboveTheFirstRowScrollsThePixelsDownByOneRow) {
  ShowTable(30, 6);
  HideSelField();
  Table->SetRecNo(10); // row 6 of the window 5..10
  Table->MoveBy(-5);
  Flush();
  ASSERT_EQ(Grid->CurrentCell().Y, 1);
  PaintRowColors();
  Table->Prior();
  EXPECT_EQ(Grid->CurrentCell().Y, 1);
  EXPECT_EQ(UpdateRegion(), RegionOfRects({RowsRect(1, 1), CellBox(1, 2)}));
  for (int row = 2; row <= 6; ++row)
    EXPECT_EQ(RowPixel(row), RowColor(row - 1)) << "row " << row;
  EXPECT_EQ(PixelAt(100, RowsRect(2, 2).Top), RowColor(1));
}

// With the selection field below the table, the pixels that scroll into the
// lower rows are the band's, so the rows whose records came into view are
// repainted whatever landed there.
TEST_F(RecordWindow, RowsThatComeIntoViewAreRepaintedWhereverTheirPixelsCameFrom) {
  ShowTable(40, 8);
  ASSERT_GT(Grid->SelField()->ShownHeight(), 0);
  Table->MoveBy(5); // row 6
  Flush();
  // Record 6 to record 11 turns the window from 1 to 8 into 4 to 11: records 9 to 11 are new in
  // rows 6 to 8, and record 6 now sits in row 3.
  Table->MoveBy(5); // the window moves by 3
  EXPECT_EQ(Grid->DataLink()->WindowTop(), 3);
  EXPECT_EQ(Grid->CurrentCell().Y, 8);
  // Rows 6 to 8 show new records, row 3 the old current one.
  EXPECT_EQ(UpdateRegion(),
            RegionOfRects({RowsRect(6, 8), CellBox(1, 3), Grid->SelFieldTextRect()}));
}

// With six rows a shift of six leaves no row in common, as when the window 1 to 6 becomes 7 to 12,
// so there are no pixels worth scrolling.
TEST_F(RecordWindow, JumpOfAtLeastAPageInvalidatesTheTable) {
  struct TCase {
    const char* Name;
    int StartRecNo;
    std::function<void(TTable&)> Move;
  };
  const TCase cases[] = {
      {"page down from the last row", 6, [](TTable& t) { t.MoveBy(6); }},
      {"page up from the first row", 13, [](TTable& t) { t.MoveBy(-6); }},
      {"last", 1, [](TTable& t) { t.Last(); }},
      {"record number", 3, [](TTable& t) { t.SetRecNo(25); }},
  };
  ShowTable(30, 6);
  HideSelField();
  for (const TCase& c : cases) {
    // Going to the first record resets the window, so the jump that follows puts a start record
    // beyond the page on the last row.
    Table->First();
    Table->SetRecNo(c.StartRecNo);
    if (c.StartRecNo == 13) Table->MoveBy(-5); // to row 1 of the window 8..13
    Flush();
    c.Move(*Table);
    EXPECT_EQ(UpdateRegion(), RegionOfRects({Grid->TableRect()})) << c.Name;
    EXPECT_EQ(Grid->CheckInvariants(), "") << c.Name;
  }
}

TEST_F(RecordWindow, HeaderIsRepaintedOncePerIndexSwitch) {
  ShowTable(20, 5);
  HideSelField();
  Flush();
  const TRegion header = RegionOfRects({Grid->HeaderRect()});
  auto headerInvalid = [&] {
    TRegion pending = UpdateRegion();
    // The rows below are invalid too, so only the part of the region inside the header is
    // compared, and it must cover the header completely.
    pending.Intersect(Grid->HeaderRect());
    return pending == header;
  };
  Table->SetIndexFieldNames("Name");
  EXPECT_TRUE(headerInvalid());
  EXPECT_EQ(Grid->LastIndexFieldNames(), "Name");
  Flush();
  Table->Refresh(); // the same order again
  EXPECT_FALSE(headerInvalid());
  EXPECT_EQ(UpdateRegion(), RegionOfRects({Grid->TableRect()}));
  Flush();
  Table->SetIndexFieldNames(""); // back to the primary index
  EXPECT_TRUE(headerInvalid());
  EXPECT_EQ(Grid->LastIndexFieldNames(), "");

  // Hiding the header causes repaints of its own; the flush after it leaves just those of the
  // index switch.
  Grid->Header()->SetShow(false);
  Flush();
  Table->SetIndexFieldNames("Name");
  EXPECT_EQ(UpdateRegion(), RegionOfRects({Grid->TableRect()})) << "no header, nothing above";
}

// The region is read after both the edit and the assignment, so entering edit mode may not
// invalidate anything outside row 3 either.
TEST_F(RecordWindow, ChangedFieldValuesRepaintTheCurrentRowOnly) {
  ShowTable(20, 5);
  HideSelField();
  Table->MoveBy(2);
  Flush();
  Table->Edit();
  Table->FieldByName("Name")->SetAsString("changed");
  EXPECT_EQ(UpdateRegion(), RegionOfRects({RowsRect(3, 3)}));
}

TEST_F(RecordWindow, OpeningAndClosingRebindsTheFieldsAndRepaintsAll) {
  ShowTable(20, 5);
  TField* bound = Grid->Column01()->BoundField(1);
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(bound, Table->FieldByName("N"));
  Table->Close();
  EXPECT_EQ(Grid->Column01()->BoundField(1), nullptr);
  EXPECT_EQ(Grid->Column02()->BoundField(1), nullptr);
  // Redrawing must be on again after the rebinding, or the grid would stay frozen on screen.
  EXPECT_TRUE(Grid->Handle()->RedrawEnabled);
  EXPECT_EQ(UpdateRegion(), RegionOfRects({Grid->ClientRect()}));
  Flush();
  Table->Open();
  EXPECT_EQ(Grid->Column02()->BoundField(1), Table->FieldByName("Name"));
  EXPECT_EQ(Grid->DataLink()->BufferCount(), 5);
  EXPECT_EQ(Grid->CheckInvariants(), "");
  EXPECT_EQ(UpdateRegion(), RegionOfRects({Grid->ClientRect()}));
}

// Fields are bound as soon as the table opens, but record buffers depend on the number of rows,
// which is known only once the grid is laid out.
TEST_F(RecordWindow, OpeningBeforeTheWindowExistsWaitsForTheFirstLayout) {
  MakeTable(20);
  Grid->Column01()->SetDataField1("N");
  Grid->SetDataSource(&Source);
  Table->Open();
  EXPECT_EQ(Grid->DataLink()->BufferCount(), 0);
  EXPECT_EQ(Grid->Column01()->BoundField(1), Table->FieldByName("N"));
  ShowGrid();
  // Without this check the next comparison would also pass with zero rows and zero buffers.
  EXPECT_GT(Grid->PageRowCount(), 0);
  EXPECT_EQ(Grid->DataLink()->BufferCount(), Grid->PageRowCount());
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(RecordWindow, FieldNamedByNoFieldFailsTheOpeningAndLeavesRedrawingOn) {
  MakeTable(20);
  Grid->Column01()->SetDataField1("N");
  // The bad name sits in the middle column, so the case shows that binding runs in column order
  // and stops at the failure: column 1 is bound, column 3 is not.
  Grid->Column02()->SetDataField2("Foo");
  Grid->Column03()->SetDataField1("Name");
  Grid->SetDataSource(&Source);
  ShowGrid();
  try {
    Table->Open();
    ADD_FAILURE() << "opening succeeded";
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Table1: Field 'Foo' not found");
  }
  EXPECT_TRUE(Grid->Handle()->RedrawEnabled);
  EXPECT_NE(Grid->Column01()->BoundField(1), nullptr) << "bound before the failing one";
  EXPECT_EQ(Grid->Column03()->BoundField(1), nullptr) << "after the failing one";
  // The table stays open and the grid follows it as if the column named no field.
  EXPECT_TRUE(Table->Active());
  EXPECT_EQ(Grid->CheckInvariants(), "");
  EXPECT_EQ(Grid->DataLink()->BufferCount(), Grid->PageRowCount());
  // The window still paints.
  Grid->Invalidate();
  Flush();
  EXPECT_TRUE(UpdateRegion().IsEmpty());
  Table->Next();
  EXPECT_EQ(Grid->CurrentCell().Y, 2);
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

// Here the table is already open on record 4, so the error comes out of setting the data source.
// The source stays assigned despite the exception, and the current cell must still match the link.
TEST_F(RecordWindow, FieldNamedByNoFieldFailsBindingAnOpenTableAndLeavesTheGridConsistent) {
  MakeTable(20);
  ShowGrid();
  Table->Open();
  Table->MoveBy(3);
  Grid->Column01()->SetDataField1("N");
  Grid->Column02()->SetDataField1("Foo");
  try {
    Grid->SetDataSource(&Source);
    ADD_FAILURE() << "binding succeeded";
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Table1: Field 'Foo' not found");
  }
  EXPECT_TRUE(Table->Active());
  EXPECT_EQ(Grid->DataSource(), &Source);
  EXPECT_EQ(Grid->CheckInvariants(), "");
  // ActiveRecord counts from 0 and data rows from 1, hence the one added.
  EXPECT_EQ(Grid->CurrentCell().Y, Grid->DataLink()->ActiveRecord() + 1);
}

TEST_F(RecordWindow, OpeningInTheDesignerFillsColumnsWhenNoneNamesAField) {
  MakeTable(20);
  Grid->SetDesigning(true);
  Grid->SetDataSource(&Source);
  ShowGrid();
  Table->Open();
  EXPECT_EQ(Grid->Column01()->DataField1(), "N");
  EXPECT_EQ(Grid->Column02()->DataField1(), "Name");
  EXPECT_EQ(Grid->Column03()->DataField1(), "") << "the table has two fields";
  EXPECT_EQ(Grid->Column02()->BoundField(1), Table->FieldByName("Name"));

  Table->Close();
  // The names filled in by the first opening stay in the columns, so they are replaced here to
  // leave column 1 named and column 2 blank.
  Grid->Column01()->SetDataField1("Name");
  Grid->Column02()->SetDataField1("");
  Table->Open();
  EXPECT_EQ(Grid->Column02()->DataField1(), "") << "a column names a field: nothing is filled";
}

TEST_F(RecordWindow, EmptyDataSetMovesToTheFirstEnterableColumn) {
  ShowTable(3, 4);
  Grid->Column01()->SetCanEnter(false);
  Grid->MoveToColumn(4);
  ASSERT_EQ(Grid->CurrentCell().X, 4);
  // The rows are deleted behind the table's back, so the grid learns of it only through the
  // refresh.
  Db->Exec("DELETE FROM T");
  Table->Refresh();
  EXPECT_TRUE(Grid->DataLink()->NoRecords());
  // Column 1 cannot be entered, so the first column that can is 2, not 1.
  EXPECT_EQ(Grid->CurrentCell().X, 2);
}

} // namespace

} // namespace lumora::test

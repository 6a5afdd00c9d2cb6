// Keys on a real SQLite table through the window system's key path: pages,
// records and columns, appending past the last record and dropping the
// untouched new one, deleting with its confirmation, Tab with and without
// lmTabs, Ctrl keys, characters and title accelerators, Escape, the wheel,
// and the current cell's look following the focus, also when another
// program takes it; InvalidateColumn; copying to the clipboard.
#include "InputFixture.h"

#include "platform/data/Field.h"
#include "platform/ui/Clipboard.h"

namespace lumora::test {

namespace {

using TLines = std::vector<std::string>;

// Keys go to whichever control has the focus. The grid is a TInputGrid, so opening the editor,
// searching and sorting only leave lines in Log and the focus stays on the grid; a test compares
// Log with the exact calls it expects and clears it between stages.
class KeyboardTest : public InputFixture {
protected:
  // A second control on the form that can take the focus.
  TLumora* AddOtherControl() {
    // At x = 410 it stands right of the grid, which is 404 wide, so it does not cover any of the
    // captured picture.
    auto* other = new TLumora(Form.get());
    other->SetParent(Form.get());
    other->SetBounds(410, 0, 100, 100);
    return other;
  }
  // The form is drawn as a whole and the grid's rectangle is cut out of it, so a change on the
  // other control does not spoil a comparison. The Flush first lets pending painting finish.
  TSurface CaptureGrid() {
    Flush();
    TBitmap form;
    CaptureForm(Form.get(), form);
    TBitmap grid;
    grid.SetSize(Grid->Width(), Grid->Height());
    CopySurfaceRect(grid.Surface(), 0, 0, form.Surface(), Grid->Left(), Grid->Top(), Grid->Width(),
                    Grid->Height(), grid.Surface().BoundsRect());
    return grid.Surface();
  }
  std::string NameInFile(int N) const {
    return Db->Query("SELECT Name FROM T WHERE N = " + std::to_string(N));
  }
};

TEST_F(KeyboardTest, PagesRecordsAndColumns) {
  ShowInputTable(40, 10);
  // Each step starts where the one before ended. With 10 rows a page key moves 9 records, 1 to 10
  // to 19, so one row stays in view. Home and End keep the column, with Ctrl they also go to the
  // first or last one. Ctrl+Down goes to the bottom row of the page, record 10 when the page
  // starts at 1.
  struct {
    uint16_t Key;
    TShiftState Shift;
    int RecNo;
    int32_t Place;
  } const steps[] = {
      {VK_NEXT, {}, 10, 1}, // Page Down moves PageRowCount - 1 records
      {VK_NEXT, {}, 19, 1},       {VK_PRIOR, {}, 10, 1},
      {VK_DOWN, {}, 11, 1},       {VK_UP, {}, 10, 1},
      {VK_RIGHT, {}, 10, 2},      {VK_RIGHT, {}, 10, 2}, // the last column stays
      {VK_LEFT, {}, 10, 1},       {VK_LEFT, {}, 10, 1},
      {VK_END, {}, 40, 1},        {VK_HOME, {}, 1, 1},
      {VK_END, {ssCtrl}, 40, 2},  {VK_HOME, {ssCtrl}, 1, 1},
      {VK_DOWN, {ssCtrl}, 10, 1}, // the bottom row of the page
      {VK_UP, {ssCtrl}, 1, 1},    {VK_NEXT, {ssCtrl}, 10, 1},
      {VK_PRIOR, {ssCtrl}, 1, 1}, {VK_RIGHT, {ssCtrl}, 1, 2},
      {VK_LEFT, {ssCtrl}, 1, 1},
  };
  for (const auto& s : steps) {
    Key(s.Key, s.Shift);
    EXPECT_EQ(RecNo(), s.RecNo) << "key " << s.Key;
    EXPECT_EQ(Grid->CurrentCell().X, s.Place) << "key " << s.Key;
    EXPECT_EQ(Grid->CheckInvariants(), "");
  }
  // None of the moving keys may reach the editor, the search or the sorting.
  EXPECT_EQ(Log, TLines{});

  // With one shown column, Left and Right step through the records.
  Grid->Column02()->SetWidthValue(0);
  // The steps above ended on record 1, so Right gives 2 and Left goes back to 1.
  Key(VK_RIGHT);
  EXPECT_EQ(RecNo(), 2);
  Key(VK_LEFT);
  EXPECT_EQ(RecNo(), 1);
}

TEST_F(KeyboardTest, DownPastTheLastRecordAppendsAndUpDropsTheUntouchedRecord) {
  ShowInputTable(5, 10, LumoraDefaultOptions + lmAllowAppend);
  // End goes to record 5 first, since Down appends only when there is no further record.
  Key(VK_END);
  Key(VK_DOWN);
  EXPECT_EQ(Table->State(), dsInsert);
  EXPECT_EQ(Log, TLines{"show editor"});
  EXPECT_EQ(Grid->CurrentCell().Y, 6) << "the new record's row";
  Key(VK_DOWN);
  EXPECT_EQ(Table->State(), dsInsert) << "Down on the untouched new record does nothing";
  EXPECT_EQ(Log, TLines{"show editor"});
  EXPECT_EQ(FileRows(), "5");
  // Leaving the new record by Up cancels it instead of posting it, because nothing was typed, so
  // the count in the file stays 5.
  Key(VK_UP);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(RecNo(), 5);
  EXPECT_EQ(FileRows(), "5") << "nothing reached the file";
  EXPECT_EQ(Grid->CheckInvariants(), "");

  // Without lmAllowAppend the last record stays the last.
  Grid->SetOptions(LumoraDefaultOptions);
  Key(VK_DOWN);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(RecNo(), 5);
}

// Ctrl+C and Ctrl+Insert copy what the cells show (formats, the NULL text,
// the host's text hook) under a line of titles; tabs and line breaks in a
// text become blanks so each row stays one line of cells.
TEST_F(KeyboardTest, CtrlCCopiesTheCellOrTheRowAsTabSeparatedText) {
  // The first name holds a tab and a line break, which would split the copied row into more cells
  // and lines if they were kept.
  ShowInputSql("CREATE TABLE T (N INTEGER PRIMARY KEY, Name TEXT);"
               "INSERT INTO T VALUES (1234, 'tab\there' || char(10) || 'and on'), (5678, NULL);",
               4);
  Table->FieldByName("N")->SetDisplayFormat("#,##0");
  Table->FieldByName("Name")->SetNullText("(none)");
  // A doubled ampersand stands for one visible "&" in a title, so the copied title reads "No &
  // Id".
  Grid->Column01()->SetHeader("No && Id");
  Grid->OnCellSetText = [](TObject*, uint16_t Col, std::string& Txt) {
    if (Col == 2) Txt += "!";
  };
  Key('C', TShiftState{ssCtrl});
  EXPECT_EQ(Clipboard()->AsText(), "No & Id\n1,234\n");
  Key(VK_RIGHT);
  Key(VK_INSERT, TShiftState{ssCtrl});
  EXPECT_EQ(Clipboard()->AsText(), "Name\ntab here and on!\n");

  // With lmRowSelect the copy takes the whole row, cells and titles parted by tabs. The second
  // row's "(none)!" shows the order of work: the NULL text is put in first and the host's hook
  // adds to it.
  Grid->SetOptions(Grid->Options() + lmRowSelect);
  Key(VK_DOWN);
  Key('C', TShiftState{ssCtrl});
  EXPECT_EQ(Clipboard()->AsText(), "No & Id\tName\n5,678\t(none)!\n");
  EXPECT_EQ(RecNo(), 2);
  EXPECT_EQ(Table->State(), dsBrowse) << "Ctrl+Insert inserts nothing";
  // The message is built only when the check fails, so Log.front() is not called on an empty log.
  EXPECT_TRUE(Log.empty()) << Log.front() << ": no search, no editor";

  Table->Close();
  // A known text goes in first; it must still be there after a copy with the table closed.
  Clipboard()->SetAsText("kept");
  Key('C', TShiftState{ssCtrl});
  EXPECT_EQ(Clipboard()->AsText(), "kept") << "nothing to copy";
  Grid->OnCellSetText = nullptr;
}

TEST_F(KeyboardTest, PageDownWithOneRowBehavesAsDown) {
  ShowInputTable(3, 1, LumoraDefaultOptions + lmAllowAppend);
  // One row less than the page would be a move of 0 records, so the key moves one: 1 to 2, to 3,
  // then past the end, where it appends.
  Key(VK_NEXT);
  EXPECT_EQ(RecNo(), 2);
  Key(VK_NEXT);
  Key(VK_NEXT);
  EXPECT_EQ(Table->State(), dsInsert) << "appended past the last record";
  EXPECT_EQ(Log, TLines{"show editor"});
  Key(VK_PRIOR);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(FileRows(), "3");
}

TEST_F(KeyboardTest, CtrlDeleteAsksAndDeletesOnOkOnly) {
  ShowInputTable(5, 10, LumoraDefaultOptions + lmAllowDelete);
  std::vector<std::string> asked;
  int answer = mrCancel;
  // The hook answers in place of a user. It holds references to asked and answer, so changing
  // answer changes what the next dialog returns, and the fixture's TearDown takes the hook away.
  SetDialogHook([&](const TDialogInfo& Info) {
    asked.push_back(Info.Text);
    EXPECT_EQ(Info.DlgType, mtConfirmation);
    EXPECT_EQ(Info.Buttons, (TLines{"OK", "Cancel"}));
    return answer;
  });
  Key(VK_DOWN);
  Key(VK_DELETE, {ssCtrl});
  EXPECT_EQ(asked, TLines{"Delete record?"});
  EXPECT_EQ(FileRows(), "5") << "Cancel";
  answer = mrOk;
  // Cancel left record 2 current, so the same key now deletes that one.
  Key(VK_DELETE, {ssCtrl});
  EXPECT_EQ(FileRows(), "4");
  EXPECT_EQ(NameInFile(2), "<none>");
  EXPECT_TRUE(Grid->Focused()) << "the focus came back from the dialog";

  // The list is emptied so that the check at the end can tell that neither of the next two keys
  // asked.
  asked.clear();
  Grid->SetOptions(LumoraDefaultOptions + lmAllowDelete - lmConfirmDelete);
  Key(VK_DELETE, {ssCtrl});
  EXPECT_EQ(FileRows(), "3") << "without lmConfirmDelete at once";
  Grid->SetOptions(LumoraDefaultOptions - lmAllowDelete);
  Key(VK_DELETE, {ssCtrl});
  EXPECT_EQ(FileRows(), "3") << "without lmAllowDelete nothing";
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(KeyboardTest, TabWithLmTabsWrapsBetweenRecords) {
  ShowInputTable(3, 10, LumoraDefaultOptions + lmTabs + lmAllowAppend);
  // There is no record before the first, so the cell wraps to the last column of the same record.
  Key(VK_TAB, {ssShift});
  EXPECT_EQ(Grid->CurrentCell().X, 2) << "first column of the first record: its last column";
  EXPECT_EQ(RecNo(), 1);
  Key(VK_TAB);
  EXPECT_EQ(RecNo(), 2) << "the last column: the next record's first";
  EXPECT_EQ(Grid->CurrentCell().X, 1);
  // The three keys go from record 2, column 1 to its column 2, back to column 1, and then over the
  // border to column 2 of record 1.
  Key(VK_TAB);
  Key(VK_TAB, {ssShift});
  Key(VK_TAB, {ssShift});
  EXPECT_EQ(RecNo(), 1) << "back over the record border";
  EXPECT_EQ(Grid->CurrentCell().X, 2);
  Key(VK_TAB, {ssAlt});
  EXPECT_EQ(Grid->CurrentCell().X, 2) << "Alt+Tab does nothing";

  // End leaves the data set at its end, and Tab from the last column then wraps within record 3.
  // Although lmAllowAppend is set, nothing is appended.
  Key(VK_END);
  Key(VK_TAB);
  EXPECT_EQ(RecNo(), 3) << "at the end of the data: the same record";
  EXPECT_EQ(Grid->CurrentCell().X, 1);
  EXPECT_EQ(Table->State(), dsBrowse);

  Key(VK_UP);
  Key(VK_DOWN); // on the last record, not at the end of the data
  // Record 3 was now reached by a step, so the data set is not yet at its end. The first Tab goes
  // to column 2, the second runs past the record and appends.
  Key(VK_TAB);
  Key(VK_TAB);
  EXPECT_EQ(Table->State(), dsInsert) << "appended";
  EXPECT_EQ(Log, TLines{"show editor"});
  EXPECT_EQ(Grid->CurrentCell().X, 1);
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(KeyboardTest, TabWithoutLmTabsMovesTheFocusAlsoWithoutData) {
  ShowInputTable(3, 10);
  TLumora* other = AddOtherControl();
  Key(VK_TAB);
  EXPECT_TRUE(other->Focused());
  Grid->SetFocus();
  Flush();
  // The form has just two controls to go to, so Shift+Tab from the grid reaches the same one as
  // Tab.
  Key(VK_TAB, {ssShift});
  EXPECT_TRUE(other->Focused());
  EXPECT_EQ(Grid->CurrentCell().X, 1);

  // Tab must not depend on data, or the focus would be caught in a grid whose table is closed.
  Table->Close();
  Grid->SetFocus();
  Flush();
  Key(VK_TAB);
  EXPECT_TRUE(other->Focused()) << "with an inactive data link";
}

TEST_F(KeyboardTest, InactiveLinkAndEmptyDataSet) {
  ShowInputTable(1, 5, LumoraDefaultOptions + lmAllowAppend);
  // The row is deleted by the other connection, and Refresh lets the table find out that it is
  // empty.
  Db->Exec("DELETE FROM T");
  Table->Refresh();
  Flush();
  Key(VK_F2);
  EXPECT_EQ(Table->State(), dsInsert) << "F2 on an empty data set inserts";
  EXPECT_EQ(Log, TLines{"show editor"});
  // Escape drops the inserted record, so Down starts from an empty data set as F2 did.
  Key(VK_ESCAPE);
  EXPECT_EQ(Table->State(), dsBrowse);
  Log.clear();
  Key(VK_DOWN);
  EXPECT_EQ(Table->State(), dsInsert) << "Down on an empty data set appends";
  Key(VK_ESCAPE);

  Table->Close();
  Log.clear();
  // With the table closed there is no record to cancel, move, insert or edit, so each of these
  // keys has to return without a call.
  for (uint16_t key : {VK_ESCAPE, VK_DOWN, VK_INSERT, VK_F2, VK_NEXT})
    Key(key);
  EXPECT_EQ(Log, TLines{});
  EXPECT_EQ(FileRows(), "0");
}

TEST_F(KeyboardTest, EditorSearchAndInsertEntryPoints) {
  ShowInputTable(5, 5);
  // F2 and Insert come in by different doors: F2 on a record switches the editor mode on and logs
  // "editor", Insert makes a record first and then calls ShowEditor.
  Key(VK_F2);
  Key(VK_INSERT);
  EXPECT_EQ(Table->State(), dsInsert);
  Key(VK_ESCAPE);
  // Each character opens the search with itself as the start text. The second takes more than one
  // byte in UTF-8 and must arrive whole. Ctrl+S and Ctrl+Z add no line, as their options are still
  // off.
  InjectText("xä");
  Key('S', {ssCtrl});
  Key('Z', {ssCtrl});
  EXPECT_EQ(Log, (TLines{"editor", "show editor", "search 'x'", "search 'ä'"}));
  Log.clear();
  // The options are now the other way round: the typed x leaves no line, and the two Ctrl keys
  // open the search with an empty start text.
  Grid->SearchBox()->SetOpenOnChar(false);
  Grid->SearchBox()->SetOpenOnCtrl_S(true);
  Grid->SearchBox()->SetOpenOnCtrl_Z(true);
  InjectText("x");
  Key(VK_RETURN);
  Key('S', {ssCtrl});
  Key('Z', {ssCtrl});
  EXPECT_EQ(Log, (TLines{"search ''", "search ''"}));
  Grid->SetOptions(LumoraDefaultOptions - lmAllowInsert);
  Log.clear();
  Key(VK_INSERT);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(Log, TLines{});
}

TEST_F(KeyboardTest, AltAndATitleAcceleratorSorts) {
  // Column 4 gets a field but no width, so it is bound and hidden, while column 3 has neither.
  Grid->Column04()->SetDataField1("N");
  ShowInputTable(5, 5);
  // Naming a field names the title after it: the accelerators come after.
  Grid->Column02()->SetHeader("&Name");
  Grid->Column03()->SetHeader("&Unbound");
  Grid->Column04()->SetHeader("&Hidden");
  ASSERT_EQ(Grid->ColumnOrder()[0], 2);
  ASSERT_NE(Grid->Column04()->BoundField(1), nullptr);
  // Alt+N finds column 2 at place 2. Alt+U finds a title without a field and sorts nothing. Alt+H
  // finds the hidden column, which still calls SwitchIndex, with place 0.
  Key('N', {ssAlt});
  Key('U', {ssAlt});
  Key('H', {ssAlt});
  EXPECT_EQ(Log, (TLines{"switch 2", "switch 0"})) << "the hidden column has place 0";
  Log.clear();
  InjectText("n");
  Flush();
  EXPECT_EQ(Log, TLines{"search 'n'"}) << "without Alt a character searches";
}

TEST_F(KeyboardTest, EscapeCancelsAPendingChange) {
  ShowInputTable(5, 5);
  // The change is made on the table itself, so no editor is open and Escape goes straight to the
  // grid.
  Table->Edit();
  Table->FieldByName("Name")->SetAsString("changed");
  Flush();
  Key(VK_ESCAPE);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(Table->FieldByName("Name")->AsString(), "R1");
  EXPECT_EQ(NameInFile(1), "R1");
}

TEST_F(KeyboardTest, WheelMovesThreeRecordsANotchAfterTheHostsHandlers) {
  ShowInputTable(40, 10);
  const TPoint over = CellPoint(2, 2);
  // A negative delta turns towards later records: one notch of 120 moves 3 records, 1 to 4, and
  // two notches 6, to 10.
  InjectMouseWheel(Grid, over, -WHEEL_DELTA);
  Flush();
  EXPECT_EQ(RecNo(), 4);
  InjectMouseWheel(Grid, over, -2 * WHEEL_DELTA);
  Flush();
  EXPECT_EQ(RecNo(), 10);
  // Parts of a notch are added up: the first half moves nothing, the second completes the 120 and
  // moves 3 records, from 10 to 13.
  InjectMouseWheel(Grid, over, -WHEEL_DELTA / 2);
  Flush();
  EXPECT_EQ(RecNo(), 10) << "half a notch";
  InjectMouseWheel(Grid, over, -WHEEL_DELTA / 2);
  Flush();
  EXPECT_EQ(RecNo(), 13);
  InjectMouseWheel(Grid, over, WHEEL_DELTA);
  Flush();
  EXPECT_EQ(RecNo(), 10);

  std::vector<std::string> seen;
  bool takeAll = true;
  // OnMouseWheel is asked first. When it sets Handled, neither OnMouseWheelDown nor the grid sees
  // the turn; otherwise the handler for the direction is asked, and the grid moves last.
  Grid->OnMouseWheel = [&](TObject*, TShiftState, int32_t Delta, TPoint Pos, bool& Handled) {
    seen.push_back("wheel " + std::to_string(Delta));
    EXPECT_EQ(Pos, Grid->ClientToScreen(over));
    Handled = takeAll;
  };
  Grid->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& Handled) {
    seen.push_back("down");
    Handled = true;
  };
  InjectMouseWheel(Grid, over, -WHEEL_DELTA);
  Flush();
  // The second downward notch passes the first handler but is taken by OnMouseWheelDown. The
  // upward one has no handler of its own, so the grid moves from 10 to 7.
  takeAll = false;
  InjectMouseWheel(Grid, over, -WHEEL_DELTA);
  InjectMouseWheel(Grid, over, WHEEL_DELTA);
  Flush();
  EXPECT_EQ(seen, (TLines{"wheel -120", "wheel -120", "down", "wheel 120"}));
  EXPECT_EQ(RecNo(), 7) << "only the last notch, which no handler took, moved";
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(KeyboardTest, CurrentCellLookFollowsTheFocusAlsoAcrossPrograms) {
  ShowInputTable(5, 5);
  // Without this option the current cell looks different when the grid has no focus, which the two
  // reference pictures below need.
  Grid->SetOptions(LumoraDefaultOptions - lmAlwaysShowSelection);
  TLumora* other = AddOtherControl();
  // The two pictures taken here serve as references: each later change of focus must bring back
  // one of them exactly.
  const TSurface focused = CaptureGrid();
  other->SetFocus();
  const TSurface unfocused = CaptureGrid();
  EXPECT_FALSE(focused == unfocused);
  Grid->SetFocus();
  EXPECT_TRUE(CaptureGrid() == focused);

  // Another program's window takes the focus, and gives it back.
  SystemFocusLost(Form->Handle());
  EXPECT_FALSE(Grid->Focused());
  EXPECT_FALSE(Form->Active());
  EXPECT_TRUE(CaptureGrid() == unfocused);
  SystemFocusGained(Form->Handle());
  EXPECT_TRUE(Grid->Focused());
  EXPECT_TRUE(CaptureGrid() == focused);

  // Always shown without a focus frame, the look stays.
  Grid->SetOptions(LumoraDefaultOptions);
  // With the selection always shown and no focus frame, nothing in the picture depends on the
  // focus, so losing it gives no reason to repaint.
  Grid->SetShowFocus(lmrFocusNo);
  const TSurface still = CaptureGrid();
  other->SetFocus();
  Flush();
  EXPECT_TRUE(UpdateRegion().IsEmpty());
  EXPECT_TRUE(CaptureGrid() == still);
}

TEST_F(KeyboardTest, InvalidateColumnRepaintsItsStripOfTheTableOnly) {
  ShowInputTable(5, 5);
  // The hook runs when the selection field's text is made anew, so counting its calls shows
  // whether InvalidateColumn touched that text.
  int refreshes = 0;
  Grid->OnSelFieldSetText = [&](TObject*, std::string&) { ++refreshes; };
  Grid->InvalidateColumn(3, true); // width 0
  EXPECT_TRUE(UpdateRegion().IsEmpty());
  EXPECT_EQ(refreshes, 0) << "not even the selection field's text";
  const TLumoraColumn* column = Grid->Column02();
  // The strip reaches one pixel past the column on both sides, so it starts at 101, on the line,
  // for a CellLeft of 102. The region is read before any Flush.
  Grid->InvalidateColumn(2, false);
  EXPECT_EQ(UpdateRegion(), RegionOfRects({{column->CellLeft() - 1, Grid->TableRect().Top + 1,
                                            column->CellRight() + 1, Grid->TableRect().Bottom - 1},
                                           Grid->SelFieldTextRect()}))
      << "the strip and the selection field's text";
  EXPECT_EQ(refreshes, 1);
  Grid->OnSelFieldSetText = nullptr; // refreshes goes before the grid
}

} // namespace

} // namespace lumora::test

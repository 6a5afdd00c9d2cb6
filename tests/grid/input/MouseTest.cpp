// Mouse handling through the window system's input path: what the host sees
// of each gesture and in which order, moving to a cell on the press, the
// column-border and row-height drags, the designer's RowAutoHeight
// question, double clicks and automatic drag-and-drop.
#include "InputFixture.h"

#include "platform/base/Exception.h"
#include "platform/ui/DragDrop.h"

namespace lumora::test {

namespace {

// Injects presses, moves and releases into a grid and then checks what they left behind: the
// current cell, the record number, ResizeMode and the lines collected in Log. Each test starts
// with ShowInputTable, which fixes the number of records and of visible rows. ResizeMode reads 0
// with no drag, 1 during a row-height drag and 2 during a column-border drag, so it has to be read
// between Press and Release to see a drag running. Log keeps growing until it is cleared, and the
// mouse and click entries appear in it only after RecordHostEvents.
class MouseTest : public InputFixture {
protected:
  // Places count from 1, because ColumnOrder()[0] holds the number of shown columns. The point
  // lies one pixel right of the cell, and it has to be asked for again after a drag, since
  // CellRight moves with the width.
  TPoint ColBorder(int Place) const {
    const TLumoraColumn* column = Grid->Column(Grid->ColumnOrder()[size_t(Place)]);
    return {column->CellRight() + 1, TitlePoint(1).Y};
  }
  std::string Where(TPoint P) const { return std::to_string(P.X) + "," + std::to_string(P.Y); }
};

using TLines = std::vector<std::string>;

TEST_F(MouseTest, HostSeesEachGestureInOrder) {
  ShowInputTable(20, 5);
  Grid->Header()->SetSortOnLClick(true);
  RecordHostEvents();
  Grid->OnMouseMove = [this](TObject*, TShiftState, int32_t, int32_t) { Log.push_back("move"); };
  ASSERT_EQ(Grid->CurrentCell(), (TLumoraCell{1, 1}));

  const TPoint cell = CellPoint(2, 3);
  ClickAt(cell);
  // The column change falls between the mouse down and the click, so a host's click handler
  // already finds the new cell current.
  EXPECT_EQ(Log, (TLines{"mousedown " + Where(cell), "colexit 1>2", "colenter 1>2", "colarrived",
                         "click", "cell 2,3", "mouseup " + Where(cell)}))
      << "a data cell that is not current";
  EXPECT_EQ(RecNo(), 3);
  EXPECT_EQ(Grid->CurrentCell(), (TLumoraCell{2, 3}));

  struct {
    const char* Gesture;
    TPoint Where;
    TMouseButton Button;
    // Holds only what comes between the mouse down and the mouse up; the loop adds those two
    // around it.
    TLines Expected;
  } const cases[] = {
      {"the current cell again", cell, mbLeft, {"editor", "click", "cell 2,3"}},
      {"a title, left", TitlePoint(1), mbLeft, {"switch 1", "click", "header 1,0"}},
      {"a title, right", TitlePoint(2), mbRight, {"switch 2"}},
      {"the selection field's text box",
       {Grid->SelFieldTextRect().Left + 3, Grid->SelFieldTextRect().Top + 3},
       mbLeft,
       {"click", "selfield 2,-1"}},
      {"the selection field's info box",
       {Grid->SelFieldInfoRect().Left + 3, Grid->SelFieldInfoRect().Top + 3},
       mbLeft,
       {"click", "selfield 1,-1"}},
  };
  for (const auto& c : cases) {
    Log.clear();
    ClickAt(c.Where, c.Button);
    TLines expected{"mousedown " + Where(c.Where)};
    expected.insert(expected.end(), c.Expected.begin(), c.Expected.end());
    expected.push_back("mouseup " + Where(c.Where));
    EXPECT_EQ(Log, expected) << c.Gesture;
  }
  EXPECT_EQ(RecNo(), 3) << "none of them moved the data set";

  // A border drag: the release raises a grid click event only off the border.
  const TPoint border = ColBorder(1), moved{border.X + 30, border.Y};
  Log.clear();
  Press(border);
  MoveTo(moved);
  Release(moved);
  // No "switch" entry appears although sorting on a left click is on: a press on the border starts
  // a drag and does not count as a title press.
  EXPECT_EQ(Log,
            (TLines{"mousedown " + Where(border), "move", "click", "mouseup " + Where(moved)}));
  EXPECT_EQ(Grid->ResizeMode(), 0);
  Log.clear();
  // The first drag moved the border, so the old point would no longer hit it.
  const TPoint newBorder = ColBorder(1);
  Press(newBorder);
  MoveTo(moved);
  MoveTo(TitlePoint(2));
  Release(TitlePoint(2));
  EXPECT_EQ(Log, (TLines{"mousedown " + Where(newBorder), "move", "move", "click", "header 2,0",
                         "mouseup " + Where(TitlePoint(2))}));
}

TEST_F(MouseTest, FocusDoubleClicksAndEmptyData) {
  ShowInputTable(20, 5);
  auto* other = new TLumora(Form.get());
  other->SetParent(Form.get());
  other->SetBounds(410, 0, 100, 100);
  other->SetFocus();
  Flush();
  ASSERT_FALSE(Grid->Focused());
  // A press on the current cell of a grid without the focus only focuses.
  ClickAt(CellPoint(1, 1));
  EXPECT_TRUE(Grid->Focused());
  // Host events are not recorded yet, so an empty Log says nothing about mouse events here; it
  // shows that no "editor" entry came.
  EXPECT_EQ(Log, TLines{});

  // A double click moves with its first press only; its second press, on
  // the cell that is current by then, opens no editor.
  const uint32_t t = NextInputTime();
  // The times are given by hand, so the gap of 100 between the two presses does not depend on how
  // fast the test runs.
  InjectMouseDown(Grid, CellPoint(2, 4), mbLeft, t);
  InjectMouseUp(Grid, CellPoint(2, 4), mbLeft, t + 10);
  InjectMouseDown(Grid, CellPoint(2, 4), mbLeft, t + 100);
  InjectMouseUp(Grid, CellPoint(2, 4), mbLeft, t + 110);
  Flush();
  EXPECT_EQ(RecNo(), 4);
  EXPECT_EQ(Grid->CurrentCell(), (TLumoraCell{2, 4}));
  EXPECT_EQ(Log, TLines{});

  // No records: the press moves nothing, the click event still comes.
  Table->First();
  // The rows are deleted directly in the database, past the data set, which learns of it through
  // Refresh.
  Db->Exec("DELETE FROM T");
  Table->Refresh();
  Flush();
  RecordHostEvents();
  Log.clear();
  ClickAt(CellPoint(2, 2));
  EXPECT_EQ(Log, (TLines{"mousedown " + Where(CellPoint(2, 2)), "click", "cell 2,2",
                         "mouseup " + Where(CellPoint(2, 2))}));
  // The click event named the pressed cell 2,2, but the current column is 1: the two can differ
  // when there are no records.
  EXPECT_EQ(Grid->CurrentCell().X, 1);
}

TEST_F(MouseTest, PressThatCannotTakeTheFocusDoesNothingElse) {
  ShowInputTable(20, 5);
  Grid->Header()->SetSortOnLClick(true);
  auto* other = new TLumora(Form.get());
  other->SetParent(Form.get());
  other->SetBounds(410, 0, 100, 100);
  other->SetFocus();
  Flush();
  // Leaving the other grid now fails on each attempt, so the three presses below give three error
  // boxes.
  other->OnExit = [](TObject*) { throw Exception("keep me"); };
  ClickAt(CellPoint(2, 3));
  ClickAt(TitlePoint(2));
  Press({5, RowBorderY(1)});
  EXPECT_TRUE(other->Focused());
  EXPECT_EQ(RecNo(), 1);
  EXPECT_EQ(Grid->CurrentCell(), (TLumoraCell{1, 1}));
  // Read while the button is still down, so 0 means that no row drag began, not that one has
  // ended.
  EXPECT_EQ(Grid->ResizeMode(), 0);
  EXPECT_EQ(Log, TLines{}) << "no sorting";
  EXPECT_EQ(RecordedDialogs().size(), 3u);
  Release({5, RowBorderY(1)});
}

TEST_F(MouseTest, PressBelowTheLastRecordGoesToTheLastOne) {
  ShowInputTable(3, 5);
  // Rows 4 and 5 are empty with 3 records. The column comes from the pointer and the row from the
  // last record, which gives 2,3.
  ClickAt(CellPoint(2, 5));
  EXPECT_EQ(RecNo(), 3);
  EXPECT_EQ(Grid->CurrentCell(), (TLumoraCell{2, 3}));
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(MouseTest, ColumnBorderDragFollowsThePointerBetween1And100PerCent) {
  ShowInputTable(20, 5);
  TLumoraColumn* first = Grid->Column01();
  Press(ColBorder(1));
  ASSERT_EQ(Grid->ResizeMode(), 2);
  ASSERT_EQ(Grid->ResizeColumnPlace(), 1);
  // 25 per cent over the 99 pixels from CellLeft 1 to CellRight 100.
  MoveTo({150, ColBorder(1).Y});
  // 149 pixels at 25/99 per cent each make about 37.6 per cent. The comparison is exact, so
  // another order of multiplying and dividing could fail by rounding.
  EXPECT_EQ(first->WidthValue(), (150 - 1) * 25.0L / 99.0L);
  EXPECT_NEAR(double(first->WidthValue() + Grid->Column02()->WidthValue()), 100.0, 1e-9);
  // The same ratio would give about -10 per cent here; the width stops at 1 instead.
  MoveTo({-40, 5});
  EXPECT_EQ(first->WidthValue(), 1.0L) << "left of the column's left edge";
  EXPECT_EQ(Grid->ColumnOrder()[0], 2) << "the column does not vanish";
  // Unbounded, this would be about 757 per cent.
  MoveTo({3000, 5});
  EXPECT_LE(first->WidthValue(), 100.0L);
  EXPECT_GT(first->CellRight(), Grid->ClientWidth() - 10) << "at the right edge";
  Release({3000, 5});
  EXPECT_EQ(Grid->ResizeMode(), 0);
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(MouseTest, LeftZoneOfAPlaceDragsItsLeftNeighbourAndHiddenHeaderZone) {
  ShowInputTable(20, 5);
  // A width gives column 3 a place of its own, so the count in ColumnOrder()[0] becomes 3.
  Grid->Column03()->SetWidthValue(20);
  ASSERT_EQ(Grid->ColumnOrder()[0], 3);
  Press({Grid->Column03()->CellLeft() + 1, TitlePoint(1).Y});
  EXPECT_EQ(Grid->ResizeMode(), 2);
  // The pressed pixel is inside column 3, yet the column at place 2 is the one resized.
  EXPECT_EQ(Grid->ResizeColumnPlace(), 2);
  Release({Grid->Column03()->CellLeft() + 1, TitlePoint(1).Y});

  Grid->Header()->SetShow(false);
  Flush();
  // Without a header, the borders can be grabbed at the top of row 1, down to y 10. Only the X of
  // ColBorder is used here.
  Press({ColBorder(1).X, 10});
  EXPECT_EQ(Grid->ResizeMode(), 2) << "y 10 in row 1";
  Release({ColBorder(1).X, 10});
  Press({ColBorder(1).X, 11});
  EXPECT_EQ(Grid->ResizeMode(), 0) << "y 11";
  EXPECT_EQ(Grid->CurrentCell().X, 2) << "an ordinary press on the cell";
  Release({ColBorder(1).X, 11});
}

TEST_F(MouseTest, WithoutColResizeABorderPressIsATitlePress) {
  ShowInputTable(20, 5, LumoraDefaultOptions - lmColResize);
  Grid->Header()->SetSortOnLClick(true);
  Press(ColBorder(1));
  EXPECT_EQ(Grid->ResizeMode(), 0);
  // The border pixel, one past column 1, counts as part of title 2.
  EXPECT_EQ(Log, TLines{"switch 2"});
  EXPECT_EQ(Grid->CurrentCell(), (TLumoraCell{1, 1})) << "selects nothing";
  Release(ColBorder(1));
}

TEST_F(MouseTest, RowDragStopsAtHalfALineAndGrowsBackFromTheLastAppliedStep) {
  ShowInputTable(20, 3);
  const int32_t half = Grid->TextLineHeight(Grid->Font()) / 2;
  const int32_t y0 = RowBorderY(1);
  Press({16, y0});
  EXPECT_EQ(Grid->ResizeMode(), 0) << "x 16 is outside the zone";
  Release({16, y0});
  Press({15, y0});
  ASSERT_EQ(Grid->ResizeMode(), 1) << "x 15 is inside";
  const int32_t height = Grid->RowHeight();
  MoveTo({15, y0 + 6});
  EXPECT_EQ(Grid->RowHeight(), height + 6);
  MoveTo({15, y0 - 300});
  EXPECT_EQ(Grid->RowHeight(), half);
  MoveTo({15, y0 + 5});
  EXPECT_EQ(Grid->RowHeight(), half) << "not yet below the last applied step";
  // The last applied step was at y0 + 6; the move to y0 - 300 was cut off at half a line and did
  // not shift that reference. So y0 + 5 is still 1 short of it, and y0 + 10 is 4 past it, which
  // gives half + 4.
  MoveTo({15, y0 + 10});
  EXPECT_EQ(Grid->RowHeight(), half + 4);
  Release({15, y0 + 10});
  EXPECT_EQ(Grid->ResizeMode(), 0);
  EXPECT_EQ(Grid->CheckInvariants(), "");
  EXPECT_TRUE(RecordedDialogs().empty()) << "no question at run time";
}

TEST_F(MouseTest, DesignTimeRowDragAsksAboutRowAutoHeight) {
  ShowInputTable(20, 3);
  Grid->SetDesigning(true);
  std::vector<std::string> texts;
  int answer = mrYes;
  // The hook captures answer and texts by reference, so the loop can change the reply without
  // installing it again.
  SetDialogHook([&](const TDialogInfo& Info) {
    texts.push_back(Info.Text);
    EXPECT_EQ(Info.DlgType, mtConfirmation);
    EXPECT_EQ(Info.Buttons.size(), 2u);
    return answer;
  });
  const std::string head =
      "You changed property RowHeight manually,\nbut RowAutoHeight is still enabled (";
  const std::string tail = " per row).\n\nShould RowAutoHeight be disabled?";
  // No leaves RowAutoHeight at 2, Yes sets it to 0, and a value of 1 is worded "one line" instead
  // of a number.
  struct {
    uint16_t AutoHeight;
    int Answer;
    const char* Lines;
    uint16_t After;
  } const cases[] = {{2, mrNo, "2 lines", 2}, {2, mrYes, "2 lines", 0}, {1, mrYes, "one line", 0}};
  for (const auto& c : cases) {
    // Set again on each pass, because a Yes in the pass before has left it at 0.
    Grid->SetRowAutoHeight(c.AutoHeight);
    Flush();
    texts.clear();
    answer = c.Answer;
    ClickAt({5, RowBorderY(1)}); // no move: it asks all the same
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], head + c.Lines + tail);
    EXPECT_EQ(Grid->RowAutoHeight(), c.After);
    EXPECT_EQ(Grid->ResizeMode(), 0);
  }
}

TEST_F(MouseTest, FailingMouseUpHandlerStillEndsTheDrag) {
  ShowInputTable(20, 3);
  Grid->OnMouseUp = [](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
    throw Exception("host failed");
  };
  ClickAt({5, RowBorderY(1)});
  EXPECT_EQ(Grid->ResizeMode(), 0);
  ASSERT_EQ(RecordedDialogs().size(), 1u);
  // The exception ends in an error box instead of reaching the test, and the box adds a full stop
  // to its message.
  EXPECT_EQ(RecordedDialogs()[0].Text, "host failed.");
}

TEST_F(MouseTest, AutomaticDraggingStartsOnlyFromADataCellWithoutShiftOrCtrl) {
  ShowInputTable(20, 5);
  Grid->SetDragMode(dmAutomatic);
  struct {
    const char* Where;
    TPoint From;
    uint16_t Modifier;
    bool Drags;
  } const cases[] = {
      {"a data cell", CellPoint(2, 3), 0, true},
      {"a data cell with Shift", CellPoint(1, 4), VK_SHIFT, false},
      {"a data cell with Ctrl", CellPoint(2, 2), VK_CONTROL, false},
      {"a title", TitlePoint(2), 0, false},
      {"a column border", ColBorder(1), 0, false},
  };
  for (const auto& c : cases) {
    // The key stays down for the whole gesture and is let go only after the release; 0 means no
    // key.
    if (c.Modifier) InjectKeyDown(c.Modifier);
    Press(c.From);
    MoveTo({c.From.X + 20, c.From.Y + 20});
    // Checked with the button still down, as the release ends the drag.
    EXPECT_EQ(DragObject() != nullptr, c.Drags) << c.Where;
    Release({c.From.X + 20, c.From.Y + 20});
    if (c.Modifier) InjectKeyUp(c.Modifier);
    Flush();
    EXPECT_EQ(DragSource(), nullptr);
  }
  // The last cell pressed was 2,2 with Ctrl; the title and border gestures after it must leave
  // that cell and record 2 alone.
  EXPECT_EQ(Grid->CurrentCell(), (TLumoraCell{2, 2})) << "every press on a cell selected it";
  EXPECT_EQ(RecNo(), 2);
}

} // namespace

} // namespace lumora::test

// The in-place editor: where it appears and when it may, its limits, the
// keys it keeps and the keys it hands back, and an edit that reaches the
// database file when the record is left.
#include "platform/ui/Dialogs.h"
#include "platform/widgets/Edit.h"
#include "tests/grid/OrdersGridFixture.h"

namespace lumora::test {

namespace {

// The tests here work the editor by keys on the focused control. The grid is asked for its editor
// on each call because the pointer is null until an editor has first been shown, which the refusal
// test below relies on.
class InplaceEditorTest : public OrdersGridFixture {
protected:
  TLumoraInplaceEdit* Editor() const { return Grid->InplaceEditor(); }
  // F2 on the cell at Place of the current record.
  void EditColumn(int32_t Place) {
    // The column comes first because F2 edits the current cell. ASSERT_TRUE needs a function
    // returning void, and a failure ends this helper, not the test that called it.
    Grid->MoveToColumn(Place);
    Key(VK_F2);
    ASSERT_TRUE(Grid->EditorShown());
  }
};

TEST_F(InplaceEditorTest, EditorCoversTheCurrentCellsTextBoxWithTheCaretAtTheEnd) {
  ShowOrders();
  // From the first record this lands on the third, whose Company "abyss supplies" has the 14
  // characters that the caret check below counts.
  DataSet()->MoveBy(2);
  Flush();
  EditColumn(3);
  TLumoraInplaceEdit* e = Editor();
  TRect cell, text;
  Grid->GetCellRects(Grid->CurrentCell(), cell, text);
  // The expected box comes from the cell rectangle: a cell 100 wide and 20 high would give an
  // editor 94 by 16, set 3 pixels in and 2 down.
  EXPECT_EQ(e->Left(), cell.Left + 3);
  EXPECT_EQ(e->Top(), cell.Top + 2);
  EXPECT_EQ(e->Width(), cell.Width() - 6) << "margins 3 and 3";
  EXPECT_EQ(e->Height(), cell.Height() - 4) << "margin 2 above and below";
  EXPECT_EQ(e->Parent(), Grid);
  EXPECT_TRUE(e->Focused());
  EXPECT_EQ(e->DataField(), "Company");
  EXPECT_EQ(e->Text(), "abyss supplies");
  EXPECT_EQ(e->SelStart(), 14) << "after the last character";
  EXPECT_EQ(e->SelLength(), 0);
  EXPECT_EQ(e->MaxLength(), 20) << "the string field's size";
  EXPECT_EQ(e->Font()->Height(), Grid->Font()->Height());
  EXPECT_TRUE(Grid->HasFocusWithin());

  // A field that is not a string has no limit, also after a string field.
  Key(VK_F2);
  // The editor is closed first so that it opens anew on the number field; the limit of 20 left by
  // the string field must then go back to 0.
  ASSERT_FALSE(Grid->EditorShown());
  EditColumn(2);
  EXPECT_EQ(Editor()->MaxLength(), 0);
  EXPECT_EQ(Editor()->DataField(), "CustNo");
}

TEST_F(InplaceEditorTest, EditTypedIntoACellIsPostedByMovingOffAndReachesTheFile) {
  ShowOrders();
  EditColumn(3);
  // The caret stands at the end, so typing appends. "Zeta Diving" takes 11 of the 20 characters,
  // so 9 more fit, " & Sons L", and the rest is dropped.
  Type(" & Sons Ltd, Oceanside"); // more than the field's 20 characters
  EXPECT_EQ(Editor()->Text(), "Zeta Diving & Sons L");
  // Leaving the record is what posts it, and the focus has to return to the grid so that the next
  // key moves records again.
  Key(VK_DOWN);
  EXPECT_FALSE(Grid->EditorShown());
  EXPECT_TRUE(Grid->Focused());
  EXPECT_EQ(Current(), "1");
  EXPECT_EQ(DataSet()->State(), dsBrowse);
  EXPECT_EQ(Db->Query("SELECT Company FROM ORDERS WHERE OrderNo = 0"), "Zeta Diving & Sons L")
      << "read back by a connection of its own";
  EXPECT_EQ(Db->Query("SELECT Company FROM ORDERS WHERE OrderNo = 1"), "Action Club")
      << "the record moved to keeps its own text";
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(InplaceEditorTest, TextTheFieldRefusesKeepsTheEditorAndTheFile) {
  ShowOrders();
  // Emptying the list first makes the dialog found below one that this test caused.
  ClearRecordedDialogs();
  EditColumn(2);
  Type("1-"); // digits and a sign pass the box, the whole text is no number
  ASSERT_EQ(Editor()->Text(), "31-");
  Key(VK_DOWN);
  ASSERT_FALSE(RecordedDialogs().empty()) << "the data layer's error is shown";
  EXPECT_NE(RecordedDialogs().back().Text.find("'31-'"), std::string::npos);
  EXPECT_TRUE(Grid->EditorShown());
  EXPECT_TRUE(Editor()->Focused());
  EXPECT_EQ(Current(), "0") << "the record stays";
  EXPECT_EQ(Db->Query("SELECT CustNo FROM ORDERS WHERE OrderNo = 0"), "3");
  // The first Escape goes to the editor, which still has the focus, and the second to the grid.
  Key(VK_ESCAPE);
  Key(VK_ESCAPE); // the grid cancels the record's pending change
  EXPECT_FALSE(Grid->EditorShown());
  EXPECT_EQ(DataSet()->State(), dsBrowse);
  EXPECT_EQ(Current("CustNo"), "3");
}

TEST_F(InplaceEditorTest, EscapeRestoresTheTextAndReturnsToTheGrid) {
  ShowOrders();
  EditColumn(3);
  Type("XYZ");
  ASSERT_EQ(Editor()->Text(), "Zeta DivingXYZ");
  Key(VK_ESCAPE);
  EXPECT_FALSE(Grid->EditorShown());
  EXPECT_TRUE(Grid->Focused());
  EXPECT_EQ(Current("Company"), "Zeta Diving");
  // Leaving the record would post a change still pending, so the unchanged file shows that Escape
  // dropped the typed text.
  Key(VK_DOWN);
  EXPECT_EQ(Db->Query("SELECT Company FROM ORDERS WHERE OrderNo = 0"), "Zeta Diving");
}

TEST_F(InplaceEditorTest, EnterEndsTheEditingWithoutMovingAndF2ReturnsToo) {
  ShowOrders();
  EditColumn(1);
  Key(VK_RETURN);
  EXPECT_FALSE(Grid->EditorShown());
  EXPECT_TRUE(Grid->Focused());
  EXPECT_EQ(Current(), "0");
  Key(VK_F2);
  ASSERT_TRUE(Grid->EditorShown());
  Key(VK_F2);
  EXPECT_FALSE(Grid->EditorShown());
  EXPECT_EQ(Current(), "0");
}

TEST_F(InplaceEditorTest, DownOnTheLastRecordDoesNothingAndUpMovesBack) {
  ShowOrders();
  DataSet()->Last();
  Flush();
  EditColumn(3);
  Key(VK_DOWN);
  EXPECT_TRUE(Grid->EditorShown()) << "at the end: the key is swallowed";
  EXPECT_TRUE(Editor()->Focused());
  EXPECT_EQ(Current(), "15");
  // Up has a record to go to, so the same editor that stayed open for Down now closes and the
  // record moves from 15 to 12.
  Key(VK_UP);
  EXPECT_FALSE(Grid->EditorShown());
  EXPECT_TRUE(Grid->Focused());
  EXPECT_EQ(Current(), "12");
}

TEST_F(InplaceEditorTest, TabInTheEditorMovesToTheNextCell) {
  ShowOrders();
  // Without lmTabs, Tab is a key for changing the focus and not the cell.
  Grid->SetOptions(Grid->Options() + lmTabs);
  EditColumn(1);
  Key(VK_TAB);
  EXPECT_FALSE(Grid->EditorShown());
  EXPECT_TRUE(Grid->Focused());
  EXPECT_EQ(Grid->CurrentCell().X, 2);
}

TEST_F(InplaceEditorTest, EditorIsRefusedWhereTheCellCannotBeEdited) {
  ShowOrders();
  Grid->MoveToColumn(3);
  Grid->Column03()->SetReadOnly(true);
  // Each cause of refusal is set up alone and undone before the next, so a refusal has one reason
  // at a time.
  Key(VK_F2);
  EXPECT_FALSE(Grid->EditorShown()) << "read-only column";
  EXPECT_FALSE(Grid->ShowEditor());
  Grid->Column03()->SetReadOnly(false);
  Grid->Column03()->SetDataField1("");
  EXPECT_FALSE(Grid->ShowEditor()) << "no field behind the column";
  Grid->Column03()->SetDataField1("Company");
  Table->Close();
  EXPECT_FALSE(Grid->ShowEditor()) << "inactive data";
  Table->Open();
  // The rows go through the test's own connection, so the table has to be refreshed before it sees
  // that it is empty.
  Db->Exec("DELETE FROM ORDERS");
  Table->Refresh();
  EXPECT_FALSE(Grid->ShowEditor()) << "no records";
  EXPECT_EQ(Grid->InplaceEditor(), nullptr) << "never made";
}

TEST_F(InplaceEditorTest, SecondClickOnAnUnfocusedGridOnlyFocusesIt) {
  ShowOrders();
  auto* other = new TEdit(Form.get());
  other->SetBounds(0, 420, 100, 21);
  other->SetParent(Form.get());
  other->SetFocus();
  Flush();
  // The point lies in the current cell, so neither click changes the cell and only the focus
  // differs between them: the first click gives the grid the focus, the second finds it there and
  // opens the editor.
  const TPoint current = CellPoint(Grid->CurrentCell().X, Grid->CurrentCell().Y);
  InjectClick(Grid, current);
  Flush();
  EXPECT_TRUE(Grid->Focused());
  EXPECT_FALSE(Grid->EditorShown());
  InjectClick(Grid, current);
  Flush();
  EXPECT_TRUE(Grid->EditorShown());
  EXPECT_TRUE(Editor()->Focused());
}

} // namespace

} // namespace lumora::test

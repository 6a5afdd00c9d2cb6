// The demo's extras: the orders below 500 coloured and marked through the
// grid's hooks, the sort switch with its message, the Go/Back/Stop loops,
// the help file's two places and the focus kept away from a spin edit.
#include "DemoFixture.h"

#include "grid/LumoraSearchForm.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Edit.h"

using namespace lumora::demo;

namespace lumora::test {

namespace {

// Without the update order 1004 would cost 4 * 137.50 = 550. Putting it at exactly 500 lets row 4
// tell "below 500" from "500 or less".
TEST_F(DemoTest, CustomColoringMarksTheOrdersBelow500) {
  const std::string path = WriteOrders("orders.db", 40);
  // Prices 137.50, 275.00, 412.50, then exactly 500, then 687.50 and up.
  ExecSql(path, "UPDATE ORDERS SET AmountPaid = 500 WHERE OrderNo = 1004");
  // The rows and the alias have to be ready before StartDemo, since the demo opens its table while
  // starting.
  UseAliases("DBDEMOS=orders.db\n");
  StartDemo();
  TLumora* grid = Form->Lumora1;
  const TColor face = ColorToRGB(clBtnFace);
  // No yellow before the switch, so any yellow counted later comes from the hooks.
  ASSERT_EQ(CountPixels(CellBox(2, 2), clYellow), 0);

  Form->CheckBoxCustomized->SetChecked(true);
  Application()->ProcessMessages();
  // Rows 1 to 3 must be more than half yellow with some red and no button face; rows 4 and 5 must
  // have no red and keep the face colour. Each check compares two bools, so it tests the unmarked
  // rows as well.
  for (int32_t row = 1; row <= 5; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const bool marked = row <= 3;
    const TRect box = CellBox(2, row); // not the current cell: its own colours
    EXPECT_EQ(CountPixels(box, clYellow) > box.Width() * box.Height() / 2, marked);
    EXPECT_EQ(CountPixels(box, clRed) > 0, marked) << "red text";
    EXPECT_EQ(CountPixels(box, face) > 0, !marked);
  }
  // The table still stands on record 1. The selection field's text passes through the same text
  // hook as the cells, which is why it carries the marks.
  EXPECT_EQ(grid->SelField()->RecordText(), "!! 1001 !!");
  Form->Table1->SetRecNo(4);
  EXPECT_EQ(grid->SelField()->RecordText(), "1004") << "500 is not below 500";
  Form->Table1->SetRecNo(3);
  EXPECT_EQ(grid->SelField()->RecordText(), "!! 1003 !!");
  // The other columns keep their texts; the selection shows them unmarked.
  grid->MoveToColumn(2);
  // Column 2 shows the payment fields, and the hook must leave them alone even though record 3 is
  // below 500.
  EXPECT_EQ(grid->SelField()->RecordText().find("!!"), std::string::npos);
  grid->MoveToColumn(1);

  Form->CheckBoxCustomized->SetChecked(false);
  Application()->ProcessMessages();
  // Unchecking has to detach both hooks. The record is still number 3, so its plain "1003" shows
  // that the marks came from the hook and not from the data.
  EXPECT_FALSE(grid->OnCellSetColor);
  EXPECT_FALSE(grid->OnCellSetText);
  EXPECT_EQ(grid->SelField()->RecordText(), "1003");
  EXPECT_EQ(CountPixels(CellBox(2, 2), clYellow), 0);
  EXPECT_EQ(CountPixels(CellBox(2, 2), clRed), 0);
}

// The second round shows that the switch can be used again: titles, font and message must behave
// as they did the first time.
TEST_F(DemoTest, SortSwitchSetsTheTitlesAndSaysSoOncePerCheck) {
  StartWithOrders();
  TLumoraHeader* header = Form->Lumora1->Header();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Emptied in each round, so a size of 1 counts this round's message alone.
    Dialogs.clear();
    Form->CheckBoxSort->SetChecked(true);
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].Text, SortMessage);
    EXPECT_EQ(Dialogs[0].DlgType, mtInformation);
    EXPECT_EQ(Dialogs[0].Buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(header->SortOnLClick());
    EXPECT_TRUE(header->SortOnRClick());
    EXPECT_TRUE(header->CurrIndexFont()->Style().Contains(fsBold));
    // The ampersand makes the next letter the title's accelerator, here Alt+O and Alt+C. It is
    // there only while sorting is on.
    EXPECT_EQ(Form->Lumora1->Column01()->Header(), "&Order\nNo");
    EXPECT_EQ(Form->Lumora1->Column08()->Header(), "&Custom\nNo");

    Form->CheckBoxSort->SetChecked(false);
    // The list was not cleared after checking, so a size still at 1 means that unchecking added
    // nothing.
    EXPECT_EQ(Dialogs.size(), 1u) << "no message when unchecked";
    EXPECT_FALSE(header->SortOnLClick());
    EXPECT_FALSE(header->SortOnRClick());
    EXPECT_FALSE(header->CurrIndexFont()->Style().Contains(fsBold));
    EXPECT_EQ(header->CurrIndexFont()->Color(), header->Font()->Color());
    EXPECT_EQ(Form->Lumora1->Column01()->Header(), "Order\nNo");
    EXPECT_EQ(Form->Lumora1->Column08()->Header(), "Custom\nNo");
  }
}

TEST_F(DemoTest, WithSortOnATitleClickOrItsAcceleratorSortsTheRows) {
  const std::string path = WriteOrders("orders.db", 40);
  ExecSql(path, "CREATE INDEX ByCustomer ON ORDERS (CustNo)");
  UseAliases("DBDEMOS=orders.db\n");
  StartDemo();
  TLumora* grid = Form->Lumora1;
  TLumoraColumn* customer = grid->Column08();
  // The middle of the title keeps the click away from the column's edges, where a press could
  // start a resize.
  const TPoint title{(customer->CellLeft() + customer->CellRight()) / 2,
                     (grid->HeaderRect().Top + grid->HeaderRect().Bottom) / 2};
  // Moves the table to its first record on each call, so the result depends on the current sort
  // order and not on where the table stood before.
  auto firstCustomer = [&] {
    Form->Table1->First();
    return Form->Table1->FieldByName("CustNo")->AsInteger();
  };
  ASSERT_EQ(firstCustomer(), 1231) << "order 1001 first";

  InjectClick(grid, title);
  Application()->ProcessMessages();
  EXPECT_EQ(firstCustomer(), 1231) << "Sort is off: a click does not sort";

  Form->CheckBoxSort->SetChecked(true);
  InjectClick(grid, title);
  Application()->ProcessMessages();
  // Position 0 means that the index starts with CustNo; further fields may follow it.
  EXPECT_EQ(Form->Table1->IndexFieldNames().find("CustNo"), 0u) << Form->Table1->IndexFieldNames();
  EXPECT_EQ(firstCustomer(), 1221) << "the smallest customer number first";

  // Back to the order number by its title's accelerator, Alt+O.
  grid->SetFocus();
  InjectKeyStroke('O', {ssAlt});
  Application()->ProcessMessages();
  EXPECT_EQ(firstCustomer(), 1231);
}

// Runs Action once, from inside the loop's message handling, after that many idle turns.
void AtIdleTurn(int Turn, std::function<void()> Action) {
  // The count lives on the heap because the handler is a copied, const lambda that outlives this
  // call. It goes on rising past Turn, so the equality holds once and Action is not repeated, even
  // when Action itself runs a loop with idle turns. The handler stays installed until the caller
  // replaces or clears it.
  auto turns = std::make_shared<int>(0);
  Application()->OnIdle = [=](TObject*) {
    if (++*turns == Turn) Action();
  };
}

TEST_F(DemoTest, GoAndBackScrollThroughAllRecordsUntilStopped) {
  StartWithOrders(40);
  TTable* table = Form->Table1;
  TLumora* grid = Form->Lumora1;

  Form->SpeedButtonBackClick(nullptr);
  EXPECT_EQ(table->RecNo(), 1) << "Back at the first record does nothing";
  // The click handler returns only when its loop has ended, so the record can be checked right
  // after it.
  Form->SpeedButtonGoClick(nullptr);
  EXPECT_EQ(table->RecNo(), 40);
  EXPECT_TRUE(table->Eof());
  EXPECT_EQ(grid->SelField()->RecordText(), "1040") << "the grid followed";
  EXPECT_EQ(grid->CheckInvariants(), "");
  table->Next(); // to the end for sure
  Form->SpeedButtonGoClick(nullptr);
  EXPECT_EQ(table->RecNo(), 40) << "Go at the last record does nothing";

  // Stop, pressed while Back runs, ends it at its next test.
  AtIdleTurn(10, [&] { Form->SpeedButtonStopClick(nullptr); });
  // Back starts at record 40 and moves one record per idle turn; a stop in turn 10 leaves 40 - 10
  // = 30.
  Form->SpeedButtonBackClick(nullptr);
  EXPECT_EQ(table->RecNo(), 30);
  EXPECT_FALSE(Form->ScrollingBackward);
  EXPECT_FALSE(Form->ScrollingForward);

  // Go pressed inside the Back loop runs to the end, then Back ends too.
  AtIdleTurn(3, [&] { Form->SpeedButtonGoClick(nullptr); });
  // Go runs nested inside Back's message handling. When it returns at record 40, Back must not
  // take another step.
  Form->SpeedButtonBackClick(nullptr);
  EXPECT_EQ(table->RecNo(), 40);
  EXPECT_FALSE(Form->ScrollingBackward);
  Application()->OnIdle = nullptr;
  EXPECT_EQ(grid->CheckInvariants(), "");
}

TEST_F(DemoTest, ScrollingEndsWhenTheProgramIsClosed) {
  StartWithOrders(40);
  // Closing the main form is what ends the application, so the form has to be registered as such
  // first, and is taken out again below.
  Application()->SetMainForm(Form.get());
  AtIdleTurn(5, [&] { Form->Close(); });
  Form->SpeedButtonGoClick(nullptr);
  Application()->OnIdle = nullptr;
  Application()->SetMainForm(nullptr);
  EXPECT_TRUE(Application()->Terminated());
  // Five turns from record 1 give 1 + 5 = 6; without the check for the end the loop would have
  // reached 40.
  EXPECT_EQ(Form->Table1->RecNo(), 6);
}

TEST_F(DemoTest, SearchButtonOpensThePopUpWith1003OnlyTheFirstTime) {
  StartWithOrders();
  TLumora* grid = Form->Lumora1;
  Form->SpeedButton1Click(nullptr);
  Application()->ProcessMessages();
  TLumoraSearchForm* popUp = grid->SearchBox()->SearchForm();
  ASSERT_NE(popUp, nullptr);
  EXPECT_TRUE(popUp->Visible());
  EXPECT_EQ(popUp->SearchEdit()->Text(), "1003");
  EXPECT_EQ(Form->Table1->FieldByName("OrderNo")->AsString(), "1003") << "found";
  EXPECT_FALSE(Form->FirstSearch);

  // Escape only hides the pop-up, so the same pointer serves for the second press.
  InjectKeyStroke(VK_ESCAPE);
  Application()->ProcessMessages();
  ASSERT_FALSE(popUp->Visible());
  Form->SpeedButton1Click(nullptr);
  Application()->ProcessMessages();
  EXPECT_TRUE(popUp->Visible());
  EXPECT_EQ(popUp->SearchEdit()->Text(), "") << "later presses open it empty";
}

TEST_F(DemoTest, SearchButtonDoesNothingWhileTheTableIsClosed) {
  StartWithOrders();
  Form->CheckBoxOnOff->SetChecked(false);
  Form->SpeedButton1Click(nullptr);
  Application()->ProcessMessages();
  TLumoraSearchForm* popUp = Form->Lumora1->SearchBox()->SearchForm();
  // The pop-up may not have been created at all; a null pointer and a hidden form both pass.
  EXPECT_TRUE(!popUp || !popUp->Visible());
}

} // namespace

} // namespace lumora::test

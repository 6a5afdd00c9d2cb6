// Pages 2 and 4 and the page control: the start-up effects of setting the
// controls from the grid, each check box and spin edit writing its grid
// setting, and what the grid then shows.
#include "DemoFixture.h"

#include "platform/ui/ScrollBar.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/SpinEdit.h"

using namespace lumora::demo;

namespace lumora::test {

namespace {

// The grid's stored settings are the source and the controls follow them. Both sides are checked,
// because a control set without its handler, or a handler writing something else back, would leave
// the two apart.
TEST_F(DemoTest, StartSetsTheControlsFromTheGridAndRunsTheirHandlers) {
  StartWithOrders();
  TLumora* grid = Form->Lumora1;
  // Checking the sort switch brings up a message; the start leaves it unchecked, so none may
  // appear.
  EXPECT_TRUE(Dialogs.empty()) << "no message from the handlers at start";
  EXPECT_TRUE(Form->CheckBoxOnOff->Checked());
  EXPECT_FALSE(Form->CheckBoxFramed->Checked());
  EXPECT_FALSE(grid->Framed());
  EXPECT_TRUE(Form->CheckBoxColLines->Checked());
  EXPECT_TRUE(Form->CheckBoxRowLines->Checked());
  EXPECT_FALSE(Form->CheckBoxRowSelect->Checked());
  EXPECT_FALSE(Form->CheckBoxSort->Checked());
  EXPECT_FALSE(grid->Header()->SortOnLClick());
  EXPECT_FALSE(grid->Header()->SortOnRClick());
  EXPECT_EQ(grid->Column01()->Header(), "Order\nNo");
  EXPECT_EQ(grid->Column08()->Header(), "Custom\nNo");
  EXPECT_FALSE(grid->Header()->CurrIndexFont()->Style().Contains(fsBold))
      << "the current index's font took the header's";
  EXPECT_TRUE(Form->CheckBoxShowHeader->Checked());
  EXPECT_TRUE(Form->CheckBoxShowSelField->Checked());
  EXPECT_TRUE(Form->CheckBoxScrollBar->Checked());
  EXPECT_TRUE(Form->CheckBoxRowAutoHeight->Checked());
  EXPECT_TRUE(Form->SpinEditLinesPerRow->Visible());
  EXPECT_TRUE(Form->CheckBoxResizeCol->Checked());
  EXPECT_TRUE(Form->CheckBoxResizeRow->Checked());
  // All four start at 2: two lines per row and cell margins of 2.
  for (TSpinEdit* spin :
       {Form->SpinEditLinesPerRow, Form->CMarginV, Form->CMarginL, Form->CMarginR})
    EXPECT_EQ(spin->Value(), 2) << spin->Name();
  // Running the handlers at the start must leave the grid's options just as the form file stores
  // them.
  EXPECT_EQ(grid->Options(), (TLumoraOptions{lmAllowAppend, lmAllowDelete, lmAllowInsert,
                                             lmAlwaysShowSelection, lmConfirmDelete, lmColLines,
                                             lmColResize, lmRowLines, lmRowResize, lmScrollBarV}));
  EXPECT_EQ(Form->PageControl1->ActivePageIndex(), 0);
  EXPECT_TRUE(grid->Focused());
}

TEST_F(DemoTest, OptionCheckBoxesTurnTheirOptionOffAndOnAgain) {
  StartWithOrders();
  TLumora* grid = Form->Lumora1;
  // A check box, the grid option it controls, and whether switching that option can be seen in the
  // grid.
  struct Case {
    TCheckBox* Box;
    TLumoraOption Option;
    bool Seen; // the grid's picture changes with it
  };
  const Case cases[] = {
      {Form->CheckBoxColLines, lmColLines, true},    {Form->CheckBoxRowLines, lmRowLines, true},
      {Form->CheckBoxRowSelect, lmRowSelect, true},  {Form->CheckBoxScrollBar, lmScrollBarV, true},
      {Form->CheckBoxResizeCol, lmColResize, false}, {Form->CheckBoxResizeRow, lmRowResize, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Box->Caption());
    // Both values are read before the first pass, so the box goes to its opposite and then back to
    // where it was. RowSelect starts off and goes on, then off; the others go off, then on. Each
    // case therefore leaves the grid as the next one expects it.
    for (bool on : {!c.Box->Checked(), c.Box->Checked()}) {
      const TLumoraOptions before = grid->Options();
      // Taken anew in each pass, so the comparison below covers this one change only.
      const std::vector<TColor> picture = GridPixels(grid->ClientRect());
      c.Box->SetChecked(on);
      Application()->ProcessMessages();
      TLumoraOptions expected = before;
      if (on)
        expected.Include(c.Option);
      else
        expected.Exclude(c.Option);
      EXPECT_EQ(grid->Options(), expected) << "only this option changed";
      // Works in both directions: the lines, the row selection and the scroll bar must alter the
      // picture, while the two resize options must leave every pixel as it was.
      EXPECT_EQ(GridPixels(grid->ClientRect()) != picture, c.Seen);
      EXPECT_EQ(grid->CheckInvariants(), "");
    }
  }
}

// Hides both bands and turns the frame on together, then reverses all three, so that the layout is
// also tested with neither band present.
TEST_F(DemoTest, BandAndFrameCheckBoxes) {
  StartWithOrders();
  TLumora* grid = Form->Lumora1;
  Form->CheckBoxShowHeader->SetChecked(false);
  Form->CheckBoxShowSelField->SetChecked(false);
  Form->CheckBoxFramed->SetChecked(true);
  Application()->ProcessMessages();
  EXPECT_FALSE(grid->Header()->Show());
  // A hidden band gives up its room entirely, so its rectangle is empty.
  EXPECT_TRUE(grid->HeaderRect().IsEmpty());
  EXPECT_FALSE(grid->SelField()->Show());
  EXPECT_TRUE(grid->SelFieldRect().IsEmpty());
  EXPECT_TRUE(grid->Framed());
  Form->CheckBoxShowHeader->SetChecked(true);
  Form->CheckBoxShowSelField->SetChecked(true);
  Form->CheckBoxFramed->SetChecked(false);
  Application()->ProcessMessages();
  // The stored heights outlast the hiding, and the bands come back at the same size.
  EXPECT_EQ(grid->HeaderRect().Height(), grid->Header()->Height());
  EXPECT_EQ(grid->SelFieldRect().Height(), grid->SelField()->Height());
  EXPECT_FALSE(grid->Framed());
  EXPECT_TRUE(TableShowsText());
}

TEST_F(DemoTest, ScrollBarComesBackWhereItWas) {
  StartWithOrders();
  TLumora* grid = Form->Lumora1;
  // From record 1 to record 20, which takes the thumb away from the top. A bar that came back at
  // its default position would then be noticed.
  Form->Table1->MoveBy(19);
  Application()->ProcessMessages();
  const TScrollBarLayout before = GetScrollBarLayout(grid->Handle());
  ASSERT_TRUE(before.Enabled);
  const int32_t clientWidth = grid->ClientWidth();
  Form->CheckBoxScrollBar->SetChecked(false);
  Application()->ProcessMessages();
  EXPECT_GT(grid->ClientWidth(), clientWidth) << "the bar's room goes to the rows";
  // The window style bit tells that the bar is really gone, not just disabled.
  EXPECT_FALSE(GetWindowStyle(grid->Handle()) & WS_VSCROLL);
  Form->CheckBoxScrollBar->SetChecked(true);
  Application()->ProcessMessages();
  const TScrollBarLayout after = GetScrollBarLayout(grid->Handle());
  EXPECT_TRUE(after.Enabled);
  // The table did not move in between, so the thumb has to return to the same place and the rows
  // to the same width.
  EXPECT_EQ(after.Thumb, before.Thumb);
  EXPECT_EQ(grid->ClientWidth(), clientWidth);
}

TEST_F(DemoTest, OnOffClosesTheTableAndReopensItAtTheFirstRecord) {
  StartWithOrders();
  TLumora* grid = Form->Lumora1;
  // Moves on to record 10, so that record 1 after the reopening cannot be left over from before.
  Form->Table1->MoveBy(9);
  Form->CheckBoxOnOff->SetChecked(false);
  Application()->ProcessMessages();
  EXPECT_FALSE(Form->Table1->Active());
  EXPECT_FALSE(grid->DataLink()->Active());
  EXPECT_FALSE(TableShowsText());
  // With no open table there is nothing to scroll, so the bar stays in place but is disabled.
  EXPECT_FALSE(GetScrollBarLayout(grid->Handle()).Enabled);

  Form->CheckBoxOnOff->SetChecked(true);
  Application()->ProcessMessages();
  EXPECT_TRUE(Form->Table1->Active());
  EXPECT_EQ(Form->Table1->RecNo(), 1);
  EXPECT_EQ(grid->SelField()->RecordText(), "1001");
  EXPECT_TRUE(TableShowsText());
  EXPECT_TRUE(GetScrollBarLayout(grid->Handle()).Enabled);
}

TEST_F(DemoTest, AClosedTableMarksNoCurrentCell) {
  StartWithOrders();
  TLumora* grid = Form->Lumora1;
  TRect cell, text;
  // The first number is the column's place from the left and the second the row. Both rectangles
  // are kept and used again after the table is closed.
  grid->GetCellRects({1, 3}, cell, text);
  InjectClick(grid, {text.Left + 4, text.Top + 4});
  Application()->ProcessMessages();
  ASSERT_EQ(grid->CurrentCell(), (TLumoraCell{1, 3}));
  // The highlight must be there first, or its absence later would prove nothing.
  ASSERT_GT(CountPixels(text, grid->ColorSel()), 0);

  // The on/off box is on page 2, which has to be showing before the box can be clicked with the
  // mouse.
  Form->PageControl1->SetActivePageIndex(1);
  Application()->ProcessMessages();
  TCheckBox* onOff = Form->CheckBoxOnOff;
  InjectClick(onOff, {onOff->Width() / 2, onOff->Height() / 2});
  Application()->ProcessMessages();
  ASSERT_FALSE(Form->Table1->Active());
  // Index 1 is the leftmost column, because element 0 of the order holds the count.
  const TColor columnColor = grid->Column(grid->ColumnOrder()[1])->Color();
  // Every pixel of the cell has to match, so leftover text, a highlight or a focus frame would
  // each fail the test.
  EXPECT_EQ(CountPixels(cell, columnColor), cell.Width() * cell.Height())
      << "an empty cell in the column's colour";
}

TEST_F(DemoTest, AutoHeightHidesAndShowsTheLinesPerRow) {
  StartWithOrders();
  TLumora* grid = Form->Lumora1;
  // A value other than the starting 2, so that a 3 after switching back on must have come from the
  // spin edit.
  Form->SpinEditLinesPerRow->SetValue(3);
  EXPECT_EQ(grid->RowAutoHeight(), 3);
  Form->CheckBoxRowAutoHeight->SetChecked(false);
  EXPECT_FALSE(Form->SpinEditLinesPerRow->Visible());
  // A setting of 0 lines means that the automatic height is off.
  EXPECT_EQ(grid->RowAutoHeight(), 0);
  Form->CheckBoxRowAutoHeight->SetChecked(true);
  EXPECT_TRUE(Form->SpinEditLinesPerRow->Visible());
  EXPECT_EQ(grid->RowAutoHeight(), 3);
  EXPECT_EQ(grid->CheckInvariants(), "");
}

TEST_F(DemoTest, SpinEditsWriteTheirSetting) {
  StartWithOrders();
  TLumora* grid = Form->Lumora1;
  // A spin edit paired with a function that reads its grid setting at the time of the call, so
  // that one loop can serve four different properties.
  struct Case {
    TSpinEdit* Spin;
    std::function<int()> Setting;
  };
  const Case cases[] = {
      {Form->SpinEditLinesPerRow, [&] { return int(grid->RowAutoHeight()); }},
      {Form->CMarginV, [&] { return int(grid->CellMarginVert()); }},
      {Form->CMarginL, [&] { return int(grid->CellMarginLeft()); }},
      {Form->CMarginR, [&] { return int(grid->CellMarginRight()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Spin->Name());
    const std::vector<TColor> picture = GridPixels(grid->TableRect());
    // The spin edits start at 2, so 4 is a real change and has to be visible in the table.
    c.Spin->SetValue(4);
    Application()->ProcessMessages();
    EXPECT_EQ(c.Setting(), 4);
    EXPECT_NE(GridPixels(grid->TableRect()), picture);
    // 1 is the smallest value the left margin accepts. The setting is read at once, without
    // handling messages, so the handler has to write it directly.
    c.Spin->SetValue(1);
    EXPECT_EQ(c.Setting(), 1);
    EXPECT_EQ(grid->CheckInvariants(), "");
  }
}

// The spin edits take no selection on entry, so a click on an arrow shows
// the new value unselected.
TEST_F(DemoTest, AnArrowClickLeavesTheSpinEditsValueUnselected) {
  StartWithOrders();
  TPageControl* pages = Form->PageControl1;
  for (TSpinEdit* spin :
       {Form->SpinEditLinesPerRow, Form->CMarginV, Form->CMarginL, Form->CMarginR}) {
    SCOPED_TRACE(spin->Name());
    // The spin edit's parent is the group box, and the box's parent is the page to be shown.
    // Placing a spin edit straight on a page would break this step.
    auto* sheet = dynamic_cast<TTabSheet*>(spin->Parent()->Parent()); // in a group box
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(pages->SelectPageByUser(sheet));
    Application()->ProcessMessages();
    // The arrow is checked against the value found here, so the test does not depend on the
    // starting number.
    const int32_t before = spin->Value();
    const TRect up = spin->UpButtonRect();
    InjectClick(spin, {(up.Left + up.Right) / 2, (up.Top + up.Bottom) / 2});
    Application()->ProcessMessages();
    EXPECT_EQ(spin->Value(), before + 1);
    EXPECT_EQ(spin->SelLength(), 0);
    EXPECT_FALSE(spin->EditLook().SelectionShown);
  }
}

TEST_F(DemoTest, PageFiveMakesTheGridDragAutomatically) {
  StartWithOrders();
  TPageControl* pages = Form->PageControl1;
  // The pages are visited in order, so page 6 also shows that leaving page 5 turns the automatic
  // dragging off again. Index 4 is page 5.
  for (int page = 0; page < pages->PageCount(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    ASSERT_TRUE(pages->SelectPageByUser(pages->Pages(page)));
    EXPECT_EQ(Form->Lumora1->DragMode(), page == 4 ? dmAutomatic : dmManual);
  }
}

// Page 2 is selected first, because a control on a hidden page cannot take the focus. The focus is
// looked at after the waiting messages have been handled.
TEST_F(DemoTest, TheLinesPerRowSpinEditGivesTheFocusToTheGrid) {
  StartWithOrders();
  Form->PageControl1->SelectPageByUser(Form->PageControl1->Pages(1));
  Form->SpinEditLinesPerRow->SetFocus();
  Application()->ProcessMessages();
  EXPECT_TRUE(Form->Lumora1->Focused());
}

} // namespace

} // namespace lumora::test

// The demo grid's context menu, used as a person would on the headless
// screen: a right click on a cell makes it current and opens the menu, whose
// commands copy the cell's text, switch the row lines with their check box,
// sort by the cell's column where it can, insert a record and go to the last
// one through the sub-menu.
#include "DemoFixture.h"

#include "platform/ui/Clipboard.h"
#include "platform/ui/MenuLoop.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/Menus.h"
#include "platform/widgets/CheckBox.h"

using namespace lumora::demo;

namespace lumora::test {

namespace {

class DemoContextMenu : public DemoTest {
protected:
  void TearDown() override {
    CloseMenus();
    DemoTest::TearDown();
  }
  // A right click on a cell; the menu's first level is open after it.
  void RightClickCell(int32_t Place, int32_t Row) {
    const TRect box = CellBox(Place, Row);
    InjectClick(Form->Lumora1, {(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2}, mbRight);
    Application()->ProcessMessages();
    ASSERT_EQ(MenuLevelCount(), 1);
  }
  // The first-level item of that caption, or -1.
  int ItemIndex(TMenuItem* Item) const {
    TMenuItem* root = Form->PopupMenuGrid->Items();
    for (int i = 0; i < root->Count(); ++i)
      if (root->Items(i) == Item) return i;
    return -1;
  }
  void ClickItem(int Level, int Index) {
    const TRect r = MenuLevel(Level)->ItemRect(Index);
    InjectClick(MenuLevel(Level), {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    Application()->ProcessMessages();
  }
};

TEST_F(DemoContextMenu, ARightClickedCellBecomesCurrentAndItsTextIsCopied) {
  StartWithOrders();
  RightClickCell(2, 3);
  EXPECT_EQ(Form->Lumora1->CurrentCell(), (TLumoraCell{2, 3}));
  EXPECT_TRUE(Form->MenuCopyCell->Enabled());
  EXPECT_FALSE(Form->MenuSortColumn->Enabled()) << "Payment & Terms leads no index";
  EXPECT_TRUE(Form->MenuRowLines->Checked());
  const std::string text = Form->Lumora1->BuildCellText(Form->Lumora1->ColumnOrder()[2], false);
  ClickItem(0, ItemIndex(Form->MenuCopyCell));
  EXPECT_EQ(Clipboard()->AsText(), text);
  EXPECT_FALSE(text.empty());
}

TEST_F(DemoContextMenu, RowLinesFollowTheOptionPagesCheckBox) {
  StartWithOrders();
  RightClickCell(1, 1);
  ClickItem(0, ItemIndex(Form->MenuRowLines));
  EXPECT_FALSE(Form->CheckBoxRowLines->Checked());
  EXPECT_FALSE(Form->Lumora1->Options().Contains(lmRowLines));
  RightClickCell(1, 1);
  EXPECT_FALSE(Form->MenuRowLines->Checked());
}

TEST_F(DemoContextMenu, SortInsertAndTheGoToSubMenuActOnTheTable) {
  StartWithOrders();
  RightClickCell(1, 2); // Order No leads an index
  ASSERT_TRUE(Form->MenuSortColumn->Enabled());
  ClickItem(0, ItemIndex(Form->MenuSortColumn));
  EXPECT_EQ(Form->Table1->IndexFieldNames(), Form->Lumora1->Column01()->SortIndexFields());
  EXPECT_FALSE(Form->Table1->IndexFieldNames().empty());

  RightClickCell(1, 1);
  InjectKeyStroke('G'); // the accelerator of "Go to" opens its sub-menu
  Application()->ProcessMessages();
  ASSERT_EQ(MenuLevelCount(), 2);
  ClickItem(1, 1);
  EXPECT_TRUE(Form->Table1->Eof()) << "at the last record";

  RightClickCell(1, 1);
  InjectKeyStroke('I');
  Application()->ProcessMessages();
  EXPECT_EQ(Form->Table1->State(), dsInsert);
  EXPECT_TRUE(Form->Lumora1->EditorShown()) << "as the Insert key does";
}

} // namespace

} // namespace lumora::test

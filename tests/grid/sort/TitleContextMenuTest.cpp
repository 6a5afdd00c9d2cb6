// The grid's context menu beside sorting by a right click: a right click on
// a title that sorts keeps sorting and leaves the menu shut; on a title that
// cannot sort, on a cell, or with right-click sorting switched off it opens
// the menu; so does the context-menu key.
#include "tests/grid/OrdersGridFixture.h"

#include "platform/ui/MenuLoop.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/Menus.h"

namespace lumora::test {

namespace {

class TitleContextMenuTest : public OrdersGridFixture {
protected:
  void SetUp() override {
    OrdersGridFixture::SetUp();
    Menu = new TPopupMenu(Form.get());
    auto* item = new TMenuItem(Form.get());
    item->SetCaption("&Copy");
    Menu->Items()->Add(item);
    Grid->SetPopupMenu(Menu);
    ShowOrders();
  }
  void TearDown() override {
    CloseMenus();
    OrdersGridFixture::TearDown();
  }
  void RightClick(TPoint P) {
    InjectClick(Grid, P, mbRight);
    Flush();
  }

  TPopupMenu* Menu = nullptr;
};

TEST_F(TitleContextMenuTest, ARightClickOnATitleThatSortsKeepsSortingAndOpensNoMenu) {
  RightClick(TitlePoint(2));
  EXPECT_EQ(Table->IndexFieldNames(), "CustNo");
  EXPECT_EQ(MenuLevelCount(), 0);
}

TEST_F(TitleContextMenuTest, ElsewhereARightClickOpensTheMenuAtThePointer) {
  struct Case {
    const char* What;
    TPoint Where;
  };
  const Case cases[] = {
      {"a title that cannot sort", TitlePoint(3)},
      {"a data cell", CellPoint(2, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    RightClick(c.Where);
    ASSERT_EQ(MenuLevelCount(), 1);
    EXPECT_EQ(MenuLevel(0)->BoundsRect().TopLeft(), Grid->ClientToScreen(c.Where));
    EXPECT_EQ(Menu->PopupComponent(), Grid);
    CloseMenus();
  }
  EXPECT_EQ(Table->IndexFieldNames(), "");
}

TEST_F(TitleContextMenuTest, WithoutRightClickSortingATitleOpensTheMenu) {
  Grid->Header()->SetSortOnRClick(false);
  RightClick(TitlePoint(2));
  EXPECT_EQ(Table->IndexFieldNames(), "");
  EXPECT_EQ(MenuLevelCount(), 1);
}

TEST_F(TitleContextMenuTest, TheMenuKeyOpensTheMenuAfterATitleSorted) {
  RightClick(TitlePoint(2));
  InjectKeyStroke(VK_APPS);
  Flush();
  EXPECT_EQ(MenuLevelCount(), 1);
}

} // namespace

} // namespace lumora::test

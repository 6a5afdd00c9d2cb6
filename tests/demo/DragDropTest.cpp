// Page 5: the chosen record's text dragged from the grid onto the memo, by
// real presses and moves of the mouse; the memo takes only grids.
#include "DemoFixture.h"

#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PageControl.h"

using namespace lumora::demo;

namespace lumora::test {

namespace {

class DemoDragDrop : public DemoTest {
protected:
  // Presses on a cell of the grid, moves onto the memo and lets go there.
  void DragCellToMemo(int32_t Place, int32_t Row) {
    TRect cell, text;
    Form->Lumora1->GetCellRects({Place, Row}, cell, text);
    const TPoint from{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
    const TPoint to{Form->MemoField->Width() / 2, Form->MemoField->Height() / 2};
    InjectMouseDown(Form->Lumora1, from);
    InjectMouseMove(Form->Lumora1, {from.X + 10, from.Y + 10});
    InjectMouseMove(Form->MemoField, to);
    InjectMouseUp(Form->MemoField, to);
    Application()->ProcessMessages();
  }
  std::vector<std::string> MemoLines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < Form->MemoField->Lines()->Count(); ++i)
      lines.push_back(Form->MemoField->Lines()->Get(i));
    return lines;
  }
};

TEST_F(DemoDragDrop, ACellDraggedOntoTheMemoAddsItsText) {
  StartWithOrders();
  ASSERT_TRUE(Form->PageControl1->SelectPageByUser(Form->PageControl1->Pages(4)));
  DragCellToMemo(1, 3);
  EXPECT_EQ(Form->Table1->RecNo(), 3) << "the press chose the cell";
  DragCellToMemo(2, 2);
  EXPECT_EQ(MemoLines(), (std::vector<std::string>{"1003", "Visa, Net 30"}));

  // With RowSelect the whole row's texts, joined by the delimiter; also
  // while the selection field is hidden.
  Form->CheckBoxRowSelect->SetChecked(true);
  Form->CheckBoxShowSelField->SetChecked(false);
  DragCellToMemo(1, 1);
  ASSERT_EQ(MemoLines().size(), 3u);
  EXPECT_EQ(MemoLines()[2],
            "1001   *   Cash, COD   *   137.50   *   02/02/1990   *   DHL   *   1231");
}

TEST_F(DemoDragDrop, TheMemoTakesOnlyGrids) {
  StartWithOrders();
  bool accept = true;
  Form->MemoFieldDragOver(Form->MemoField, Form->CheckBoxSort, 5, 5, dsDragMove, accept);
  EXPECT_FALSE(accept);
  Form->MemoFieldDragOver(Form->MemoField, Form->Lumora1, 5, 5, dsDragMove, accept);
  EXPECT_TRUE(accept);
  Form->MemoFieldDragDrop(Form->MemoField, Form->CheckBoxSort, 5, 5);
  EXPECT_TRUE(MemoLines().empty()) << "a drop from anything else is ignored";

  // Off page 5 the grid does not drag: a press only chooses the cell.
  ASSERT_TRUE(Form->PageControl1->SelectPageByUser(Form->PageControl1->Pages(0)));
  InjectMouseDown(Form->Lumora1, {40, 120});
  InjectMouseMove(Form->Lumora1, {60, 140});
  InjectMouseUp(Form->Lumora1, {60, 140});
  Application()->ProcessMessages();
  EXPECT_TRUE(MemoLines().empty());
}

} // namespace

} // namespace lumora::test

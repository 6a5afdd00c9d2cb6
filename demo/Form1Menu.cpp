// The grid's context menu: copy the current cell's text, insert a record,
// sort by the current column, switch the row lines, go to the first or the
// last record. Each command is the grid's or the window's own: inserting is
// the grid's Insert key, the row lines are the option page's check box.
#include "demo/Form1.h"

#include "platform/ui/Clipboard.h"
#include "platform/ui/Menus.h"
#include "platform/widgets/CheckBox.h"

namespace lumora::demo {

namespace {

bool TableOpen(const TForm1& Form) {
  return Form.Table1 && Form.Table1->Active();
}

} // namespace

// A right press on a cell chooses it, as a left press would, so the menu's
// commands act on the cell the user pointed at.
void TForm1::Lumora1MouseDown(TObject*, TMouseButton Button, TShiftState, int32_t X, int32_t Y) {
  if (Button != mbRight || !TableOpen(*this)) return;
  const TLumoraHitInfo hit = Lumora1->HitTest(X, Y);
  if (hit.Area == lmhTable) Lumora1->MoveToCell({hit.Place, hit.Row});
}

void TForm1::PopupMenuGridPopup(TObject*) {
  const int32_t place = Lumora1->CurrentCell().X;
  TLumoraColumn* column =
      place <= Lumora1->ColumnOrder()[0] ? Lumora1->Column(Lumora1->ColumnOrder()[place]) : nullptr;
  const bool open = TableOpen(*this);
  MenuCopyCell->SetEnabled(open && column);
  MenuSortColumn->SetEnabled(open && column && column->Sortable());
  MenuRowLines->SetChecked(Lumora1->Options().Contains(lmRowLines));
}

void TForm1::MenuCopyCellClick(TObject*) {
  const uint16_t column = Lumora1->ColumnOrder()[Lumora1->CurrentCell().X];
  Clipboard()->SetAsText(Lumora1->BuildCellText(column, false));
}

void TForm1::MenuInsertRecordClick(TObject*) {
  Lumora1->SetFocus();
  Lumora1->Perform(WM_KEYDOWN, VK_INSERT, 0);
}

void TForm1::MenuSortColumnClick(TObject*) {
  Lumora1->SwitchIndex(Lumora1->CurrentCell().X);
}

void TForm1::MenuRowLinesClick(TObject*) {
  CheckBoxRowLines->SetChecked(!CheckBoxRowLines->Checked());
}

void TForm1::MenuFirstRecordClick(TObject*) {
  if (TableOpen(*this)) Table1->First();
}

void TForm1::MenuLastRecordClick(TObject*) {
  if (TableOpen(*this)) Table1->Last();
}

} // namespace lumora::demo

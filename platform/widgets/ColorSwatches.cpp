// The colour cells: layout, selection by mouse and keys, painting.
#include "platform/widgets/ColorSwatches.h"

#include <algorithm>

#include "platform/ui/ClassicPainter.h"

namespace lumora {

// Lays out and paints a grid of coloured cells and lets the user pick one; a cell's index and
// FColumns give its row and column. Mouse presses and arrow keys both end in SelectByUser, which
// sets the selection and then raises OnSelect, while SetSelected and SelectColor called from code
// do not raise it. FSelected is -1 or a valid index into FColors, and SetColors and SetSelected
// keep it so. csClickEvents is off because MouseDown itself decides when a double click counts.
TColorSwatches::TColorSwatches(TComponent* AOwner) : TCustomControl(AOwner) {
  SetTabStop(true);
  FColor = clBtnFace;
  FParentColor = false;
  FControlStyle.Exclude(csClickEvents);
}

void TColorSwatches::SetColors(std::vector<TColor> v) {
  FColors = std::move(v);
  if (FSelected >= int(FColors.size())) FSelected = -1;
  Invalidate();
}

void TColorSwatches::SetCellColor(int Index, TColor Color) {
  if (Index < 0 || Index >= int(FColors.size())) return;
  FColors[size_t(Index)] = Color;
  Invalidate();
}

void TColorSwatches::SetColumns(int32_t v) {
  // At least one column, as the cell arithmetic divides by FColumns.
  FColumns = std::max(v, 1);
  Invalidate();
}

void TColorSwatches::SetSelected(int v) {
  if (v < -1 || v >= int(FColors.size())) v = -1;
  if (v == FSelected) return;
  FSelected = v;
  Invalidate();
  AccessibleNotify(*this, TAccessibleEvent::SelectionChanged);
}

void TColorSwatches::SelectColor(TColor Color) {
  auto it = std::find(FColors.begin(), FColors.end(), Color);
  SetSelected(it == FColors.end() ? -1 : int(it - FColors.begin()));
}

TRect TColorSwatches::CellRect(int Index) const {
  int32_t x = Index % FColumns * CellWidth, y = Index / FColumns * CellHeight;
  return {x, y, x + CellWidth, y + CellHeight};
}

int TColorSwatches::CellAt(TPoint Pos) const {
  // A point right of the last column must be refused here: with 8 columns, X 200 would give column
  // 8 and so the first cell of the next row.
  if (Pos.X < 0 || Pos.Y < 0 || Pos.X >= FColumns * CellWidth) return -1;
  int index = Pos.Y / CellHeight * FColumns + Pos.X / CellWidth;
  return index < int(FColors.size()) ? index : -1;
}

TSize TColorSwatches::GridSize() const {
  // Rounds up so that a part-filled row counts: 17 cells in 8 columns give 24 / 8 = 3 rows.
  int32_t rows = (int32_t(FColors.size()) + FColumns - 1) / FColumns;
  return {FColumns * CellWidth, rows * CellHeight};
}

void TColorSwatches::SelectByUser(int Index) {
  if (Index < 0 || Index >= int(FColors.size())) return;
  SetSelected(Index);
  // Raised even when the cell was already selected, so another click on it still reports it.
  if (OnSelect) OnSelect(this, Index);
}

void TColorSwatches::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (CanFocus() && !Focused()) SetFocus();
  int cell = CellAt({X, Y});
  SelectByUser(cell);
  if (Shift.Contains(ssDouble) && cell >= 0) DblClick();
}

void TColorSwatches::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  int count = int(FColors.size());
  int from = std::max(FSelected, 0);
  int target = -1;
  switch (Key) {
  case VK_LEFT:
    target = from - 1;
    break;
  case VK_RIGHT:
    target = from + 1;
    break;
  case VK_UP:
    target = from - FColumns;
    break;
  case VK_DOWN:
    target = from + FColumns;
    break;
  default:
    return;
  }
  // The arrow is used up even when the target falls outside the grid and the selection stays.
  Key = 0;
  if (FSelected < 0) target = 0;
  if (target >= 0 && target < count) SelectByUser(target);
}

void TColorSwatches::WMGetDlgCode(TWMGetDlgCode& Message) {
  // Without this a dialog would take the arrow keys to move between controls, and KeyDown would
  // not see them.
  Message.Result = DLGC_WANTARROWS;
}

void TColorSwatches::WMSetFocus(TWMSetFocus& Message) {
  TCustomControl::WMSetFocus(Message);
  Invalidate();
}

void TColorSwatches::WMKillFocus(TWMKillFocus& Message) {
  TCustomControl::WMKillFocus(Message);
  Invalidate();
}

void TColorSwatches::Paint() {
  TCanvas* c = Canvas();
  c->Brush()->SetColor(Color());
  c->FillRect(ClientRect());
  HDC dc = c->Handle();
  for (int i = 0; i < int(FColors.size()); ++i) {
    TRect cell = CellRect(i);
    TRect well{cell.Left + 3, cell.Top + 3, cell.Right - 3, cell.Bottom - 3};
    TRect inside = ClassicPainter::PaintFrame(dc, well, fsDouble, fshSunken);
    c->Brush()->SetColor(FColors[size_t(i)]);
    c->FillRect(inside);
    if (i != FSelected) continue;
    TRect ring{cell.Left + 1, cell.Top + 1, cell.Right - 1, cell.Bottom - 1};
    FrameRect(c->Handle(), &ring, GetSysColorBrush(COLOR_WINDOWTEXT));
    if (Focused()) ClassicPainter::PaintFocusRect(c->Handle(), cell);
  }
}

} // namespace lumora

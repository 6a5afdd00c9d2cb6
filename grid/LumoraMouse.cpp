// Mouse presses, moves and releases as grid actions: choosing the current
// cell on the press, a second press on the current cell opening the editor,
// a press on a title sorting, the drags of a column border and of the row
// height, the three click events on the release, the wheel moving the data
// set, and taking over automatic drag-and-drop so that a press still
// selects. Every decision starts from HitTest (LumoraHitTest.cpp).
//
// Press: MouseDown -> focus -> HitTest -> row drag | column drag | MoveToCell
//        or SetEditorMode | SwitchIndex
// Move:  MouseMove -> DragColumnBorder | DragRowBorder -> OnMouseMove
// Release: Click (OnClick, then the grid's click event) -> MouseUp
//        (OnMouseUp, the designer's RowAutoHeight question) -> ResizeMode 0
// Right release: PopupMenu opens, unless the press sorted (DoContextPopup).
#include <algorithm>

#include "grid/Lumora.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

namespace lumora {

namespace {

// Ends a drag when the release is handled, also when a handler fails.
class TResizeModeReset {
public:
  explicit TResizeModeReset(uint8_t& Mode) : FMode(Mode) {}
  ~TResizeModeReset() { FMode = 0; }
  TResizeModeReset(const TResizeModeReset&) = delete;
  TResizeModeReset& operator=(const TResizeModeReset&) = delete;

private:
  uint8_t& FMode;
};

std::string RowAutoHeightQuestion(uint16_t RowAutoHeight) {
  const std::string lines =
      RowAutoHeight == 1 ? std::string("one line") : std::to_string(RowAutoHeight) + " lines";
  return "You changed property RowHeight manually,\nbut RowAutoHeight is still enabled (" + lines +
         " per row).\n\nShould RowAutoHeight be disabled?";
}

} // namespace

// ---- Press ------------------------------------------------------------------------

void TCustomLumora::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (Button == mbRight) FRightPressSorted = false;
  TWinControl::MouseDown(Button, Shift, X, Y);
  const bool wasFocused = Focused();
  const bool designing = ComponentState().Contains(csDesigning);
  if (CanFocus() && !designing && !Shift.Contains(ssDouble)) {
    lumora::SetFocus(Handle());
    if (!Focused()) return;
  }
  const TLumoraHitInfo info = HitTest(X, Y);
  if (InRowResizeZone(info, X)) {
    FResizeLastPos = Y;
    FResizeMode = 1;
    return;
  }
  if (InColResizeZone(info, Y)) {
    // The left zone of a column means its left neighbour's right border;
    // it wins when a narrow column has both flags.
    if (info.NearRight) FResizeColumnPlace = uint16_t(info.Place);
    if (info.NearLeft) FResizeColumnPlace = uint16_t(info.Place - 1);
    FResizeLastPos = X;
    FResizeMode = 2;
    return;
  }
  if (!FDataLink->Active()) return;
  if (!FDataLink->NoRecords() && Shift.Contains(ssLeft) && !Shift.Contains(ssDouble) &&
      info.Area == lmhTable) {
    const TLumoraCell cell{info.Place, info.Row};
    if (cell == FCurrentCell && wasFocused)
      SetEditorMode(true);
    else
      MoveToCell(cell);
  }
  if (info.Area == lmhHeader && !designing &&
      ((Shift.Contains(ssLeft) && FHeader->SortOnLClick()) ||
       (Shift.Contains(ssRight) && FHeader->SortOnRClick()))) {
    const bool sorted = SwitchIndex(info.Place);
    if (Button == mbRight) FRightPressSorted = sorted;
  }
}

void TCustomLumora::DoContextPopup(TPoint MousePos, bool& Handled) {
  TWinControl::DoContextPopup(MousePos, Handled);
  const bool byKey = MousePos.X == -1 && MousePos.Y == -1;
  if (!byKey && FRightPressSorted) Handled = true;
  FRightPressSorted = false;
}

void TCustomLumora::MoveToCell(TLumoraCell Cell) {
  if (!FDataLink->Active()) {
    FCurrentCell.Y = Cell.Y;
    MoveToColumn(Cell.X);
    return;
  }
  const int32_t row = std::min(Cell.Y, FPageRowCount);
  if (row == FDataLink->ActiveRecord() + 1) {
    MoveToColumn(Cell.X);
    return;
  }
  // The data link's notice moves CurrentCell's row with the data set.
  FDataLink->DataSet()->MoveBy(row - (FDataLink->ActiveRecord() + 1));
  if (Cell.X == FCurrentCell.X) return;
  MoveToColumn(Cell.X);
  // The data set could not move as far: the column's new cell is on the
  // current record's row, which the move did not repaint.
  if (FDataLink->ActiveRecord() + 1 != row) InvalidateCell(FCurrentCell);
}

// ---- Drags ------------------------------------------------------------------------

void TCustomLumora::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  if (FResizeMode == 2) DragColumnBorder(X);
  if (FResizeMode == 1) DragRowBorder(Y);
  TWinControl::MouseMove(Shift, X, Y);
}

// The dragged border follows the pointer: the column's percentage scales
// with the pointer's distance from the column's left edge. It never drops
// below 1 per cent, so a column cannot vanish by dragging.
void TCustomLumora::DragColumnBorder(int32_t X) {
  FFullRepaintPending = true;
  if (FResizeColumnPlace < 1 || FResizeColumnPlace > FColumnOrder[0]) return;
  TLumoraColumn* column = FColumns[FColumnOrder[FResizeColumnPlace] - 1].get();
  const long double width = column->CellRight() - column->CellLeft();
  long double value = 1;
  if (width > 0) value = (X - column->CellLeft()) * column->WidthValue() / width;
  column->SetWidthValue(std::clamp(value, 1.0L, 100.0L));
}

// The row never gets lower than half a text line; below that the last
// applied position stays, so the row grows again only once the pointer is
// back below it.
void TCustomLumora::DragRowBorder(int32_t Y) {
  const int32_t half = TextLineHeight(Font()) / 2;
  const int32_t height = FRowHeight + (Y - FResizeLastPos);
  if (height > half) {
    SetRowHeight(uint16_t(std::min<int32_t>(height, UINT16_MAX)));
    FResizeLastPos = Y;
    return;
  }
  SetRowHeight(uint16_t(half));
}

// ---- Release ----------------------------------------------------------------------

void TCustomLumora::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TResizeModeReset reset(FResizeMode);
  TWinControl::MouseUp(Button, Shift, X, Y);
  if (!ComponentState().Contains(csDesigning) || FResizeMode != 1 || FRowAutoHeight == 0) return;
  if (MessageDlg(RowAutoHeightQuestion(FRowAutoHeight), mtConfirmation, {mbYes, mbNo}, 0) == mrYes)
    SetRowAutoHeight(0);
}

// The release of a border drag raises no click event of the grid.
void TCustomLumora::Click() {
  TWinControl::Click();
  if (!HandleAllocated()) return;
  const TPoint p = PointerClientPos();
  const TLumoraHitInfo info = HitTest(p.X, p.Y);
  if (InRowResizeZone(info, p.X) || InColResizeZone(info, p.Y)) return;
  switch (info.Area) {
  case lmhHeader:
    DoHeaderClick(info.Place, 0);
    return;
  case lmhTable:
    DoCellClick(info.Place, info.Row);
    return;
  case lmhSelField:
    DoSelFieldClick(info.Place, -1);
    return;
  case lmhNone:
    return;
  }
}

// ---- Wheel ------------------------------------------------------------------------

// A notch moves the data set by the system's wheel lines, after the host's
// OnMouseWheel and OnMouseWheelDown/Up had their say.
bool TCustomLumora::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  if (TWinControl::DoMouseWheelDown(Shift, MousePos)) return true;
  return WheelRecords(int32_t(GetWheelScrollLines()));
}

bool TCustomLumora::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  if (TWinControl::DoMouseWheelUp(Shift, MousePos)) return true;
  return WheelRecords(-int32_t(GetWheelScrollLines()));
}

bool TCustomLumora::WheelRecords(int32_t Distance) {
  if (!FDataLink->Active() || FDataLink->NoRecords()) return false;
  FDataLink->DataSet()->MoveBy(Distance);
  return true;
}

// ---- Automatic dragging -----------------------------------------------------------

// With automatic dragging the platform would start a drag at every left
// press. The grid handles the press itself instead and starts a drag only
// from a data cell (WMLButtonDown), so a press still selects; at design
// time it takes only the presses on its borders from the designer.
void TCustomLumora::WndProc(TMessage& Message) {
  const bool leftPress = Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK;
  if (!leftPress || Dragging() || DragMode() != dmAutomatic) {
    TWinControl::WndProc(Message);
    return;
  }
  auto& mouse = static_cast<TWMMouse&>(Message);
  if (ComponentState().Contains(csDesigning)) {
    const TLumoraHitInfo info = HitTest(mouse.XPos(), mouse.YPos());
    if (!InRowResizeZone(info, mouse.XPos()) && !InColResizeZone(info, mouse.YPos())) {
      TWinControl::WndProc(Message);
      return;
    }
    SetFocus();
  } else if (IsControlMouseMsg(mouse)) {
    return;
  }
  FControlState.Include(csLButtonDown);
  Dispatch(Message);
}

void TCustomLumora::WMLButtonDown(TWMMouse& Message) {
  const TShiftState shift = KeysToShiftState(Message.Keys());
  TWinControl::WMLButtonDown(Message);
  if (ComponentState().Contains(csDesigning) || DragMode() != dmAutomatic || !Focused()) return;
  const TLumoraHitInfo info = HitTest(Message.XPos(), Message.YPos());
  if (info.Place > 0 && info.Row > 0 && !InRowResizeZone(info, Message.XPos()) &&
      !InColResizeZone(info, Message.YPos()) && !shift.Contains(ssCtrl) && !shift.Contains(ssShift))
    BeginDrag(false);
}

// The window system's own record of the press that began the drag is closed
// with a press and release of no keys; the grid's handlers do not hear them.
void TCustomLumora::DragCanceled() {
  TWinControl::DragCanceled();
  const LPARAM pos = PointToLParam(PointerClientPos());
  TMessage press{WM_LBUTTONDOWN, 0, pos, 0};
  DefaultHandler(press);
  TMessage release{WM_LBUTTONUP, 0, pos, 0};
  DefaultHandler(release);
}

} // namespace lumora

// The grid's look-and-feel setters (selection colours, focus display, frame,
// options, row height, cell margins), its reactions to colour notices, and
// the cell geometry that painters, the editor and invalidation share.
#include "grid/Lumora.h"

namespace lumora {

namespace {

// The repaint a change of options needs: 0 none, 1 the current row,
// 3 header and table, 5 a new window (the scroll bar style).
int OptionsRepaintLevel(TLumoraOptions Old, TLumoraOptions New) {
  const TLumoraOptions changed = (Old - New) + (New - Old);
  int level = 0;
  if (changed.Contains(lmRowSelect)) level = 1;
  if (changed.Contains(lmColLines) || changed.Contains(lmRowLines)) level = 3;
  if (changed.Contains(lmScrollBarV)) level = 5;
  return level;
}

} // namespace

void TCustomLumora::SetColorSelFocus(TColor Value) {
  if (Value == FColorSelFocus) return;
  FColorSelFocus = Value;
  if (CanPaint() && Visible()) InvalidateCell(FCurrentCell);
}

void TCustomLumora::SetColorSel(TColor Value) {
  if (Value == FColorSel) return;
  FColorSel = Value;
  if (CanPaint() && Visible()) InvalidateCell(FCurrentCell);
}

void TCustomLumora::SetColorSelText(TColor Value) {
  if (Value == FColorSelText) return;
  FColorSelText = Value;
  if (CanPaint() && Visible()) InvalidateCell(FCurrentCell);
}

void TCustomLumora::SetShowFocus(TLumoraShowFocusState Value) {
  if (Value == FShowFocus) return;
  FShowFocus = Value;
  InvalidateCell(FCurrentCell);
}

void TCustomLumora::SetCellMarginVert(uint16_t Value) {
  if (Value == FCellMarginVert) return;
  FCellMarginVert = Value;
  FRowPitch = FRowHeight + 2 * FCellMarginVert + 2;
  if (!CanPaint()) return;
  CalcLayout();
  if (Visible()) InvalidateFull();
}

void TCustomLumora::SetCellMarginLeft(uint16_t Value) {
  if (Value == FCellMarginLeft) return;
  FCellMarginLeft = Value == 0 ? 1 : Value;
  SideMarginChanged();
}

void TCustomLumora::SetCellMarginRight(uint16_t Value) {
  if (Value == FCellMarginRight) return;
  FCellMarginRight = Value == 0 ? 1 : Value;
  SideMarginChanged();
}

// A side margin moves the texts of the titles and the cells, not the areas.
void TCustomLumora::SideMarginChanged() {
  if (!CanPaint()) return;
  CalcLayout();
  if (!Visible()) return;
  FFullRepaintPending = true;
  if (HeaderShown()) InvalidateClientRect(&FHeaderRect, false);
  InvalidateClientRect(&FTableRect, false);
}

void TCustomLumora::SetRowHeight(uint16_t Value) {
  if (Value == FRowHeight) return;
  // At least one row of the new height must fit into the requested height.
  if (CanPaint()) {
    const int32_t needed =
        (HeaderShown() ? FHeader->ShownHeight() + FDistance->HeaderTable() : 0) + Value +
        2 * FCellMarginVert + 2 +
        (SelFieldShown() ? FSelField->ShownHeight() + FDistance->TableSelField() : 0);
    if (needed > FRequestedHeight) return;
  }
  FRowHeight = Value;
  FMultiLineRows = TextLineHeight(Font()) < Value;
  FRowPitch = FRowHeight + 2 * FCellMarginVert + 2;
  if (CanPaint()) {
    CalcLayout();
    if (Visible()) InvalidateFull();
  }
  DesignerModified();
  UpdateScrollBar();
}

void TCustomLumora::SetRowAutoHeight(uint16_t Value) {
  // No comparison: setting the same value again re-applies it.
  FRowAutoHeight = Value;
  if (Value > 0) ApplyRowAutoHeight();
  if (CanPaint()) DesignerModified();
}

void TCustomLumora::SetOptions(TLumoraOptions Value) {
  if (Value == FOptions) return;
  const int level = OptionsRepaintLevel(FOptions, Value);
  FOptions = Value;
  if (!CanPaint() || !Visible()) return;
  switch (level) {
  case 5: {
    // The new window would record its first size as requested.
    const int32_t requested = FRequestedHeight;
    RecreateWnd();
    FRequestedHeight = requested;
    return;
  }
  case 3:
    FFullRepaintPending = true;
    if (HeaderShown()) InvalidateClientRect(&FHeaderRect, false);
    InvalidateClientRect(&FTableRect, false);
    FSelField->RefreshText(false);
    return;
  case 1: {
    // The selection field shows all columns under lmRowSelect.
    TRect row;
    GetRowsRect(uint16_t(FCurrentCell.Y), uint16_t(FCurrentCell.Y), row);
    InvalidateClientRect(&row, false);
    FSelField->RefreshText(false);
    return;
  }
  default:
    return;
  }
}

void TCustomLumora::SetCellEllipsis(bool Value) {
  if (Value == FCellEllipsis) return;
  FCellEllipsis = Value;
  if (CanPaint() && Visible()) {
    const TRect table = TableRect();
    InvalidateClientRect(&table, false);
  }
}

void TCustomLumora::SetFramed(bool Value) {
  SetCtl3D(Value);
  if (Value == FFramed) return;
  FFramed = Value;
  // Without the frame, a designer would lose sight of empty gaps.
  bool reset = false;
  if (ComponentState().Contains(csDesigning) && !Value) {
    reset = FDistance->HeaderTable() == 0 || FDistance->TableSelField() == 0;
    if (FDistance->HeaderTable() == 0) FDistance->SetHeaderTable(4);
    if (FDistance->TableSelField() == 0) FDistance->SetTableSelField(4);
  }
  if (!CanPaint() || !Visible()) return;
  if (reset) {
    InvalidateClientRect(nullptr, false);
    return;
  }
  if (HeaderShown()) InvalidateClientRect(&FHeaderRect, false);
  if (SelFieldShown()) InvalidateClientRect(&FSelFieldRect, false);
}

// ---- Cell geometry ------------------------------------------------------------------

void TCustomLumora::GetCellRects(TLumoraCell Cell, TRect& CellBox, TRect& TextBox) const {
  const int32_t shown = FColumnOrder[0];
  CellBox = TextBox = TRect();
  if (Cell.X < 1 || Cell.X > shown || Cell.Y < 1 || Cell.Y > FPageRowCount) return;
  const TLumoraColumn* column = FColumns[FColumnOrder[size_t(Cell.X)] - 1].get();
  CellBox.Left = column->CellLeft();
  CellBox.Right = column->CellRight();
  CellBox.Top = FTableRect.Top + (Cell.Y - 1) * FRowPitch + 1;
  CellBox.Bottom = CellBox.Top + FRowPitch - 2;
  TextBox = {column->TextLeft(), CellBox.Top + FCellMarginVert, column->TextRight(),
             CellBox.Bottom - FCellMarginVert};
  // Without lines, neighbouring boxes grow over the line's pixels and meet;
  // the outer sides of the table do not grow.
  if (!FOptions.Contains(lmRowLines)) {
    if (Cell.Y > 1) CellBox.Top -= 1;
    if (Cell.Y < FPageRowCount) CellBox.Bottom += 1;
  }
  if (!FOptions.Contains(lmColLines)) {
    if (Cell.X > 1) CellBox.Left -= 1;
    if (Cell.X < shown) CellBox.Right += 1;
  }
}

void TCustomLumora::GetRowsRect(uint16_t FirstRow, uint16_t LastRow, TRect& Box) const {
  Box = FTableRect;
  Box.Top = FTableRect.Top + (int32_t(FirstRow) - 1) * FRowPitch + 1;
  Box.Bottom = FTableRect.Top + int32_t(LastRow) * FRowPitch - 1;
  if (FOptions.Contains(lmRowLines)) return;
  if (FirstRow > 1) Box.Top -= 1;
  if (LastRow < FPageRowCount) Box.Bottom += 1;
}

void TCustomLumora::InvalidateCell(TLumoraCell Cell) {
  if (!CanPaint()) return;
  TRect box, text;
  GetCellRects(Cell, box, text);
  if (FOptions.Contains(lmRowSelect)) {
    box.Left = FTableRect.Left + 1;
    box.Right = FTableRect.Right - 1;
  }
  InvalidateClientRect(&box, false);
}

TField* TCustomLumora::GetColumnField(int32_t ColPlace, int FieldNo) const {
  if (ColPlace < 1 || ColPlace > FColumnOrder[0]) return nullptr;
  return FColumns[FColumnOrder[size_t(ColPlace)] - 1]->BoundField(FieldNo);
}

TField* TCustomLumora::GetCurrentColumnField(int FieldNo) const {
  return GetColumnField(FCurrentCell.X, FieldNo);
}

// ---- Colour notices -------------------------------------------------------------------

void TCustomLumora::CMColorChanged(TMessage& Message) {
  TWinControl::CMColorChanged(Message);
  for (auto& column : FColumns)
    if (column->ParentColor()) column->FColor = Color();
  if (!HandleAllocated()) return;
  InvalidateClientRect(&FTableRect, false);
  // The gaps show the parent's brush, which the erase paints.
  if (HeaderShown()) InvalidateClientRect(&FHeaderGapRect, true);
  if (SelFieldShown()) InvalidateClientRect(&FSelFieldGapRect, true);
}

void TCustomLumora::CMParentColorChanged(TMessage& Message) {
  TWinControl::CMParentColorChanged(Message);
  // The notice carries the parent's colour when its word parameter is set.
  TColor parentColor = clNone;
  if (Message.WParam != 0)
    parentColor = TColor(Message.LParam);
  else if (Parent())
    parentColor = Parent()->Color();
  else
    return;
  if (FHeader->ParentColor()) {
    FHeader->SetColor(parentColor);
    FHeader->FParentColor = true;
  }
  if (FSelField->ParentColor()) {
    FSelField->SetColor(parentColor);
    FSelField->FParentColor = true;
  }
}

} // namespace lumora

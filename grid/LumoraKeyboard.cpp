// Keys while the grid has the focus: moving between cells, records and
// pages, the record commands (insert, append past the last record, delete
// with confirmation, cancel), opening the editor and the search pop-up,
// title accelerators that sort, and the repaint of the current cell when
// the focus comes or goes. Ctrl+C and Ctrl+Insert copy (LumoraClipboard.cpp).
//
// KeyDown -> Tab without lmTabs (to the form) | CtrlKey | NavigationKey,
//            then AnyStateKey; StepDown / StepUp move a record and append
//            or drop an untouched new one.
// Whatever the data set refuses (a post, an insert, a delete) raises its
// error to the application, which shows it; the data set keeps its state.
#include "grid/Lumora.h"

#include "platform/base/TextUtils.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

namespace lumora {

void TCustomLumora::KeyDown(uint16_t& Key, TShiftState Shift) {
  TWinControl::KeyDown(Key, Shift);
  if (Key == VK_TAB && !FOptions.Contains(lmTabs)) {
    if (TForm* form = GetParentForm(this); form && form->HandleAllocated())
      PostMessage(form->Handle(), WM_NEXTDLGCTL, Shift.Contains(ssShift) ? 1 : 0, 0);
    return;
  }
  if (!FDataLink->Active()) return;
  if (Shift.Contains(ssCtrl)) {
    if (!FDataLink->NoRecords()) CtrlKey(Key);
    return;
  }
  if (!FDataLink->NoRecords()) NavigationKey(Key, Shift);
  AnyStateKey(Key);
}

// Keys with Ctrl, on a data set with records.
void TCustomLumora::CtrlKey(uint16_t Key) {
  TDataSet* dataSet = FDataLink->DataSet();
  switch (Key) {
  case VK_UP:
  case VK_PRIOR:
    dataSet->MoveBy(-FDataLink->ActiveRecord());
    return;
  case VK_DOWN:
  case VK_NEXT:
    dataSet->MoveBy(FDataLink->BufferCount() - FDataLink->ActiveRecord() - 1);
    return;
  case VK_HOME:
    if (dataSet->Bof()) FFullRepaintPending = true;
    dataSet->First();
    MoveToColumn(1);
    return;
  case VK_END:
    if (dataSet->Eof()) FFullRepaintPending = true;
    dataSet->Last();
    MoveToColumn(FColumnOrder[0]);
    return;
  case VK_LEFT:
    MoveToColumn(1);
    return;
  case VK_RIGHT:
    MoveToColumn(FColumnOrder[0]);
    return;
  case VK_DELETE:
    if (!FDataLink->ReadOnly() && FOptions.Contains(lmAllowDelete) && dataSet->CanModify() &&
        AskDeleteConfirmation())
      dataSet->Delete();
    return;
  case 'C':
  case VK_INSERT:
    CopyToClipboard();
    return;
  case 'S':
    if (FSearchBox->OpenOnCtrl_S()) OpenSearch(std::string());
    return;
  case 'Z':
    if (FSearchBox->OpenOnCtrl_Z()) OpenSearch(std::string());
    return;
  default:
    return;
  }
}

// Keys without Ctrl, on a data set with records. A page move keeps one row
// of overlap.
void TCustomLumora::NavigationKey(uint16_t Key, TShiftState Shift) {
  TDataSet* dataSet = FDataLink->DataSet();
  const bool oneColumn = FColumnOrder[0] == 1;
  switch (Key) {
  case VK_TAB:
    if (!Shift.Contains(ssAlt)) TabKey(Shift.Contains(ssShift));
    return;
  case VK_PRIOR:
    if (FPageRowCount == 1)
      StepUp();
    else
      dataSet->MoveBy(1 - FPageRowCount);
    return;
  case VK_NEXT:
    if (FPageRowCount == 1)
      StepDown();
    else
      dataSet->MoveBy(FPageRowCount - 1);
    return;
  case VK_HOME:
    if (dataSet->Bof()) FFullRepaintPending = true;
    dataSet->First();
    return;
  case VK_END:
    if (dataSet->Eof()) FFullRepaintPending = true;
    dataSet->Last();
    return;
  case VK_LEFT:
    if (oneColumn)
      StepUp();
    else
      MoveToColumn(FCurrentCell.X - 1);
    return;
  case VK_RIGHT:
    if (oneColumn)
      StepDown();
    else
      MoveToColumn(FCurrentCell.X + 1);
    return;
  case VK_UP:
    StepUp();
    return;
  case VK_F2:
    SetEditorMode(true);
    return;
  default:
    return;
  }
}

// Tab with lmTabs: the next (previous) column, wrapping to the next
// (previous) record; at the end of the data it wraps within the record.
void TCustomLumora::TabKey(bool Backward) {
  SetEditorMode(false);
  if (FEditorShown) return; // the editor's field refused its text
  TDataSet* dataSet = FDataLink->DataSet();
  const int32_t old = FCurrentCell.X;
  const int32_t last = FColumnOrder[0];
  if (Backward) {
    MoveToColumn(old - 1);
    if (FCurrentCell.X != old) return;
    if (!dataSet->Bof()) StepUp();
    MoveToColumn(last);
    return;
  }
  MoveToColumn(old + 1);
  if (FCurrentCell.X != old) return;
  if (!dataSet->Eof()) StepDown();
  MoveToColumn(1);
}

// Keys without Ctrl in every data state, also on an empty data set.
void TCustomLumora::AnyStateKey(uint16_t Key) {
  TDataSet* dataSet = FDataLink->DataSet();
  const bool mayInsert = FOptions.Contains(lmAllowInsert) && dataSet->CanModify();
  switch (Key) {
  case VK_ESCAPE:
    FDataLink->CancelRecordEdit();
    SetEditorMode(false);
    return;
  case VK_DOWN:
    StepDown();
    return;
  case VK_INSERT:
    if (!mayInsert) return;
    dataSet->Insert();
    ShowEditor();
    return;
  case VK_F2:
    if (!FDataLink->NoRecords() || !mayInsert) return;
    dataSet->Insert();
    ShowEditor();
    return;
  default:
    return;
  }
}

// Down: the next record. A new record nobody has changed is dropped on the
// way, unless the editor holds text for it; past the last record a new one
// is appended when lmAllowAppend allows it.
void TCustomLumora::StepDown() {
  TDataSet* dataSet = FDataLink->DataSet();
  if (dataSet->State() == dsInsert && !dataSet->Modified()) {
    if (FEditorShown && !EditorText().empty())
      dataSet->Next(); // posts the editor's text on the way
    else if (dataSet->Eof())
      return; // Down on an untouched appended record does nothing
    else
      dataSet->Cancel();
  } else {
    dataSet->Next();
  }
  if (dataSet->Eof() && dataSet->CanModify() && FOptions.Contains(lmAllowAppend)) {
    dataSet->Append();
    ShowEditor();
  }
}

// Up: the previous record; an untouched appended record is dropped instead.
void TCustomLumora::StepUp() {
  TDataSet* dataSet = FDataLink->DataSet();
  if (dataSet->State() == dsInsert && !dataSet->Modified() && dataSet->Eof()) {
    if (FEditorShown && !EditorText().empty())
      dataSet->Prior();
    else
      dataSet->Cancel();
    return;
  }
  dataSet->Prior();
}

bool TCustomLumora::AskDeleteConfirmation() {
  if (!FOptions.Contains(lmConfirmDelete)) return true;
  return MessageDlg("Delete record?", mtConfirmation, {mbOK, mbCancel}, 0) != mrCancel;
}

// A typed character opens the search pop-up with it. Texts are UTF-8, so
// every character from the space on counts, not only those of one code page.
void TCustomLumora::KeyPress(char32_t& Key) {
  TWinControl::KeyPress(Key);
  if (Key >= U' ' && FSearchBox->OpenOnChar()) OpenSearch(EncodeUtf8(Key));
}

// Alt plus the accelerator of a title sorts by that column.
void TCustomLumora::CMDialogChar(TCMDialogChar& Message) {
  if (CanFocus() && (Message.KeyData() & KF_ALTDOWN_BIT) != 0) {
    for (uint16_t n = 1; n <= LumoraColumnCount; ++n) {
      const TLumoraColumn* column = Column(n);
      if (column->BoundField(1) == nullptr || !IsAccel(Message.CharCode(), column->Header()))
        continue;
      SwitchIndex(PlaceOfColumn(n));
      Message.Result = 1;
      return;
    }
  }
  TWinControl::CMDialogChar(Message);
}

int32_t TCustomLumora::PlaceOfColumn(uint16_t ColumnNumber) const {
  for (int32_t place = 1; place <= FColumnOrder[0]; ++place)
    if (FColumnOrder[size_t(place)] == ColumnNumber) return place;
  return 0;
}

// ---- Focus ------------------------------------------------------------------------

// The current cell looks different with and without the focus, unless the
// selection is always shown without a focus frame.
bool TCustomLumora::LookFollowsFocus() const {
  return !(FOptions.Contains(lmAlwaysShowSelection) && FShowFocus == lmrFocusNo);
}

void TCustomLumora::WMSetFocus(TWMSetFocus& Message) {
  TWinControl::WMSetFocus(Message);
  if (LookFollowsFocus()) InvalidateCell(FCurrentCell);
}

// The editor closes when the focus leaves for anything but the editor; the
// search pop-up's edit box counts as the grid's own focus.
void TCustomLumora::WMKillFocus(TWMKillFocus& Message) {
  TWinControl::WMKillFocus(Message);
  HWND receiver = Message.FocusedWnd();
  if (FEditorShown && (receiver == nullptr || GetParent(receiver) != Handle()))
    SetEditorMode(false);
  if (LookFollowsFocus() && !IsSearchEditWindow(receiver)) InvalidateCell(FCurrentCell);
}

} // namespace lumora

// In-place editing: when the editor may appear (CanShowEditor), placing and
// binding it over the current cell (ShowEditor), ending the editing
// (SetEditorMode(false), HideEditor), and the editor's own handling of
// leaving, keys and characters.
//
// Ending: SetEditorMode(false) -> the grid takes the focus -> the editor's
// CM_EXIT writes its text into the field -> HideEditor. A text the field
// refuses raises there and keeps the editor shown and focused.
#include "grid/LumoraInplaceEdit.h"

#include "grid/Lumora.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace lumora {

// ---- The grid's side --------------------------------------------------------------------

void TCustomLumora::SetEditorMode(bool Value) {
  if (Value) {
    ShowEditor();
    return;
  }
  if (FEditorShown && HasFocusWithin()) {
    SetFocus();
    // The editor hides as it loses the focus, unless its field refused the
    // text; one that had no focus to lose is hidden here.
    if (FEditorShown && Focused()) HideEditor();
    return;
  }
  HideEditor();
}

TLumoraInplaceEdit* TCustomLumora::GetEditor() {
  if (FInplaceEditor) return FInplaceEditor;
  auto* editor = new TLumoraInplaceEdit(this);
  editor->SetCtl3D(false);
  editor->SetBorderStyle(bsNone);
  editor->SetVisible(false);
  editor->SetParent(this);
  editor->SetAutoSelect(false);
  FInplaceEditor = editor;
  return editor;
}

bool TCustomLumora::CanShowEditor() {
  if (FEditorShown || ComponentState().Contains(csDesigning) || !HandleAllocated()) return false;
  const int32_t place = FCurrentCell.X;
  if (FColumnOrder[0] < 1 || place < 1 || place > FColumnOrder[0]) return false;
  const TLumoraColumn* column = Column(FColumnOrder[size_t(place)]);
  return !column->ReadOnly() && column->BoundField(1) != nullptr && FDataLink->Active() &&
         !FDataLink->NoRecords();
}

bool TCustomLumora::ShowEditor() {
  if (!CanShowEditor()) return false;
  FEditorShown = true;
  TLumoraInplaceEdit* editor = GetEditor();
  editor->SetFont(*Font());
  TRect cellBox, textBox;
  GetCellRects(FCurrentCell, cellBox, textBox);
  editor->SetBounds(textBox.Left, textBox.Top, textBox.Width(), textBox.Height());
  editor->SetDataSource(DataSource());
  const TField* field = GetCurrentColumnField(1);
  editor->SetDataField(field->FieldName());
  // No limit left over from an earlier string field on another kind of field.
  editor->SetMaxLength(field->DataType() == ftString ? field->Size() : 0);
  editor->SetVisible(true);
  editor->SetFocus();
  // After the platform's own focus handling: the caret after the last
  // character, nothing selected.
  PostMessage(editor->Handle(), EM_SETSEL, WPARAM(-2), LPARAM(-2));
  return true;
}

void TCustomLumora::HideEditor() {
  if (FInplaceEditor) {
    FInplaceEditor->Hide();
    FInplaceEditor->SetDataField("");
  }
  FEditorShown = false;
}

// ---- The editor ----------------------------------------------------------------------------

TCustomLumora* TLumoraInplaceEdit::Grid() const {
  return dynamic_cast<TCustomLumora*>(Parent());
}

void TLumoraInplaceEdit::ReturnFocusToGrid() {
  TCustomLumora* grid = Grid();
  TForm* form = GetParentForm(this);
  if (!grid || !form || !form->HandleAllocated()) return;
  PostMessage(form->Handle(), WM_NEXTDLGCTL, WPARAM(grid->Handle()), 1);
}

void TLumoraInplaceEdit::ForwardKey(uint16_t Key) {
  ReturnFocusToGrid();
  if (TCustomLumora* grid = Grid()) grid->Perform(WM_KEYDOWN, Key, 0);
}

void TLumoraInplaceEdit::CMExit(TCMExit& Message) {
  // Writes the text into the field; a refused text raises and the editor stays.
  TDBEdit::CMExit(Message);
  if (TCustomLumora* grid = Grid()) grid->HideEditor();
}

void TLumoraInplaceEdit::WMGetDlgCode(TWMGetDlgCode& Message) {
  TDBEdit::WMGetDlgCode(Message);
  Message.Result |= DLGC_WANTTAB | DLGC_WANTALLKEYS;
}

void TLumoraInplaceEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (Shift.Contains(ssShift) || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) {
    TDBEdit::KeyDown(Key, Shift);
    return;
  }
  switch (Key) {
  case VK_ESCAPE:
    TDBEdit::KeyDown(Key, Shift); // restores the field's text
    ReturnFocusToGrid();
    return;
  case VK_F2:
    Key = 0;
    ReturnFocusToGrid();
    return;
  case VK_DOWN:
    if (TDataSet* data = DataSource() ? DataSource()->DataSet() : nullptr; data && data->Eof()) {
      Key = 0; // no record below and nothing to append from here
      return;
    }
    [[fallthrough]];
  case VK_UP:
  case VK_PRIOR:
  case VK_NEXT: {
    const uint16_t key = Key;
    Key = 0;
    ForwardKey(key);
    return;
  }
  default:
    TDBEdit::KeyDown(Key, Shift);
  }
}

void TLumoraInplaceEdit::KeyPress(char32_t& Key) {
  if (Key == 9) {
    Key = 0;
    ForwardKey(VK_TAB);
    return;
  }
  if (Key == 13) {
    Key = 0;
    TDBEdit::KeyPress(Key);
    ReturnFocusToGrid();
    return;
  }
  TDBEdit::KeyPress(Key);
}

std::string TCustomLumora::EditorText() const {
  return FInplaceEditor ? FInplaceEditor->Text() : std::string();
}

} // namespace lumora

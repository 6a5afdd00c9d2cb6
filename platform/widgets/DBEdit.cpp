// The data-aware edit box (see DBEdit.h).
#include "platform/widgets/DBEdit.h"

namespace lumora {

// Binds an edit box to a field through a TFieldDataLink that calls back into it: DataChange copies
// the field's text into the box, UpdateData writes the box's text into the field. Typing passes
// CanModifyText, which asks the link for edit state, and Change then marks the link modified;
// leaving the box has the link update the record. FShowingField keeps text loaded from the field
// from counting as typing, and FFocused helps choose between edit and display text.
TDBEdit::TDBEdit(TComponent* AOwner)
    : TCustomEdit(AOwner), FDataLink(std::make_unique<TFieldDataLink>(this)) {
  FDataLink->OnDataChange = [this] { DataChange(); };
  FDataLink->OnUpdateData = [this] { UpdateData(); };
}

TDBEdit::~TDBEdit() {
  FDataLink->SetDataSource(nullptr);
}

void TDBEdit::SetDataSource(TDataSource* Value) {
  if (Value == DataSource()) return;
  if (DataSource()) RemoveFreeNotification(DataSource());
  FDataLink->SetDataSource(Value);
  if (Value) FreeNotification(Value);
}

void TDBEdit::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomEdit::Notification(AComponent, Operation);
  if (Operation == opRemove && FDataLink && AComponent == DataSource())
    FDataLink->SetDataSource(nullptr);
}

void TDBEdit::SetReadOnly(bool Value) {
  FDataLink->SetReadOnly(Value);
  TCustomEdit::SetReadOnly(Value);
}

void TDBEdit::DataChange() {
  TField* field = FDataLink->Field();
  std::string text;
  if (field) {
    if (field->DataType() == ftString) SetMaxLength(field->Size());
    text = FFocused && FDataLink->CanModify() ? field->Text() : field->DisplayText();
  }
  FShowingField = true;
  try {
    SetText(text);
  } catch (...) {
    FShowingField = false;
    throw;
  }
  FShowingField = false;
  FModified = false;
}

void TDBEdit::UpdateData() {
  if (TField* field = FDataLink->Field()) field->SetText(Text());
}

void TDBEdit::Change() {
  if (!FShowingField) FDataLink->Modified();
  TCustomEdit::Change();
}

bool TDBEdit::CanModifyText() {
  // The box's own check comes first, so a read-only box does not put the data set into edit state.
  return TCustomEdit::CanModifyText() && FDataLink->Edit();
}

void TDBEdit::ValidateKey(char32_t& Key) {
  TField* field = FDataLink->Field();
  if (Key == 27) {
    FDataLink->Reset();
    SelectAll();
    Key = 0;
    return;
  }
  // Control characters such as Backspace (8) pass unchecked.
  if (Key >= 32 && field && !field->IsValidChar(Key)) Key = 0;
}

void TDBEdit::CMEnter(TCMEnter& Message) {
  // Set before Reset, because DataChange reads it to choose the text.
  FFocused = true;
  if (!FDataLink->IsModified()) FDataLink->Reset(); // the edit text in place of the display text
  TCustomEdit::CMEnter(Message);
}

void TDBEdit::CMExit(TCMExit& Message) {
  try {
    FDataLink->UpdateRecord();
  } catch (...) {
    SelectAll();
    SetFocus();
    // FFocused stays true, so the box goes on counting as focused until a later exit succeeds.
    throw;
  }
  FFocused = false;
  if (!FDataLink->IsModified()) FDataLink->Reset();
  TCustomEdit::CMExit(Message);
}

void TDBEdit::Dispatch(TMessage& Message) {
  // Escape belongs to the box while it has changes to undo.
  if (Message.Msg == CM_WANTSPECIALKEY && Message.WParam == VK_ESCAPE && FDataLink->IsModified()) {
    Message.Result = 1;
    return;
  }
  TCustomEdit::Dispatch(Message);
}

} // namespace lumora

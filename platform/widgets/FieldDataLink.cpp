// The link of a data-aware control to its field (see FieldDataLink.h).
#include "platform/widgets/FieldDataLink.h"

#include "platform/data/DataSource.h"
#include "platform/ui/WinControl.h"

namespace lumora {

void TFieldDataLink::SetFieldName(const std::string& Value) {
  // Setting the same name again does no lookup and raises no event, so the control keeps its
  // unsaved text.
  if (Value == FFieldName) return;
  FFieldName = Value;
  UpdateField();
}

void TFieldDataLink::UpdateField() {
  TDataSet* dataSet = DataSet();
  // Any missing part sets the pointer to null, so a closed data set leaves no old field behind.
  FField = Active() && dataSet && !FFieldName.empty() ? dataSet->FieldByName(FFieldName) : nullptr;
  RecordChanged(nullptr);
}

bool TFieldDataLink::CanModify() const {
  return !ReadOnly() && FField && FField->CanModify();
}

bool TFieldDataLink::Edit() {
  if (CanModify()) TDataLink::Edit();
  // The answer is the data set's state, so it can be true though this field cannot be modified.
  return Editing();
}

void TFieldDataLink::Reset() {
  RecordChanged(nullptr);
}

void TFieldDataLink::ActiveChanged() {
  UpdateField();
  if (OnActiveChange) OnActiveChange();
}

void TFieldDataLink::LayoutChanged() {
  UpdateField();
}

void TFieldDataLink::RecordChanged(TField* Field) {
  // Null stands for the whole record and passes; a change of another field keeps FModified.
  if (Field && Field != FField) return;
  if (OnDataChange) OnDataChange();
  FModified = false;
}

void TFieldDataLink::EditingChanged() {
  if (OnEditingChange) OnEditingChange();
}

void TFieldDataLink::UpdateData() {
  if (!FModified) return;
  if (FField && OnUpdateData) OnUpdateData();
  // Cleared after the handler, so an exception thrown there leaves the text marked as changed.
  FModified = false;
}

void TFieldDataLink::FocusControl(TField** Field) {
  if (!Field || !*Field || *Field != FField || !FControl || !FControl->CanFocus()) return;
  *Field = nullptr;
  FControl->SetFocus();
}

} // namespace lumora

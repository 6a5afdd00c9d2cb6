// TFieldDataLink: the link of a data-aware control to one field.
//
// It finds its field (FieldName) whenever the data set opens or its fields
// change, and tells its control through OnDataChange when the field's value
// may show something new (a record move, a change of the record or of this
// field), OnEditingChange when editing starts or ends, and OnUpdateData when
// the data set wants the control's changed text written (before a post, or
// when the control is left). Modified records that the control changed the
// text since it last showed the field.
#pragma once

#include <functional>
#include <string>

#include "platform/data/DataLink.h"

namespace lumora {

class TWinControl;

class TFieldDataLink : public TDataLink {
public:
  explicit TFieldDataLink(TWinControl* Control) : FControl(Control) {}

  const std::string& FieldName() const { return FFieldName; }
  void SetFieldName(const std::string& Value);
  TField* Field() const { return FField; }
  /// A field that can be changed now, through a link that is not read-only.
  bool CanModify() const;
  /// Starts editing when it can; true when the data set is being edited.
  bool Edit();
  bool IsModified() const { return FModified; }
  void Modified() { FModified = true; }
  /// Shows the field's value again, forgetting the control's changes.
  void Reset();

  std::function<void()> OnDataChange;
  std::function<void()> OnEditingChange;
  std::function<void()> OnUpdateData;
  std::function<void()> OnActiveChange;

protected:
  void ActiveChanged() override;
  void DataSetChanged() override { RecordChanged(nullptr); }
  void DataSetScrolled(int) override { RecordChanged(nullptr); }
  void LayoutChanged() override;
  void RecordChanged(TField* Field) override;
  void EditingChanged() override;
  void UpdateData() override;
  void FocusControl(TField** Field) override;

private:
  void UpdateField();

  TWinControl* FControl;
  std::string FFieldName;
  TField* FField = nullptr;
  bool FModified = false;
};

} // namespace lumora

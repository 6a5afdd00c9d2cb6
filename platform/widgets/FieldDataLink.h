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

/// The link of a data-aware control to one field of a data set: finds the field, and tells
/// the control when to show it again, when editing starts or ends, and when to write.
class TFieldDataLink : public TDataLink {
public:
  /// The link of Control, which owns it.
  explicit TFieldDataLink(TWinControl* Control) : FControl(Control) {}

  /// The name of the field shown; the field is looked up again now.
  ///@{
  const std::string& FieldName() const { return FFieldName; }
  void SetFieldName(const std::string& Value);
  ///@}
  /// The field, or nullptr while the data set is closed or has no such field.
  TField* Field() const { return FField; }
  /// A field that can be changed now, through a link that is not read-only.
  bool CanModify() const;
  /// Starts editing when it can; true when the data set is being edited.
  bool Edit();
  /// Whether the control changed the text since it last showed the field.
  bool IsModified() const { return FModified; }
  /// Records that the control changed the text.
  void Modified() { FModified = true; }
  /// Shows the field's value again, forgetting the control's changes.
  void Reset();

  /// Raised when the field may show something new (a record move, a change of the record or
  /// of this field); clears IsModified.
  std::function<void()> OnDataChange;
  /// Raised when the data set starts or stops editing.
  std::function<void()> OnEditingChange;
  /// Raised when the data set wants the control's changed text written to the field.
  std::function<void()> OnUpdateData;
  /// Raised when the data set opens or closes.
  std::function<void()> OnActiveChange;

protected:
  /// Finds the field again and raises OnActiveChange.
  void ActiveChanged() override;
  /// Raises OnDataChange.
  void DataSetChanged() override { RecordChanged(nullptr); }
  /// Raises OnDataChange.
  void DataSetScrolled(int) override { RecordChanged(nullptr); }
  /// Finds the field again.
  void LayoutChanged() override;
  /// Raises OnDataChange unless another field changed.
  void RecordChanged(TField* Field) override;
  /// Raises OnEditingChange.
  void EditingChanged() override;
  /// Raises OnUpdateData when the control changed the text.
  void UpdateData() override;
  /// Focuses the control when Field is its field, and clears Field.
  void FocusControl(TField** Field) override;

private:
  void UpdateField();

  TWinControl* FControl;
  std::string FFieldName;
  TField* FField = nullptr;
  bool FModified = false;
};

} // namespace lumora

// TDBEdit: an edit box bound to one field of a data source.
//
// It shows the field's display text, and while it has the focus the field's
// edit text, following every record move. The first change by the user puts
// the data set into edit state; characters the field cannot take
// (TField::IsValidChar) are refused; MaxLength follows a string field's
// size. Escape brings the field's text back. When the box is left (CM_EXIT)
// its text is written into the field; a text the field refuses raises the
// data layer's error with the text selected and the focus kept in the box.
// A read-only box, link, field or data set lets nobody type.
#pragma once

#include <memory>
#include <string>

#include "platform/data/DataSource.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/FieldDataLink.h"

namespace lumora {

/// An edit box bound to one field of a data source: shows the field's text, puts the data
/// set into edit state on the first change and writes the text into the field when left.
class TDBEdit : public TCustomEdit {
public:
  /// Makes an unbound box; AOwner frees it.
  explicit TDBEdit(TComponent* AOwner);
  ~TDBEdit() override;

  /// The data source whose current record the box shows, or nullptr.
  ///@{
  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* Value);
  ///@}
  /// The name of the field shown.
  ///@{
  const std::string& DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const std::string& Value) { FDataLink->SetFieldName(Value); }
  ///@}
  /// The field, or nullptr while none is found.
  TField* Field() const { return FDataLink->Field(); }
  /// Whether the box is kept from changing the field (the link's setting).
  ///@{
  bool ReadOnly() const { return FDataLink->ReadOnly(); }
  void SetReadOnly(bool Value);
  ///@}
  /// The link to the field; owned by the box.
  TFieldDataLink* DataLink() const { return FDataLink.get(); }

  void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
  void Change() override;
  void ValidateKey(char32_t& Key) override;
  bool CanModifyText() override;
  void CMEnter(TCMEnter& Message) override;
  void CMExit(TCMExit& Message) override;
  void Dispatch(TMessage& Message) override;

private:
  void DataChange();
  void UpdateData();

  std::unique_ptr<TFieldDataLink> FDataLink;
  bool FShowingField = false; ///< the text is being set from the field
  bool FFocused = false;      ///< between CM_ENTER and a successful CM_EXIT
};

} // namespace lumora

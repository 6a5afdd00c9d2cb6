// TField: one column of a data set, seen through the data set's active
// record. A field holds no value of its own; it reads and writes the record
// buffer that the data set shows at the moment (the current record, or the
// row a data link switched to while painting). The subclasses in
// FieldTypes.h convert between the stored value and texts by type.
//
// Texts: DisplayText is what a grid shows, Text what an edit box edits; both
// go through OnGetText when it is set. Assigning Text goes through OnSetText,
// else it converts the text to the field's type and throws EDatabaseError
// "'<text>' is not a valid <type> value for field '<name>'" when it cannot.
#pragma once

#include "platform/base/HeaderPrologue.h"

#include "platform/base/Component.h"
#include "platform/data/Alignment.h"
#include "platform/data/DateTime.h"
#include "platform/data/Variant.h"

#include <cstdint>
#include <functional>
#include <string>

namespace lumora {

class TDataSet;
class TField;

/// The type of a field's column; the field classes of FieldTypes.h cover the ones the engines
/// report.
enum TFieldType {
  ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD, ftDate,
  ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic, ftFmtMemo, ftLargeint
};

/// The handler type of TField::OnGetText: sets Text for DisplayText (true) or for editing (false).
using TFieldGetTextEvent = std::function<void(TField* Sender, std::string& Text, bool DisplayText)>;
/// The handler type of TField::OnSetText: stores Text in the field in place of the field's own
/// conversion.
using TFieldSetTextEvent = std::function<void(TField* Sender, const std::string& Text)>;
/// The handler type of TField::OnChange.
using TFieldNotifyEvent = std::function<void(TField* Sender)>;

/// One column of a data set, reading and writing the record the data set shows at the moment.
class TField : public TComponent {
public:
  /// A field of DataSet (which owns it) named FieldName; Size is a text field's length, else 0.
  TField(TDataSet* DataSet, std::string FieldName, TFieldType DataType, int Size);

  /// The data set that owns the field.
  TDataSet* DataSet() const { return FDataSet; }
  /// The column's name in the data set.
  const std::string& FieldName() const { return FFieldName; }
  /// The type of the column.
  TFieldType DataType() const { return FDataType; }
  /// The declared length of a text field; 0 for other types.
  int Size() const { return FSize; }
  /// Position among the data set's fields, from 0.
  int Index() const { return FIndex; }
  /// Position among the data set's fields, from 1.
  int FieldNo() const { return FIndex + 1; }

  /// How grids and edit boxes align the value.
  ///@{
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  ///@}
  /// A read-only field refuses new values (EDatabaseError) and edits.
  ///@{
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  ///@}
  /// Whether the field must have a value.
  ///@{
  bool Required() const { return FRequired; }
  void SetRequired(bool Value) { FRequired = Value; }
  ///@}
  /// Whether grids show the field as a column.
  ///@{
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  ///@}
  /// The title grids show for the field; the field's name when empty.
  ///@{
  std::string DisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
  void SetDisplayLabel(const std::string& Value);
  ///@}
  /// The name shown to users: the display label.
  std::string DisplayName() const { return DisplayLabel(); }
  /// In characters; by default the size of a text field, else a width fit for the type.
  ///@{
  int DisplayWidth() const { return FDisplayWidth > 0 ? FDisplayWidth : DefaultWidth(); }
  void SetDisplayWidth(int Value);
  ///@}

  /// Whether the value of the record shown is null.
  bool IsNull() const;
  /// The value in the record shown; setting needs edit or insert mode (EDatabaseError otherwise)
  /// and converts the value to the field's type.
  ///@{
  TVariant Value() const;
  void SetValue(const TVariant& Value);
  ///@}
  /// Sets the value to null.
  void Clear() { SetValue(TVariant()); }

  /// The value as a text: the stored text, or the number or date written out.
  ///@{
  std::string AsString() const;
  void SetAsString(const std::string& Value);
  ///@}
  /// The value as an integer; null reads as 0.
  ///@{
  int64_t AsInteger() const;
  void SetAsInteger(int64_t Value) { SetValue(TVariant(Value)); }
  ///@}
  /// The value as a real; null reads as 0.
  ///@{
  double AsFloat() const;
  void SetAsFloat(double Value) { SetValue(TVariant(Value)); }
  ///@}
  /// The value as a Boolean; null reads as false.
  ///@{
  bool AsBoolean() const;
  void SetAsBoolean(bool Value) { SetValue(TVariant(Value)); }
  ///@}
  /// The value as a date and time; null reads as 0, a text that is no date throws EDatabaseError.
  ///@{
  TDateTime AsDateTime() const;
  void SetAsDateTime(TDateTime Value);
  ///@}

  /// The text a grid shows, through OnGetText when set.
  std::string DisplayText() const { return GetTextFor(true); }
  /// The text an edit box edits; setting goes through OnSetText, else it converts the text to the
  /// field's type.
  ///@{
  std::string Text() const { return GetTextFor(false); }
  void SetText(const std::string& Value);
  ///@}

  /// Whether a typed character can be part of this field's text: any
  /// printable character for texts, digits and sign for integers, and so on.
  /// Edit boxes refuse the others as they are typed.
  virtual bool IsValidChar(char32_t InputChar) const;
  /// Whether the field can be changed now: not read-only, in a data set that
  /// can be modified.
  bool CanModify() const;

  /// Asks the controls bound to this field to take the focus.
  void FocusControl();

  /// Turns a value of any class into the class this field stores, as an
  /// assignment does; throws EDatabaseError naming the value and the type.
  TVariant ConvertValue(const TVariant& Value) const;

  /// Replaces the field's own formatting of Text and DisplayText.
  TFieldGetTextEvent OnGetText;
  /// Replaces the field's own conversion when Text is set.
  TFieldSetTextEvent OnSetText;
  /// Fires after the value changed.
  TFieldNotifyEvent OnChange;

protected:
  /// The field's own formatting of a non-null value, for display or editing.
  virtual std::string FormatValue(const TVariant& Value, bool Display) const;
  /// A text typed by the user, as the stored value; "" means null.
  virtual TVariant ParseText(const std::string& Text) const;
  /// A value of another class, as the stored value (texts go through ParseText).
  virtual TVariant ConvertNonText(const TVariant& Value) const;
  /// The display width, in characters, when none is set.
  virtual int DefaultWidth() const { return FSize > 0 ? FSize : 10; }
  /// The name of the type in conversion errors ("integer", "date", ...).
  virtual const char* TypeName() const { return "string"; }
  /// Throws EDatabaseError "'<text>' is not a valid <type> value for field '<name>'".
  [[noreturn]] void ConversionError(const std::string& Text) const;

private:
  friend class TDataSet;
  std::string GetTextFor(bool Display) const;
  void PropertyChanged();

  TDataSet* FDataSet;
  std::string FFieldName;
  TFieldType FDataType;
  int FSize;
  int FIndex = 0;
  TAlignment FAlignment = taLeftJustify;
  bool FReadOnly = false;
  bool FRequired = false;
  bool FVisible = true;
  std::string FDisplayLabel;
  int FDisplayWidth = 0;
};

} // namespace lumora

#include "platform/base/HeaderEpilogue.h"

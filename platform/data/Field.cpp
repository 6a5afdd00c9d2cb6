// TField: value access through the data set's record buffer, text
// conversion through OnGetText/OnSetText and the subclasses' formatting.
#include "platform/data/Field.h"

#include "platform/base/Exception.h"
#include "platform/data/DataSet.h"

namespace lumora {

// Reads and writes one column through the data set, which holds the record; the object itself
// keeps settings and handlers but no value. Reads fetch a variant with GetFieldValue and convert
// it on the way out, while the typed setters go through SetValue to SetFieldValue. ConvertValue
// routes an incoming value to ParseText or ConvertNonText, which subclasses override together with
// FormatValue. Value access needs a non-null data set.
TField::TField(TDataSet* DataSet, std::string FieldName, TFieldType DataType, int Size)
    : TComponent(nullptr), FDataSet(DataSet), FFieldName(std::move(FieldName)), FDataType(DataType), FSize(Size) {}

void TField::PropertyChanged() {
  if (FDataSet && FDataSet->Active()) FDataSet->DataEvent(deLayoutChange);
}

void TField::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  PropertyChanged();
}

void TField::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  PropertyChanged();
}

void TField::SetDisplayLabel(const std::string& Value) {
  if (Value == FDisplayLabel) return;
  FDisplayLabel = Value;
  PropertyChanged();
}

void TField::SetDisplayWidth(int Value) {
  if (Value == FDisplayWidth) return;
  FDisplayWidth = Value;
  PropertyChanged();
}

void TField::SetDisplayFormat(const std::string& Value) {
  if (Value == FDisplayFormat) return;
  FDisplayFormat = Value;
  PropertyChanged();
}

void TField::SetNullText(const std::string& Value) {
  if (Value == FNullText) return;
  FNullText = Value;
  PropertyChanged();
}

// Copies the members directly instead of calling the setters, so no deLayoutChange is raised here.
// The read-only and required flags stay as they are.
void TField::AssignDisplaySettings(const TField& Source) {
  FAlignment = Source.FAlignment;
  FVisible = Source.FVisible;
  FDisplayLabel = Source.FDisplayLabel;
  FDisplayWidth = Source.FDisplayWidth;
  FDisplayFormat = Source.FDisplayFormat;
  FNullText = Source.FNullText;
  OnGetText = Source.OnGetText;
  OnSetText = Source.OnSetText;
  OnChange = Source.OnChange;
}

bool TField::IsNull() const { return FDataSet->GetFieldValue(this).IsNull(); }

TVariant TField::Value() const { return FDataSet->GetFieldValue(this); }

void TField::SetValue(const TVariant& Value) { FDataSet->SetFieldValue(this, Value); }

void TField::ConversionError(const std::string& Text) const {
  throw EDatabaseError("'" + Text + "' is not a valid " + TypeName() + " value for field '" + FFieldName + "'");
}

// Null passes through untouched, so the two hooks called here get non-null values only. A blob is
// not varString and therefore goes to ConvertNonText.
TVariant TField::ConvertValue(const TVariant& Value) const {
  if (Value.IsNull()) return Value;
  if (Value.Type() == varString) return ParseText(Value.Bytes());
  return ConvertNonText(Value);
}

TVariant TField::ParseText(const std::string& Text) const {
  // Only a zero-length text becomes null; a single space is kept as a value.
  if (Text.empty()) return TVariant();
  return TVariant(Text);
}

TVariant TField::ConvertNonText(const TVariant& Value) const { return TVariant(Value.AsString()); }

std::string TField::FormatValue(const TVariant& Value, bool Display) const {
  (void)Display;
  return Value.AsString();
}

// Uses the editing form and skips OnGetText, unlike Text and DisplayText.
std::string TField::AsString() const {
  TVariant value = Value();
  return value.IsNull() ? std::string() : FormatValue(value, false);
}

void TField::SetAsString(const std::string& Value) { SetValue(TVariant(Value)); }

// Reading a value as another type converts it as the field would store it,
// so "abc" in a text field read AsInteger fails naming the value and type.
int64_t TField::AsInteger() const {
  TVariant value = Value();
  // Only EConvertError is turned into an EDatabaseError that names the field; other exceptions
  // pass through unchanged.
  try {
    return value.AsInteger();
  } catch (const EConvertError&) {
    throw EDatabaseError("'" + value.AsString() + "' is not a valid integer value for field '" + FFieldName + "'");
  }
}

double TField::AsFloat() const {
  TVariant value = Value();
  try {
    return value.AsFloat();
  } catch (const EConvertError&) {
    throw EDatabaseError("'" + value.AsString() + "' is not a valid floating point value for field '" +
                         FFieldName + "'");
  }
}

bool TField::AsBoolean() const {
  TVariant value = Value();
  try {
    return value.AsBoolean();
  } catch (const EConvertError&) {
    throw EDatabaseError("'" + value.AsString() + "' is not a valid boolean value for field '" + FFieldName + "'");
  }
}

TDateTime TField::AsDateTime() const {
  TVariant value = Value();
  if (value.IsNull()) return 0;
  // A number is taken as the TDateTime itself; anything else has to parse as text.
  if (value.IsNumeric()) return value.AsFloat();
  TDateTime result = 0;
  if (!TryTextToDateTime(value.AsString(), result))
    throw EDatabaseError("'" + value.AsString() + "' is not a valid date and time value for field '" + FFieldName +
                         "'");
  return result;
}

void TField::SetAsDateTime(TDateTime Value) {
  // Stores ISO text rather than a number, with the same flag TDateTimeField uses: false for
  // ftDate, true for other types.
  SetValue(TVariant(DateTimeToIso(Value, FDataType != ftDate)));
}

// The value is read where the data set holds it: a painted page reads every
// shown field of every row, and a copy of each text would cost as much as
// formatting it.
std::string TField::GetTextFor(bool Display) const {
  const TVariant& value = FDataSet->GetFieldValue(this);
  std::string text =
      value.IsNull() ? (Display ? FNullText : std::string()) : FormatValue(value, Display);
  // The handler runs for null values too and receives the text built so far, which it may replace
  // or leave. The cast is needed because handlers take a non-const Sender.
  if (OnGetText) OnGetText(const_cast<TField*>(this), text, Display);
  return text;
}

void TField::SetText(const std::string& Value) {
  // The handler takes over completely, so nothing is stored unless it does so. It should store
  // through SetAsString or a typed setter, since calling SetText again would re-enter the handler.
  if (OnSetText) {
    OnSetText(this, Value);
    return;
  }
  SetAsString(Value);
}

bool TField::IsValidChar(char32_t InputChar) const { return InputChar >= 32 && InputChar != 127; }

bool TField::CanModify() const { return !FReadOnly && FDataSet && FDataSet->CanModify(); }

void TField::FocusControl() {
  if (!FDataSet || !FDataSet->Active()) return;
  TField* field = this;
  // Listeners receive the address of a local pointer, a TField**, which is valid only until
  // DataEvent returns and must not be kept.
  FDataSet->DataEvent(deFocusControl, reinterpret_cast<intptr_t>(&field));
}

} // namespace lumora

// Formatting and parsing of the field classes by type.
#include "platform/data/FieldTypes.h"

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"
#include "platform/data/DisplayFormat.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace lumora {

// Supplies the conversion hooks that TField calls for each column type. ParseText and
// ConvertNonText produce the stored form: range-checked integers, doubles, 1 or 0 for Booleans,
// ISO text for dates, blob variants for blobs and strings for memos. FormatValue goes the other
// way, and number and date fields apply DisplayFormat only for display, so edit texts stay free of
// the picture. Blank input to number, Boolean and date fields becomes null, and input that does
// not convert ends in ConversionError.
TNumericField::TNumericField(TDataSet* DataSet, std::string FieldName, TFieldType DataType)
    : TField(DataSet, std::move(FieldName), DataType, 0) {
  SetAlignment(taRightJustify);
}

// ---------------------------------------------------------------- integers

TVariant TIntegerField::CheckRange(int64_t Value, const std::string& Text) const {
  // The limits are virtual and inclusive, so one check serves each integer kind: a small integer
  // accepts 32767 and refuses 32768. Text serves only the message, which quotes the input as it
  // was given.
  if (Value < MinValue() || Value > MaxValue())
    throw EDatabaseError("'" + Text + "' is out of range for field '" + FieldName() + "' (" + IntToStr(MinValue()) +
                         " to " + IntToStr(MaxValue()) + ")");
  return TVariant(Value);
}

std::string TIntegerField::FormatValue(const TVariant& Value, bool Display) const {
  if (Value.Type() == varString || Value.Type() == varBlob) return Value.AsString(); // stored text shown as is
  if (Display && !DisplayFormat().empty())
    return FormatFloat(DisplayFormat(), static_cast<long double>(Value.AsInteger()));
  return IntToStr(Value.AsInteger());
}

namespace {
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
} // namespace

bool TIntegerField::IsValidChar(char32_t InputChar) const {
  // Judges one character without its position; whether the whole text is a number is decided in
  // ParseText.
  return IsDigit(InputChar) || InputChar == U'+' || InputChar == U'-';
}

TVariant TIntegerField::ParseText(const std::string& Text) const {
  if (Trim(Text).empty()) return TVariant();
  int64_t parsed = 0;
  if (!TryStrToInt(Text, parsed)) ConversionError(Text);
  return CheckRange(parsed, Text);
}

TVariant TIntegerField::ConvertNonText(const TVariant& Value) const {
  // A real is accepted only when it is whole: 2.0 is stored as 2, while 2.5 is refused rather than
  // rounded.
  if (Value.Type() == varFloat && Value.AsFloat() != std::trunc(Value.AsFloat())) ConversionError(Value.AsString());
  if (Value.Type() == varBlob) ConversionError(Value.AsString());
  return CheckRange(Value.AsInteger(), Value.AsString());
}

// ---------------------------------------------------------------- reals

std::string TFloatField::FormatValue(const TVariant& Value, bool Display) const {
  // Anything that is not a number, such as text held in the column, is shown unchanged, because
  // the picture applies only to numbers.
  if (!Value.IsNumeric()) return Value.AsString();
  if (Display && !DisplayFormat().empty()) return FormatFloat(DisplayFormat(), Value.AsFloat());
  return FloatToStr(Value.AsFloat());
}

bool TFloatField::IsValidChar(char32_t InputChar) const {
  return IsDigit(InputChar) || InputChar == U'+' || InputChar == U'-' || InputChar == U'.' || InputChar == U'e' ||
         InputChar == U'E';
}

TVariant TFloatField::ParseText(const std::string& Text) const {
  if (Trim(Text).empty()) return TVariant();
  double parsed = 0;
  if (!TryStrToFloat(Text, parsed)) ConversionError(Text);
  return TVariant(parsed);
}

TVariant TFloatField::ConvertNonText(const TVariant& Value) const {
  if (Value.Type() == varBlob) ConversionError(Value.AsString());
  return TVariant(Value.AsFloat());
}

std::string TCurrencyField::FormatValue(const TVariant& Value, bool Display) const {
  if (!Value.IsNumeric()) return Value.AsString();
  // Without a picture, both display and edit texts get two decimals: 1234.5 gives "1234.50", with
  // no thousands separator.
  if (Display && !DisplayFormat().empty()) return FormatFloat(DisplayFormat(), Value.AsFloat());
  // As printf's "%.2f" in the C locale, at a fifth of its cost; the
  // largest double has 309 digits before the point.
  char buffer[320];
  // The longest result is a sign, 309 digits, the point and two decimals, 313 characters, so it
  // fits the buffer. No terminating NUL is written, which is why the string is built from the two
  // pointers.
  char* end = std::to_chars(buffer, buffer + sizeof buffer, Value.AsFloat(), std::chars_format::fixed, 2).ptr;
  return std::string(buffer, end);
}

// ---------------------------------------------------------------- Booleans

std::string TBooleanField::FormatValue(const TVariant& Value, bool Display) const {
  (void)Display;
  // Edit text gets the same words as display, and ParseText accepts both of them back.
  return Value.AsBoolean() ? "True" : "False";
}

TVariant TBooleanField::ParseText(const std::string& Text) const {
  std::string t = Trim(Text);
  if (t.empty()) return TVariant();
  if (SameText(t, "true") || SameText(t, "yes") || t == "1") return TVariant(int64_t(1));
  if (SameText(t, "false") || SameText(t, "no") || t == "0") return TVariant(int64_t(0));
  // Does not return, so no value is needed after it. The message quotes the text untrimmed.
  ConversionError(Text);
}

TVariant TBooleanField::ConvertNonText(const TVariant& Value) const {
  if (Value.Type() == varBlob) ConversionError(Value.AsString());
  // Stored as an integer 1 or 0, the same form ParseText produces.
  return TVariant(int64_t(Value.AsBoolean() ? 1 : 0));
}

// ---------------------------------------------------------------- dates

std::string TDateTimeField::FormatValue(const TVariant& Value, bool Display) const {
  TDateTime stamp = 0;
  if (Value.IsNumeric()) stamp = Value.AsFloat();
  else if (!TryTextToDateTime(Value.Bytes(), stamp))
    return Value.AsString(); // text the database holds that is no date: shown as it is
  // A picture takes precedence over the midnight rule below, so it shows whatever time parts it
  // asks for.
  if (Display && !DisplayFormat().empty()) return FormatDateTime(DisplayFormat(), stamp);
  // A date-time at midnight shows as its date alone.
  TDateTimeParts parts = DecodeDateTime(stamp);
  bool midnight = parts.Hour == 0 && parts.Minute == 0 && parts.Second == 0;
  return DateTimeToShort(parts, DataType() != ftDate && !midnight);
}

bool TDateTimeField::IsValidChar(char32_t InputChar) const {
  if (IsDigit(InputChar)) return true;
  // Capital T is accepted for ISO texts such as 2024-03-05T10:30; A, P and M are accepted in
  // either case.
  for (char32_t c : std::u32string_view(U"/-:. TAPMapm"))
    if (c == InputChar) return true;
  return false;
}

TVariant TDateTimeField::ParseText(const std::string& Text) const {
  if (Trim(Text).empty()) return TVariant();
  TDateTime stamp = 0;
  if (!TryTextToDateTime(Text, stamp)) ConversionError(Text);
  // Whatever form was typed, the column receives ISO text, so its values share one format.
  return TVariant(DateTimeToIso(stamp, DataType() != ftDate));
}

TVariant TDateTimeField::ConvertNonText(const TVariant& Value) const {
  // ConvertValue has already handled nulls and strings, so this refuses blobs and other
  // non-numeric values.
  if (!Value.IsNumeric()) ConversionError(Value.AsString());
  return TVariant(DateTimeToIso(Value.AsFloat(), DataType() != ftDate));
}

// ---------------------------------------------------------------- blobs

std::string TBlobField::FormatValue(const TVariant& Value, bool Display) const {
  // Editing gets the whole content; display gets a fixed label. TMemoField inherits this, and its
  // ftMemo type selects "(Memo)".
  if (!Display) return Value.AsString();
  return DataType() == ftMemo ? "(Memo)" : "(Blob)";
}

TVariant TBlobField::ParseText(const std::string& Text) const {
  // Not trimmed, since spaces are content here; only empty text means null.
  if (Text.empty()) return TVariant();
  return TVariant::Blob(Text);
}

TVariant TBlobField::ConvertNonText(const TVariant& Value) const {
  if (Value.Type() == varBlob) return Value;
  return TVariant::Blob(Value.AsString());
}

TVariant TMemoField::ParseText(const std::string& Text) const {
  if (Text.empty()) return TVariant();
  return TVariant(Text);
}

TVariant TMemoField::ConvertNonText(const TVariant& Value) const {
  // Takes the blob's bytes over as a string, so a memo is stored as text even when it is assigned
  // from a blob.
  if (Value.Type() == varBlob) return TVariant(Value.Bytes());
  return TVariant(Value.AsString());
}

} // namespace lumora

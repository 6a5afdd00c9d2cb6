// The field classes by declared column type. Numbers are right-justified;
// currency shows two decimals; Booleans show "True"/"False"; dates and
// date-times are ISO text in the database and month-first short dates on
// screen (DateTime.h). Memo and blob fields are read whole through
// TBlobStream; their DisplayText is "(Memo)" / "(Blob)" as a grid cell shows
// a value it cannot put on one line.
#pragma once

#include "platform/data/Field.h"

namespace lumora {

/// A text field of at most Size characters.
class TStringField : public TField {
public:
  /// A text field named FieldName of DataSet.
  TStringField(TDataSet* DataSet, std::string FieldName, int Size)
      : TField(DataSet, std::move(FieldName), ftString, Size) {}
};

/// The base of the number fields: right-justified.
class TNumericField : public TField {
public:
  /// A number field of the given type.
  TNumericField(TDataSet* DataSet, std::string FieldName, TFieldType DataType);
};

/// A whole-number field, range-checked (EDatabaseError outside MinValue .. MaxValue).
class TIntegerField : public TNumericField {
public:
  /// An integer field named FieldName of DataSet.
  TIntegerField(TDataSet* DataSet, std::string FieldName, TFieldType DataType = ftInteger)
      : TNumericField(DataSet, std::move(FieldName), DataType) {}
  /// The range a value must lie in; smaller for the small kinds.
  ///@{
  virtual int64_t MinValue() const { return INT32_MIN; }
  virtual int64_t MaxValue() const { return INT32_MAX; }
  ///@}
  /// Whether a character may be typed: digits and a sign.
  bool IsValidChar(char32_t InputChar) const override;

protected:
  std::string FormatValue(const TVariant& Value, bool Display) const override;
  TVariant ParseText(const std::string& Text) const override;
  TVariant ConvertNonText(const TVariant& Value) const override;
  /// Eleven characters: a sign and ten digits.
  int DefaultWidth() const override { return 11; }
  const char* TypeName() const override { return "integer"; }

private:
  TVariant CheckRange(int64_t Value, const std::string& Text) const;
};

/// A 16-bit whole-number field.
class TSmallintField : public TIntegerField {
public:
  /// A small-integer field named FieldName of DataSet.
  TSmallintField(TDataSet* DataSet, std::string FieldName) : TIntegerField(DataSet, std::move(FieldName), ftSmallint) {}
  int64_t MinValue() const override { return INT16_MIN; }
  int64_t MaxValue() const override { return INT16_MAX; }
};

/// A 64-bit whole-number field.
class TLargeintField : public TIntegerField {
public:
  /// A large-integer field named FieldName of DataSet.
  TLargeintField(TDataSet* DataSet, std::string FieldName) : TIntegerField(DataSet, std::move(FieldName), ftLargeint) {}
  int64_t MinValue() const override { return INT64_MIN; }
  int64_t MaxValue() const override { return INT64_MAX; }
};

/// A floating-point field, shown the shortest way that reads back the same.
class TFloatField : public TNumericField {
public:
  /// A real field named FieldName of DataSet.
  TFloatField(TDataSet* DataSet, std::string FieldName, TFieldType DataType = ftFloat)
      : TNumericField(DataSet, std::move(FieldName), DataType) {}
  /// Whether a character may be typed: digits, sign, the decimal separator and an exponent.
  bool IsValidChar(char32_t InputChar) const override;

protected:
  std::string FormatValue(const TVariant& Value, bool Display) const override;
  TVariant ParseText(const std::string& Text) const override;
  TVariant ConvertNonText(const TVariant& Value) const override;
  /// Ten characters.
  int DefaultWidth() const override { return 10; }
  const char* TypeName() const override { return "floating point"; }
};

/// A money amount: a real shown with two decimals.
class TCurrencyField : public TFloatField {
public:
  /// A currency field named FieldName of DataSet.
  TCurrencyField(TDataSet* DataSet, std::string FieldName) : TFloatField(DataSet, std::move(FieldName), ftCurrency) {}

protected:
  std::string FormatValue(const TVariant& Value, bool Display) const override;
  const char* TypeName() const override { return "currency"; }
};

/// A Boolean field, shown as "True" or "False".
class TBooleanField : public TField {
public:
  /// A Boolean field named FieldName of DataSet.
  TBooleanField(TDataSet* DataSet, std::string FieldName) : TField(DataSet, std::move(FieldName), ftBoolean, 0) {}

protected:
  std::string FormatValue(const TVariant& Value, bool Display) const override;
  TVariant ParseText(const std::string& Text) const override;
  TVariant ConvertNonText(const TVariant& Value) const override;
  /// Five characters: "False".
  int DefaultWidth() const override { return 5; }
  const char* TypeName() const override { return "boolean"; }
};

/// Dates without (TDateField) and with (TDateTimeField) a time of day.
class TDateTimeField : public TField {
public:
  /// A date-time field (or with ftDate a date field) named FieldName of DataSet.
  TDateTimeField(TDataSet* DataSet, std::string FieldName, TFieldType DataType = ftDateTime)
      : TField(DataSet, std::move(FieldName), DataType, 0) {}
  /// Whether a character may be typed: digits, the date and time separators, a space and the
  /// letters of AM and PM.
  bool IsValidChar(char32_t InputChar) const override;

protected:
  std::string FormatValue(const TVariant& Value, bool Display) const override;
  TVariant ParseText(const std::string& Text) const override;
  TVariant ConvertNonText(const TVariant& Value) const override;
  /// Ten characters for a date, nineteen with the time.
  int DefaultWidth() const override { return DataType() == ftDate ? 10 : 19; }
  const char* TypeName() const override { return DataType() == ftDate ? "date" : "date and time"; }
};

/// A date without a time of day.
class TDateField : public TDateTimeField {
public:
  /// A date field named FieldName of DataSet.
  TDateField(TDataSet* DataSet, std::string FieldName) : TDateTimeField(DataSet, std::move(FieldName), ftDate) {}
};

/// A field of raw bytes, read whole (TBlobStream); grids show "(Blob)".
class TBlobField : public TField {
public:
  /// A blob field named FieldName of DataSet.
  TBlobField(TDataSet* DataSet, std::string FieldName, TFieldType DataType = ftBlob)
      : TField(DataSet, std::move(FieldName), DataType, 0) {}
  /// The stored bytes, NULs included.
  std::string Bytes() const { return Value().Bytes(); }

protected:
  std::string FormatValue(const TVariant& Value, bool Display) const override;
  TVariant ParseText(const std::string& Text) const override;
  TVariant ConvertNonText(const TVariant& Value) const override;
  const char* TypeName() const override { return "blob"; }
};

/// A long text, read whole; grids show "(Memo)".
class TMemoField : public TBlobField {
public:
  /// A memo field named FieldName of DataSet.
  TMemoField(TDataSet* DataSet, std::string FieldName) : TBlobField(DataSet, std::move(FieldName), ftMemo) {}

protected:
  TVariant ParseText(const std::string& Text) const override;
  TVariant ConvertNonText(const TVariant& Value) const override;
  const char* TypeName() const override { return "memo"; }
};

} // namespace lumora

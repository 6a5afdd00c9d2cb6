// The field classes by declared column type. Numbers are right-justified;
// currency shows two decimals; numbers and dates show in their field's
// DisplayFormat when it is set; Booleans show "True"/"False"; dates and
// date-times are ISO text in the database and month-first short dates on
// screen (DateTime.h). Memo and blob fields are read whole through
// TBlobStream; their DisplayText is "(Memo)" / "(Blob)" as a grid cell shows
// a value it cannot put on one line.
#pragma once

#include "platform/data/Field.h"

namespace lumora {

class TStringField : public TField {
public:
  TStringField(TDataSet* DataSet, std::string FieldName, int Size)
      : TField(DataSet, std::move(FieldName), ftString, Size) {}
};

class TNumericField : public TField {
public:
  TNumericField(TDataSet* DataSet, std::string FieldName, TFieldType DataType);
};

class TIntegerField : public TNumericField {
public:
  TIntegerField(TDataSet* DataSet, std::string FieldName, TFieldType DataType = ftInteger)
      : TNumericField(DataSet, std::move(FieldName), DataType) {}
  // The range a value must lie in; smaller for the small kinds.
  virtual int64_t MinValue() const { return INT32_MIN; }
  virtual int64_t MaxValue() const { return INT32_MAX; }
  // Digits and a sign.
  bool IsValidChar(char32_t InputChar) const override;

protected:
  std::string FormatValue(const TVariant& Value, bool Display) const override;
  TVariant ParseText(const std::string& Text) const override;
  TVariant ConvertNonText(const TVariant& Value) const override;
  int DefaultWidth() const override { return 11; }
  const char* TypeName() const override { return "integer"; }

private:
  TVariant CheckRange(int64_t Value, const std::string& Text) const;
};

class TSmallintField : public TIntegerField {
public:
  TSmallintField(TDataSet* DataSet, std::string FieldName) : TIntegerField(DataSet, std::move(FieldName), ftSmallint) {}
  int64_t MinValue() const override { return INT16_MIN; }
  int64_t MaxValue() const override { return INT16_MAX; }
};

class TLargeintField : public TIntegerField {
public:
  TLargeintField(TDataSet* DataSet, std::string FieldName) : TIntegerField(DataSet, std::move(FieldName), ftLargeint) {}
  int64_t MinValue() const override { return INT64_MIN; }
  int64_t MaxValue() const override { return INT64_MAX; }
};

class TFloatField : public TNumericField {
public:
  TFloatField(TDataSet* DataSet, std::string FieldName, TFieldType DataType = ftFloat)
      : TNumericField(DataSet, std::move(FieldName), DataType) {}
  // Digits, sign, the decimal separator and an exponent.
  bool IsValidChar(char32_t InputChar) const override;

protected:
  std::string FormatValue(const TVariant& Value, bool Display) const override;
  TVariant ParseText(const std::string& Text) const override;
  TVariant ConvertNonText(const TVariant& Value) const override;
  int DefaultWidth() const override { return 10; }
  const char* TypeName() const override { return "floating point"; }
};

class TCurrencyField : public TFloatField {
public:
  TCurrencyField(TDataSet* DataSet, std::string FieldName) : TFloatField(DataSet, std::move(FieldName), ftCurrency) {}

protected:
  std::string FormatValue(const TVariant& Value, bool Display) const override;
  const char* TypeName() const override { return "currency"; }
};

class TBooleanField : public TField {
public:
  TBooleanField(TDataSet* DataSet, std::string FieldName) : TField(DataSet, std::move(FieldName), ftBoolean, 0) {}

protected:
  std::string FormatValue(const TVariant& Value, bool Display) const override;
  TVariant ParseText(const std::string& Text) const override;
  TVariant ConvertNonText(const TVariant& Value) const override;
  int DefaultWidth() const override { return 5; }
  const char* TypeName() const override { return "boolean"; }
};

// Dates without (TDateField) and with (TDateTimeField) a time of day.
class TDateTimeField : public TField {
public:
  TDateTimeField(TDataSet* DataSet, std::string FieldName, TFieldType DataType = ftDateTime)
      : TField(DataSet, std::move(FieldName), DataType, 0) {}
  // Digits, the date and time separators, a space and the letters of AM and PM.
  bool IsValidChar(char32_t InputChar) const override;

protected:
  std::string FormatValue(const TVariant& Value, bool Display) const override;
  TVariant ParseText(const std::string& Text) const override;
  TVariant ConvertNonText(const TVariant& Value) const override;
  int DefaultWidth() const override { return DataType() == ftDate ? 10 : 19; }
  const char* TypeName() const override { return DataType() == ftDate ? "date" : "date and time"; }
};

class TDateField : public TDateTimeField {
public:
  TDateField(TDataSet* DataSet, std::string FieldName) : TDateTimeField(DataSet, std::move(FieldName), ftDate) {}
};

class TBlobField : public TField {
public:
  TBlobField(TDataSet* DataSet, std::string FieldName, TFieldType DataType = ftBlob)
      : TField(DataSet, std::move(FieldName), DataType, 0) {}
  // The stored bytes, NULs included.
  std::string Bytes() const { return Value().Bytes(); }

protected:
  std::string FormatValue(const TVariant& Value, bool Display) const override;
  TVariant ParseText(const std::string& Text) const override;
  TVariant ConvertNonText(const TVariant& Value) const override;
  const char* TypeName() const override { return "blob"; }
};

class TMemoField : public TBlobField {
public:
  TMemoField(TDataSet* DataSet, std::string FieldName) : TBlobField(DataSet, std::move(FieldName), ftMemo) {}

protected:
  TVariant ParseText(const std::string& Text) const override;
  TVariant ConvertNonText(const TVariant& Value) const override;
  const char* TypeName() const override { return "memo"; }
};

} // namespace lumora

// Conversions of TVariant between its classes.
#include "platform/data/Variant.h"

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lumora {

// Built through the text constructor and then retagged, so the bytes stay in FText and only the
// type tells a blob from a text.
TVariant TVariant::Blob(std::string bytes) {
  TVariant v(std::move(bytes));
  v.FType = varBlob;
  return v;
}

// Tries 15, 16, then 17 digits and stops at the first text that parses back equal: 0.1 stays
// "0.1", while 0.1 + 0.2 needs all 17. A NaN equals nothing, so it runs through to 17.
std::string FloatToStr(double value) {
  char buffer[40];
  for (int precision = 15; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  return buffer;
}

// On failure value keeps what it held.
bool TryStrToFloat(const std::string& text, double& value) {
  std::string trimmed = Trim(text);
  if (trimmed.empty()) return false;
  // Only plain decimal notation: strtod would also take "inf", "nan" and hex.
  for (char c : trimmed)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' ||
          c == 'E'))
      return false;
  char* end = nullptr;
  errno = 0;
  double parsed = std::strtod(trimmed.c_str(), &end);
  // The character filter lets "1-2" through, but strtod stops after the "1", so the end check
  // refuses it; 1e999 fails as out of range.
  if (end != trimmed.c_str() + trimmed.size() || errno == ERANGE || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

int64_t TVariant::AsInteger() const {
  switch (FType) {
  case varNull: return 0;
  case varInteger:
  case varBoolean: return FInt;
  // Halves round away from zero: 2.5 gives 3, -2.5 gives -3.
  case varFloat: return static_cast<int64_t>(std::llround(FFloat));
  case varString:
  case varBlob: break;
  }
  int64_t parsed = 0;
  if (TryStrToInt(FText, parsed)) return parsed;
  throw EConvertError("'" + FText + "' is not a valid integer value");
}

double TVariant::AsFloat() const {
  switch (FType) {
  case varNull: return 0;
  case varInteger:
  case varBoolean: return static_cast<double>(FInt);
  case varFloat: return FFloat;
  case varString:
  case varBlob: break;
  }
  double parsed = 0;
  if (TryStrToFloat(FText, parsed)) return parsed;
  throw EConvertError("'" + FText + "' is not a valid floating point value");
}

bool TVariant::AsBoolean() const {
  if (FType == varString || FType == varBlob) {
    if (SameText(FText, "true")) return true;
    // Empty text must be caught here, since AsFloat throws on it.
    if (SameText(FText, "false") || FText.empty()) return false;
    // Other texts count as numbers: "0.0" is false, "2" true, and "yes" throws.
    return AsFloat() != 0;
  }
  // A null has FInt at its default 0, hence false.
  return FType == varFloat ? FFloat != 0 : FInt != 0;
}

std::string TVariant::AsString() const {
  switch (FType) {
  case varNull: return "";
  case varInteger: return IntToStr(FInt);
  case varBoolean: return FInt ? "True" : "False";
  case varFloat: return FloatToStr(FFloat);
  case varString:
  case varBlob: return FText;
  }
  return "";
}

bool operator==(const TVariant& a, const TVariant& b) {
  if (a.IsNumeric() && b.IsNumeric()) {
    // A mixed pair compares as doubles, which are inexact for integers beyond 2^53; two integers,
    // or an integer and a Boolean, compare exactly below.
    if (a.FType == varFloat || b.FType == varFloat) return a.AsFloat() == b.AsFloat();
    return a.FInt == b.FInt;
  }
  if (a.FType != b.FType) return false;
  // Two nulls are equal here, unlike in SQL.
  return a.FType == varNull || a.FText == b.FText;
}

} // namespace lumora

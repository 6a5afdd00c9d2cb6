// TVariant: the small tagged value that fields hand out as Value and that
// record buffers hold. It carries exactly the storage classes SQLite knows
// (null, integer, real, text, blob) plus a Boolean, so a value read from the
// engine keeps its class and compares the way the engine orders it.
#pragma once

#include <cstdint>
#include <string>

namespace lumora {

/// The kind of value a TVariant holds.
enum TVarType { varNull, varInteger, varFloat, varBoolean, varString, varBlob };

/// A null, integer, real, Boolean, text or blob value, as fields hand them out and record buffers
/// keep them.
class TVariant {
public:
  TVariant() = default;
  /// A value of the class the argument has (const char* and std::string: a text).
  ///@{
  TVariant(int value) : FType(varInteger), FInt(value) {}
  TVariant(int64_t value) : FType(varInteger), FInt(value) {}
  TVariant(double value) : FType(varFloat), FFloat(value) {}
  TVariant(bool value) : FType(varBoolean), FInt(value ? 1 : 0) {}
  TVariant(std::string value) : FType(varString), FText(std::move(value)) {}
  TVariant(const char* value) : FType(varString), FText(value) {}
  ///@}
  /// A blob value holding these bytes.
  static TVariant Blob(std::string bytes);

  /// The kind of value held.
  TVarType Type() const { return FType; }
  /// Whether the value is null.
  bool IsNull() const { return FType == varNull; }
  /// Whether the value is an integer, a real or a Boolean.
  bool IsNumeric() const { return FType == varInteger || FType == varFloat || FType == varBoolean; }

  /// Conversions; null reads as 0, false or "". A text that is no number
  /// throws EConvertError naming the text.
  ///@{
  int64_t AsInteger() const;
  double AsFloat() const;
  bool AsBoolean() const;
  std::string AsString() const;
  ///@}
  /// The payload of a text or blob without copying ("" for other types).
  const std::string& Bytes() const { return FText; }

  /// Same type class and same value; integers and reals compare numerically.
  friend bool operator==(const TVariant& a, const TVariant& b);

private:
  TVarType FType = varNull;
  int64_t FInt = 0;
  double FFloat = 0;
  std::string FText; // text or blob bytes
};

/// Formats a real the shortest way that reads back to the same value.
std::string FloatToStr(double value);
/// Parses a whole decimal number (blanks around allowed, "." as separator).
bool TryStrToFloat(const std::string& text, double& value);

} // namespace lumora

/*
 * Converts between C++ values and form-file values for the property codecs, which keep only thin
 * templates of their own. Decoders check the kind of the value first and reject bad input with
 * EPropertyValue, mostly through Invalid. Encoders of enums and sets throw EConvertError for a
 * value without a name. Enum names come from the class registry, and a name's position in its list
 * is the enumerator's value in both directions.
 */
#include "platform/streaming/PropertyKinds.h"

#include "platform/base/TextUtils.h"

#include <charconv>
#include <cmath>

namespace lumora {

namespace streaming_detail {

// Must throw on every path: it is declared noreturn, and callers such as DecodeBool have no return
// after it.
void Invalid(const TFormValue& Value) {
  throw EPropertyValue(DisplayText(Value));
}

bool DecodeBool(const TFormValue& Value) {
  if (Value.Kind == TFormValueKind::Ident && SameText(Value.Text, "True")) return true;
  if (Value.Kind == TFormValueKind::Ident && SameText(Value.Text, "False")) return false;
  Invalid(Value);
}

std::string DecodeString(const TFormValue& Value) {
  if (Value.Kind != TFormValueKind::String) Invalid(Value);
  return Value.Text;
}

std::string DecodeBinary(const TFormValue& Value) {
  if (Value.Kind != TFormValueKind::Binary) Invalid(Value);
  return Value.Text;
}

// Infinities and NaN have no number literal; they are written as names.
template <class V>
TFormValue EncodeFloatAny(V Value) {
  // The sign and payload of a NaN are not kept.
  if (std::isnan(Value)) return TFormValue::Ident("NAN");
  if (std::isinf(Value)) return TFormValue::Ident(Value > 0 ? "INF" : "NEGINF");
  // Large enough for the shortest form of any finite value, which is why ec is ignored.
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, Value); // shortest exact text
  (void)ec;
  return TFormValue::Float(std::string(buffer, end));
}

template <class V>
void DecodeFloatAny(const TFormValue& Value, V& Out) {
  if (Value.Kind == TFormValueKind::Ident) {
    if (SameText(Value.Text, "NAN"))
      Out = std::numeric_limits<V>::quiet_NaN();
    else if (SameText(Value.Text, "INF"))
      Out = std::numeric_limits<V>::infinity();
    else if (SameText(Value.Text, "NEGINF"))
      Out = -std::numeric_limits<V>::infinity();
    else
      Invalid(Value);
    return;
  }
  // Integers must be accepted, because 3.0 is written as "3" and the lexer reads that as an
  // Integer. A $-literal is a bit pattern and is refused.
  bool number =
      Value.Kind == TFormValueKind::Float || (Value.Kind == TFormValueKind::Integer && !Value.Hex);
  if (!number) Invalid(Value);
  const char* first = Value.Text.data();
  const char* last = first + Value.Text.size();
  // Parses straight into V, so a float or long double is not rounded through double first. A value
  // out of V's range or leftover text is an error.
  auto [end, ec] = std::from_chars(first, last, Out);
  if (ec != std::errc() || end != last) Invalid(Value);
}

TFormValue EncodeFloat(float Value) {
  return EncodeFloatAny(Value);
}
TFormValue EncodeFloat(double Value) {
  return EncodeFloatAny(Value);
}
TFormValue EncodeFloat(long double Value) {
  return EncodeFloatAny(Value);
}
void DecodeFloat(const TFormValue& Value, float& Out) {
  DecodeFloatAny(Value, Out);
}
void DecodeFloat(const TFormValue& Value, double& Out) {
  DecodeFloatAny(Value, Out);
}
void DecodeFloat(const TFormValue& Value, long double& Out) {
  DecodeFloatAny(Value, Out);
}

// Callers keep a pointer to the result, so the registry's list has to outlive them. The enum must
// be registered before a property that uses it.
const TEnumNames& RequireEnumNames(std::type_index Type, const std::string& PropName) {
  const TEnumNames* names = TClassRegistry::Instance().FindEnum(Type);
  if (!names)
    throw EInvalidOperation("Register the enumerators of property " + PropName + " first");
  return *names;
}

// Index is a position in Names, so with three names only 0 to 2 can be written.
TFormValue EncodeEnum(int64_t Index, const TEnumNames& Names) {
  if (Index < 0 || Index >= int64_t(Names.size()))
    throw EConvertError("Value " + std::to_string(Index) + " has no enumerator name");
  return TFormValue::Ident(Names[size_t(Index)]);
}

static int64_t EnumIndex(const std::string& Name, const TEnumNames& Names) {
  for (size_t i = 0; i < Names.size(); ++i)
    if (SameText(Names[i], Name)) return int64_t(i);
  return -1;
}

// A wrong kind and an unknown name both end up as -1 and give the same error.
int64_t DecodeEnum(const TFormValue& Value, const TEnumNames& Names) {
  int64_t index = Value.Kind == TFormValueKind::Ident ? EnumIndex(Value.Text, Names) : -1;
  if (index < 0) Invalid(Value);
  return index;
}

// Bit n stands for Names[n]: bits 101 with names a, b, c give [a, c]. Members come out in bit
// order, and a bit without a name throws instead of being dropped.
TFormValue EncodeSet(uint64_t Bits, const TEnumNames& Names) {
  std::vector<std::string> members;
  for (unsigned bit = 0; bit < 64; ++bit) {
    if (!(Bits & (uint64_t(1) << bit))) continue;
    if (bit >= Names.size())
      throw EConvertError("Set element " + std::to_string(bit) + " has no enumerator name");
    members.push_back(Names[bit]);
  }
  return TFormValue::Set(std::move(members));
}

uint64_t DecodeSet(const TFormValue& Value, const TEnumNames& Names) {
  if (Value.Kind != TFormValueKind::Set) Invalid(Value);
  uint64_t bits = 0;
  for (const std::string& name : Value.Names) {
    int64_t index = EnumIndex(name, Names);
    // Reports just the unknown member, not the whole set.
    if (index < 0) throw EPropertyValue(name);
    // The shift needs an index below 64; TSetCodec ensures it by refusing enums with more names
    // than the set has bits. A repeated member changes nothing.
    bits |= uint64_t(1) << index;
  }
  return bits;
}

// The result points into Map and is valid only while Map lives unchanged.
const std::pair<std::string, int64_t>* FindIdent(const TIdentMap& Map, std::string_view Name) {
  for (const auto& entry : Map.Idents)
    if (SameText(entry.first, Name)) return &entry;
  return nullptr;
}

// If several names share a value, the first in the map is the one written, though FindIdent reads
// them all.
const std::pair<std::string, int64_t>* FindIdentValue(const TIdentMap& Map, int64_t Value) {
  for (const auto& entry : Map.Idents)
    if (entry.second == Value) return &entry;
  return nullptr;
}

} // namespace streaming_detail

} // namespace lumora

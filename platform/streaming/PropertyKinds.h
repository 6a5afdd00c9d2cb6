// The kinds of published property and how each converts between a C++
// value and the value of a form-file line.
//
//   kind        C++ value                       form-file value
//   Int         any integer type                42, -7 (a $-literal is a bit pattern: $FFFF)
//   Bool        bool                            True, False
//   Str         std::string (UTF-8)             'text'#10'more'; an empty text is never written
//   Float       float, double, long double      shortest text that reads back exactly: 12.5, 1e-07
//   Enum        a registered enum               alNone
//   Set         TSet<E, Bits> of such an enum   [lmColLines, lmRowLines]
//   IdentInt    integer with a TIdentMap        clBtnFace, or $0080FFFF / 42 when nameless
//   Binary      std::string, vector<uint8_t>    {0A1B...}
//   Object      owned TPersistent sub-object    its own properties, dotted: Font.Style = [fsBold]
//   Ref         pointer to a component          DataSource1, resolved after the whole file
//   Event       std::function                   Lumora1CellClick, a published method of the root
//   Strings     TStrings owned by the instance  Lines.Strings = ('one' 'two')
//
// A codec per simple kind does the conversion; TValueProp wraps a codec
// with the accessors and the stored rule of one property.
#pragma once

#include "platform/base/Set.h"
#include "platform/base/Strings.h"
#include "platform/streaming/Registry.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace lumora {

/// Options of a registration call: Default(30), Stored(&T::IsColorStored).
template <class D>
struct TDefaultOption {
  /// The default value.
  D Value;
};
/// The stored option: a predicate on the instance (a member function or a callable).
template <class P>
struct TStoredOption {
  /// Called on the instance; the property is written only while it is true.
  P Predicate;
};

/// Names for some values of an integer property (colours, cursors);
/// HexNumbers writes the other values as $-literals of the type's width.
struct TIdentMap {
  /// The names and the values they stand for.
  std::vector<std::pair<std::string, int64_t>> Idents;
  /// Whether nameless values are written as $-literals of the type's width.
  bool HexNumbers = false;
};

/// How a property reads and sets its value of type V on an instance of T.
template <class T, class V>
struct TAccess {
  /// The value type.
  using TValue = V;
  /// Reads the value from an instance.
  std::function<V(const T&)> Get;
  /// Sets the value on an instance.
  std::function<void(T&, V)> Set;
};

/// The stored rule and kind-specific options of one property.
template <class T, class V>
struct TPropOptions {
  /// The default: the value is not written while it holds it.
  std::optional<V> Default;
  /// The stored predicate; empty means always.
  std::function<bool(const T&)> Predicate;
  /// The names of an IdentInt property.
  std::optional<TIdentMap> Idents;

  /// Take one option of a registration call.
  ///@{
  template <class D>
  void Apply(const TDefaultOption<D>& Option) {
    // The cast is not range-checked: a default of 300 for a uint8_t property becomes 44, so the
    // default has to fit V.
    Default = static_cast<V>(Option.Value);
  }
  template <class P>
  void Apply(const TStoredOption<P>& Option) {
    // The predicate is copied into the lambda, so the option object may be gone by the time an
    // instance is tested.
    Predicate = [p = Option.Predicate](const T& Instance) {
      return static_cast<bool>(std::invoke(p, Instance));
    };
  }
  void Apply(const TIdentMap& Map) { Idents = Map; }
  ///@}

  /// Whether the stored predicate allows writing Instance's property.
  bool PredicateHolds(const T& Instance) const { return !Predicate || Predicate(Instance); }
};

namespace streaming_detail {

// Checked at run time: the cast to a reference throws std::bad_cast for an instance that is not a
// T, so the accessors behind it get an object of the right class or are not called.
template <class T>
const T& Cast(const TPersistent& Instance) {
  return dynamic_cast<const T&>(Instance);
}
template <class T>
T& Cast(TPersistent& Instance) {
  return dynamic_cast<T&>(Instance);
}

[[noreturn]] void Invalid(const TFormValue& Value);

/// Helpers of the codecs, one copy each in PropertyKinds.cpp.
bool DecodeBool(const TFormValue& Value);
std::string DecodeString(const TFormValue& Value);
std::string DecodeBinary(const TFormValue& Value);
TFormValue EncodeFloat(float Value);
TFormValue EncodeFloat(double Value);
TFormValue EncodeFloat(long double Value);
void DecodeFloat(const TFormValue& Value, float& Out);
void DecodeFloat(const TFormValue& Value, double& Out);
void DecodeFloat(const TFormValue& Value, long double& Out);
// Throws when the enum has no names yet, so an enum must be registered before the properties that
// use it. The codecs keep the address of the result.
const TEnumNames& RequireEnumNames(std::type_index Type, const std::string& PropName);
TFormValue EncodeEnum(int64_t Index, const TEnumNames& Names);
int64_t DecodeEnum(const TFormValue& Value, const TEnumNames& Names);
TFormValue EncodeSet(uint64_t Bits, const TEnumNames& Names);
uint64_t DecodeSet(const TFormValue& Value, const TEnumNames& Names);
const std::pair<std::string, int64_t>* FindIdent(const TIdentMap& Map, std::string_view Name);
const std::pair<std::string, int64_t>* FindIdentValue(const TIdentMap& Map, int64_t Value);

/// An integer value of type V; a $-literal is taken as V's bit pattern.
template <class V>
V DecodeInt(const TFormValue& Value) {
  if (Value.Kind != TFormValueKind::Integer) Invalid(Value);
  using U = std::make_unsigned_t<V>;
  // The two notations have different ranges. For int16_t, $FFFF is 65535, fits uint16_t and
  // becomes -1, while $10000 is refused; decimal 65535 is refused too, because it lies above
  // 32767. The detour through uint64_t matters for 64-bit literals, whose top bit makes Value.Int
  // negative.
  if (Value.Hex) {
    uint64_t bits = static_cast<uint64_t>(Value.Int);
    if (bits <= std::numeric_limits<U>::max()) return static_cast<V>(static_cast<U>(bits));
  } else if (std::in_range<V>(Value.Int)) {
    return static_cast<V>(Value.Int);
  }
  Invalid(Value);
}

// Decimal covers everything up to the int64_t maximum. A larger uint64_t value would turn negative
// in the cast below, so it goes out as a $-literal of 16 digits, which DecodeInt takes back as the
// same bits.
template <class V>
TFormValue EncodeInt(V Value) {
  if constexpr (std::is_unsigned_v<V>)
    if (Value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      return TFormValue::HexInteger(Value, 2 * sizeof(V));
  return TFormValue::Integer(static_cast<int64_t>(Value));
}

// bool is an integral type for the standard library but has no unsigned counterpart, so DecodeInt
// could not be compiled for it.
template <class V>
inline constexpr bool IsInteger = std::is_integral_v<V> && !std::is_same_v<V, bool>;

// True for TSet alone, where it also exposes the two template arguments: TSetCodec looks up the
// names by Enum and casts the bits to Bits.
template <class S>
struct IsSetType : std::false_type {};
template <class E, class B>
struct IsSetType<TSet<E, B>> : std::true_type {
  using Enum = E;
  using Bits = B;
};

} // namespace streaming_detail

/// The codec of Int properties. Codecs: Stores(v) is false for a value that is never written (an
/// empty
/// text); Encode and Decode convert; Decode throws EPropertyValue.
template <class V>
struct TIntCodec {
  static_assert(streaming_detail::IsInteger<V>, "Int needs an integer property");
  /// Made for a property; the name and options are not needed.
  template <class O>
  TIntCodec(const std::string&, const O&) {}
  /// Always true: every value is written.
  bool Stores(const V&) const { return true; }
  /// The value as a number (a $-literal for an unsigned value beyond int64_t).
  TFormValue Encode(V Value) const { return streaming_detail::EncodeInt(Value); }
  /// The number as V; throws EPropertyValue for a value that is no number or outside V's range.
  V Decode(const TFormValue& Value) const { return streaming_detail::DecodeInt<V>(Value); }
};

/// The codec of Bool properties: True and False.
template <class V>
struct TBoolCodec {
  static_assert(std::is_same_v<V, bool>, "Bool needs a bool property");
  /// Made for a property; every value is stored; written and read as True or False.
  ///@{
  template <class O>
  TBoolCodec(const std::string&, const O&) {}
  bool Stores(const V&) const { return true; }
  TFormValue Encode(V Value) const { return TFormValue::Ident(Value ? "True" : "False"); }
  V Decode(const TFormValue& Value) const { return streaming_detail::DecodeBool(Value); }
  ///@}
};

/// The codec of Str properties: quoted UTF-8 texts.
template <class V>
struct TStringCodec {
  static_assert(std::is_same_v<V, std::string>, "Str needs a std::string property");
  /// Made for a property; an empty text is not stored; written and read as a quoted string.
  ///@{
  template <class O>
  TStringCodec(const std::string&, const O&) {}
  bool Stores(const V& Value) const { return !Value.empty(); }
  TFormValue Encode(const V& Value) const { return TFormValue::String(Value); }
  V Decode(const TFormValue& Value) const { return streaming_detail::DecodeString(Value); }
  ///@}
};

/// The codec of Float properties: the shortest literal that reads back to the same value.
template <class V>
struct TFloatCodec {
  static_assert(std::is_floating_point_v<V>, "Float needs a floating-point property");
  /// Made for a property; every value is stored; written and read as a number literal.
  ///@{
  template <class O>
  TFloatCodec(const std::string&, const O&) {}
  bool Stores(const V&) const { return true; }
  TFormValue Encode(V Value) const { return streaming_detail::EncodeFloat(Value); }
  V Decode(const TFormValue& Value) const {
    V out{};
    // The type of out selects the overload, so the text is rounded once, directly to V, instead of
    // going through a wider type first.
    streaming_detail::DecodeFloat(Value, out);
    return out;
  }
  ///@}
};

/// The codec of Enum properties: the enumerator's registered name.
template <class V>
struct TEnumCodec {
  static_assert(std::is_enum_v<V>, "Enum needs an enum property");
  /// Made for the property PropName (throws EInvalidOperation when the enum is not registered);
  /// written and read as an enumerator name.
  ///@{
  template <class O>
  TEnumCodec(const std::string& PropName, const O&)
      : Names(&streaming_detail::RequireEnumNames(typeid(V), PropName)) {}
  bool Stores(const V&) const { return true; }
  TFormValue Encode(V Value) const {
    return streaming_detail::EncodeEnum(static_cast<int64_t>(Value), *Names);
  }
  V Decode(const TFormValue& Value) const {
    return static_cast<V>(streaming_detail::DecodeEnum(Value, *Names));
  }
  ///@}
  /// The enum's names, kept by the registry.
  const TEnumNames* Names;
};

/// The codec of Set properties: the names of the members in brackets.
template <class V>
struct TSetCodec {
  /// The set type's enum and bit storage.
  ///@{
  using Info = streaming_detail::IsSetType<V>;
  static_assert(Info::value, "Set needs a TSet property");
  using E = typename Info::Enum;
  using B = typename Info::Bits;
  ///@}
  /// Made for the property PropName (throws EInvalidOperation when the enum is not registered or
  /// has more names than bits); written and read as [a, b].
  ///@{
  template <class O>
  TSetCodec(const std::string& PropName, const O&)
      : Names(&streaming_detail::RequireEnumNames(typeid(E), PropName)) {
    // A one-byte B has room for 8 names. Checking this once in the constructor means that
    // DecodeSet cannot yield a bit that the cast to B in Decode would drop.
    if (Names->size() > sizeof(B) * 8)
      throw EInvalidOperation("Set property " + PropName + " has more enumerators than bits");
  }
  bool Stores(const V&) const { return true; }
  TFormValue Encode(V Value) const {
    return streaming_detail::EncodeSet(static_cast<uint64_t>(Value.ToBits()), *Names);
  }
  V Decode(const TFormValue& Value) const {
    return V::FromBits(static_cast<B>(streaming_detail::DecodeSet(Value, *Names)));
  }
  ///@}
  /// The enum's names, kept by the registry.
  const TEnumNames* Names;
};

/// The codec of IdentInt properties: a name of the TIdentMap where the value has one, else the
/// number.
template <class V>
struct TIdentIntCodec {
  static_assert(streaming_detail::IsInteger<V>, "IdentInt needs an integer property");
  /// Made with the TIdentMap among the options; written as a name or a number, read from either.
  ///@{
  template <class O>
  TIdentIntCodec(const std::string&, const O& Options)
      : Map(Options.Idents.value_or(TIdentMap{})) {}
  bool Stores(const V&) const { return true; }
  TFormValue Encode(V Value) const {
    // Names win over numbers, and HexNumbers matters just for values without a name: in a 32-bit
    // property a nameless 255 is written with eight hex digits when it is set and as decimal 255
    // when it is not.
    if (auto* ident = streaming_detail::FindIdentValue(Map, static_cast<int64_t>(Value)))
      return TFormValue::Ident(ident->first);
    if (Map.HexNumbers)
      return TFormValue::HexInteger(static_cast<std::make_unsigned_t<V>>(Value), 2 * sizeof(V));
    return streaming_detail::EncodeInt(Value);
  }
  V Decode(const TFormValue& Value) const {
    if (Value.Kind != TFormValueKind::Ident) return streaming_detail::DecodeInt<V>(Value);
    auto* ident = streaming_detail::FindIdent(Map, Value.Text);
    // The map holds int64_t values whatever the property's type is, so a name that stands for 300
    // is refused for a uint8_t property instead of being cut to 44.
    if (!ident || !std::in_range<V>(ident->second)) streaming_detail::Invalid(Value);
    return static_cast<V>(ident->second);
  }
  ///@}
  /// The names of the property's values.
  TIdentMap Map;
};

/// The codec of Binary properties: raw bytes written as hex digits in braces.
template <class V>
struct TBinaryCodec {
  static_assert(std::is_same_v<V, std::string> || std::is_same_v<V, std::vector<uint8_t>>,
                "Binary needs a std::string or std::vector<uint8_t> property");
  /// Made for a property; empty bytes are not stored; written and read as {0A1B…}.
  ///@{
  template <class O>
  TBinaryCodec(const std::string&, const O&) {}
  bool Stores(const V& Value) const { return !Value.empty(); }
  TFormValue Encode(const V& Value) const {
    // Copying by range keeps zero bytes, and the conversion between uint8_t and char keeps the
    // bits, so FF comes back as 255 even where char is signed.
    return TFormValue::Binary(std::string(Value.begin(), Value.end()));
  }
  V Decode(const TFormValue& Value) const {
    std::string bytes = streaming_detail::DecodeBinary(Value);
    return V(bytes.begin(), bytes.end());
  }
  ///@}
};

/// A property of a simple kind: accessors, stored rule and codec.
template <class T, class V, class Codec>
class TValueProp final : public TPropInfo {
public:
  /// The property Name of kind Kind, with its accessors, options and codec.
  TValueProp(std::string Name, TPropKind Kind, TAccess<T, V> Access, TPropOptions<T, V> Options,
             Codec C)
      : TPropInfo(std::move(Name), Kind), FAccess(std::move(Access)), FOptions(std::move(Options)),
        FCodec(std::move(C)) {}

  // The predicate is asked first and can veto the property before its getter runs. After that the
  // codec may reject the value, and a value equal to the default is left out. A NaN is unequal to
  // everything, so it is stored even when the default is NaN.
  bool IsStored(const TPersistent& Instance) const override {
    const T& self = streaming_detail::Cast<T>(Instance);
    if (!FOptions.PredicateHolds(self)) return false;
    V value = FAccess.Get(self);
    return FCodec.Stores(value) && !(FOptions.Default && value == *FOptions.Default);
  }
  std::optional<TFormValue> Write(const TPersistent& Instance,
                                  const TWriteContext&) const override {
    // Encodes whatever the getter returns, including a default or an empty text, so the stored
    // rule takes effect only if the caller asks IsStored first.
    return FCodec.Encode(FAccess.Get(streaming_detail::Cast<T>(Instance)));
  }
  void Read(TPersistent& Instance, const TFormValue& Value, TReadContext&) const override {
    // Decoding comes before the setter: a value that cannot be read throws here and leaves the
    // property as it was.
    V value = FCodec.Decode(Value);
    FAccess.Set(streaming_detail::Cast<T>(Instance), std::move(value));
  }

private:
  TAccess<T, V> FAccess;
  TPropOptions<T, V> FOptions;
  Codec FCodec;
};

/// A reference to another component of the form, set by the reader's fixups.
template <class T, class P>
class TRefProp final : public TPropInfo {
  static_assert(std::is_pointer_v<P> && std::is_base_of_v<TComponent, std::remove_pointer_t<P>>,
                "Ref needs a pointer-to-component property");

public:
  /// The reference property Name with its accessors and options.
  TRefProp(std::string Name, TAccess<T, P> Access, TPropOptions<T, P> Options)
      : TPropInfo(std::move(Name), TPropKind::Component), FAccess(std::move(Access)),
        FOptions(std::move(Options)) {}

  bool IsStored(const TPersistent& Instance) const override {
    const T& self = streaming_detail::Cast<T>(Instance);
    return FOptions.PredicateHolds(self) && FAccess.Get(self) != nullptr;
  }
  std::optional<TFormValue> Write(const TPersistent& Instance,
                                  const TWriteContext& Context) const override {
    P target = FAccess.Get(streaming_detail::Cast<T>(Instance));
    // A target for which the context gives no name cannot be referred to in the file; the property
    // is then omitted, although IsStored was true.
    std::string name = target ? Context.ReferenceName(*target) : "";
    if (name.empty()) return std::nullopt;
    return TFormValue::Ident(name);
  }
  void Read(TPersistent& Instance, const TFormValue& Value, TReadContext& Context) const override {
    if (Value.Kind != TFormValueKind::Ident) streaming_detail::Invalid(Value);
    // The target may stand further down in the file and not exist yet, so only its name is noted.
    // The reader calls Resolve once all components are there.
    Context.AddFixup(Instance, *this, Value.Text);
  }
  void Resolve(TPersistent& Instance, TComponent& Target) const override {
    // The name was looked up without regard to type, so this is where a component of the wrong
    // class is noticed. The cast gives null for it and the property keeps its old value.
    P typed = dynamic_cast<P>(&Target);
    if (!typed) throw EPropertyValue(Target.Name(), "that component is a " + Target.ClassName());
    FAccess.Set(streaming_detail::Cast<T>(Instance), typed);
  }

private:
  TAccess<T, P> FAccess;
  TPropOptions<T, P> FOptions;
};

/// An event: the name of a published method of the root.
template <class T, class F>
class TEventProp final : public TPropInfo {
public:
  /// The event property Name with its accessors and options.
  TEventProp(std::string Name, TAccess<T, F> Access, TPropOptions<T, F> Options)
      : TPropInfo(std::move(Name), TPropKind::Event), FAccess(std::move(Access)),
        FOptions(std::move(Options)) {}

  bool IsStored(const TPersistent& Instance) const override {
    const T& self = streaming_detail::Cast<T>(Instance);
    return FOptions.PredicateHolds(self) && static_cast<bool>(FAccess.Get(self));
  }
  std::optional<TFormValue> Write(const TPersistent& Instance,
                                  const TWriteContext& Context) const override {
    F handler = FAccess.Get(streaming_detail::Cast<T>(Instance));
    // The handler travels as an untyped pointer; typeid(F) is the only thing that tells the
    // context what it points to, so the two must always match.
    std::string name = Context.MethodName(typeid(F), &handler);
    if (name.empty()) return std::nullopt;
    return TFormValue::Ident(name);
  }
  void Read(TPersistent& Instance, const TFormValue& Value, TReadContext& Context) const override {
    if (Value.Kind != TFormValueKind::Ident) streaming_detail::Invalid(Value);
    F handler;
    // Events need no fixup, because the methods belong to the root, which exists before any
    // property is read. If binding throws, the setter is not reached and the old handler stays.
    Context.BindMethod(Value.Text, typeid(F), &handler);
    FAccess.Set(streaming_detail::Cast<T>(Instance), std::move(handler));
  }

private:
  TAccess<T, F> FAccess;
  TPropOptions<T, F> FOptions;
};

/// An owned sub-object; the reader and writer walk into its own properties.
template <class T, class P>
class TObjectProp final : public TPropInfo {
  static_assert(std::is_base_of_v<TPersistent, P>, "Object needs a TPersistent sub-object");

public:
  /// The sub-object property Name with its getter and stored predicate.
  TObjectProp(std::string Name, std::function<P*(const T&)> Get,
              std::function<bool(const T&)> Predicate)
      : TPropInfo(std::move(Name), TPropKind::Object), FGet(std::move(Get)),
        FPredicate(std::move(Predicate)) {}

  bool IsStored(const TPersistent& Instance) const override {
    const T& self = streaming_detail::Cast<T>(Instance);
    return (!FPredicate || FPredicate(self)) && FGet(self) != nullptr;
  }
  TPersistent* SubObject(const TPersistent& Instance) const override {
    return FGet(streaming_detail::Cast<T>(Instance));
  }
  /// The registry entry of P.
  const TClassInfo* ObjectClass() const override {
    return TClassRegistry::Instance().Find(typeid(P));
  }

private:
  std::function<P*(const T&)> FGet;
  std::function<bool(const T&)> FPredicate;
};

/// A list of texts owned by the instance, written as Name.Strings = (...).
template <class T>
class TStringsProp final : public TPropInfo {
public:
  /// The list property Name with its getter and stored predicate.
  TStringsProp(std::string Name, std::function<TStrings*(const T&)> Get,
               std::function<bool(const T&)> Predicate)
      : TPropInfo(std::move(Name), TPropKind::Strings), FGet(std::move(Get)),
        FPredicate(std::move(Predicate)) {}

  bool IsStored(const TPersistent& Instance) const override {
    const T& self = streaming_detail::Cast<T>(Instance);
    TStrings* list = FGet(self);
    return (!FPredicate || FPredicate(self)) && list && list->Count() > 0;
  }
  std::optional<TFormValue> Write(const TPersistent& Instance,
                                  const TWriteContext&) const override {
    TStrings* list = FGet(streaming_detail::Cast<T>(Instance));
    std::vector<TFormValue> items;
    // A missing list is written like an empty one, so Write can be called without asking IsStored
    // first.
    for (int i = 0; list && i < list->Count(); ++i)
      items.push_back(TFormValue::String(list->Get(i)));
    return TFormValue::List(std::move(items));
  }
  void Read(TPersistent& Instance, const TFormValue& Value, TReadContext&) const override {
    if (Value.Kind != TFormValueKind::List) streaming_detail::Invalid(Value);
    // All items are decoded into a temporary list first. An item that is not a string therefore
    // throws before the instance's list has been touched.
    TStringList lines;
    for (const TFormValue& item : Value.Items)
      lines.Add(streaming_detail::DecodeString(item));
    TStrings* list = FGet(streaming_detail::Cast<T>(Instance));
    if (!list) throw EPropertyValue(DisplayText(Value), "the object has no list");
    list->Assign(lines);
  }

private:
  std::function<TStrings*(const T&)> FGet;
  std::function<bool(const T&)> FPredicate;
};

} // namespace lumora

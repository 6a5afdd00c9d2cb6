// The parsed shape of a form file: objects with their property lines and
// nested objects, each remembering the line it came from.
//
// The parser turns text into this tree and the printer turns it back into
// text; the reader and the writer translate between the tree and live
// components. Keeping the tree in the middle lets a syntax error surface
// before any component exists, and keeps the text format in one place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumora {

/// What kind of value a form-file property holds, and which fields of TFormValue carry it.
enum class TFormValueKind {
  Integer, // Int; Text is the literal ("42", "-7", "$8000000F")
  Float,   // Text is the literal ("12.5", "1e-07")
  String,  // Text is the decoded UTF-8 content
  Ident,   // Text is the identifier (True, alNone, clBtnFace, DataSource1, handler names)
  Set,     // Names are the enumerators between the brackets
  List,    // Items are the values between the parentheses
  Binary   // Text holds the raw bytes
};

/// One property value of a form file, as parsed.
struct TFormValue {
  /// Which kind of value this is.
  TFormValueKind Kind = TFormValueKind::Ident;
  /// The number of an Integer.
  int64_t Int = 0;
  /// Whether an Integer was written as a $-literal: a bit pattern rather than a signed quantity.
  bool Hex = false; // a $-literal: a bit pattern rather than a signed quantity
  /// The literal, content, identifier or bytes (see TFormValueKind).
  std::string Text;
  /// The enumerators of a Set.
  std::vector<std::string> Names;
  /// The values of a List.
  std::vector<TFormValue> Items;

  /// An Integer value.
  static TFormValue Integer(int64_t v);
  /// Writes the low Digits hex digits of Bits as "$0080FFFF".
  static TFormValue HexInteger(uint64_t Bits, int Digits);
  /// A Float value with its literal as written ("12.5").
  static TFormValue Float(std::string Literal);
  /// A String value of UTF-8 content.
  static TFormValue String(std::string Content);
  /// An Ident value (True, alNone, clBtnFace, a component or handler name).
  static TFormValue Ident(std::string Name);
  /// A Set value of these enumerator names.
  static TFormValue Set(std::vector<std::string> Names);
  /// A List value of these items.
  static TFormValue List(std::vector<TFormValue> Items);
  /// A Binary value of these raw bytes.
  static TFormValue Binary(std::string Bytes);
};

/// The value as an error message quotes it: a string's content, an
/// identifier or number as written, a set in brackets.
std::string DisplayText(const TFormValue& Value);

/// One property line of a form-file object.
struct TFormProperty {
  /// The property's dotted path: "Font.Style", "Lines.Strings".
  std::string Path; // dotted: "Font.Style", "Lines.Strings"
  /// The value.
  TFormValue Value;
  /// The line of the form file it came from, for error messages.
  int Line = 0;
};

/// One object of a form file with its properties and nested objects.
struct TFormObject {
  /// The component's name; may be empty ("object TFoo").
  std::string Name; // may be empty: "object TFoo"
  /// The class's registered name.
  std::string ClassName;
  /// The line of the form file it came from, for error messages.
  int Line = 0;
  /// The property lines in file order.
  std::vector<TFormProperty> Properties;
  /// The nested objects in file order.
  std::vector<TFormObject> Children;
};

} // namespace lumora

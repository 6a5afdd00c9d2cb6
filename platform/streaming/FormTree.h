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

enum class TFormValueKind {
  Integer, // Int; Text is the literal ("42", "-7", "$8000000F")
  Float,   // Text is the literal ("12.5", "1e-07")
  String,  // Text is the decoded UTF-8 content
  Ident,   // Text is the identifier (True, alNone, clBtnFace, DataSource1, handler names)
  Set,     // Names are the enumerators between the brackets
  List,    // Items are the values between the parentheses
  Binary   // Text holds the raw bytes
};

struct TFormValue {
  TFormValueKind Kind = TFormValueKind::Ident;
  int64_t Int = 0;
  bool Hex = false; // a $-literal: a bit pattern rather than a signed quantity
  std::string Text;
  std::vector<std::string> Names;
  std::vector<TFormValue> Items;

  static TFormValue Integer(int64_t v);
  /// Writes the low Digits hex digits of Bits as "$0080FFFF".
  static TFormValue HexInteger(uint64_t Bits, int Digits);
  static TFormValue Float(std::string Literal);
  static TFormValue String(std::string Content);
  static TFormValue Ident(std::string Name);
  static TFormValue Set(std::vector<std::string> Names);
  static TFormValue List(std::vector<TFormValue> Items);
  static TFormValue Binary(std::string Bytes);
};

/// The value as an error message quotes it: a string's content, an
/// identifier or number as written, a set in brackets.
std::string DisplayText(const TFormValue& Value);

struct TFormProperty {
  std::string Path; // dotted: "Font.Style", "Lines.Strings"
  TFormValue Value;
  int Line = 0;
};

struct TFormObject {
  std::string Name; // may be empty: "object TFoo"
  std::string ClassName;
  int Line = 0;
  std::vector<TFormProperty> Properties;
  std::vector<TFormObject> Children;
};

} // namespace lumora

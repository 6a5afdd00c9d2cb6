/*
 * Walks a TFormObject tree depth first and appends its text to one string, in the syntax ParseForm
 * reads. PrintObject writes an object's properties before its nested objects, and FormatValue
 * picks the notation by kind, recursing through FormatList for nested lists.
 */
#include "platform/streaming/FormPrinter.h"

#include "platform/base/TextUtils.h"

namespace lumora {

namespace {

// Covers the control ranges below 32, 127, and 0x80 to 0x9F; 0xA0 and above print as they are.
bool NeedsCharCode(char32_t c) {
  return c < 32 || c == 127 || (c >= 0x80 && c < 0xA0);
}

std::string Indent(int Depth) {
  return std::string(size_t(Depth) * 2, ' ');
}

std::string FormatValue(const TFormValue& Value, int Depth);

// The closing parenthesis follows the last item on its line; an empty list gives "()".
std::string FormatList(const TFormValue& Value, int Depth) {
  std::string s = "(";
  for (const TFormValue& item : Value.Items) {
    s += '\n';
    s += Indent(Depth + 1);
    s += FormatValue(item, Depth + 1);
  }
  return s + ")";
}

std::string FormatBinary(const std::string& Bytes, int Depth) {
  static const char digits[] = "0123456789ABCDEF";
  const size_t perLine = 32;
  std::string s = "{";
  for (size_t i = 0; i < Bytes.size(); ++i) {
    if (i % perLine == 0) {
      s += '\n';
      s += Indent(Depth + 1);
    }
    // Unsigned, because a negative char would index before the digit table.
    unsigned char b = static_cast<unsigned char>(Bytes[i]);
    s += digits[b >> 4];
    s += digits[b & 0xF];
  }
  return s + "}";
}

std::string FormatValue(const TFormValue& Value, int Depth) {
  switch (Value.Kind) {
  case TFormValueKind::String:
    return QuoteString(Value.Text);
  case TFormValueKind::Set: {
    std::string s = "[";
    for (size_t i = 0; i < Value.Names.size(); ++i)
      s += (i ? ", " : "") + Value.Names[i];
    return s + "]";
  }
  case TFormValueKind::List:
    return FormatList(Value, Depth);
  case TFormValueKind::Binary:
    return FormatBinary(Value.Text, Depth);
  default:
    // Numbers print from Text, not Int, so a node built by hand must set both.
    return Value.Text;
  }
}

void PrintObject(const TFormObject& Node, int Depth, std::string& Out) {
  Out += Indent(Depth) + "object " + (Node.Name.empty() ? "" : Node.Name + ": ") + Node.ClassName +
         "\n";
  for (const TFormProperty& p : Node.Properties)
    Out += Indent(Depth + 1) + p.Path + " = " + FormatValue(p.Value, Depth + 1) + "\n";
  for (const TFormObject& child : Node.Children)
    PrintObject(child, Depth + 1, Out);
  Out += Indent(Depth) + "end\n";
}

} // namespace

// `quoted` tells whether a quote is open, so quotes open and close only where plain and coded
// characters meet. A line feed followed by a quote gives #10'''': one opens, two stand for the
// character, one closes.
std::string QuoteString(std::string_view Text) {
  if (Text.empty()) return "''";
  std::string out;
  bool quoted = false;
  for (size_t pos = 0; pos < Text.size();) {
    size_t start = pos;
    char32_t c = DecodeUtf8(Text, pos);
    if (NeedsCharCode(c)) {
      if (quoted) out += '\'';
      quoted = false;
      out += '#';
      out += std::to_string(uint32_t(c));
      continue;
    }
    if (!quoted) out += '\'';
    quoted = true;
    if (c == '\'') out += '\'';
    // Copies the original bytes of the character instead of encoding it again.
    out.append(Text.substr(start, pos - start));
  }
  if (quoted) out += '\'';
  return out;
}

std::string PrintForm(const TFormObject& Root) {
  std::string out;
  PrintObject(Root, 0, out);
  return out;
}

} // namespace lumora

/*
 * Builds form values and renders them for messages. Each factory sets Kind and the fields that
 * carry that kind and leaves the others at their defaults; DisplayText later picks the field by
 * Kind, recursing into lists.
 */
#include "platform/streaming/FormTree.h"

namespace lumora {

// Text gets the decimal form as well, since printing and display read only Text.
TFormValue TFormValue::Integer(int64_t v) {
  TFormValue r;
  r.Kind = TFormValueKind::Integer;
  r.Int = v;
  r.Text = std::to_string(v);
  return r;
}

// Int keeps all of Bits, while Text shows only the low Digits digits, padded with zeros: 0x80FFFF
// with 8 digits gives "$0080FFFF". Digits must not exceed 16, or the shift would reach the width
// of Bits.
TFormValue TFormValue::HexInteger(uint64_t Bits, int Digits) {
  static const char digits[] = "0123456789ABCDEF";
  TFormValue r;
  r.Kind = TFormValueKind::Integer;
  r.Int = int64_t(Bits);
  r.Hex = true;
  r.Text.assign(1, '$');
  for (int i = Digits - 1; i >= 0; --i)
    r.Text += digits[(Bits >> (4 * i)) & 0xF];
  return r;
}

TFormValue TFormValue::Float(std::string Literal) {
  TFormValue r;
  r.Kind = TFormValueKind::Float;
  r.Text = std::move(Literal);
  return r;
}

TFormValue TFormValue::String(std::string Content) {
  TFormValue r;
  r.Kind = TFormValueKind::String;
  r.Text = std::move(Content);
  return r;
}

TFormValue TFormValue::Ident(std::string Name) {
  TFormValue r;
  r.Kind = TFormValueKind::Ident;
  r.Text = std::move(Name);
  return r;
}

TFormValue TFormValue::Set(std::vector<std::string> Names) {
  TFormValue r;
  r.Kind = TFormValueKind::Set;
  r.Names = std::move(Names);
  return r;
}

TFormValue TFormValue::List(std::vector<TFormValue> Items) {
  TFormValue r;
  r.Kind = TFormValueKind::List;
  r.Items = std::move(Items);
  return r;
}

TFormValue TFormValue::Binary(std::string Bytes) {
  TFormValue r;
  r.Kind = TFormValueKind::Binary;
  r.Text = std::move(Bytes);
  return r;
}

static std::string JoinDisplay(const std::vector<std::string>& Parts, const char* Open,
                               const char* Close) {
  std::string s = Open;
  for (size_t i = 0; i < Parts.size(); ++i)
    s += (i ? ", " : "") + Parts[i];
  return s + Close;
}

// Strings come out without quotes and binary data as a placeholder, so the result is for messages
// and cannot be parsed back.
std::string DisplayText(const TFormValue& Value) {
  switch (Value.Kind) {
  case TFormValueKind::Set:
    return JoinDisplay(Value.Names, "[", "]");
  case TFormValueKind::List: {
    std::vector<std::string> items;
    for (const TFormValue& item : Value.Items)
      items.push_back(DisplayText(item));
    return JoinDisplay(items, "(", ")");
  }
  case TFormValueKind::Binary:
    return "{binary data}";
  default:
    return Value.Text;
  }
}

} // namespace lumora

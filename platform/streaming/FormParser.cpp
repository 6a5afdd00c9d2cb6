/*
 * Recursive-descent parser that turns form text into a TFormObject tree with one token of
 * lookahead. ParseRoot loads the first token; from then on each parse method expects FToken on the
 * first token of its construct and leaves it on the first token after it. Objects, lists and their
 * contents nest by recursion. FObject and FPath follow the position in the tree only so that Fail
 * can name the place, and lexer errors pass through the same Fail.
 */
#include "platform/streaming/FormParser.h"

#include "platform/base/Component.h"
#include "platform/base/TextUtils.h"
#include "platform/streaming/Lexer.h"

namespace lumora {

namespace {

// Checks each piece between dots: "Font.Style" tests "Font" and "Style". For the last piece `dot`
// is npos and substr stops at the end of the text. A trailing dot leaves an empty piece that is
// checked too.
bool IsValidPath(const std::string& Path) {
  size_t start = 0;
  for (;;) {
    size_t dot = Path.find('.', start);
    if (!IsValidIdent(Path.substr(start, dot - start))) return false;
    if (dot == std::string::npos) return true;
    start = dot + 1;
  }
}

class TFormParser {
public:
  explicit TFormParser(std::string_view Text) : FLexer(Text) {}

  TFormObject ParseRoot() {
    Advance();
    TFormObject root = ParseObject();
    FObject.clear();
    // A form holds one root object, so anything after its "end" is an error.
    if (FToken.Kind != TTokenKind::EndOfText) Fail("text after the end of the form");
    return root;
  }

private:
  void Advance() {
    try {
      FToken = FLexer.Next();
    } catch (const EFormSyntax& e) {
      // FToken still holds the previous token when Next throws, so the line must come from the
      // exception.
      Fail(e.Line(), e.what());
    }
  }

  [[noreturn]] void Fail(const std::string& Detail) { Fail(FToken.Line, Detail); }

  [[noreturn]] void Fail(int Line, const std::string& Detail) {
    std::string where;
    if (!FPath.empty())
      where = " in property '" + FObject + "." + FPath + "'";
    else if (!FObject.empty())
      where = " in object '" + FObject + "'";
    throw EReadError("Line " + std::to_string(Line) + ": " + Detail + where);
  }

  bool AtKeyword(const char* Word) const {
    return FToken.Kind == TTokenKind::Ident && SameText(FToken.Text, Word);
  }

  // An Ident token may contain dots, which only property paths allow. The text is copied before
  // Advance overwrites the token.
  std::string ExpectIdent(const char* What) {
    if (FToken.Kind != TTokenKind::Ident || FToken.Text.find('.') != std::string::npos)
      Fail(std::string(What) + " expected");
    std::string text = FToken.Text;
    Advance();
    return text;
  }

  TFormObject ParseObject() {
    if (!AtKeyword("object")) Fail("'object' expected");
    TFormObject node;
    node.Line = FToken.Line;
    Advance();
    // The first identifier counts as the class until a ':' shows it was the name: "object TFoo"
    // leaves Name empty, "object Lumora1: TLumora" fills both.
    node.ClassName = ExpectIdent("component name");
    if (FToken.IsSymbol(':')) {
      Advance();
      node.Name = node.ClassName;
      node.ClassName = ExpectIdent("class name");
    }
    // Restored after the body, so that an error following a nested object names the enclosing one
    // again.
    std::string outer = FObject;
    FObject = node.Name.empty() ? node.ClassName : node.Name;
    ParseBody(node);
    FObject = outer;
    return node;
  }

  // Properties and nested objects may alternate in the text, but go into separate lists, so their
  // order relative to each other is not kept.
  void ParseBody(TFormObject& Node) {
    for (;;) {
      if (FToken.Kind == TTokenKind::EndOfText) Fail("'end' expected");
      if (AtKeyword("end")) {
        Advance();
        return;
      }
      if (AtKeyword("object")) {
        Node.Children.push_back(ParseObject());
        continue;
      }
      Node.Properties.push_back(ParseProperty());
    }
  }

  TFormProperty ParseProperty() {
    if (FToken.Kind != TTokenKind::Ident) Fail("property name expected");
    TFormProperty prop;
    prop.Path = FToken.Text;
    prop.Line = FToken.Line;
    // Set before the checks below so that their messages name the property, and cleared once the
    // value is read.
    FPath = prop.Path;
    if (!IsValidPath(prop.Path)) Fail("'" + prop.Path + "' is not a valid property name");
    Advance();
    if (!FToken.IsSymbol('=')) Fail("'=' expected");
    Advance();
    prop.Value = ParseValue();
    FPath.clear();
    return prop;
  }

  TFormValue ParseValue() {
    TFormValue value;
    switch (FToken.Kind) {
    case TTokenKind::Integer:
      value = TFormValue::Integer(FToken.Int);
      value.Hex = FToken.Hex;
      // Replaces the decimal text made by Integer, so that a literal such as $FF keeps its
      // spelling.
      value.Text = FToken.Text;
      break;
    case TTokenKind::Float:
      value = TFormValue::Float(FToken.Text);
      break;
    case TTokenKind::String:
      // Strings, sets and lists consume their own last token and return directly; the other kinds
      // share the Advance after the switch.
      return ParseString();
    case TTokenKind::Ident:
      value = TFormValue::Ident(FToken.Text);
      break;
    case TTokenKind::Binary:
      value = TFormValue::Binary(FToken.Text);
      break;
    case TTokenKind::Symbol:
      if (FToken.IsSymbol('[')) return ParseSet();
      if (FToken.IsSymbol('(')) return ParseList();
      [[fallthrough]];
    case TTokenKind::EndOfText:
      Fail("value expected");
    }
    Advance();
    return value;
  }

  // 'long' + 'text': a string may go on over several lines.
  TFormValue ParseString() {
    std::string content = FToken.Text;
    Advance();
    // The pieces join without a separator: 'ab' + 'cd' gives abcd.
    while (FToken.IsSymbol('+')) {
      Advance();
      if (FToken.Kind != TTokenKind::String) Fail("string expected after '+'");
      content += FToken.Text;
      Advance();
    }
    return TFormValue::String(std::move(content));
  }

  TFormValue ParseSet() {
    std::vector<std::string> names;
    Advance();
    if (FToken.IsSymbol(']')) {
      Advance();
      return TFormValue::Set(std::move(names));
    }
    // A comma must be followed by another name, so "[a,]" fails.
    for (;;) {
      names.push_back(ExpectIdent("set element"));
      if (FToken.IsSymbol(']')) break;
      if (!FToken.IsSymbol(',')) Fail("',' or ']' expected");
      Advance();
    }
    Advance();
    return TFormValue::Set(std::move(names));
  }

  TFormValue ParseList() {
    std::vector<TFormValue> items;
    Advance();
    // Items have no separators, and each ParseValue consumes at least one token, so the loop ends
    // at ')' or fails at the end of the text.
    while (!FToken.IsSymbol(')')) {
      if (FToken.Kind == TTokenKind::EndOfText) Fail("')' expected");
      items.push_back(ParseValue());
    }
    Advance();
    return TFormValue::List(std::move(items));
  }

  TFormLexer FLexer;
  TToken FToken;
  std::string FObject; // name of the object being read, for messages
  std::string FPath;   // property being read, for messages
};

} // namespace

TFormObject ParseForm(std::string_view Text) {
  return TFormParser(Text).ParseRoot();
}

} // namespace lumora

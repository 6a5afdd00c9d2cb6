/*
 * Turns the text of a form file into tokens, one for each call of Next. Next skips blanks, looks
 * at the first character and hands over to one reader, which starts at FPos and leaves FPos just
 * past its token. FLine grows only while blanks are skipped, so readers must not step over a line
 * break by themselves. Broken input throws EFormSyntax with the line and no token is returned.
 */
#include "platform/streaming/Lexer.h"

#include "platform/base/TextUtils.h"

#include <charconv>

namespace lumora {

namespace {

bool IsIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
// Also used by the number readers to swallow whatever is glued to a literal, so that an error
// shows the whole of it.
bool IsIdentChar(char c) {
  return IsIdentStart(c) || IsDigit(c) || c == '.';
}
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Needs a character that passed IsHexDigit. Setting bit 0x20 lowers a letter: 'B' (0x42) becomes
// 'b' (0x62), giving 1 + 10 = 11.
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  return (c | 0x20) - 'a' + 10;
}

} // namespace

// Stamps the current line. ReadBinary replaces it afterwards, because its block may span several
// lines.
TToken TFormLexer::Make(TTokenKind Kind, std::string Text) const {
  TToken t;
  t.Kind = Kind;
  t.Text = std::move(Text);
  t.Line = FLine;
  return t;
}

void TFormLexer::SkipBlanks() {
  while (!AtEnd()) {
    char c = FText[FPos];
    if (c == '\n') ++FLine;
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return;
    ++FPos;
  }
}

TToken TFormLexer::Next() {
  SkipBlanks();
  if (AtEnd()) return Make(TTokenKind::EndOfText, "");
  char c = FText[FPos];
  if (IsIdentStart(c)) return ReadIdent();
  // A minus counts only directly before a digit or '$'. Otherwise it reaches the throw below,
  // since '-' is not among the symbols, while '+' is a symbol of its own.
  if (IsDigit(c) || (c == '-' && (IsDigit(Peek(1)) || Peek(1) == '$'))) return ReadNumber();
  if (c == '$') return ReadHexNumber(false, FPos);
  if (c == '\'' || c == '#') return ReadString();
  if (c == '{') return ReadBinary();
  if (std::string_view("=:[](),+").find(c) != std::string_view::npos) {
    ++FPos;
    return Make(TTokenKind::Symbol, std::string(1, c));
  }
  // Control characters are shown by number, byte 7 as #7. The unsigned cast keeps bytes above 127
  // out of that case.
  std::string shown =
      static_cast<unsigned char>(c) < 32 ? "#" + std::to_string(int(c)) : std::string(1, c);
  throw EFormSyntax(FLine, "unexpected character '" + shown + "'");
}

TToken TFormLexer::ReadIdent() {
  size_t start = FPos;
  while (!AtEnd() && IsIdentChar(FText[FPos]))
    ++FPos;
  return Make(TTokenKind::Ident, std::string(FText.substr(start, FPos - start)));
}

TToken TFormLexer::ReadNumber() {
  size_t start = FPos;
  bool negative = Peek() == '-';
  if (negative) ++FPos;
  // start still points at the minus, so the literal keeps its sign.
  if (Peek() == '$') return ReadHexNumber(negative, start);
  bool isFloat = false;
  while (IsDigit(Peek()))
    ++FPos;
  // The dot needs a digit after it. In "1." it is swallowed further down and the integer
  // conversion then rejects the literal.
  if (Peek() == '.' && IsDigit(Peek(1))) {
    isFloat = true;
    ++FPos;
    while (IsDigit(Peek()))
      ++FPos;
  }
  if (Peek() == 'e' || Peek() == 'E') {
    // Index of the first exponent digit: for "1e-7" FPos is 1 and digits is 3. Without a digit
    // there, the 'e' is not taken as an exponent.
    size_t digits = FPos + 1 + ((Peek(1) == '+' || Peek(1) == '-') ? 1 : 0);
    if (digits < FText.size() && IsDigit(FText[digits])) {
      isFloat = true;
      FPos = digits;
      while (IsDigit(Peek()))
        ++FPos;
    }
  }
  // "12abc" or "1.2.3" is one broken number, not a number and a name.
  while (!AtEnd() && IsIdentChar(FText[FPos]))
    ++FPos;
  std::string literal(FText.substr(start, FPos - start));
  TToken t = Make(isFloat ? TTokenKind::Float : TTokenKind::Integer, literal);
  if (isFloat) {
    for (char ch : literal.substr(negative ? 1 : 0))
      if (!IsDigit(ch) && ch != '.' && ch != 'e' && ch != 'E' && ch != '+' && ch != '-')
        throw EFormSyntax(FLine, "bad number '" + literal + "'");
    // A Float carries its value only as text; Int stays 0.
    return t;
  }
  // from_chars reports values outside int64_t, such as 9223372036854775808, and stops early at a
  // foreign character; both are errors.
  auto [end, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), t.Int);
  if (ec != std::errc() || end != literal.data() + literal.size())
    throw EFormSyntax(FLine, "bad number '" + literal + "'");
  return t;
}

// Expects FPos on the '$' and Start on the first character of the literal, which is the minus if
// there is one.
TToken TFormLexer::ReadHexNumber(bool Negative, size_t Start) {
  ++FPos; // '$'
  uint64_t bits = 0;
  int digits = 0;
  bool overflow = false;
  while (IsHexDigit(Peek())) {
    // Tested before the shift, which would push the top four bits out. Leading zeros therefore
    // cost nothing, however many there are.
    overflow |= (bits >> 60) != 0;
    bits = (bits << 4) | uint64_t(HexValue(FText[FPos++]));
    ++digits;
  }
  bool trailing = false;
  while (!AtEnd() && IsIdentChar(FText[FPos])) {
    ++FPos;
    trailing = true;
  }
  std::string literal(FText.substr(Start, FPos - Start));
  // The limit on negative values keeps the negation below within int64_t.
  if (digits == 0 || trailing || overflow || (Negative && bits > uint64_t(INT64_MAX)))
    throw EFormSyntax(FLine, "bad number '" + literal + "'");
  TToken t = Make(TTokenKind::Integer, literal);
  // With a minus it is an ordinary number: -$10 is -16. Without one it is a bit pattern, so
  // $FFFFFFFFFFFFFFFF is stored as -1 and Hex tells the decoder to take the bits back.
  t.Hex = !Negative;
  t.Int = Negative ? -int64_t(bits) : int64_t(bits);
  return t;
}

TToken TFormLexer::ReadString() {
  int line = FLine;
  std::string content;
  for (;;) {
    if (Peek() == '\'')
      ReadQuoted(content);
    else if (Peek() == '#')
      ReadCharCode(content);
    else
      break;
  }
  TToken t = Make(TTokenKind::String, std::move(content));
  t.Line = line;
  return t;
}

// 'text' with '' for a quote; the string must end on its own line and be
// valid UTF-8, the only text a form file holds (the writer refuses anything
// else, so a file read and written again stays readable).
void TFormLexer::ReadQuoted(std::string& Out) {
  ++FPos;
  // Out may already hold earlier parts of the same token, so only the text added here is checked.
  const size_t start = Out.size();
  for (;;) {
    if (AtEnd() || FText[FPos] == '\n' || FText[FPos] == '\r')
      throw EFormSyntax(FLine, "unterminated string");
    char c = FText[FPos++];
    if (c != '\'') {
      Out += c;
      continue;
    }
    // A quote followed by another stands for one quote, so 'it''s' gives it's; any other quote
    // ends the part.
    if (Peek() != '\'') break;
    Out += '\'';
    ++FPos;
  }
  if (!IsValidUtf8(std::string_view(Out).substr(start)))
    throw EFormSyntax(FLine, "text that is not valid UTF-8");
}

void TFormLexer::ReadCharCode(std::string& Out) {
  ++FPos;
  bool hex = Peek() == '$';
  if (hex) ++FPos;
  size_t start = FPos;
  uint64_t code = 0;
  while (hex ? IsHexDigit(Peek()) : IsDigit(Peek())) {
    code = code * (hex ? 16 : 10) + uint64_t(HexValue(FText[FPos++]));
    // Stopping here keeps a long run of digits from overflowing code, and the value left behind
    // fails the check below.
    if (code > 0x10FFFF) break;
  }
  // Needs at least one digit and a code point UTF-8 can hold, which excludes the surrogates D800
  // to DFFF.
  bool valid = FPos > start && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
  if (!valid) throw EFormSyntax(FLine, "bad character code");
  if (code < 0x80)
    Out += char(code);
  else
    Out += EncodeUtf8(char32_t(code));
}

// {0A1B...}: hex digit pairs, blanks and line breaks allowed between them.
TToken TFormLexer::ReadBinary() {
  // Kept so that an unterminated block is reported where it opens, not at the end of the text.
  int line = FLine;
  ++FPos;
  std::string bytes;
  // The first digit of a pair, or -1 when none is waiting; 0 would not do, being a digit itself.
  // For 0A it holds 0, then the byte is (0 << 4) | 10. It survives blanks, so a pair may also be
  // split by them.
  int pending = -1;
  for (;;) {
    SkipBlanks();
    if (AtEnd()) throw EFormSyntax(line, "unterminated binary data");
    char c = FText[FPos++];
    if (c == '}') break;
    if (!IsHexDigit(c)) throw EFormSyntax(FLine, "bad binary data");
    if (pending < 0) {
      pending = HexValue(c);
      continue;
    }
    bytes += char((pending << 4) | HexValue(c));
    pending = -1;
  }
  if (pending >= 0) throw EFormSyntax(FLine, "bad binary data");
  TToken t = Make(TTokenKind::Binary, std::move(bytes));
  t.Line = line;
  return t;
}

} // namespace lumora

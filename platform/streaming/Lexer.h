// The tokens of a form file: identifiers (dots allowed inside, so that
// "Font.Style" is one token), numbers, strings, binary blocks and the
// punctuation = : [ ] ( ) , +.
//
// Strings are the quoted and #N parts that follow each other without a
// blank: 'a'#10'b' is one token holding "a\nb". #N is a Unicode code point
// written in decimal (or #$hex), stored as UTF-8. The lexer reads one token
// at a time so that the parser can tell which property a broken token
// belongs to.
#pragma once

#include "platform/base/Exception.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace lumora {

enum class TTokenKind { Ident, Integer, Float, String, Binary, Symbol, EndOfText };

struct TToken {
  TTokenKind Kind = TTokenKind::EndOfText;
  std::string Text; // identifier, literal, decoded string or bytes; the symbol character
  int64_t Int = 0;  // Integer: the value (a $-literal's bits)
  bool Hex = false;
  int Line = 1;

  bool IsSymbol(char c) const {
    return Kind == TTokenKind::Symbol && Text.size() == 1 && Text[0] == c;
  }
};

// A token that cannot be read; the parser adds which property it was in.
class EFormSyntax : public Exception {
public:
  EFormSyntax(int Line, const std::string& Detail) : Exception(Detail), FLine(Line) {}
  int Line() const { return FLine; }

private:
  int FLine;
};

class TFormLexer {
public:
  explicit TFormLexer(std::string_view Text) : FText(Text) {}

  // Reads the next token; throws EFormSyntax for broken input.
  TToken Next();

private:
  void SkipBlanks();
  TToken ReadIdent();
  TToken ReadNumber();
  TToken ReadHexNumber(bool Negative, size_t Start);
  TToken ReadString();
  void ReadQuoted(std::string& Out);
  void ReadCharCode(std::string& Out);
  TToken ReadBinary();
  TToken Make(TTokenKind Kind, std::string Text) const;
  bool AtEnd() const { return FPos >= FText.size(); }
  char Peek(size_t Ahead = 0) const {
    return FPos + Ahead < FText.size() ? FText[FPos + Ahead] : '\0';
  }

  std::string_view FText;
  size_t FPos = 0;
  int FLine = 1;
};

} // namespace lumora

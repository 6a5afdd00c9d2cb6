// Text helpers the grid and the widgets share. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// Removes blanks and control characters (codes up to 32) at both ends.
std::string Trim(std::string_view s);
// The part of s that Trim keeps, without copying it.
std::string_view TrimmedView(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// Compares case-insensitively, letter by letter: < 0, 0 or > 0. Letters of
// the Latin, Greek and Cyrillic alphabets fold to one case.
int AnsiCompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);

// Whether Key is the accelerator of Caption: the character after a single
// "&" (a doubled "&&" shows one "&" and is no accelerator), in any case.
bool IsAccel(char32_t key, std::string_view caption);
// A caption as it reads: each single "&" dropped, "&&" as one "&" (what a
// screen reader is told for a caption that marks its accelerator).
std::string WithoutAccelerators(std::string_view caption);

// a * b / c, rounded to the nearest integer (halves away from zero);
// -1 when c is 0, as Win32 does.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// UTF-8 helpers: the code point at byte position pos (advancing pos past it;
// a broken sequence, overlong forms and surrogates included, reads as U+FFFD
// and one byte), the encoding of one, and whether a whole text is valid.
char32_t DecodeUtf8(std::string_view s, size_t& pos);
std::string EncodeUtf8(char32_t c);
bool IsValidUtf8(std::string_view s);
// The number of characters of a UTF-8 text (the bytes that start one), and
// its first Count characters, never cut inside one.
int32_t Utf8Length(std::string_view s);
std::string_view Utf8Left(std::string_view s, size_t Count);
char32_t FoldCase(char32_t c);   // to lower case
char32_t UpperCase(char32_t c);

std::string IntToStr(int64_t value);
// Parses a whole decimal integer with optional sign and blanks around it;
// throws EConvertError "'<s>' is not a valid integer value" otherwise.
int64_t StrToInt(std::string_view s);
bool TryStrToInt(std::string_view s, int64_t& value);

// A text's lines, split at line feeds: an empty text has none, and a final
// line feed starts no line of its own. JoinLines puts them back together.
std::vector<std::string> SplitLines(std::string_view text);
std::string JoinLines(const std::vector<std::string>& lines);

} // namespace lumora

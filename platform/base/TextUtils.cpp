/*
 * Handles UTF-8 text by decoding it one code point at a time; comparison, case mapping,
 * accelerator matching and validation all rest on DecodeUtf8. Case-insensitive work folds both
 * sides to lower case with FoldCase, whose ranges UpperCase mirrors. The functions keep no state
 * between calls, and broken bytes are read as U+FFFD instead of raising an error. Number parsing
 * and line splitting work on plain bytes.
 */
#include "platform/base/TextUtils.h"

#include "platform/base/Exception.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace lumora {

// The parameter is unsigned so that UTF-8 bytes from 0x80 up do not turn negative where char is
// signed and get trimmed as blanks.
static bool IsBlankOrControl(unsigned char c) { return c <= ' '; }

std::string TrimLeft(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsBlankOrControl(s[i])) ++i;
  return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && IsBlankOrControl(s[n - 1])) --n;
  return std::string(s.substr(0, n));
}

// The result points into the caller's text and must not outlive it. A text of blanks only gives an
// empty view, since the second loop stops at first.
std::string_view TrimmedView(std::string_view s) {
  size_t first = 0, last = s.size();
  while (first < last && IsBlankOrControl(s[first])) ++first;
  while (last > first && IsBlankOrControl(s[last - 1])) --last;
  return s.substr(first, last - first);
}

std::string Trim(std::string_view s) { return std::string(TrimmedView(s)); }

// The caller must pass pos < s.size(), as the first byte is read unchecked. Each call advances pos
// by at least one, so loops over a text end even on broken input.
char32_t DecodeUtf8(std::string_view s, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char lead = byte(pos);
  // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot start a
  // sequence, such as a stray continuation byte.
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  // A sequence cut off by the end of the text is broken as well. Only its first byte is consumed,
  // so decoding resumes at the next one.
  if (extra < 0 || pos + extra >= s.size()) {
    ++pos;
    return extra == 0 ? lead : 0xFFFD;
  }
  // The mask strips the length marker from the lead byte. For C3 A9, extra is 1 and the mask 0x1F,
  // leaving 3; then 3 << 6 | 0x29 gives U+00E9.
  char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    c = (c << 6) | (next & 0x3F);
  }
  // An overlong form (C0 A7 for "'"), a surrogate or a code past U+10FFFF is
  // broken too: read as it is, it could hide a character from a check made on
  // the bytes.
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    ++pos;
    return 0xFFFD;
  }
  pos += extra + 1;
  return c;
}

int32_t Utf8Length(std::string_view s) {
  int32_t n = 0;
  // Continuation bytes have the form 10xxxxxx and are not counted, so no decoding is needed; in
  // valid text one byte per character remains.
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

std::string_view Utf8Left(std::string_view s, size_t Count) {
  size_t pos = 0;
  for (size_t n = 0; n < Count && pos < s.size(); ++n) DecodeUtf8(s, pos);
  return s.substr(0, pos);
}

bool IsValidUtf8(std::string_view s) {
  for (size_t pos = 0; pos < s.size();) {
    size_t start = pos;
    // A broken sequence reads as U+FFFD of one byte; a real U+FFFD takes three.
    if (DecodeUtf8(s, pos) == 0xFFFD && pos - start != 3) return false;
  }
  return true;
}

// The code point is not checked here. U+20AC takes the three-byte branch and becomes E2 82 AC.
std::string EncodeUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// Case pairs of the alphabets users type names in. Ranges where upper and
// lower case differ by a fixed offset, and ranges of alternating pairs.
char32_t FoldCase(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0xC0) return c;
  // U+00D7, the multiplication sign, sits among the capitals but has no lower case.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;                    // Latin-1
  if (c == 0x178) return 0xFF;
  // The excluded codes have no partner next to them, so the even and odd rule would pair them with
  // an unrelated letter.
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
      c != 0x17F) {                                                           // Latin Extended-A
    // In these two stretches capitals have odd codes (U+0139 folds to U+013A); elsewhere in the
    // block they are even (U+0100 folds to U+0101).
    bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    bool isUpper = oddPairs ? (c % 2 == 1) : (c % 2 == 0);
    return isUpper ? c + 1 : c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;                 // Greek
  if (c >= 0x410 && c <= 0x42F) return c + 32;                                // Cyrillic
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

char32_t UpperCase(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c < 0xE0) return c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  // The pairing is taken from FoldCase, not repeated: c is a small letter if it folds to itself
  // and its predecessor folds to it. A change to the pairs there carries over here.
  if (c >= 0x100 && c <= 0x17F && FoldCase(c) == c && FoldCase(c - 1) == c) return c - 1;
  // U+03C2, the final sigma, stays as it is, because the code 32 below it is not a letter.
  if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

// Broken bytes come out as an encoded U+FFFD of three bytes, so the result can be longer than the
// reserved size.
static std::string MapCase(std::string_view s, char32_t (*map)(char32_t)) {
  std::string out;
  out.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) out += EncodeUtf8(map(DecodeUtf8(s, pos)));
  return out;
}

std::string AnsiUpperCase(std::string_view s) { return MapCase(s, UpperCase); }
std::string AnsiLowerCase(std::string_view s) { return MapCase(s, FoldCase); }

// The order is that of the folded code points, not of a locale. When one text is the beginning of
// the other, the shorter comes first: "ab" against "ABC" gives -1.
int AnsiCompareText(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    char32_t ca = FoldCase(DecodeUtf8(a, i));
    char32_t cb = FoldCase(DecodeUtf8(b, j));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool SameText(std::string_view a, std::string_view b) { return AnsiCompareText(a, b) == 0; }

bool IsAccel(char32_t key, std::string_view caption) {
  size_t pos = 0;
  while (pos < caption.size()) {
    size_t amp = caption.find('&', pos);
    if (amp == std::string_view::npos || amp + 1 >= caption.size()) return false;
    if (caption[amp + 1] == '&') {  // "&&" shows one "&"
      pos = amp + 2;
      continue;
    }
    size_t next = amp + 1;
    // The first single "&" decides the answer; later ones are not looked at. In "A && &B" the
    // doubled pair is skipped and B is compared.
    return FoldCase(DecodeUtf8(caption, next)) == FoldCase(key);
  }
  return false;
}

std::string WithoutAccelerators(std::string_view caption) {
  std::string text;
  for (size_t i = 0; i < caption.size(); ++i) {
    // The increment steps over the "&" and the character after it is copied unexamined, which is
    // how "&&" yields one "&".
    if (caption[i] == '&' && ++i >= caption.size()) break; // a lone "&" at the end
    text += caption[i];
  }
  return text;
}

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  // The product is formed in 64 bits, since two 32-bit factors can overflow 32. With 7, 1 and 2
  // the quotient 3.5 rounds to 4, and -3.5 to -4.
  long double q = static_cast<long double>(static_cast<int64_t>(a) * b) / c;
  return static_cast<int32_t>(std::llround(q));
}

std::string IntToStr(int64_t value) { return std::to_string(value); }

bool TryStrToInt(std::string_view s, int64_t& value) {
  // The copy also supplies the terminating NUL that strtoll needs and a string_view does not
  // promise.
  std::string t = Trim(s);
  if (t.empty()) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not reset it on success, so an older error would
  // otherwise be taken for one of this call.
  errno = 0;
  long long v = std::strtoll(t.c_str(), &end, 10);
  // Anything left after the digits fails the parse, so "12a" is refused. On failure value keeps
  // what it held.
  if (errno != 0 || *end != '\0') return false;
  value = v;
  return true;
}

int64_t StrToInt(std::string_view s) {
  int64_t v = 0;
  if (!TryStrToInt(s, v)) throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
  return v;
}

// Unlike TStrings::SetText, this keeps a carriage return before the line feed as part of the line.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Line feeds go only between lines, so a final one is not restored: "a\n" split and joined gives
// "a".
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

} // namespace lumora

// Code page decoding: a table for Windows-1252, iconv for the others.
#include "platform/widgets/formats/CodePage.h"

#include <array>
#include <cerrno>
#include <iconv.h>
#include <string>

namespace lumora {

namespace {

constexpr char32_t ReplacementChar = 0xFFFD;

// Windows-1252 is Latin-1 except for 0x80-0x9F; its five unassigned bytes
// read as the replacement character.
char32_t Cp1252ToUnicode(uint8_t b) {
  static constexpr std::array<char16_t, 32> High = {
      0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  if (b >= 0x80 && b <= 0x9F) return High[b - 0x80];
  return b;
}

// iconv's name of a Windows code page number.
std::string IconvName(uint32_t codePage) {
  switch (codePage) {
  case 10000:
    return "MACINTOSH";
  case 65001:
    return "UTF-8";
  case 437:
    return "IBM437";
  case 850:
    return "IBM850";
  default:
    return "CP" + std::to_string(codePage);
  }
}

} // namespace

struct TCodePageDecoder::TConverter {
  iconv_t Handle;
  explicit TConverter(iconv_t h) : Handle(h) {}
  ~TConverter() { iconv_close(Handle); }
};

TCodePageDecoder::TCodePageDecoder(uint32_t codePage) {
  if (codePage == 1252) return;
  iconv_t h = iconv_open("UTF-32LE", IconvName(codePage).c_str());
  if (h == iconv_t(-1)) return; // unknown here: read as 1252
  FConverter = std::make_unique<TConverter>(h);
  FCodePage = codePage;
}

TCodePageDecoder::~TCodePageDecoder() = default;

bool TCodePageDecoder::Decode(uint8_t byte, char32_t& out) {
  if (!FConverter) {
    out = Cp1252ToUnicode(byte);
    return true;
  }
  if (FPendingSize == 0 && byte < 0x80) { // ASCII is the same in every code page read here
    out = byte;
    return true;
  }
  FPending[FPendingSize++] = byte;
  char* in = reinterpret_cast<char*>(FPending);
  size_t inLeft = FPendingSize;
  uint8_t result[4];
  char* outPtr = reinterpret_cast<char*>(result);
  size_t outLeft = sizeof(result);
  iconv(FConverter->Handle, nullptr, nullptr, nullptr, nullptr); // no state across characters
  size_t rc = iconv(FConverter->Handle, &in, &inLeft, &outPtr, &outLeft);
  if (outLeft == 0) { // one character came out
    out = char32_t(result[0]) | char32_t(result[1]) << 8 | char32_t(result[2]) << 16 |
          char32_t(result[3]) << 24;
    FPendingSize = 0;
    return true;
  }
  // A lead byte waits for the rest of its character, up to four bytes.
  if (rc == size_t(-1) && errno == EINVAL && FPendingSize < sizeof(FPending)) return false;
  FPendingSize = 0;
  out = ReplacementChar;
  return true;
}

} // namespace lumora

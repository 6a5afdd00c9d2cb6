// TCodePageDecoder: reads the bytes of a Windows code page (as rich text
// names it with \ansicpg) one at a time and hands out Unicode characters.
//
// Windows-1252, the default of rich text, is mapped by a table. Other code
// pages, including the double-byte ones of East Asian text, go through the
// C library's iconv; a code page it does not know is read as 1252. A byte
// sequence that is not valid in the code page reads as U+FFFD.
#pragma once

#include <cstdint>
#include <memory>

namespace lumora {

class TCodePageDecoder {
public:
  explicit TCodePageDecoder(uint32_t codePage = 1252);
  ~TCodePageDecoder();
  TCodePageDecoder(const TCodePageDecoder&) = delete;
  TCodePageDecoder& operator=(const TCodePageDecoder&) = delete;

  // The code page in use: the one asked for, or 1252 when it is not available.
  uint32_t CodePage() const { return FCodePage; }
  // Takes one byte; true when it completes a character, which is put in `out`.
  bool Decode(uint8_t byte, char32_t& out);
  // Drops a character begun but not completed.
  void Flush() { FPendingSize = 0; }

private:
  struct TConverter;
  uint32_t FCodePage = 1252;
  std::unique_ptr<TConverter> FConverter; // none for 1252
  uint8_t FPending[4] = {};
  size_t FPendingSize = 0;
};

} // namespace lumora

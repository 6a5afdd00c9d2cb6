// TRtfReader: turns rich text (RTF) into plain UTF-8 text, byte by byte, so
// a reader fed in chunks of any size yields the same text as one fed the
// whole document, and the text read so far is always available.
//
// It keeps the characters of the document body: groups, control words and
// symbols are interpreted, destinations that hold no body text (font,
// colour and style tables, document information, pictures, objects,
// headers and footers, every "\*" group ...) are skipped, and binary data
// (\binN) is passed over. Paragraph and line breaks (\par, \line, \sect,
// \page, \row) become one line feed (LF, no CR); \tab and \cell become a
// tab. A non-breaking space (\~) stays one (U+00A0) and an optional hyphen
// (\-) is the soft hyphen U+00AD, as the bytes or \uN of both are; a bullet
// in the Symbol font (its byte, or the private-use U+F0B7 and U+F095 that
// producers write for it) becomes U+2022. A paragraph that ends a table
// cell (pandoc ends each cell with \par) adds no line feed, so a table row
// stays one line. List markers (\listtext, \pntext) are kept as text. Bytes
// above 127 (\'hh or raw) are read in the code page of the current font
// when the font table gives it one (\fcharset or \cpg), else in the
// document's: Windows-1252 unless \ansicpg (or \mac, \pc, \pca) names
// another. \uN is a signed 16-bit code unit (surrogate pairs are joined),
// followed by \ucN fallback characters that are dropped.
//
// The brace that closes the document ends it: what follows is ignored.
// Malformed input never fails: unbalanced braces are ignored, the text of
// groups nested deeper than MaxGroupDepth is dropped, numbers
// saturate, overlong control words are ignored, and Finish() completes a
// control word cut off by the end of the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/widgets/formats/CodePage.h"

namespace lumora {

class TRtfReader {
public:
  static constexpr size_t MaxGroupDepth = 256;
  static constexpr size_t MaxWordLength = 32; // longer control words are ignored

  TRtfReader();

  void Feed(const uint8_t* data, size_t size);
  void Feed(std::string_view data);
  // Ends the input: a control word still open at the end takes effect.
  void Finish();
  // The plain text read so far (since the last TakeText).
  const std::string& Text() const { return FText; }
  // Hands out the text read so far and goes on with an empty one, for
  // consumers that collect the text chunk by chunk.
  std::string TakeText();
  void Reset();

private:
  enum class TState { Text, Escape, Word, Param, Hex1, Hex2, Binary, Done };
  struct TGroup {
    bool Skip = false;        // a destination without body text
    bool FontTable = false;   // inside \fonttbl: only the code pages are read
    int32_t FallbackSize = 1; // \ucN: characters that follow each \uN
    int32_t Font = -1;        // \fN in effect; -1 for the default font (\deffN)
  };

  // Handles one byte in the current state; false when the byte ends a
  // token and must be read again in the state the token left.
  bool Consume(uint8_t c);
  void ConsumeText(uint8_t c);
  bool ConsumeWord(uint8_t c);
  bool ConsumeHex(uint8_t c);
  void ConsumeSymbol(uint8_t c);
  void EndWord();
  void HandleWord(std::string_view word, bool hasParam, int32_t param);
  bool HandleTextWord(std::string_view word);
  bool HandleFontWord(std::string_view word, bool hasParam, int32_t param);
  void EmitParagraphEnd();
  void FlushParagraphEnd();
  void HandleUnicode(int32_t param);
  void StartBinary(bool hasParam, int32_t param);
  void PushGroup();
  void PopGroup();

  TGroup& Group() { return FGroups.back(); }
  // Groups nested beyond MaxGroupDepth are skipped as a whole.
  bool Skipping() const { return FOverflowDepth > 0 || FGroups.back().Skip; }
  void SkipGroup();
  // Uses up one fallback character of the last \uN; true when it did.
  bool TakeFallback();
  // One character of the body: dropped while skipping or as a fallback.
  void EmitChar(char32_t c);
  void EmitByte(uint8_t b);
  void Append(char32_t c);
  static char32_t ShownChar(char32_t c);
  void SetCodePage(uint32_t codePage);
  // Follows the code page of the font in effect, or the document's.
  void UpdateCodePage();

  std::string FText;
  std::vector<TGroup> FGroups; // [0] is the state outside every group
  size_t FOverflowDepth = 0;   // groups opened beyond MaxGroupDepth
  bool FDocumentOpened = false;
  TState FState = TState::Text;
  std::string FWord;
  bool FWordTooLong = false;
  bool FParamNegative = false;
  bool FParamHasDigits = false;
  int64_t FParam = 0;
  uint8_t FHexHigh = 0;
  int64_t FBinaryLeft = 0;
  int32_t FFallbackLeft = 0;
  char16_t FPendingHigh = 0;         // a high surrogate waiting for its low half
  bool FParagraphEndPending = false; // a \par not yet written: a cell end drops it
  uint32_t FDocumentCodePage = 1252;
  std::map<int32_t, uint32_t> FFontCodePages; // font number -> its code page
  int32_t FDefaultFont = -1;
  int32_t FDefiningFont = -1;                 // the font table's entry being read
  std::unique_ptr<TCodePageDecoder> FDecoder; // the code page in effect
  bool FSymbolFont = false;                   // the font in effect has the symbol charset
};

// The plain text as a display that breaks lines only at blanks shows it: a
// soft hyphen shows only where a line breaks at it, so there never.
std::string WithoutSoftHyphens(std::string_view Text);

} // namespace lumora

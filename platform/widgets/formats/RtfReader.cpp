// The RTF-to-plain-text state machine. Each byte is handled in one of these
// states:
//   Text    body bytes, braces, the backslash that starts a control
//   Escape  the byte after a backslash: a letter starts a control word,
//           anything else is a control symbol
//   Word    letters of a control word
//   Param   its optional signed number
//   Hex1/2  the two digits of \'hh
//   Binary  the bytes of \binN
//   Done    after the brace that closes the document: the rest is ignored
#include "platform/widgets/formats/RtfReader.h"

#include <algorithm>
#include <array>

#include "platform/base/TextUtils.h"

namespace lumora {

namespace {

constexpr char32_t ReplacementChar = 0xFFFD;
constexpr char32_t Bullet = 0x2022;
constexpr char32_t SoftHyphen = 0x00AD;
constexpr uint32_t SymbolCodePage = 42;    // a symbol font's bytes, as Windows names them
constexpr uint8_t SymbolFontBullet = 0xB7; // the bullet's byte in the Symbol font
constexpr int64_t ParamLimit = 2147483647; // numbers saturate here
constexpr int32_t MaxFallbackSize = 255;

bool IsLetter(uint8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(uint8_t c) {
  return c >= '0' && c <= '9';
}

int HexValue(uint8_t c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Destinations whose text is not part of the body, sorted for binary search.
// The font table is read for its code pages; \listtext and \pntext hold the
// list markers ("1.", a bullet) as text and are kept.
// clang-format off
constexpr std::array<std::string_view, 63> SkippedDestinations = {
    "annotation", "atnauthor", "atndate", "atnicn", "atnid", "atnparent", "atnref", "atntime",
    "atrfend", "atrfstart", "author", "bkmkend", "bkmkstart", "buptim", "category", "colortbl",
    "comment", "company", "creatim", "datastore", "doccomm", "docvar", "falt", "fldinst",
    "footer", "footerf", "footerl", "footerr", "footnote", "generator", "header", "headerf",
    "headerl", "headerr", "info", "keywords", "latentstyles", "listoverridetable", "listtable",
    "manager", "nonshppict", "objclass", "objdata", "object", "operator", "pict", "pntxta",
    "pntxtb", "printim", "private", "revtbl", "revtim", "rsidtbl", "rxe", "stylesheet", "subject",
    "tc", "template", "themedata", "title", "txe", "userprops", "xe"};
// clang-format on

static_assert(std::is_sorted(SkippedDestinations.begin(), SkippedDestinations.end()));

bool IsSkippedDestination(std::string_view word) {
  return std::binary_search(SkippedDestinations.begin(), SkippedDestinations.end(), word);
}

struct TTextWord {
  std::string_view Word;
  char32_t Char;
};

// Control words that stand for one character of text, sorted (\par is a
// paragraph end of its own).
constexpr std::array<TTextWord, 17> TextWords = {{
    {"bullet", 0x2022},
    {"cell", '\t'},
    {"emdash", 0x2014},
    {"emspace", 0x2003},
    {"endash", 0x2013},
    {"enspace", 0x2002},
    {"ldblquote", 0x201C},
    {"line", '\n'},
    {"lquote", 0x2018},
    {"nestcell", '\t'},
    {"page", '\n'},
    {"qmspace", 0x2005},
    {"rdblquote", 0x201D},
    {"row", '\n'},
    {"rquote", 0x2019},
    {"sect", '\n'},
    {"tab", '\t'},
}};

static_assert(std::is_sorted(TextWords.begin(), TextWords.end(),
                             [](const TTextWord& a, const TTextWord& b) {
                               return a.Word < b.Word;
                             }));

// The Windows code page of a font's \fcharsetN; 0 for none (the default
// charset keeps the document's).
uint32_t CharsetCodePage(int32_t charset) {
  switch (charset) {
  case 0:
    return 1252;
  case 2:
    return SymbolCodePage;
  case 77:
    return 10000;
  case 128:
    return 932;
  case 129:
    return 949;
  case 130:
    return 1361;
  case 134:
    return 936;
  case 136:
    return 950;
  case 161:
    return 1253;
  case 162:
    return 1254;
  case 163:
    return 1258;
  case 177:
    return 1255;
  case 178:
    return 1256;
  case 186:
    return 1257;
  case 204:
    return 1251;
  case 222:
    return 874;
  case 238:
    return 1250;
  case 254:
    return 437;
  case 255:
    return 850;
  default:
    return 0;
  }
}

// The code page a document-wide word names; 0 for another word.
uint32_t DocumentCodePage(std::string_view word, bool hasParam, int32_t param) {
  if (word == "ansicpg") return hasParam && param > 0 ? uint32_t(param) : 0;
  if (word == "ansi") return 1252;
  if (word == "mac") return 10000;
  if (word == "pc") return 437;
  if (word == "pca") return 850;
  return 0;
}

} // namespace

TRtfReader::TRtfReader() {
  Reset();
}

void TRtfReader::Reset() {
  FText.clear();
  FGroups.assign(1, TGroup{});
  FOverflowDepth = 0;
  FDocumentOpened = false;
  FState = TState::Text;
  FWord.clear();
  FWordTooLong = false;
  FParamNegative = false;
  FParamHasDigits = false;
  FParam = 0;
  FHexHigh = 0;
  FBinaryLeft = 0;
  FFallbackLeft = 0;
  FPendingHigh = 0;
  FParagraphEndPending = false;
  FDocumentCodePage = 1252;
  FFontCodePages.clear();
  FDefaultFont = -1;
  FDefiningFont = -1;
  FDecoder.reset();
  FSymbolFont = false;
  SetCodePage(1252);
}

std::string TRtfReader::TakeText() {
  std::string out;
  out.swap(FText);
  return out;
}

void TRtfReader::Feed(std::string_view data) {
  Feed(reinterpret_cast<const uint8_t*>(data.data()), data.size());
}

void TRtfReader::Feed(const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    // A byte that ends a token is read again; the Text state always takes it.
    while (!Consume(data[i])) {
    }
  }
}

void TRtfReader::Finish() {
  if (FState == TState::Word || FState == TState::Param) EndWord();
  if (FState != TState::Done) FState = TState::Text;
  if (FPendingHigh) {
    FPendingHigh = 0;
    FText += EncodeUtf8(ReplacementChar);
  }
  FlushParagraphEnd();
}

bool TRtfReader::Consume(uint8_t c) {
  switch (FState) {
  case TState::Done:
    return true;
  case TState::Text:
    ConsumeText(c);
    return true;
  case TState::Escape:
    FState = TState::Text;
    if (!IsLetter(c)) {
      ConsumeSymbol(c);
      return true;
    }
    FWord.assign(1, char(c));
    FWordTooLong = false;
    FState = TState::Word;
    return true;
  case TState::Word:
  case TState::Param:
    return ConsumeWord(c);
  case TState::Hex1:
  case TState::Hex2:
    return ConsumeHex(c);
  case TState::Binary:
    if (--FBinaryLeft <= 0) FState = TState::Text;
    return true;
  }
  return true;
}

bool TRtfReader::ConsumeWord(uint8_t c) {
  if (FState == TState::Word && IsLetter(c)) {
    if (FWord.size() < MaxWordLength)
      FWord += char(c);
    else
      FWordTooLong = true;
    return true;
  }
  if (FState == TState::Word && (IsDigit(c) || c == '-')) {
    FParamNegative = c == '-';
    FParamHasDigits = c != '-';
    FParam = c == '-' ? 0 : c - '0';
    FState = TState::Param;
    return true;
  }
  if (FState == TState::Param && IsDigit(c)) {
    FParamHasDigits = true;
    FParam = std::min(FParam * 10 + (c - '0'), ParamLimit);
    return true;
  }
  EndWord();
  return c == ' '; // the blank that ends a control word belongs to it
}

bool TRtfReader::ConsumeHex(uint8_t c) {
  int value = HexValue(c);
  bool first = FState == TState::Hex1;
  FState = TState::Text;
  if (value < 0) return false; // a broken \'h is dropped
  if (first) {
    FHexHigh = uint8_t(value);
    FState = TState::Hex2;
    return true;
  }
  EmitByte(uint8_t(FHexHigh * 16 + value));
  return true;
}

void TRtfReader::ConsumeText(uint8_t c) {
  switch (c) {
  case '{':
    PushGroup();
    return;
  case '}':
    PopGroup();
    return;
  case '\\':
    FState = TState::Escape;
    return;
  case '\t':
    EmitChar('\t');
    return;
  default:
    // Line breaks in the file are layout of the file, not of the text.
    if (c < 0x20) return;
    EmitByte(c);
    return;
  }
}

void TRtfReader::ConsumeSymbol(uint8_t c) {
  switch (c) {
  case '\'':
    FState = TState::Hex1;
    return;
  case '\\':
  case '{':
  case '}':
    EmitChar(c);
    return;
  case '~':
    EmitChar(0x00A0);
    return;
  case '_':
    EmitChar('-');
    return;
  case '-':
    EmitChar(SoftHyphen); // an optional hyphen: shown only where a line breaks
    return;
  case '*':
    SkipGroup();
    Group().FontTable = false; // a font's own \* groups hold no font words
    return;
  case '\r':
  case '\n':
    EmitParagraphEnd(); // a backslash before a line break is \par
    return;
  default:
    return; // \| \: and unknown symbols carry no text
  }
}

void TRtfReader::EndWord() {
  FState = TState::Text;
  bool hasParam = FParamHasDigits;
  int32_t param = int32_t(FParamNegative ? -FParam : FParam);
  FParamNegative = FParamHasDigits = false;
  FParam = 0;
  if (FWordTooLong) return;
  HandleWord(FWord, hasParam, param);
}

void TRtfReader::HandleWord(std::string_view word, bool hasParam, int32_t param) {
  // Binary data is passed over in every group, or its bytes would be read as RTF.
  if (word == "bin") {
    StartBinary(hasParam, param);
    return;
  }
  if (Group().FontTable && FOverflowDepth == 0) {
    HandleFontWord(word, hasParam, param);
    return;
  }
  if (Skipping()) return;
  if (IsSkippedDestination(word)) {
    SkipGroup();
    return;
  }
  if (word == "fonttbl") {
    SkipGroup();
    Group().FontTable = true;
    return;
  }
  if (HandleFontWord(word, hasParam, param)) return;
  if (word == "par") {
    EmitParagraphEnd();
    return;
  }
  if (word == "cell" || word == "nestcell" || word == "row")
    FParagraphEndPending = false; // the cell's last paragraph ends with the cell
  if (HandleTextWord(word)) return;
  if (word == "u" && hasParam) {
    HandleUnicode(param);
    return;
  }
  if (word == "uc") {
    Group().FallbackSize = hasParam ? std::clamp(param, 0, MaxFallbackSize) : 1;
    return;
  }
  // Formatting words (\b, \fs24 ...) carry no text.
}

// Font selection in the body and font definitions in the font table; true
// when the word was one of them.
bool TRtfReader::HandleFontWord(std::string_view word, bool hasParam, int32_t param) {
  const uint32_t documentCodePage = DocumentCodePage(word, hasParam, param);
  if (documentCodePage) {
    FDocumentCodePage = documentCodePage;
  } else if (Group().FontTable) {
    if (word == "f" && hasParam) FDefiningFont = param;
    uint32_t own = 0;
    if (word == "fcharset" && hasParam) own = CharsetCodePage(param);
    if (word == "cpg" && hasParam && param > 0) own = uint32_t(param);
    if (own && FDefiningFont >= 0) FFontCodePages[FDefiningFont] = own;
  } else if (word == "f" && hasParam) {
    Group().Font = param;
  } else if (word == "deff" && hasParam) {
    FDefaultFont = param;
  } else if (word == "plain") {
    Group().Font = -1;
  } else {
    return false;
  }
  UpdateCodePage();
  return true;
}

void TRtfReader::UpdateCodePage() {
  const int32_t font = Group().Font >= 0 ? Group().Font : FDefaultFont;
  auto it = FFontCodePages.find(font);
  const uint32_t codePage = it != FFontCodePages.end() ? it->second : FDocumentCodePage;
  // A symbol font's other bytes read as the document's, which is what they
  // are for most of its characters.
  FSymbolFont = codePage == SymbolCodePage;
  SetCodePage(FSymbolFont ? FDocumentCodePage : codePage);
}

// A paragraph's line feed is written with the next character, so that a
// cell's end that follows at once can drop it.
void TRtfReader::EmitParagraphEnd() {
  if (Skipping() || TakeFallback()) return;
  Append(0); // what is pending comes first
  FParagraphEndPending = true;
}

void TRtfReader::FlushParagraphEnd() {
  if (!FParagraphEndPending) return;
  FParagraphEndPending = false;
  FText += '\n';
}

bool TRtfReader::HandleTextWord(std::string_view word) {
  auto it = std::lower_bound(TextWords.begin(), TextWords.end(), word,
                             [](const TTextWord& w, std::string_view s) { return w.Word < s; });
  if (it == TextWords.end() || it->Word != word) return false;
  EmitChar(it->Char);
  return true;
}

void TRtfReader::HandleUnicode(int32_t param) {
  int32_t unit = param < 0 ? param + 65536 : param;
  int32_t fallback = Group().FallbackSize;
  if (unit < 0 || unit > 0xFFFF) {
    EmitChar(ReplacementChar);
  } else if (unit >= 0xD800 && unit <= 0xDBFF) {
    if (FPendingHigh) Append(ReplacementChar);
    FPendingHigh = char16_t(unit);
  } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
    if (!FPendingHigh) {
      Append(ReplacementChar);
    } else {
      char32_t c = 0x10000 + ((char32_t(FPendingHigh) - 0xD800) << 10) + (char32_t(unit) - 0xDC00);
      FPendingHigh = 0;
      Append(c);
    }
  } else {
    Append(char32_t(unit));
  }
  FFallbackLeft = fallback;
}

void TRtfReader::StartBinary(bool hasParam, int32_t param) {
  if (!Skipping()) TakeFallback(); // binary data counts as one fallback character
  if (!hasParam || param <= 0) return;
  FBinaryLeft = param;
  FState = TState::Binary;
}

void TRtfReader::PushGroup() {
  FFallbackLeft = 0; // fallback text never reaches past a brace
  FDocumentOpened = true;
  if (FGroups.size() > MaxGroupDepth) {
    ++FOverflowDepth;
    return;
  }
  FGroups.push_back(FGroups.back());
}

void TRtfReader::PopGroup() {
  FFallbackLeft = 0;
  if (FOverflowDepth > 0) {
    --FOverflowDepth;
    return;
  }
  if (FGroups.size() == 1) return; // an unbalanced closing brace
  FGroups.pop_back();
  UpdateCodePage(); // the group's font ends with it
  if (FGroups.size() == 1 && FDocumentOpened) {
    FlushParagraphEnd();
    FState = TState::Done;
  }
}

void TRtfReader::SkipGroup() {
  // Outside every group there is nothing to skip but the whole input.
  if (FGroups.size() > 1) Group().Skip = true;
}

bool TRtfReader::TakeFallback() {
  if (FFallbackLeft <= 0) return false;
  --FFallbackLeft;
  return true;
}

void TRtfReader::EmitChar(char32_t c) {
  if (Skipping() || TakeFallback()) return;
  Append(c);
}

void TRtfReader::EmitByte(uint8_t b) {
  if (Skipping() || TakeFallback()) return;
  if (FSymbolFont && b == SymbolFontBullet) {
    Append(Bullet);
    return;
  }
  char32_t c;
  if (FDecoder->Decode(b, c)) Append(c);
}

void TRtfReader::SetCodePage(uint32_t codePage) {
  if (FDecoder && FDecoder->CodePage() == codePage) return;
  FDecoder = std::make_unique<TCodePageDecoder>(codePage);
}

void TRtfReader::Append(char32_t c) {
  FlushParagraphEnd();
  if (FPendingHigh) {
    FPendingHigh = 0;
    FText += EncodeUtf8(ReplacementChar);
  }
  if (c == 0) return; // a NUL would end the text for every reader of it
  FText += EncodeUtf8(ShownChar(c));
}

// Producers write a bullet in the Symbol font as the private-use character
// of its byte there (U+F0B7), or of the bullet's byte in Windows-1252
// (U+F095); no font of this system has them, so they show as the bullet.
// Other private-use characters stay: a font of the reader's may have them.
char32_t TRtfReader::ShownChar(char32_t c) {
  return c == 0xF0B7 || c == 0xF095 ? Bullet : c;
}

std::string WithoutSoftHyphens(std::string_view Text) {
  const std::string softHyphen = EncodeUtf8(SoftHyphen);
  std::string shown;
  for (size_t at = 0;;) {
    const size_t next = Text.find(softHyphen, at);
    shown += Text.substr(at, next - at);
    if (next == std::string_view::npos) return shown;
    at = next + softHyphen.size();
  }
}

} // namespace lumora

// The font engine: fontconfig maps a family name, size and style to an
// installed face, FreeType renders its glyphs as 8-bit coverage masks.
//
// TFontEngine::Get(LOGFONT) returns a cached TFontInstance per face, pixel
// size and wanted style; each instance caches its glyphs. The classic
// family names map to faces of similar metrics ("MS Sans Serif", "Arial" ->
// Liberation Sans; "Times New Roman" -> Liberation Serif; "Courier New" ->
// Liberation Mono), others fall back to the machine's sans-serif face (serif
// or monospace where the name asks for it). The classic names resolve among
// the faces of ClassicFaceFolder() only, so that other installed versions
// of those families, or aliases the machine's fontconfig rules set up, never
// change how the grid looks; FreeType's hinting is pinned likewise (glyphs
// are always hinted by one interpreter and rendered as 8-bit grey masks).
// Underline and strike-out are not
// part of an instance: text output draws them from the font's LOGFONT.
// One user-interface thread uses the engine; it is not locked.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/graphics/Gdi.h"

typedef struct FT_LibraryRec_* FT_Library; // as FreeType declares them
typedef struct FT_FaceRec_* FT_Face;
typedef struct _FcConfig FcConfig; // as fontconfig declares them
typedef struct _FcPattern FcPattern;

namespace lumora {

struct TGlyph {
  int32_t Left = 0; // bitmap's left edge from the pen position
  int32_t Top = 0;  // bitmap's top row above the baseline
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Advance = 0;           // whole pixels
  std::vector<uint8_t> Coverage; // Width x Height, row by row
};

struct TFontMetrics {
  int32_t Ascent = 0;
  int32_t Descent = 0;
  int32_t Height = 0; // Ascent + Descent
  int32_t InternalLeading = 0;
  int32_t ExternalLeading = 0;
  int32_t AveCharWidth = 0;
  int32_t MaxCharWidth = 0;
  int32_t UnderlinePosition = 0; // top row of the underline below the baseline
  int32_t UnderlineThickness = 1;
  int32_t StrikeOutPosition = 0; // top row of the strike-out line above the baseline
  bool FixedPitch = false;
};

class TFontInstance {
public:
  struct TSource {
    std::string File;
    int Index = 0;
    std::string Family;
    bool FixedPitch = false;
  };
  // bold and italic are the wanted styles; what the face lacks is synthesised.
  TFontInstance(FT_Library library, const TSource& source, int32_t logHeight, bool bold,
                bool italic);
  ~TFontInstance();
  TFontInstance(const TFontInstance&) = delete;
  TFontInstance& operator=(const TFontInstance&) = delete;

  const std::string& Family() const { return FSource.Family; }
  const std::string& File() const { return FSource.File; }
  const TFontMetrics& Metrics() const { return FMetrics; }
  const TGlyph& Glyph(char32_t c);
  // Width in pixels of a UTF-8 text, the sum of its advances.
  int32_t TextWidth(std::string_view text);

private:
  void ComputeMetrics(int32_t logHeight);
  TGlyph Render(char32_t c);

  TSource FSource;
  FT_Face FFace = nullptr;
  bool FSynthBold = false;
  bool FSynthItalic = false;
  TFontMetrics FMetrics;
  std::vector<TGlyph> FAscii; // glyphs 0..127, filled on first use
  std::vector<bool> FAsciiReady;
  std::unordered_map<char32_t, TGlyph> FOthers;
};

class TFontEngine {
public:
  static TFontEngine& Instance();
  ~TFontEngine();

  TFontInstance& Get(const LOGFONT& font);
  // The folder of the faces the classic names always resolve to.
  static const char* ClassicFaceFolder();

private:
  TFontEngine();
  const TFontInstance::TSource& Resolve(const std::string& name, bool bold, bool italic,
                                        bool fixedPitch);
  static FcPattern* Match(FcConfig* Config, const std::string& Family, const std::string& Generic,
                          bool Bold, bool Italic);

  FT_Library FLibrary = nullptr;
  FcConfig* FClassicFaces = nullptr;
  std::map<std::string, TFontInstance::TSource> FSources;
  std::map<std::string, std::unique_ptr<TFontInstance>> FInstances;
};

} // namespace lumora

// Face lookup through fontconfig and glyph rendering through FreeType.
//
// Pixel size: a negative LOGFONT height is the em size in pixels; ascent and
// descent are then the face's Windows metrics (OS/2 usWinAscent and
// usWinDescent) scaled and rounded up, so the cell height is a little larger
// than the em. A positive height is the cell height itself: the em is scaled
// so that ascent + descent equals it.
#include "platform/graphics/FontEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"

namespace lumora {

namespace {

constexpr int32_t DefaultHeight = -11;

struct TFamilyMap {
  const char* Classic;
  const char* Installed;
  const char* Generic;
};

// Classic names and the faces of similar metrics that stand in for them.
constexpr TFamilyMap FamilyMap[] = {
    {"ms sans serif", "Liberation Sans", "sans-serif"},
    {"microsoft sans serif", "Liberation Sans", "sans-serif"},
    {"arial", "Liberation Sans", "sans-serif"},
    {"helvetica", "Liberation Sans", "sans-serif"},
    {"helv", "Liberation Sans", "sans-serif"},
    {"system", "Liberation Sans", "sans-serif"},
    {"tahoma", "Liberation Sans", "sans-serif"},
    {"tms rmn", "Liberation Serif", "serif"},
    {"times new roman", "Liberation Serif", "serif"},
    {"times", "Liberation Serif", "serif"},
    {"ms serif", "Liberation Serif", "serif"},
    {"courier new", "Liberation Mono", "monospace"},
    {"courier", "Liberation Mono", "monospace"},
};

int32_t Round26_6(FT_Pos v) {
  return int32_t((v + 32) >> 6);
}

// Ceiling of value, forgiving a rounding error of a 64th of a pixel.
int32_t CeilPixels(double value) {
  return int32_t(std::ceil(value - 1.0 / 64));
}

} // namespace

TFontEngine& TFontEngine::Instance() {
  static TFontEngine engine;
  return engine;
}

const char* TFontEngine::ClassicFaceFolder() {
  return LUMORA_CLASSIC_FACE_FOLDER;
}

TFontEngine::TFontEngine() {
  if (FT_Init_FreeType(&FLibrary) != 0) throw Exception("Cannot start the FreeType library");
  // One hinting interpreter whatever FREETYPE_PROPERTIES or the build's default says.
  FT_UInt interpreter = TT_INTERPRETER_VERSION_40;
  FT_Property_Set(FLibrary, "truetype", "interpreter-version", &interpreter);
  if (!FcInit()) throw Exception("Cannot start fontconfig");
  // The configuration read at start stays: fontconfig would otherwise read
  // it again every 30 seconds during lookups (and leak a little each time).
  FcConfigSetRescanInterval(nullptr, 0);
  // The classic names are looked up among the pinned faces only, with no
  // rules of the machine's configuration: other installed versions of the
  // same families or aliases for them change nothing.
  FClassicFaces = FcConfigCreate();
  // The system's and the user's caches of that folder, which fc-cache keeps.
  const std::string config = std::string("<fontconfig><dir>") + ClassicFaceFolder() +
                             "</dir><cachedir>/var/cache/fontconfig</cachedir>"
                             "<cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";
  if (FClassicFaces &&
      !(FcConfigParseAndLoadFromMemory(FClassicFaces,
                                       reinterpret_cast<const FcChar8*>(config.c_str()), FcFalse) &&
        FcConfigBuildFonts(FClassicFaces))) {
    FcConfigDestroy(FClassicFaces);
    FClassicFaces = nullptr; // not installed: the machine's faces stand in
  }
}

TFontEngine::~TFontEngine() {
  FInstances.clear();
  FT_Done_FreeType(FLibrary);
  if (FClassicFaces) FcConfigDestroy(FClassicFaces);
  FcFini(); // frees fontconfig's configuration, which leak checkers would report
}

const TFontInstance::TSource& TFontEngine::Resolve(const std::string& name, bool bold, bool italic,
                                                   bool fixedPitch) {
  const std::string lower = AnsiLowerCase(name);
  const std::string key =
      lower + (bold ? "|b" : "|") + (italic ? "i" : "") + (fixedPitch ? "f" : "");
  if (auto it = FSources.find(key); it != FSources.end()) return it->second;

  std::string family = name.empty() ? std::string("Liberation Sans") : name;
  std::string generic = fixedPitch ? "monospace" : "sans-serif";
  bool classic = name.empty();
  for (const TFamilyMap& m : FamilyMap)
    if (lower == m.Classic) {
      family = m.Installed;
      generic = m.Generic;
      classic = true;
    }

  FcPattern* match =
      classic && FClassicFaces ? Match(FClassicFaces, family, "", bold, italic) : nullptr;
  if (!match) match = Match(nullptr, family, generic, bold, italic);
  if (!match) throw Exception("No installed font can show '" + name + "'");

  TFontInstance::TSource source;
  FcChar8* text = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &text) == FcResultMatch)
    source.File = reinterpret_cast<char*>(text);
  if (FcPatternGetString(match, FC_FAMILY, 0, &text) == FcResultMatch)
    source.Family = reinterpret_cast<char*>(text);
  int value = 0;
  if (FcPatternGetInteger(match, FC_INDEX, 0, &value) == FcResultMatch) source.Index = value;
  if (FcPatternGetInteger(match, FC_SPACING, 0, &value) == FcResultMatch)
    source.FixedPitch = value >= FC_MONO;
  FcPatternDestroy(match);
  if (source.File.empty()) throw Exception("No installed font can show '" + name + "'");
  return FSources.emplace(key, source).first->second;
}

// The best face of Config (nullptr: the machine's) for the family, or for
// Generic where that family is missing ("" for none); nullptr when nothing
// fits. The caller destroys the result.
FcPattern* TFontEngine::Match(FcConfig* Config, const std::string& Family,
                              const std::string& Generic, bool Bold, bool Italic) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family.c_str()));
  if (!Generic.empty())
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Generic.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(Config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(Config, pattern, &result);
  FcPatternDestroy(pattern);
  // A configuration of pinned faces matches something for any name; only
  // the family asked for counts there.
  FcChar8* found = nullptr;
  if (match && Generic.empty() &&
      (FcPatternGetString(match, FC_FAMILY, 0, &found) != FcResultMatch ||
       Family != reinterpret_cast<char*>(found))) {
    FcPatternDestroy(match);
    return nullptr;
  }
  return match;
}

TFontInstance& TFontEngine::Get(const LOGFONT& font) {
  const bool bold = font.lfWeight >= 600;
  const bool italic = font.lfItalic != 0;
  const bool fixed = (font.lfPitchAndFamily & 3) == FIXED_PITCH;
  const TFontInstance::TSource& source = Resolve(font.lfFaceName, bold, italic, fixed);
  const int32_t height = font.lfHeight == 0 ? DefaultHeight : font.lfHeight;
  const std::string key = source.File + "#" + std::to_string(source.Index) + "|" +
                          std::to_string(height) + (bold ? "b" : "") + (italic ? "i" : "");
  auto& slot = FInstances[key];
  if (!slot) slot = std::make_unique<TFontInstance>(FLibrary, source, height, bold, italic);
  return *slot;
}

TFontInstance::TFontInstance(FT_Library library, const TSource& source, int32_t logHeight,
                             bool bold, bool italic)
    : FSource(source), FAscii(128), FAsciiReady(128, false) {
  if (FT_New_Face(library, source.File.c_str(), source.Index, &FFace) != 0)
    throw Exception("Cannot open the font file '" + source.File + "'");
  // The face's own style decides what must be synthesised (fontconfig may
  // report a face as bold when it only means to embolden it).
  FSynthBold = bold && !(FFace->style_flags & FT_STYLE_FLAG_BOLD);
  FSynthItalic = italic && !(FFace->style_flags & FT_STYLE_FLAG_ITALIC);
  ComputeMetrics(logHeight);
  // Texts are mostly printable ASCII: rendered now, where a form makes its
  // fonts, the first paint of a page costs what every later one does.
  for (char32_t c = U' '; c <= U'~'; ++c)
    Glyph(c);
}

TFontInstance::~TFontInstance() {
  FT_Done_Face(FFace);
}

void TFontInstance::ComputeMetrics(int32_t logHeight) {
  const double upem = FFace->units_per_EM ? FFace->units_per_EM : 2048;
  double winAscent = FFace->ascender, winDescent = -FFace->descender;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_OS2));
      os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    winAscent = os2->usWinAscent;
    winDescent = os2->usWinDescent;
  }
  double em;
  if (logHeight < 0) {
    em = -logHeight;
    FMetrics.Ascent = CeilPixels(em * winAscent / upem);
    FMetrics.Descent = CeilPixels(em * winDescent / upem);
  } else {
    em = logHeight * upem / (winAscent + winDescent);
    FMetrics.Ascent = int32_t(std::lround(logHeight * winAscent / (winAscent + winDescent)));
    FMetrics.Descent = logHeight - FMetrics.Ascent;
  }
  FT_Set_Char_Size(FFace, 0, FT_F26Dot6(std::lround(em * 64)), 72, 72);
  FMetrics.Height = FMetrics.Ascent + FMetrics.Descent;
  FMetrics.InternalLeading = std::max(0, FMetrics.Height - int32_t(std::lround(em)));
  const double hheaHeight = FFace->ascender - FFace->descender;
  const double lineGap = FFace->height - hheaHeight;
  const double extra = lineGap - ((winAscent + winDescent) - hheaHeight);
  FMetrics.ExternalLeading = std::max(0, int32_t(std::lround(extra * em / upem)));
  FMetrics.UnderlineThickness =
      std::max(1, int32_t(std::lround(FFace->underline_thickness * em / upem)));
  // Below the baseline, inside the descent.
  const int32_t underline = int32_t(std::lround(-FFace->underline_position * em / upem));
  FMetrics.UnderlinePosition =
      std::clamp(underline - FMetrics.UnderlineThickness / 2, 1,
                 std::max(1, FMetrics.Descent - FMetrics.UnderlineThickness));
  FMetrics.StrikeOutPosition = std::max(1, int32_t(std::lround(em * 0.3)));
  FMetrics.FixedPitch = FSource.FixedPitch || FT_IS_FIXED_WIDTH(FFace);
  FMetrics.AveCharWidth = Glyph(U'x').Advance;
  FMetrics.MaxCharWidth =
      std::max(Round26_6(FFace->size->metrics.max_advance), FMetrics.AveCharWidth);
}

TGlyph TFontInstance::Render(char32_t c) {
  TGlyph glyph;
  const FT_UInt index = FT_Get_Char_Index(FFace, c);
  if (FT_Load_Glyph(FFace, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return glyph;
  FT_GlyphSlot slot = FFace->glyph;
  if (FSynthItalic && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Oblique(slot);
  if (FSynthBold) FT_GlyphSlot_Embolden(slot);
  glyph.Advance = Round26_6(slot->advance.x);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph.Left = slot->bitmap_left;
  glyph.Top = slot->bitmap_top;
  glyph.Width = int32_t(bitmap.width);
  glyph.Height = int32_t(bitmap.rows);
  glyph.Coverage.resize(size_t(glyph.Width) * size_t(glyph.Height));
  for (int32_t y = 0; y < glyph.Height; ++y) {
    const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
    std::copy(row, row + glyph.Width, glyph.Coverage.begin() + std::ptrdiff_t(y) * glyph.Width);
  }
  return glyph;
}

const TGlyph& TFontInstance::Glyph(char32_t c) {
  if (c < 128) {
    if (!FAsciiReady[c]) {
      FAscii[c] = Render(c);
      FAsciiReady[c] = true;
    }
    return FAscii[c];
  }
  auto it = FOthers.find(c);
  if (it == FOthers.end()) it = FOthers.emplace(c, Render(c)).first;
  return it->second;
}

int32_t TFontInstance::TextWidth(std::string_view text) {
  int32_t width = 0;
  for (size_t pos = 0; pos < text.size();)
    width += Glyph(DecodeUtf8(text, pos)).Advance;
  return width;
}

} // namespace lumora

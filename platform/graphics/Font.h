// TFont: a font as the class library describes it, and its HFONT.
//
// Height follows the platform's rule: negative is the character height (em
// size) in pixels, positive the cell height (ascent + descent). Size is in
// points at the screen's 96 pixels per inch: Size = -Height * 72 / 96,
// rounded. The default is "MS Sans Serif", Height -11 (8 pt), black.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Set.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/GraphicsObject.h"

namespace lumora {

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };

class TFont : public TGraphicsObject {
public:
  static constexpr int32_t PixelsPerInch = 96;

  TFont() = default;
  ~TFont() override;

  const std::string& Name() const { return FName; }
  void SetName(const std::string& name);
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t height);
  int32_t Size() const;
  void SetSize(int32_t points);
  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles style);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch pitch);

  /// Copies every attribute and raises OnChange once.
  void Assign(const TFont& source);
  /// The same for a TFont; any other source is refused as by TPersistent.
  void Assign(const TPersistent& source) override;
  bool SameAs(const TFont& other) const;

  /// Made on first use, owned by the font and freed when an attribute other
  /// than the colour changes.
  HFONT Handle();
  LOGFONT LogFont() const;

private:
  void FreeHandle();

  std::string FName = "MS Sans Serif";
  int32_t FHeight = -11;
  TColor FColor = clWindowText;
  TFontStyles FStyle;
  TFontPitch FPitch = fpDefault;
  HFONT FHandle = nullptr;
};

} // namespace lumora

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

/// A font's styles: bold, italic, underlined, struck out.
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
/// A set of TFontStyle.
using TFontStyles = TSet<TFontStyle>;
/// Whether the font asks for a fixed-width face, a proportional one or either.
enum TFontPitch { fpDefault, fpVariable, fpFixed };

/// A font as the class library describes it (name, height, colour, style, pitch) with its HFONT.
class TFont : public TGraphicsObject {
public:
  /// The screen resolution Size converts with.
  static constexpr int32_t PixelsPerInch = 96;

  TFont() = default;
  ~TFont() override;

  /// The face's name; the font engine resolves it to an installed face.
  ///@{
  const std::string& Name() const { return FName; }
  void SetName(const std::string& name);
  ///@}
  /// Negative: the character height (em size) in pixels; positive: the cell height.
  ///@{
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t height);
  ///@}
  /// The size in points at PixelsPerInch: -Height * 72 / 96, rounded; setting it sets Height.
  ///@{
  int32_t Size() const;
  void SetSize(int32_t points);
  ///@}
  /// The colour of text; changing it keeps the handle.
  ///@{
  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  ///@}
  /// Bold, italic, underlined, struck out.
  ///@{
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles style);
  ///@}
  /// Fixed-width, proportional or either.
  ///@{
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch pitch);
  ///@}

  /// Copies every attribute and raises OnChange once.
  void Assign(const TFont& source);
  /// The same for a TFont; any other source is refused as by TPersistent.
  void Assign(const TPersistent& source) override;
  /// Whether every attribute equals other's.
  bool SameAs(const TFont& other) const;

  /// The font's HFONT: made on first use, owned by the font and freed when an attribute other
  /// than the colour changes.
  HFONT Handle();
  /// The attributes as a LOGFONT, what Handle is made from.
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

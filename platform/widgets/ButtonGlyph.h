// TButtonGlyph: the picture and caption of a bitmap button or a speed
// button, laid out and drawn inside the button's face.
//
// The picture holds NumGlyphs images side by side: up, disabled, clicked,
// down. A state without its own image uses the up image; the disabled state
// without one draws the up image embossed (highlight under shadow). The
// colour of the bottom-left pixel is transparent, as for classic button
// pictures.
//
// Layout: the glyph sits on the Layout side, Margin pixels from the edge (-1
// centres glyph and caption together); Spacing pixels lie between glyph and
// caption (-1 spreads the free room evenly: margin, spacing and the rest
// equal). Without a caption or a glyph there is no spacing.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Gdi.h"

namespace lumora {

/// Which side of the caption the glyph stands on.
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
/// Which of the glyph's images a button shows: up, disabled, clicked, or latched down.
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

/// Where a glyph and its caption go inside the face.
struct TGlyphLayout {
  /// Where the glyph's top-left corner goes.
  TPoint GlyphPos;
  /// Where the caption goes.
  TRect TextRect;
};
/// Places a glyph of size Glyph and a caption of size Text in Client by the rules above.
TGlyphLayout CalcGlyphLayout(const TRect& Client, TSize Glyph, TSize Text, TButtonLayout Layout,
                             int32_t Margin, int32_t Spacing);

/// The picture and caption of a bitmap or speed button: holds the glyph's images, lays
/// them out with the caption and draws them inside the button's face.
class TButtonGlyph {
public:
  /// The picture with all its images side by side; owned.
  ///@{
  TBitmap* Glyph() { return &FGlyph; }
  const TBitmap* Glyph() const { return &FGlyph; }
  ///@}
  /// Copies the picture from Surface.
  void SetGlyph(const TSurface& Surface);
  /// Removes the picture.
  void Clear() { FGlyph.SetSize(0, 0); }
  /// Whether there is no picture.
  bool IsEmpty() const { return FGlyph.Empty(); }
  /// How many images the picture holds side by side.
  int32_t NumGlyphs() const { return FNumGlyphs; }
  /// 1 to 4; others are clamped.
  void SetNumGlyphs(int32_t v);
  /// The size of one image.
  TSize ImageSize() const;

  /// The arrangement of glyph and caption (see above). Margin and Spacing
  /// below -1 become -1; each setter says whether the value changed.
  ///@{
  int32_t Margin() const { return FMargin; }
  bool SetMargin(int32_t v);
  int32_t Spacing() const { return FSpacing; }
  bool SetSpacing(int32_t v);
  TButtonLayout Layout() const { return FLayout; }
  bool SetLayout(TButtonLayout v);
  ///@}

  /// Draws the glyph and the caption (with "&" prefixes) in `Client` on `DC`,
  /// whose font is selected; returns the caption's rectangle.
  TRect Draw(HDC DC, const TRect& Client, const std::string& Caption, TButtonState State) const;

private:
  void DrawImage(HDC DC, TPoint At, TButtonState State) const;

  TBitmap FGlyph{0, 0};
  int32_t FNumGlyphs = 1;
  int32_t FMargin = -1;
  int32_t FSpacing = 4;
  TButtonLayout FLayout = blGlyphLeft;
};

} // namespace lumora

// TImage: a windowless control that shows a picture read from PNG data.
//
// The picture is kept as the PNG file's bytes (what a form file stores) and
// as pixels. It is drawn at the top-left corner, centred (Center), or
// scaled to the whole control (Stretch, nearest pixel). Transparent leaves
// the picture's transparent pixels (alpha below one half) unpainted, so the
// parent shows through; otherwise they are drawn composed over white.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/Surface.h"
#include "platform/ui/CustomControl.h"

namespace lumora {

/// A windowless control that shows a picture read from PNG data: at its top-left corner,
/// centred, or scaled to the whole control.
class TImage : public TGraphicControl {
public:
  /// Makes an image without a picture; AOwner frees it.
  explicit TImage(TComponent* AOwner);

  /// The PNG bytes; empty for no picture. Data that is no PNG throws
  /// EFileError and leaves the picture as it was.
  ///@{
  const std::string& PictureData() const { return FData; }
  void SetPictureData(const std::string& v);
  ///@}
  /// Reads a PNG file (EFileError when it cannot be read).
  void LoadFromFile(const std::string& Path);
  /// The picture's width in pixels (0 without one).
  int32_t PictureWidth() const { return FPixels.Width(); }
  /// The picture's height in pixels (0 without one).
  int32_t PictureHeight() const { return FPixels.Height(); }

  /// Whether the picture is scaled to the whole control (nearest pixel).
  ///@{
  bool Stretch() const { return FStretch; }
  void SetStretch(bool v);
  ///@}
  /// Whether the picture is centred (when not stretched).
  ///@{
  bool Center() const { return FCenter; }
  void SetCenter(bool v);
  ///@}
  /// Whether the picture's transparent pixels leave the parent showing (else they are drawn
  /// over white).
  ///@{
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v);
  ///@}
  /// Where the picture is drawn, in client coordinates.
  TRect DestRect() const;

  // What a screen reader is told (WidgetAccessible.cpp).
  TAccessibleRole AccessibleRole() const override;

protected:
  void Paint() override;

private:
  std::string FData;
  TSurface FPixels;
  std::vector<uint8_t> FAlpha; ///< one per pixel, row by row
  bool FStretch = false;
  bool FCenter = false;
  bool FTransparent = false;
};

} // namespace lumora

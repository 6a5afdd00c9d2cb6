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

class TImage : public TGraphicControl {
public:
  explicit TImage(TComponent* AOwner);

  /// The PNG bytes; empty for no picture. Data that is no PNG throws
  /// EFileError and leaves the picture as it was.
  const std::string& PictureData() const { return FData; }
  void SetPictureData(const std::string& v);
  /// Reads a PNG file (EFileError when it cannot be read).
  void LoadFromFile(const std::string& Path);
  int32_t PictureWidth() const { return FPixels.Width(); }
  int32_t PictureHeight() const { return FPixels.Height(); }

  bool Stretch() const { return FStretch; }
  void SetStretch(bool v);
  bool Center() const { return FCenter; }
  void SetCenter(bool v);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v);
  /// Where the picture is drawn, in client coordinates.
  TRect DestRect() const;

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

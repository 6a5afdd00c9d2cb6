// TBitmap: a 32-bit bitmap with a settable size and its own canvas, saved to
// and read from PNG files. The canvas draws through a memory device context
// that the bitmap makes on first use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/Surface.h"

namespace lumora {

/// A 32-bit bitmap of settable size with its own canvas, saved to and read from PNG files.
class TBitmap {
public:
  TBitmap();
  /// A bitmap of width x height white pixels.
  TBitmap(int32_t width, int32_t height);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  /// The size in pixels; setting one keeps the other (see SetSize).
  ///@{
  int32_t Width() const;
  int32_t Height() const;
  void SetWidth(int32_t width) { SetSize(width, Height()); }
  void SetHeight(int32_t height) { SetSize(Width(), height); }
  ///@}
  /// Changes the size, keeping the pixels of the overlapping part; new pixels are white.
  void SetSize(int32_t width, int32_t height);
  /// Whether the bitmap has no pixels.
  bool Empty() const { return Width() == 0 || Height() == 0; }

  /// The canvas that draws on the bitmap (owned by the bitmap; made on first use).
  TCanvas* Canvas();
  /// The bitmap's GDI handle (owned by the bitmap).
  HBITMAP Handle() const { return FHandle; }
  /// The bitmap's pixels (owned by the bitmap).
  ///@{
  TSurface& Surface();
  const TSurface& Surface() const;
  ///@}

  /// Save to and load from a PNG file. Throws EFileError naming the file when it cannot be written
  /// or read;
  /// a failed load leaves the bitmap unchanged.
  ///@{
  void SaveToPNG(const std::string& path) const;
  void LoadFromPNG(const std::string& path);
  ///@}

private:
  HBITMAP FHandle = nullptr;
  std::unique_ptr<TCanvas> FCanvas;
};

} // namespace lumora

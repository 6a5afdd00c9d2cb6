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

class TBitmap {
public:
  TBitmap();
  TBitmap(int32_t width, int32_t height);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int32_t Width() const;
  int32_t Height() const;
  void SetWidth(int32_t width) { SetSize(width, Height()); }
  void SetHeight(int32_t height) { SetSize(Width(), height); }
  /// Keeps the pixels of the overlapping part; new pixels are white.
  void SetSize(int32_t width, int32_t height);
  bool Empty() const { return Width() == 0 || Height() == 0; }

  TCanvas* Canvas();
  HBITMAP Handle() const { return FHandle; }
  TSurface& Surface();
  const TSurface& Surface() const;

  /// Throws EFileError naming the file when it cannot be written or read;
  /// a failed load leaves the bitmap unchanged.
  void SaveToPNG(const std::string& path) const;
  void LoadFromPNG(const std::string& path);

private:
  HBITMAP FHandle = nullptr;
  std::unique_ptr<TCanvas> FCanvas;
};

} // namespace lumora

// TSurface: a 32-bit pixel buffer, the memory every device context draws into.
//
// Each pixel is a uint32_t 0x00RRGGBB (blue in the lowest byte, the top byte
// is always 0), rows top to bottom without padding. TColor is 0x00BBGGRR, so
// ColorToPixel/PixelToColor swap red and blue; ColorToPixel also resolves
// system colours. Bitmaps own a surface; a window system owns the surfaces of
// its forms and lets device contexts draw into them (CreateSurfaceDC in Gdi.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/graphics/Color.h"

namespace lumora {

/// A pixel of a surface: 0x00RRGGBB.
using TPixel = uint32_t;

/// The pixel of a colour, system colours resolved.
TPixel ColorToPixel(TColor color);
/// The TColor (0x00BBGGRR) of a pixel.
constexpr TColor PixelToColor(TPixel p) {
  return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}

/// A 32-bit pixel buffer, rows top to bottom without padding: what every device context draws into.
class TSurface {
public:
  TSurface() = default;
  /// A surface of width x height pixels of fill.
  TSurface(int32_t width, int32_t height, TPixel fill = 0);

  /// The size in pixels.
  ///@{
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  ///@}
  /// The rectangle of all pixels.
  TRect BoundsRect() const { return {0, 0, FWidth, FHeight}; }
  /// Whether the surface has no pixel.
  bool IsEmpty() const { return FWidth <= 0 || FHeight <= 0; }

  /// Changes the size; the pixels of the overlapping part are kept, new
  /// pixels get `fill`. Negative sizes count as 0.
  void Resize(int32_t width, int32_t height, TPixel fill = 0);

  /// One pixel: reading outside the surface gives 0; writing outside does nothing.
  ///@{
  TPixel Pixel(int32_t x, int32_t y) const;
  void SetPixel(int32_t x, int32_t y, TPixel p);
  ///@}
  /// The colour of a pixel, as Pixel gives it.
  TColor PixelColor(int32_t x, int32_t y) const { return PixelToColor(Pixel(x, y)); }

  /// The pixels of row y (not checked: y must lie inside).
  ///@{
  TPixel* Row(int32_t y) { return FPixels.data() + size_t(y) * size_t(FWidth); }
  const TPixel* Row(int32_t y) const { return FPixels.data() + size_t(y) * size_t(FWidth); }
  ///@}
  /// All pixels, row after row.
  ///@{
  TPixel* Data() { return FPixels.data(); }
  const TPixel* Data() const { return FPixels.data(); }
  ///@}

  /// Fills r (cut to the surface) with one pixel value.
  void Fill(const TRect& r, TPixel p);

  friend bool operator==(const TSurface&, const TSurface&) = default;

private:
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  std::vector<TPixel> FPixels;
};

/// Copies the w x h block at (sx, sy) of `source` to (dx, dy) of `dest`,
/// cut to both surfaces and to `clip` (in dest coordinates). Source and
/// destination may be the same surface and may overlap: the copy behaves like
/// memmove, as a scroll needs.
void CopySurfaceRect(TSurface& dest, int32_t dx, int32_t dy, const TSurface& source, int32_t sx,
                     int32_t sy, int32_t w, int32_t h, const TRect& clip);

/// Moves the pixels of `area` by (dx, dy) inside one surface, writing only
/// destination pixels inside `clip` (for ScrollWindowEx). Pixels that the move
/// uncovers keep their old values: the caller invalidates them.
void ScrollSurfaceRect(TSurface& surface, const TRect& area, int32_t dx, int32_t dy,
                       const TRect& clip);

} // namespace lumora

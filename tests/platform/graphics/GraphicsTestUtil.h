// Helpers of the graphics tests: a device context over a surface the test
// owns, and readers of what was painted.
#pragma once

#include <algorithm>
#include <climits>

#include "platform/graphics/Gdi.h"
#include "platform/graphics/GdiHandle.h"

namespace lumora::test {

// A surface filled with `background` and a context drawing on all of it.
struct TPaintTarget {
  TSurface Surface;
  TDCHandle DC;
  TPaintTarget(int32_t width, int32_t height, TColor background = clWhite)
      : Surface(width, height, ColorToPixel(background)),
        DC(CreateSurfaceDC(&Surface, {0, 0}, TRegion(TRect{0, 0, width, height}))) {}

  TColor At(int32_t x, int32_t y) const { return Surface.PixelColor(x, y); }
};

// The smallest rectangle holding every pixel that differs from `background`.
inline TRect InkBounds(const TSurface& s, TColor background,
                       TRect within = {0, 0, 1 << 20, 1 << 20}) {
  const TPixel bg = ColorToPixel(background);
  TRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  IntersectRect(within, within, s.BoundsRect());
  for (int32_t y = within.Top; y < within.Bottom; ++y)
    for (int32_t x = within.Left; x < within.Right; ++x)
      if (s.Pixel(x, y) != bg) {
        box.Left = std::min(box.Left, x);
        box.Top = std::min(box.Top, y);
        box.Right = std::max(box.Right, x + 1);
        box.Bottom = std::max(box.Bottom, y + 1);
      }
  return box.Left == INT32_MAX ? TRect{} : box;
}

inline bool HasInk(const TSurface& s, TColor background, const TRect& within) {
  return !InkBounds(s, background, within).IsEmpty();
}

inline int CountPixels(const TSurface& s, TColor color, const TRect& within) {
  const TPixel p = ColorToPixel(color);
  int n = 0;
  for (int32_t y = within.Top; y < within.Bottom; ++y)
    for (int32_t x = within.Left; x < within.Right; ++x)
      n += s.Pixel(x, y) == p;
  return n;
}

} // namespace lumora::test

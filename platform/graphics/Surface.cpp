// TSurface storage and the block copies that blits and scrolling share.
#include "platform/graphics/Surface.h"

#include <algorithm>
#include <cstring>

namespace lumora {

// Puts red in the high byte of the three, unlike a TColor: red 255, green 128, blue 0 gives
// 0x00FF8000.
TPixel ColorToPixel(TColor color) {
  const TColor rgb = ColorToRGB(color);
  return (TPixel(GetRValue(rgb)) << 16) | (TPixel(GetGValue(rgb)) << 8) | GetBValue(rgb);
}

TSurface::TSurface(int32_t width, int32_t height, TPixel fill) {
  Resize(width, height, fill);
}

// Keeps the overlapping top-left block and gives only the new pixels the fill value. Growing 4x3
// to 6x2 keeps 4x2 pixels and fills the two right columns. Negative sizes count as 0.
void TSurface::Resize(int32_t width, int32_t height, TPixel fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // An unchanged size returns before fill is used, so this cannot serve to clear a surface.
  if (width == FWidth && height == FHeight) return;
  std::vector<TPixel> pixels(size_t(width) * size_t(height), fill);
  // With no pixels on either side there is nothing to keep (and no row to copy from or to).
  const int32_t keepW = std::min(width, FWidth), keepH = keepW > 0 ? std::min(height, FHeight) : 0;
  for (int32_t y = 0; y < keepH; ++y)
    std::memcpy(pixels.data() + size_t(y) * width, Row(y), size_t(keepW) * sizeof(TPixel));
  // The swap waits until the rows are copied, since Row(y) reads the old storage. Pointers taken
  // into the old pixels are invalid afterwards.
  FPixels = std::move(pixels);
  FWidth = width;
  FHeight = height;
}

// Outside the surface the result is 0, which cannot be told from a black pixel.
TPixel TSurface::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return 0;
  return Row(y)[x];
}

void TSurface::SetPixel(int32_t x, int32_t y, TPixel p) {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
  Row(y)[x] = p;
}

void TSurface::Fill(const TRect& r, TPixel p) {
  TRect cut;
  if (!IntersectRect(cut, r, BoundsRect())) return;
  for (int32_t y = cut.Top; y < cut.Bottom; ++y)
    std::fill(Row(y) + cut.Left, Row(y) + cut.Right, p);
}

void CopySurfaceRect(TSurface& dest, int32_t dx, int32_t dy, const TSurface& source, int32_t sx,
                     int32_t sy, int32_t w, int32_t h, const TRect& clip) {
  // Cut the destination block to dest and clip, and the source block to the
  // source, keeping both blocks aligned.
  TRect target;
  if (!IntersectRect(target, Bounds(dx, dy, w, h), clip)) return;
  if (!IntersectRect(target, target, dest.BoundsRect())) return;
  // Shifts the source by as much as the target lost on its left and top: with dx = -2 and sx = 0
  // the target starts at 0 and the source at 2.
  TRect fromSource =
      Bounds(sx + target.Left - dx, sy + target.Top - dy, target.Width(), target.Height());
  if (!IntersectRect(fromSource, fromSource, source.BoundsRect())) return;
  // Carries the source cut back to the target: with sx = -3, dx = 0 and w = 10 the source becomes
  // 0 to 7, so the target starts at 3 and is 7 wide.
  target = Bounds(dx + fromSource.Left - sx, dy + fromSource.Top - sy, fromSource.Width(),
                  fromSource.Height());
  const size_t rowBytes = size_t(target.Width()) * sizeof(TPixel);
  // When a block moves down within one surface, copying from the top would overwrite source rows
  // before they are read.
  const bool bottomFirst =
      &dest == &source && target.Top > fromSource.Top; // copy bottom rows first
  for (int32_t i = 0; i < target.Height(); ++i) {
    const int32_t row = bottomFirst ? target.Height() - 1 - i : i;
    // A sideways move within one surface overlaps inside a single row, which memmove allows and
    // memcpy does not.
    std::memmove(dest.Row(target.Top + row) + target.Left,
                 source.Row(fromSource.Top + row) + fromSource.Left, rowBytes);
  }
}

// The clip limits the pixels written, not those read, and the moved block may land outside area.
// Pixels it leaves uncovered keep their old content.
void ScrollSurfaceRect(TSurface& surface, const TRect& area, int32_t dx, int32_t dy,
                       const TRect& clip) {
  CopySurfaceRect(surface, area.Left + dx, area.Top + dy, surface, area.Left, area.Top,
                  area.Width(), area.Height(), clip);
}

} // namespace lumora

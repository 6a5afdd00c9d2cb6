/*
 * Combines, moves and resizes rectangles by plain edge arithmetic, storing each result in the
 * caller's rectangle.
 */
#include "platform/base/Geometry.h"

#include <algorithm>

namespace lumora {

bool IntersectRect(TRect& dst, const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
  // Rectangles that merely touch end here: a right edge of 10 against a left edge of 10 gives
  // width 0.
  if (r.IsEmpty()) {
    dst = TRect{};
    return false;
  }
  dst = r;
  return true;
}

bool UnionRect(TRect& dst, const TRect& a, const TRect& b) {
  // Without these tests an all-zero rectangle would stretch the union to the origin.
  if (a.IsEmpty()) {
    dst = b.IsEmpty() ? TRect{} : b;
    return !dst.IsEmpty();
  }
  if (b.IsEmpty()) {
    dst = a;
    return true;
  }
  dst = {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
         std::max(a.Bottom, b.Bottom)};
  return true;
}

void OffsetRect(TRect& r, int32_t dx, int32_t dy) {
  r.Left += dx;
  r.Right += dx;
  r.Top += dy;
  r.Bottom += dy;
}

// Nothing is clamped: edges 10 and 20 shrunk by 6 cross to 16 and 14, which IsEmpty reports as
// empty.
void InflateRect(TRect& r, int32_t dx, int32_t dy) {
  r.Left -= dx;
  r.Right += dx;
  r.Top -= dy;
  r.Bottom += dy;
}

void SetRect(TRect& r, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  r = {left, top, right, bottom};
}

void SetRectEmpty(TRect& r) { r = TRect{}; }

bool EqualRect(const TRect& a, const TRect& b) { return a == b; }

} // namespace lumora

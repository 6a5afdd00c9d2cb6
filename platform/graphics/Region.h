// TRegion: a set of pixels kept as non-overlapping rectangles.
//
// The rectangles are stored in a canonical banded form: sorted by top, then
// left; rectangles of one band share their top and bottom, do not touch each
// other, and vertically adjacent bands with the same spans are merged. Two
// regions covering the same pixels therefore hold the same rectangles, so
// operator== compares pixel sets. Window update regions, clip regions and the
// HRGN handles of the drawing functions are all TRegion values.
#pragma once

#include <vector>

#include "platform/base/Geometry.h"

namespace lumora {

class TRegion {
public:
  TRegion() = default;
  explicit TRegion(const TRect& r); // an empty rectangle gives an empty region

  bool IsEmpty() const { return FRects.empty(); }
  /// The smallest rectangle holding every pixel; all zero when empty.
  TRect Bounds() const;
  const std::vector<TRect>& Rects() const { return FRects; }

  bool Contains(TPoint p) const;
  /// Whether any pixel of r lies in the region (RectInRegion).
  bool Intersects(const TRect& r) const;

  TRegion& Union(const TRegion& other);
  TRegion& Union(const TRect& r) { return Union(TRegion(r)); }
  TRegion& Intersect(const TRegion& other);
  TRegion& Intersect(const TRect& r);
  TRegion& Subtract(const TRegion& other);
  TRegion& Subtract(const TRect& r) { return Subtract(TRegion(r)); }
  TRegion& Xor(const TRegion& other);
  TRegion& Xor(const TRect& r) { return Xor(TRegion(r)); }
  TRegion& Offset(int32_t dx, int32_t dy);
  void Clear() { FRects.clear(); }

  friend bool operator==(const TRegion&, const TRegion&) = default;

  enum class TOp { And, Or, Diff, Xor };
  static TRegion Combine(const TRegion& a, const TRegion& b, TOp op);

private:
  std::vector<TRect> FRects;
};

} // namespace lumora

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

/// A set of pixels kept as non-overlapping rectangles in a canonical banded form, so equal regions
/// compare equal.
class TRegion {
public:
  TRegion() = default;
  /// The pixels of r; an empty rectangle gives an empty region.
  explicit TRegion(const TRect& r); // an empty rectangle gives an empty region

  /// Whether the region holds no pixel.
  bool IsEmpty() const { return FRects.empty(); }
  /// The smallest rectangle holding every pixel; all zero when empty.
  TRect Bounds() const;
  /// The rectangles, sorted by top, then left.
  const std::vector<TRect>& Rects() const { return FRects; }

  /// Whether the pixel p lies in the region.
  bool Contains(TPoint p) const;
  /// Whether any pixel of r lies in the region (RectInRegion).
  bool Intersects(const TRect& r) const;

  /// Adds the pixels of other; returns this region.
  ///@{
  TRegion& Union(const TRegion& other);
  TRegion& Union(const TRect& r) { return Union(TRegion(r)); }
  ///@}
  /// Keeps only the pixels also in other; returns this region.
  ///@{
  TRegion& Intersect(const TRegion& other);
  TRegion& Intersect(const TRect& r);
  ///@}
  /// Removes the pixels of other; returns this region.
  ///@{
  TRegion& Subtract(const TRegion& other);
  TRegion& Subtract(const TRect& r) { return Subtract(TRegion(r)); }
  ///@}
  /// Keeps the pixels in exactly one of the two; returns this region.
  ///@{
  TRegion& Xor(const TRegion& other);
  TRegion& Xor(const TRect& r) { return Xor(TRegion(r)); }
  ///@}
  /// Moves the region by dx, dy; returns it.
  TRegion& Offset(int32_t dx, int32_t dy);
  /// Makes the region empty.
  void Clear() { FRects.clear(); }

  friend bool operator==(const TRegion&, const TRegion&) = default;

  /// The operations of Combine: intersection, union, difference, exclusive or.
  enum class TOp { And, Or, Diff, Xor };
  /// A new region: a op b.
  static TRegion Combine(const TRegion& a, const TRegion& b, TOp op);

private:
  std::vector<TRect> FRects;
};

} // namespace lumora

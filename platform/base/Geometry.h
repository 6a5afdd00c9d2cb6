// Points, sizes and rectangles in device pixels.
//
// A rectangle holds Left, Top, Right and Bottom; Right and Bottom are
// exclusive, so a rectangle of width w spans Left .. Left + w - 1. The free
// functions keep the Win32 names the grid's code reads with; each returns
// whether the result is non-empty where Win32 does.
#pragma once

#include <cstdint>

namespace lumora {

/// A point in device pixels.
struct TPoint {
  /// Horizontal and vertical position.
  ///@{
  int32_t X = 0;
  int32_t Y = 0;
  ///@}
  constexpr TPoint() = default;
  /// The point (x, y).
  constexpr TPoint(int32_t x, int32_t y) : X(x), Y(y) {}
  friend constexpr bool operator==(TPoint, TPoint) = default;
};

/// A width and a height in pixels.
struct TSize {
  /// Width and height.
  ///@{
  int32_t cx = 0;
  int32_t cy = 0;
  ///@}
  constexpr TSize() = default;
  /// A size of w by h.
  constexpr TSize(int32_t w, int32_t h) : cx(w), cy(h) {}
  friend constexpr bool operator==(TSize, TSize) = default;
};

/// A rectangle in pixels; Right and Bottom are exclusive.
struct TRect {
  /// The edges: Left and Top inside, Right and Bottom just outside.
  ///@{
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  ///@}

  constexpr TRect() = default;
  /// The rectangle from its four edges.
  constexpr TRect(int32_t l, int32_t t, int32_t r, int32_t b) : Left(l), Top(t), Right(r), Bottom(b) {}
  /// The rectangle from its top-left corner to the point just outside its bottom-right one.
  constexpr TRect(TPoint topLeft, TPoint bottomRight)
      : Left(topLeft.X), Top(topLeft.Y), Right(bottomRight.X), Bottom(bottomRight.Y) {}

  /// Width and height; negative when the edges are crossed.
  ///@{
  constexpr int32_t Width() const { return Right - Left; }
  constexpr int32_t Height() const { return Bottom - Top; }
  ///@}
  /// The corners: top-left inside, bottom-right just outside.
  ///@{
  constexpr TPoint TopLeft() const { return {Left, Top}; }
  constexpr TPoint BottomRight() const { return {Right, Bottom}; }
  ///@}
  /// Empty when it covers no pixel: zero or negative width or height.
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  /// Whether p lies inside (see PtInRect).
  constexpr bool Contains(TPoint p) const {
    return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
  }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

/// A rectangle from its four edges.
constexpr TRect Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return {left, top, right, bottom};
}
/// A rectangle from its top-left corner and its size.
constexpr TRect Bounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  return {left, top, left + width, top + height};
}
/// A point from its coordinates.
constexpr TPoint Point(int32_t x, int32_t y) { return {x, y}; }

/// A point is inside when Left <= X < Right and Top <= Y < Bottom.
constexpr bool PtInRect(const TRect& r, TPoint p) { return r.Contains(p); }
/// Whether r covers no pixel.
constexpr bool IsRectEmpty(const TRect& r) { return r.IsEmpty(); }

/// The common part of a and b; an empty result is all zero, as in Win32.
bool IntersectRect(TRect& dst, const TRect& a, const TRect& b);
/// The smallest rectangle holding both; empty inputs are ignored.
bool UnionRect(TRect& dst, const TRect& a, const TRect& b);
/// Moves r by dx, dy.
void OffsetRect(TRect& r, int32_t dx, int32_t dy);
/// Grows r by dx on the left and right and by dy at the top and bottom (negative values shrink it).
void InflateRect(TRect& r, int32_t dx, int32_t dy);
/// Sets the four edges of r.
void SetRect(TRect& r, int32_t left, int32_t top, int32_t right, int32_t bottom);
/// Makes r all zero.
void SetRectEmpty(TRect& r);
/// Whether a and b have the same four edges.
bool EqualRect(const TRect& a, const TRect& b);

} // namespace lumora

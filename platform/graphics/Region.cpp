// TRegion set operations by a band sweep: the pixel rows are cut at every top
// and bottom edge of both operands; inside each band both operands are lists
// of x spans, combined span by span. Equal neighbouring bands are merged, so
// every result is in the canonical form the header describes.
#include "platform/graphics/Region.h"

#include <algorithm>

namespace lumora {

namespace {

struct TSpan {
  int32_t Left;
  int32_t Right;
  friend bool operator==(const TSpan&, const TSpan&) = default;
};

// The spans of `rects` that cover the band starting at y (every rectangle
// crossing the band covers it whole, since bands are cut at all edges).
std::vector<TSpan> SpansAt(const std::vector<TRect>& rects, int32_t y) {
  std::vector<TSpan> spans;
  for (const TRect& r : rects)
    if (r.Top <= y && y < r.Bottom) spans.push_back({r.Left, r.Right});
  std::sort(spans.begin(), spans.end(), [](TSpan a, TSpan b) { return a.Left < b.Left; });
  return spans;
}

bool Apply(TRegion::TOp op, bool inA, bool inB) {
  switch (op) {
  case TRegion::TOp::And:
    return inA && inB;
  case TRegion::TOp::Or:
    return inA || inB;
  case TRegion::TOp::Diff:
    return inA && !inB;
  case TRegion::TOp::Xor:
    return inA != inB;
  }
  return false;
}

bool Covers(const std::vector<TSpan>& spans, int32_t x) {
  for (const TSpan& s : spans)
    if (s.Left <= x && x < s.Right) return true;
  return false;
}

std::vector<TSpan> CombineSpans(const std::vector<TSpan>& a, const std::vector<TSpan>& b,
                                TRegion::TOp op) {
  std::vector<int32_t> xs;
  for (const TSpan& s : a)
    xs.insert(xs.end(), {s.Left, s.Right});
  for (const TSpan& s : b)
    xs.insert(xs.end(), {s.Left, s.Right});
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::vector<TSpan> out;
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    if (!Apply(op, Covers(a, xs[i]), Covers(b, xs[i]))) continue;
    if (!out.empty() && out.back().Right == xs[i])
      out.back().Right = xs[i + 1];
    else
      out.push_back({xs[i], xs[i + 1]});
  }
  return out;
}

} // namespace

TRegion::TRegion(const TRect& r) {
  if (!r.IsEmpty()) FRects.push_back(r);
}

TRegion TRegion::Combine(const TRegion& a, const TRegion& b, TOp op) {
  std::vector<int32_t> ys;
  for (const TRect& r : a.FRects)
    ys.insert(ys.end(), {r.Top, r.Bottom});
  for (const TRect& r : b.FRects)
    ys.insert(ys.end(), {r.Top, r.Bottom});
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  TRegion result;
  std::vector<TSpan> lastSpans;
  size_t lastBandStart = 0;
  int32_t lastBottom = INT32_MIN;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const int32_t top = ys[i], bottom = ys[i + 1];
    std::vector<TSpan> spans = CombineSpans(SpansAt(a.FRects, top), SpansAt(b.FRects, top), op);
    if (spans.empty()) continue;
    if (lastBottom == top && spans == lastSpans) { // same spans as the band above: grow it
      for (size_t k = lastBandStart; k < result.FRects.size(); ++k)
        result.FRects[k].Bottom = bottom;
      lastBottom = bottom;
      continue;
    }
    lastBandStart = result.FRects.size();
    for (const TSpan& s : spans)
      result.FRects.push_back({s.Left, top, s.Right, bottom});
    lastSpans = std::move(spans);
    lastBottom = bottom;
  }
  return result;
}

TRect TRegion::Bounds() const {
  if (FRects.empty()) return {};
  TRect b = FRects.front();
  for (const TRect& r : FRects) {
    b.Left = std::min(b.Left, r.Left);
    b.Top = std::min(b.Top, r.Top);
    b.Right = std::max(b.Right, r.Right);
    b.Bottom = std::max(b.Bottom, r.Bottom);
  }
  return b;
}

bool TRegion::Contains(TPoint p) const {
  return std::any_of(FRects.begin(), FRects.end(), [p](const TRect& r) { return r.Contains(p); });
}

bool TRegion::Intersects(const TRect& rect) const {
  if (rect.IsEmpty()) return false;
  return std::any_of(FRects.begin(), FRects.end(), [&rect](const TRect& r) {
    return r.Left < rect.Right && rect.Left < r.Right && r.Top < rect.Bottom && rect.Top < r.Bottom;
  });
}

TRegion& TRegion::Union(const TRegion& other) {
  if (other.IsEmpty()) return *this;
  if (IsEmpty()) return *this = other;
  return *this = Combine(*this, other, TOp::Or);
}

TRegion& TRegion::Intersect(const TRegion& other) {
  if (FRects.size() == 1 && other.FRects.size() == 1) { // the common case of clipping
    TRect common;
    IntersectRect(common, FRects[0], other.FRects[0]);
    return *this = TRegion(common);
  }
  return *this = Combine(*this, other, TOp::And);
}

TRegion& TRegion::Intersect(const TRect& r) {
  return Intersect(TRegion(r));
}

TRegion& TRegion::Subtract(const TRegion& other) {
  if (IsEmpty() || other.IsEmpty()) return *this;
  return *this = Combine(*this, other, TOp::Diff);
}

TRegion& TRegion::Xor(const TRegion& other) {
  return *this = Combine(*this, other, TOp::Xor);
}

TRegion& TRegion::Offset(int32_t dx, int32_t dy) {
  for (TRect& r : FRects) {
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
  }
  return *this;
}

} // namespace lumora

// Lines: MoveToEx/LineTo with the selected pen and the raster operation.
//
// A line covers its first point and stops just before its last one, so
// polylines never draw a shared point twice. One-pixel pens step with
// Bresenham's algorithm and may be dashed; wider pens stamp a square of the
// pen's width centred on each step (flat ends). Horizontal and vertical lines
// are drawn as spans.
#include "platform/graphics/DeviceContext.h"

#include <cstdlib>
#include <vector>

namespace lumora {

TPixel ApplyRop2(int rop, TPixel pen, TPixel dest) {
  // R2 code - 1 is a truth table over (pen bit, dest bit): bit 2 * p + d.
  const unsigned table = unsigned(rop - 1);
  TPixel result = 0;
  if (table & 1) result |= ~pen & ~dest;
  if (table & 2) result |= ~pen & dest;
  if (table & 4) result |= pen & ~dest;
  if (table & 8) result |= pen & dest;
  return result & 0x00FFFFFF;
}

namespace {

// On and off lengths of the dashed one-pixel styles.
std::vector<int> DashPattern(uint32_t style) {
  switch (style) {
  case PS_DASH:
    return {18, 6};
  case PS_DOT:
    return {3, 3};
  case PS_DASHDOT:
    return {9, 6, 3, 6};
  case PS_DASHDOTDOT:
    return {9, 3, 3, 3, 3, 3};
  case PS_ALTERNATE:
    return {1, 1};
  }
  return {};
}

class TLinePainter {
public:
  TLinePainter(TDeviceContext& dc, const TGdiPen& pen)
      : FDC(dc), FTarget(dc.Target()), FPixel(pen.Pixel), FRop(dc.Rop2),
        FDashes(pen.Width == 1 ? DashPattern(pen.LineStyle()) : std::vector<int>{}) {}

  // Applies the raster operation to every pixel of a surface rectangle.
  void Block(const TRect& r) {
    FDC.ForEachClipped(r, [&](const TRect& part) {
      for (int32_t y = part.Top; y < part.Bottom; ++y) {
        TPixel* row = FTarget.Row(y);
        if (FRop == R2_COPYPEN) {
          std::fill(row + part.Left, row + part.Right, FPixel);
          continue;
        }
        for (int32_t x = part.Left; x < part.Right; ++x)
          row[x] = ApplyRop2(FRop, FPixel, row[x]);
      }
    });
  }

  void Dot(int32_t x, int32_t y) {
    if (!NextDashOn()) return;
    if (!FDC.Visible(x, y)) return;
    TPixel& p = FTarget.Row(y)[x];
    p = ApplyRop2(FRop, FPixel, p);
  }

  bool Dashed() const { return !FDashes.empty(); }

private:
  bool NextDashOn() {
    if (FDashes.empty()) return true;
    const bool on = FDashIndex % 2 == 0;
    if (++FDashStep >= FDashes[FDashIndex]) {
      FDashStep = 0;
      FDashIndex = (FDashIndex + 1) % FDashes.size();
    }
    return on;
  }

  TDeviceContext& FDC;
  TSurface& FTarget;
  TPixel FPixel;
  int FRop;
  std::vector<int> FDashes;
  size_t FDashIndex = 0;
  int FDashStep = 0;
};

// Draws from a to b (surface coordinates), b excluded.
void DrawLine(TDeviceContext& dc, const TGdiPen& pen, TPoint a, TPoint b) {
  if (pen.LineStyle() == PS_NULL || a == b) return;
  TLinePainter painter(dc, pen);
  const int32_t w = pen.Width;
  const int32_t before = (w - 1) / 2; // pixels of a wide pen before the line's centre
  if (!painter.Dashed() && (a.X == b.X || a.Y == b.Y)) {
    TRect span = a.Y == b.Y ? TRect{std::min(a.X, b.X + 1), a.Y, std::max(a.X + 1, b.X), a.Y + 1}
                            : TRect{a.X, std::min(a.Y, b.Y + 1), a.X + 1, std::max(a.Y + 1, b.Y)};
    if (w > 1) {
      if (a.Y == b.Y)
        span = {span.Left, span.Top - before, span.Right, span.Top - before + w};
      else
        span = {span.Left - before, span.Top, span.Left - before + w, span.Bottom};
    }
    painter.Block(span);
    return;
  }
  // Bresenham over all octants.
  const int32_t dx = std::abs(b.X - a.X), dy = -std::abs(b.Y - a.Y);
  const int32_t sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
  int32_t err = dx + dy;
  for (TPoint p = a; p != b;) {
    if (w > 1)
      painter.Block(Bounds(p.X - before, p.Y - before, w, w));
    else
      painter.Dot(p.X, p.Y);
    const int32_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      p.X += sx;
    }
    if (e2 <= dx) {
      err += dx;
      p.Y += sy;
    }
  }
}

} // namespace

bool MoveToEx(HDC dc, int x, int y, TPoint* previous) {
  if (!dc) return false;
  if (previous) *previous = dc->Position;
  dc->Position = {x, y};
  return true;
}

bool GetCurrentPositionEx(HDC dc, TPoint* position) {
  if (!dc || !position) return false;
  *position = dc->Position;
  return true;
}

bool LineTo(HDC dc, int x, int y) {
  if (!dc) return false;
  DrawLine(*dc, *dc->Pen, dc->ToSurface(dc->Position), dc->ToSurface(TPoint{x, y}));
  dc->Position = {x, y};
  return true;
}

bool Polyline(HDC dc, const TPoint* points, int count) {
  if (!dc || !points || count < 2) return false;
  const TPoint saved = dc->Position;
  dc->Position = points[0];
  for (int i = 1; i < count; ++i)
    LineTo(dc, points[i].X, points[i].Y);
  dc->Position = saved;
  return true;
}

} // namespace lumora

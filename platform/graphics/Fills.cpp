// Fills, pixels and block transfers: FillRect and its relatives, Rectangle,
// SetPixel/GetPixel, PatBlt and BitBlt. All rectangles are logical; every
// write stays inside the context's clip region.
#include "platform/graphics/DeviceContext.h"

#include <algorithm>

namespace lumora {

namespace {

// Applies op(dest pixel) to every pixel of a clipped surface rectangle.
template <typename Op>
void Transform(TDeviceContext& dc, const TRect& surfaceRect, Op op) {
  // Each op gets surface coordinates along with the old pixel, so a pattern such as
  // DrawFocusRect's dots can depend on position.
  TSurface& target = dc.Target();
  dc.ForEachClipped(surfaceRect, [&](const TRect& part) {
    for (int32_t y = part.Top; y < part.Bottom; ++y) {
      TPixel* row = target.Row(y);
      // The mask keeps the top byte zero whatever op returns: inverting 0x00FF0000 gives
      // 0xFF00FFFF, stored as 0x0000FFFF.
      for (int32_t x = part.Left; x < part.Right; ++x)
        row[x] = op(x, y, row[x]) & 0x00FFFFFF;
    }
  });
}

// Fails only for a null context or brush; a BS_NULL brush draws nothing and still counts as
// success.
bool Fill(HDC dc, const TRect& logical, HBRUSH brush) {
  if (!dc || !brush) return false;
  if (brush->Style != BS_NULL) dc->FillSurface(dc->ToSurface(logical), brush->Pixel);
  return true;
}

} // namespace

int FillRect(HDC dc, const TRect* rect, HBRUSH brush) {
  // The null test comes first, so rect is dereferenced only when it is set.
  return rect && Fill(dc, *rect, brush) ? 1 : 0;
}

// Draws a one-pixel outline as four fills. For {0, 0, 10, 5} these are rows 0 and 4 in full, then
// columns 0 and 9 over rows 1 to 3.
int FrameRect(HDC dc, const TRect* rect, HBRUSH brush) {
  if (!rect || rect->IsEmpty()) return 0;
  const TRect& r = *rect;
  Fill(dc, {r.Left, r.Top, r.Right, r.Top + 1}, brush);
  Fill(dc, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, brush);
  Fill(dc, {r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, brush);
  // Fill's result depends only on dc and brush, the same in all four calls, so the last result
  // speaks for the others.
  return Fill(dc, {r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, brush) ? 1 : 0;
}

// The region's rectangles are logical, and Fill converts each one. A region without rectangles
// succeeds and draws nothing.
bool FillRgn(HDC dc, HRGN region, HBRUSH brush) {
  if (!dc || !region || !brush) return false;
  for (const TRect& r : region->Region.Rects())
    Fill(dc, r, brush);
  return true;
}

// Inversion undoes itself: a second call with the same rectangle and clip restores the pixels.
bool InvertRect(HDC dc, const TRect* rect) {
  if (!dc || !rect) return false;
  Transform(*dc, dc->ToSurface(*rect), [](int32_t, int32_t, TPixel p) { return ~p; });
  return true;
}

bool DrawFocusRect(HDC dc, const TRect* rect) {
  if (!dc || !rect || rect->IsEmpty()) return false;
  // Converted once, so that all four edges count their dots from the same surface corner.
  const TRect s = dc->ToSurface(*rect);
  // Every other pixel of the outline, counted from the top-left corner.
  auto dotted = [&s](int32_t x, int32_t y, TPixel p) {
    // The corner pixel is inverted, its right and lower neighbours are not, and so on around the
    // outline. Drawing the same rectangle again erases it.
    return ((x - s.Left) + (y - s.Top)) % 2 == 0 ? ~p : p;
  };
  Transform(*dc, {s.Left, s.Top, s.Right, s.Top + 1}, dotted);
  // In a rectangle one pixel high the bottom edge is the top edge, and inverting it twice would
  // wipe the dots out. The width test below does the same for the sides, which also leave out the
  // corner rows.
  if (s.Height() > 1) Transform(*dc, {s.Left, s.Bottom - 1, s.Right, s.Bottom}, dotted);
  Transform(*dc, {s.Left, s.Top + 1, s.Left + 1, s.Bottom - 1}, dotted);
  if (s.Width() > 1) Transform(*dc, {s.Right - 1, s.Top + 1, s.Right, s.Bottom - 1}, dotted);
  return true;
}

bool Rectangle(HDC dc, int left, int top, int right, int bottom) {
  if (!dc) return false;
  const TGdiPen& pen = *dc->Pen;
  const int rop = dc->Rop2;
  // The raster operation may read the old pixel, so the areas painted below must not overlap: with
  // an inverting mode, a pixel painted twice would come out wrong.
  auto paint = [&](const TRect& logical, TPixel pixel) {
    Transform(*dc, dc->ToSurface(logical),
              [&](int32_t, int32_t, TPixel p) { return ApplyRop2(rop, pixel, p); });
  };
  if (pen.LineStyle() == PS_NULL) { // without an outline the filled area is one pixel smaller
    // For (0, 0, 10, 10) this covers columns and rows 0 to 8.
    if (dc->Brush->Style != BS_NULL) paint({left, top, right - 1, bottom - 1}, dc->Brush->Pixel);
    return true;
  }
  // With a pen width of 2, (0, 0, 10, 8) has its interior at {2, 2, 8, 6}, bands on rows 0 to 1
  // and 6 to 7, and sides on rows 2 to 5.
  const int32_t w = pen.Width;
  if (dc->Brush->Style != BS_NULL)
    paint({left + w, top + w, right - w, bottom - w}, dc->Brush->Pixel);
  paint({left, top, right, top + w}, pen.Pixel);
  paint({left, bottom - w, right, bottom}, pen.Pixel);
  paint({left, top + w, left + w, bottom - w}, pen.Pixel);
  paint({right - w, top + w, right, bottom - w}, pen.Pixel);
  return true;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  if (!dc) return CLR_INVALID;
  const TPoint p = dc->ToSurface(TPoint{x, y});
  // A pixel outside the visible area is neither written nor read; CLR_INVALID reports that here
  // and in GetPixel.
  if (!dc->Visible(p.X, p.Y)) return CLR_INVALID;
  const TPixel pixel = ColorToPixel(color);
  dc->Target().SetPixel(p.X, p.Y, pixel);
  // Returns the colour after its conversion to a pixel, which is what the surface now holds.
  return PixelToColor(pixel);
}

COLORREF GetPixel(HDC dc, int x, int y) {
  if (!dc) return CLR_INVALID;
  const TPoint p = dc->ToSurface(TPoint{x, y});
  if (!dc->Visible(p.X, p.Y)) return CLR_INVALID;
  return dc->Target().PixelColor(p.X, p.Y);
}

bool PatBlt(HDC dc, int x, int y, int width, int height, uint32_t rop) {
  if (!dc) return false;
  const TRect r = dc->ToSurface(Bounds(x, y, width, height));
  const TPixel brush = dc->Brush->Pixel;
  // A null brush turns the two pattern operations into successful no-ops; the other operations
  // don't consult the brush.
  const bool noBrush = dc->Brush->Style == BS_NULL;
  switch (rop) {
  case PATCOPY:
    if (!noBrush) dc->FillSurface(r, brush);
    return true;
  case PATINVERT:
    if (!noBrush) Transform(*dc, r, [brush](int32_t, int32_t, TPixel p) { return p ^ brush; });
    return true;
  case DSTINVERT:
    Transform(*dc, r, [](int32_t, int32_t, TPixel p) { return ~p; });
    return true;
  case BLACKNESS:
    dc->FillSurface(r, 0);
    return true;
  case WHITENESS:
    dc->FillSurface(r, 0xFFFFFF);
    return true;
  }
  // Any other code is refused with nothing drawn, which is also how BitBlt rejects an operation it
  // doesn't know.
  return false;
}

namespace {

// The result is unmasked, as ~s sets the top byte; BitBlt clears it when storing.
TPixel CombineSource(uint32_t rop, TPixel s, TPixel d) {
  switch (rop) {
  case SRCPAINT:
    return s | d;
  case SRCAND:
    return s & d;
  case SRCINVERT:
    return s ^ d;
  case NOTSRCCOPY:
    return ~s;
  }
  return s;
}

bool UsesSource(uint32_t rop) {
  return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT ||
         rop == NOTSRCCOPY;
}

} // namespace

bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy,
            uint32_t rop) {
  if (!dest) return false;
  // Operations without a source are handed over before source is checked, so a null source is fine
  // for them.
  if (!UsesSource(rop)) return PatBlt(dest, x, y, width, height, rop);
  if (!source) return false;
  const TPoint from = source->ToSurface(TPoint{sx, sy});
  const TRect to = dest->ToSurface(Bounds(x, y, width, height));
  TSurface& target = dest->Target();
  const TSurface* pixels = &source->Target();
  TPoint origin = from; // where `to`'s top-left corner reads in `pixels`
  // Within one surface (a scroll): a plain copy into a one-rectangle clip
  // moves like memmove; otherwise take the source block first so that an
  // overlapping copy reads only pixels from before the copy.
  const TRegion& clipRegion = dest->SurfaceClip();
  if (pixels == &target && rop == SRCCOPY && clipRegion.Rects().size() <= 1) {
    // With an empty clip there is no first rectangle to pass, and nothing to draw.
    if (!clipRegion.IsEmpty())
      CopySurfaceRect(target, to.Left, to.Top, target, from.X, from.Y, to.Width(), to.Height(),
                      clipRegion.Rects()[0]);
    return true;
  }
  TSurface block;
  if (pixels == &target) {
    // The block holds only the source rectangle, with its corner at (0, 0), hence the new origin
    // below.
    block.Resize(to.Width(), to.Height());
    CopySurfaceRect(block, 0, 0, *pixels, from.X, from.Y, to.Width(), to.Height(),
                    block.BoundsRect());
    pixels = &block;
    origin = {0, 0};
  }
  // Found by moving the source surface's bounds into destination coordinates. With from.X = -5 and
  // to.Left = 20 the source starts at column 25, so columns 20 to 24 stay untouched and no read
  // falls outside the source.
  TRect available; // the part of `to` the source can deliver
  IntersectRect(available,
                Bounds(to.Left - from.X, to.Top - from.Y, source->Target().Width(),
                       source->Target().Height()),
                to);
  dest->ForEachClipped(available, [&](const TRect& part) {
    for (int32_t row = part.Top; row < part.Bottom; ++row) {
      TPixel* d = target.Row(row) + part.Left;
      // Maps a destination pixel back to its source: in that example column 25 reads -5 + (25 -
      // 20) = 0.
      const TPixel* s = pixels->Row(origin.Y + row - to.Top) + origin.X + (part.Left - to.Left);
      const int32_t n = part.Width();
      if (rop == SRCCOPY) {
        std::copy(s, s + n, d);
        continue;
      }
      for (int32_t i = 0; i < n; ++i)
        d[i] = CombineSource(rop, s[i], d[i]) & 0x00FFFFFF;
    }
  });
  return true;
}

} // namespace lumora

// TDeviceContext, the object behind an HDC, and the helpers the drawing
// sources of this folder share. Not for use outside the graphics layer.
#pragma once

#include "platform/graphics/GdiObjects.h"

namespace lumora {

struct TDeviceContext {
  TDeviceContext();
  ~TDeviceContext();
  TDeviceContext(const TDeviceContext&) = delete;
  TDeviceContext& operator=(const TDeviceContext&) = delete;

  // Where the pixels go: the external surface or the selected bitmap's.
  TSurface* External = nullptr;
  HBITMAP Bitmap = nullptr;
  TPoint Origin; // surface pixel of device (0, 0)
  bool HasBaseClip = false;
  TRegion BaseClip; // device coordinates
  bool HasClip = false;
  TRegion Clip; // the context's own clip region, device coordinates

  HPEN Pen = nullptr;
  HBRUSH Brush = nullptr;
  HFONT Font = nullptr;
  TColor TextColor = clBlack;
  TColor BkColor = clWhite;
  int BkMode = OPAQUE;
  uint32_t TextAlign = TA_LEFT | TA_TOP;
  int Rop2 = R2_COPYPEN;
  TPoint BrushOrg;
  TPoint ViewportOrg;
  TPoint Position; // current position of MoveToEx/LineTo, logical

  TSurface& Target() { return External ? *External : Bitmap->Surface; }
  // Logical to surface coordinates.
  TPoint ToSurface(TPoint p) const {
    return {p.X + ViewportOrg.X + Origin.X, p.Y + ViewportOrg.Y + Origin.Y};
  }
  TRect ToSurface(const TRect& r) const {
    const TPoint d = ToSurface(TPoint{0, 0});
    return {r.Left + d.X, r.Top + d.Y, r.Right + d.X, r.Bottom + d.Y};
  }
  // Everything drawing may touch, in surface coordinates (cached).
  const TRegion& SurfaceClip();
  void ClipChanged() { FClipValid = false; }

  // Calls f(rect) for each part of the surface rectangle r inside the clip.
  template <typename F>
  void ForEachClipped(const TRect& r, F&& f) {
    for (const TRect& c : SurfaceClip().Rects()) {
      TRect part;
      if (IntersectRect(part, c, r)) f(part);
    }
  }
  // Fills a surface rectangle (clipped) with one pixel value.
  void FillSurface(const TRect& r, TPixel p);
  bool Visible(int32_t x, int32_t y) { return SurfaceClip().Contains({x, y}); }

private:
  bool FClipValid = false;
  TRegion FSurfaceClip;
  TSize FClipSurfaceSize;
};

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionKind(const TRegion& region);
// The TRegion operation of RGN_AND, RGN_OR, RGN_XOR or RGN_DIFF; the caller checks the range.
TRegion::TOp RegionOp(int mode);

// The result of raster operation `rop` (R2_*) for pen pixel `pen` over `dest`.
TPixel ApplyRop2(int rop, TPixel pen, TPixel dest);

} // namespace lumora

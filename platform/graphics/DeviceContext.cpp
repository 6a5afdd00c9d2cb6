// Device contexts: creation over bitmaps or foreign surfaces, their drawing
// state, device capabilities and clipping.
#include "platform/graphics/DeviceContext.h"

namespace lumora {

namespace {

// Stores the new value and returns the old one, which the setters below hand back so that a caller
// can restore it later.
template <typename T>
T Exchange(T& slot, T value) {
  T previous = slot;
  slot = value;
  return previous;
}

} // namespace

// Sets no drawing target. The creating function must fill in Bitmap or External before Target() is
// used, because Target() dereferences Bitmap when External is null.
TDeviceContext::TDeviceContext() {
  Pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  Brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  Font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The external surface is only borrowed, so it is not released here.
TDeviceContext::~TDeviceContext() {
  GdiRelease(Pen);
  GdiRelease(Brush);
  GdiRelease(Font);
  GdiRelease(Bitmap);
}

// Intersects the surface bounds with the base clip and the own clip, both shifted by Origin. With
// a 200 x 100 surface, origin (50, 20) and base clip (0, 0, 100, 50), the result is (50, 20, 150,
// 70). The reference points at the cache, whose content changes when the clip is rebuilt.
const TRegion& TDeviceContext::SurfaceClip() {
  TSurface& target = Target();
  const TSize size{target.Width(), target.Height()};
  // The size is compared as well because selecting another bitmap can change it without a call to
  // ClipChanged.
  if (FClipValid && size == FClipSurfaceSize) return FSurfaceClip;
  TRegion clip(TRect{0, 0, size.cx, size.cy});
  // Offsets a temporary copy, so the stored region stays in device coordinates.
  if (HasBaseClip) clip.Intersect(TRegion(BaseClip).Offset(Origin.X, Origin.Y));
  if (HasClip) clip.Intersect(TRegion(Clip).Offset(Origin.X, Origin.Y));
  FSurfaceClip = std::move(clip);
  FClipSurfaceSize = size;
  FClipValid = true;
  return FSurfaceClip;
}

void TDeviceContext::FillSurface(const TRect& r, TPixel p) {
  TSurface& target = Target();
  ForEachClipped(r, [&](const TRect& part) { target.Fill(part, p); });
}

HDC CreateCompatibleDC(HDC) {
  // Every new memory context starts on one shared 1 x 1 stock bitmap, which
  // callers select back before they delete their own bitmap.
  static HBITMAP stockBitmap = [] {
    HBITMAP b = CreateSurfaceBitmap(1, 1, 0);
    b->Stock = true;
    return b;
  }();
  auto* dc = new TDeviceContext;
  dc->Bitmap = stockBitmap;
  return dc;
}

// The caller keeps ownership of the target, which must outlive the context.
HDC CreateSurfaceDC(TSurface* target, TPoint origin, const TRegion& clip) {
  if (!target) return nullptr;
  auto* dc = new TDeviceContext;
  dc->External = target;
  dc->Origin = origin;
  // Set even for an empty region, so an empty clip blocks all drawing instead of meaning "no
  // limit".
  dc->HasBaseClip = true;
  dc->BaseClip = clip;
  return dc;
}

bool DeleteDC(HDC dc) {
  if (!dc) return false;
  delete dc;
  return true;
}

// The surface belongs to the context's current target; after another bitmap is selected, ask
// again.
TSurface* GetDCSurface(HDC dc) {
  return dc ? &dc->Target() : nullptr;
}
TPoint GetDCOrigin(HDC dc) {
  return dc ? dc->Origin : TPoint{};
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  return dc ? Exchange(dc->TextColor, color) : CLR_INVALID;
}
COLORREF GetTextColor(HDC dc) {
  return dc ? dc->TextColor : CLR_INVALID;
}
COLORREF SetBkColor(HDC dc, COLORREF color) {
  return dc ? Exchange(dc->BkColor, color) : CLR_INVALID;
}
COLORREF GetBkColor(HDC dc) {
  return dc ? dc->BkColor : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
  // An unknown mode is refused and leaves the current one in place. Zero is neither of the two
  // modes, so it marks failure clearly.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return Exchange(dc->BkMode, mode);
}
int GetBkMode(HDC dc) {
  return dc ? dc->BkMode : 0;
}

uint32_t SetTextAlign(HDC dc, uint32_t align) {
  return dc ? Exchange(dc->TextAlign, align) : 0;
}
uint32_t GetTextAlign(HDC dc) {
  return dc ? dc->TextAlign : 0;
}

int SetROP2(HDC dc, int rop) {
  if (!dc || rop < R2_BLACK || rop > R2_WHITE) return 0;
  return Exchange(dc->Rop2, rop);
}
int GetROP2(HDC dc) {
  return dc ? dc->Rop2 : 0;
}

bool SetBrushOrgEx(HDC dc, int x, int y, TPoint* previous) {
  if (!dc) return false;
  if (previous) *previous = dc->BrushOrg;
  dc->BrushOrg = {x, y};
  return true;
}

bool GetBrushOrgEx(HDC dc, TPoint* origin) {
  if (!dc || !origin) return false;
  *origin = dc->BrushOrg;
  return true;
}

// Needs no ClipChanged: the clip regions are kept in device coordinates, which the viewport origin
// does not affect.
bool SetViewportOrgEx(HDC dc, int x, int y, TPoint* previous) {
  if (!dc) return false;
  if (previous) *previous = dc->ViewportOrg;
  dc->ViewportOrg = {x, y};
  return true;
}

bool GetViewportOrgEx(HDC dc, TPoint* origin) {
  if (!dc || !origin) return false;
  *origin = dc->ViewportOrg;
  return true;
}

bool OffsetViewportOrgEx(HDC dc, int dx, int dy, TPoint* previous) {
  if (!dc) return false;
  // From (10, 20), an offset of (5, -5) gives (15, 15), and previous receives (10, 20).
  return SetViewportOrgEx(dc, dc->ViewportOrg.X + dx, dc->ViewportOrg.Y + dy, previous);
}

// The fixed answers also work without a context. Only the resolution needs one, and it reports the
// size of the target surface.
int GetDeviceCaps(HDC dc, int index) {
  switch (index) {
  case BITSPIXEL:
    return 32;
  case PLANES:
    return 1;
  case NUMCOLORS:
    return -1;
  case LOGPIXELSX:
  case LOGPIXELSY:
    return 96;
  case HORZRES:
    return dc ? dc->Target().Width() : 0;
  case VERTRES:
    return dc ? dc->Target().Height() : 0;
  }
  return 0;
}

// ---- Clipping: the context's own region, in device coordinates ----

int ExtSelectClipRgn(HDC dc, HRGN region, int mode) {
  if (!dc) return RGN_ERROR;
  // A null region has a meaning only with RGN_COPY, where it removes the context's own clip.
  if (!region && mode != RGN_COPY) return RGN_ERROR;
  if (mode == RGN_COPY) {
    dc->HasClip = region != nullptr;
    dc->Clip = region ? region->Region : TRegion();
  } else {
    // Without an own region the context may draw on its whole surface.
    TRegion current = dc->HasClip
                          ? dc->Clip
                          : TRegion(dc->Target().BoundsRect()).Offset(-dc->Origin.X, -dc->Origin.Y);
    if (mode < RGN_AND || mode > RGN_DIFF) return RGN_ERROR;
    // An unclipped context starts from its surface in device coordinates: for 200 x 100 pixels and
    // origin (50, 20) that is (-50, -20, 150, 80). The base clip is not part of it, as SurfaceClip
    // applies it anyway, so no mode can widen drawing beyond it.
    dc->Clip = TRegion::Combine(current, region->Region, RegionOp(mode));
    dc->HasClip = true;
  }
  // Must come before SurfaceClip, which would otherwise return the old cached region.
  dc->ClipChanged();
  // Describes the effective clip, after the base clip and the surface bounds, not just the region
  // passed in.
  return RegionKind(dc->SurfaceClip());
}

int SelectClipRgn(HDC dc, HRGN region) {
  return ExtSelectClipRgn(dc, region, RGN_COPY);
}

int SelectObject(HDC dc, HRGN region) {
  return SelectClipRgn(dc, region);
}

namespace {

// A logical rectangle in device coordinates.
TRect ToDevice(HDC dc, int left, int top, int right, int bottom) {
  // Adds only the viewport origin; SurfaceClip adds Origin later. With viewport origin (10, 5),
  // (0, 0, 20, 20) becomes (10, 5, 30, 25).
  return {left + dc->ViewportOrg.X, top + dc->ViewportOrg.Y, right + dc->ViewportOrg.X,
          bottom + dc->ViewportOrg.Y};
}

int CombineClipRect(HDC dc, const TRect& deviceRect, int mode) {
  TGdiRegion region;
  region.Stock = true; // lives on the stack
  region.Region = TRegion(deviceRect);
  return ExtSelectClipRgn(dc, &region, mode);
}

} // namespace

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  // Checked here already because ToDevice reads the context.
  if (!dc) return RGN_ERROR;
  return CombineClipRect(dc, ToDevice(dc, left, top, right, bottom), RGN_AND);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  if (!dc) return RGN_ERROR;
  return CombineClipRect(dc, ToDevice(dc, left, top, right, bottom), RGN_DIFF);
}

int GetClipBox(HDC dc, TRect* rect) {
  if (!dc || !rect) return RGN_ERROR;
  const TRegion& clip = dc->SurfaceClip();
  TRect box = clip.Bounds();
  // An empty clip has no position to convert, so its bounds are returned unshifted.
  if (!clip.IsEmpty()) {
    // Surface position of logical (0, 0). Subtracting it undoes both origins: with origin (50, 20)
    // and no viewport offset, (50, 20, 150, 70) becomes (0, 0, 100, 50).
    const TPoint d = dc->ToSurface(TPoint{0, 0});
    OffsetRect(box, -d.X, -d.Y);
  }
  *rect = box;
  return RegionKind(clip);
}

int GetClipRgn(HDC dc, HRGN region) {
  if (!dc || !region) return -1;
  // Zero means that there is no own clip, and region is left untouched. The base clip is not
  // reported.
  if (!dc->HasClip) return 0;
  region->Region = dc->Clip;
  return 1;
}

} // namespace lumora

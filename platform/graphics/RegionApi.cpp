// The region handle functions over TRegion values.
#include "platform/graphics/DeviceContext.h"

namespace lumora {

// Looks through a region handle to the TRegion inside and leaves the geometry to it. Calls that
// combine, move or measure a region report its resulting kind, and a null handle they need gives a
// failure value; RegionOf alone dereferences its handle unchecked.
int RegionKind(const TRegion& r) {
  if (r.IsEmpty()) return NULLREGION;
  return r.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

TRegion::TOp RegionOp(int mode) {
  switch (mode) {
  case RGN_AND:
    return TRegion::TOp::And;
  case RGN_OR:
    return TRegion::TOp::Or;
  case RGN_XOR:
    return TRegion::TOp::Xor;
  }
  return TRegion::TOp::Diff;
}

// The new object holds its own copy of the region and one reference, which the caller gives up
// with DeleteObject.
HRGN CreateRegionRgn(const TRegion& region) {
  auto* r = new TGdiRegion;
  r->Region = region;
  return r;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return CreateRegionRgn(TRegion(TRect{left, top, right, bottom}));
}

HRGN CreateRectRgnIndirect(const TRect* rect) {
  return rect ? CreateRegionRgn(TRegion(*rect)) : nullptr;
}

TRegion& RegionOf(HRGN region) {
  return region->Region;
}

bool SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  if (!region) return false;
  region->Region = TRegion(TRect{left, top, right, bottom});
  return true;
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
  if (!dest || !a) return RGN_ERROR;
  // Copying is settled before b is checked, so b may be null here.
  if (mode == RGN_COPY) {
    dest->Region = a->Region;
    return RegionKind(dest->Region);
  }
  if (!b || mode < RGN_AND || mode > RGN_DIFF) return RGN_ERROR;
  // Combine builds a separate result, so dest may also be a or b. Taking 0,0,5,5 from 0,0,10,10
  // leaves two rectangles, hence COMPLEXREGION.
  dest->Region = TRegion::Combine(a->Region, b->Region, RegionOp(mode));
  return RegionKind(dest->Region);
}

bool RectInRegion(HRGN region, const TRect* rect) {
  return region && rect && region->Region.Intersects(*rect);
}

bool PtInRegion(HRGN region, int x, int y) {
  return region && region->Region.Contains({x, y});
}

int OffsetRgn(HRGN region, int dx, int dy) {
  if (!region) return RGN_ERROR;
  region->Region.Offset(dx, dy);
  return RegionKind(region->Region);
}

int GetRgnBox(HRGN region, TRect* rect) {
  if (!region || !rect) return RGN_ERROR;
  *rect = region->Region.Bounds();
  return RegionKind(region->Region);
}

bool EqualRgn(HRGN a, HRGN b) {
  // Two null handles compare unequal.
  return a && b && a->Region == b->Region;
}

} // namespace lumora

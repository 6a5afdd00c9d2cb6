// Windows: update regions, the paint calls, device contexts on windows,
// scrolling of window pixels and the drawing of the non-client frame.
#include "platform/ui/Window.h"

#include "platform/ui/Backend.h"
#include "platform/ui/ClassicPainter.h"

namespace lumora {

namespace {

// Keeps a pending update region per window, in client coordinates, and turns it into drawing. The
// invalidate and validate calls grow and shrink the region, FindWindowToPaint picks a window that
// still has work, and BeginPaint takes the region as the clip of a device context that EndPaint
// destroys. Scrolling copies pixels on the window's surface and moves the pending region along
// with them. Frame painting runs on a separate flag, NonClientDirty, set by RedrawNonClient and
// cleared by PaintNonClient.
TRect ClientBox(HWND wnd) {
  TRect c = ClientRectInWindow(wnd);
  return {0, 0, c.Width(), c.Height()};
}

// Invalidation is ignored while the window cannot be seen or its redrawing
// is off, as WM_SETREDRAW false makes Win32 treat it as hidden.
bool AcceptsInvalidation(HWND wnd) {
  if (!IsWindowVisible(wnd)) return false;
  for (HWND w = wnd; w; w = w->Parent)
    if (!w->RedrawEnabled) return false;
  return true;
}

int RegionKind(const TRegion& r) {
  if (r.IsEmpty()) return NULLREGION;
  return r.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The origin makes drawing coordinates client-relative, so clip must be in client coordinates too.
// The caller owns the context and must delete it.
HDC ClientDC(HWND wnd, const TRegion& clip) {
  return CreateSurfaceDC(WindowSurface(wnd), ClientOriginInSurface(wnd), clip);
}

void MarkDirty(HWND wnd) {
  CurrentBackend()->SurfaceChanged(GetTopLevel(wnd));
}

void EraseNow(HWND wnd, const TRegion& area) {
  // Cleared before the message goes out, so a handler that invalidates with erase again keeps its
  // new request.
  wnd->EraseNeeded = false;
  TRegion clip = VisibleClientRegion(wnd);
  clip.Intersect(area);
  HDC dc = ClientDC(wnd, clip);
  try {
    SendMessage(wnd, WM_ERASEBKGND, WPARAM(dc), 0);
  } catch (...) {
    DeleteDC(dc);
    throw;
  }
  DeleteDC(dc);
  MarkDirty(wnd);
}

} // namespace

bool InvalidateRect(HWND wnd, const TRect* rect, bool erase) {
  if (!IsWindow(wnd)) return false;
  if (!AcceptsInvalidation(wnd)) return true;
  TRect box = ClientBox(wnd);
  TRect r = box;
  // A null rect means the whole client area; a given one is cut to it, so in a 100 by 50 client
  // (80, 40, 120, 60) adds (80, 40, 100, 50).
  if (rect) IntersectRect(r, *rect, box);
  if (r.IsEmpty()) return true;
  wnd->Update.Union(r);
  // The flag belongs to the whole region, not to this rectangle: one erasing call makes the rest
  // of the pending area erased too, and passing false does not take an earlier request back.
  if (erase) wnd->EraseNeeded = true;
  return true;
}

bool InvalidateRgn(HWND wnd, HRGN region, bool erase) {
  if (!region) return InvalidateRect(wnd, nullptr, erase);
  if (!IsWindow(wnd)) return false;
  if (!AcceptsInvalidation(wnd)) return true;
  TRegion r = RegionOf(region);
  r.Intersect(ClientBox(wnd));
  if (r.IsEmpty()) return true;
  wnd->Update.Union(r);
  if (erase) wnd->EraseNeeded = true;
  return true;
}

bool ValidateRect(HWND wnd, const TRect* rect) {
  if (!IsWindow(wnd)) return false;
  if (rect)
    wnd->Update.Subtract(*rect);
  else
    wnd->Update.Clear();
  // A flag left set over an empty region would erase on a later invalidation that did not ask for
  // it.
  if (wnd->Update.IsEmpty()) wnd->EraseNeeded = false;
  return true;
}

bool ValidateRgn(HWND wnd, HRGN region) {
  if (!region) return ValidateRect(wnd, nullptr);
  if (!IsWindow(wnd)) return false;
  wnd->Update.Subtract(RegionOf(region));
  if (wnd->Update.IsEmpty()) wnd->EraseNeeded = false;
  return true;
}

int GetUpdateRgn(HWND wnd, HRGN region, bool erase) {
  if (!IsWindow(wnd) || !region) return ERROR;
  RegionOf(region) = wnd->Update;
  if (erase && wnd->EraseNeeded && !wnd->Update.IsEmpty()) EraseNow(wnd, wnd->Update);
  return RegionKind(wnd->Update);
}

bool GetUpdateRect(HWND wnd, TRect* rect, bool erase) {
  if (!IsWindow(wnd)) return false;
  if (rect) *rect = wnd->Update.Bounds();
  if (erase && wnd->EraseNeeded && !wnd->Update.IsEmpty()) EraseNow(wnd, wnd->Update);
  return !wnd->Update.IsEmpty();
}

bool UpdateWindow(HWND wnd) {
  if (!IsWindow(wnd)) return false;
  if (!wnd->Update.IsEmpty() && AcceptsInvalidation(wnd)) SendMessage(wnd, WM_PAINT, 0, 0);
  return true;
}

void RedrawNonClient(HWND wnd) {
  if (IsWindow(wnd)) wnd->NonClientDirty = true;
}

HDC BeginPaint(HWND wnd, PAINTSTRUCT* ps) {
  if (!IsWindow(wnd) || !ps) return nullptr;
  TRegion update = wnd->Update;
  bool erase = wnd->EraseNeeded;
  // Taken and cleared before any handler runs, so whatever is invalidated while erasing or
  // painting stays pending for another WM_PAINT.
  wnd->Update.Clear();
  wnd->EraseNeeded = false;
  TRegion clip = VisibleClientRegion(wnd);
  clip.Intersect(update);
  ps->hdc = ClientDC(wnd, clip);
  ps->rcPaint = update.Bounds();
  ps->fErase = erase;
  if (erase) {
    try {
      // A handler that returns 0 has not erased, so fErase then tells the painter to do it.
      ps->fErase = SendMessage(wnd, WM_ERASEBKGND, WPARAM(ps->hdc), 0) == 0;
    } catch (...) {
      DeleteDC(ps->hdc);
      // With a null hdc, EndPaint returns false instead of deleting the context a second time.
      ps->hdc = nullptr;
      throw;
    }
  }
  return ps->hdc;
}

bool EndPaint(HWND wnd, const PAINTSTRUCT* ps) {
  if (!ps || !ps->hdc) return false;
  DeleteDC(ps->hdc);
  if (IsWindow(wnd)) MarkDirty(wnd);
  return true;
}

HDC GetDC(HWND wnd) {
  // The screen's context: for measuring text, as Win32's GetDC(NULL).
  if (!wnd) return CreateCompatibleDC(nullptr);
  if (!IsWindow(wnd)) return nullptr;
  MarkDirty(wnd);
  return ClientDC(wnd, VisibleClientRegion(wnd));
}

HDC GetWindowDC(HWND wnd) {
  if (!IsWindow(wnd)) return nullptr;
  MarkDirty(wnd);
  return CreateSurfaceDC(WindowSurface(wnd), WindowRectInSurface(wnd).TopLeft(),
                         VisibleWindowRegion(wnd));
}

int ReleaseDC(HWND, HDC dc) {
  return dc && DeleteDC(dc) ? 1 : 0;
}

int ScrollWindowEx(HWND wnd, int dx, int dy, const TRect* scroll, const TRect* clip,
                   HRGN updateRegion, TRect* update, uint32_t flags) {
  if (!IsWindow(wnd)) return ERROR;
  TRect client = ClientBox(wnd);
  TRect area = client;
  if (scroll) IntersectRect(area, *scroll, client);
  TRect box = area;
  if (clip) IntersectRect(box, *clip, client);
  TRect landed = area;
  OffsetRect(landed, dx, dy);
  // Scrolling a 100 by 100 client by dy = -10 makes landed (0, 0, 100, 90) and leaves (0, 90, 100,
  // 100) uncovered; row 0 is then read from row 10 of the copy.
  IntersectRect(landed, landed, box);

  if (AcceptsInvalidation(wnd) && !landed.IsEmpty()) {
    TSurface* surface = WindowSurface(wnd);
    TPoint o = ClientOriginInSurface(wnd);
    // Source and destination can overlap, so pixels are read from a copy; copying in place could
    // read ones already overwritten.
    TSurface copy(area.Width(), area.Height());
    CopySurfaceRect(copy, 0, 0, *surface, o.X + area.Left, o.Y + area.Top, area.Width(),
                    area.Height(), copy.BoundsRect());
    TRegion dest = VisibleClientRegion(wnd);
    dest.Intersect(landed);
    for (const TRect& r : dest.Rects())
      CopySurfaceRect(*surface, o.X + r.Left, o.Y + r.Top, copy, r.Left - dx - area.Left,
                      r.Top - dy - area.Top, r.Width(), r.Height(), surface->BoundsRect());
    MarkDirty(wnd);
  }

  // Pending invalid pixels travel with the pixels that replace them.
  TRegion moved = wnd->Update;
  moved.Intersect(area).Offset(dx, dy).Intersect(landed);
  wnd->Update.Subtract(landed).Union(moved);

  TRegion uncovered(box);
  uncovered.Subtract(landed);
  if (updateRegion) RegionOf(updateRegion) = uncovered;
  if (update) *update = uncovered.Bounds();
  if (flags & SW_INVALIDATE) {
    for (const TRect& r : uncovered.Rects())
      InvalidateRect(wnd, &r, (flags & SW_ERASE) != 0);
  }
  return RegionKind(uncovered);
}

// ---- The paint cycle's helpers -------------------------------------------------

namespace {

HWND FindInTree(HWND w) {
  if (!(w->Style & WS_VISIBLE) || !w->RedrawEnabled) return nullptr;
  // A parent comes before its children, and the same window is found again as long as its flag or
  // region is not cleared.
  if (w->NonClientDirty || !w->Update.IsEmpty()) return w;
  for (HWND c : w->Children)
    if (HWND found = FindInTree(c)) return found;
  return nullptr;
}

} // namespace

HWND FindWindowToPaint() {
  for (HWND top : TopLevelWindows())
    if (HWND w = FindInTree(top)) return w;
  return nullptr;
}

void PaintNonClient(HWND wnd) {
  if (!IsWindow(wnd)) return;
  // Cleared before the early return, or FindWindowToPaint could keep returning a window that has
  // no frame to draw here.
  wnd->NonClientDirty = false;
  if (!wnd->Parent || !IsWindowVisible(wnd)) return;
  TRect r{0, 0, wnd->Rect.Width(), wnd->Rect.Height()};
  HDC dc = GetWindowDC(wnd);
  if (wnd->Style & WS_BORDER) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(r, -1, -1);
  }
  if (wnd->ExStyle & WS_EX_CLIENTEDGE) {
    r = ClassicPainter::PaintFrame(dc, r, fsDouble, fshSunken);
  }
  if (wnd->Style & (WS_VSCROLL | WS_HSCROLL)) PaintScrollBar(wnd, dc);
  DeleteDC(dc);
}

} // namespace lumora

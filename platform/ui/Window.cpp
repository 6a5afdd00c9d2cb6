// Windows: life cycle, geometry, coordinates, focus, activation and capture.
// Invalidation, painting and scrolling of pixels are in WindowPaint.cpp.
#include "platform/ui/Window.h"

#include <algorithm>
#include <unordered_set>

#include "platform/ui/Backend.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WinControl.h"

namespace lumora {

namespace {

// Keeps the tree of windows in memory and carries out the Win32-style calls on it, with one shared
// manager holding the live handles, the top-level stacking order and the focus, active and capture
// windows. Nearly every call first checks its handle against the live set. State is changed first
// and the controls are told afterwards through SendMessage, which runs their handlers at once.
// Those handlers may destroy windows or move the focus, so handles are tested again after a
// message. Positions are found by walking up the Parent links to the top-level window, whose
// surface its children share.
struct TWindowManager {
  // Membership here is what makes a handle valid. CreateControlWindow adds it and ForgetWindow
  // removes it just before the delete.
  std::unordered_set<HWND> Live;
  std::vector<HWND> TopLevels; // bottom to top
  // Starts at 1, so the default Serial of 0 never belongs to a created window.
  uint64_t NextSerial = 1;
  HWND Focus = nullptr;
  // Holds a top-level window or nullptr, because SetActiveWindow maps a child to its top-level
  // window first.
  HWND Active = nullptr;
  HWND Capture = nullptr;
};

TWindowManager& Manager() {
  static TWindowManager m;
  return m;
}

void Erase(std::vector<HWND>& v, HWND w) {
  v.erase(std::remove(v.begin(), v.end(), w), v.end());
}

// A window counts as part of its own subtree, and a null w gives false, so an absent focus is in
// no subtree.
bool InSubtree(HWND root, HWND w) {
  for (; w; w = w->Parent)
    if (w == root) return true;
  return false;
}

void ForgetWindow(HWND w) {
  TWindowManager& m = Manager();
  if (m.Focus == w) m.Focus = nullptr;
  if (m.Capture == w) m.Capture = nullptr;
  if (m.Active == w) m.Active = nullptr;
  // Owned windows outlive their owner here, so their link is cleared. Otherwise GetParent would
  // return a deleted window.
  for (HWND top : m.TopLevels)
    if (top->Owner == w) top->Owner = nullptr;
  m.Live.erase(w);
}

// WM_DESTROY reaches a window before its children, while the whole subtree still exists. The
// deletes run the other way, children first.
void DestroyTree(HWND w) {
  SendMessage(w, WM_DESTROY, 0, 0);
  // A copy is walked because a handler that calls DestroyWindow on a child edits w->Children. For
  // the same reason each entry is tested with IsWindow before use.
  std::vector<HWND> children = w->Children;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (!IsWindow(*it)) continue;
    DestroyTree(*it);
  }
  if (w->Control) w->Control->WindowDestroyed(w);
  ForgetWindow(w);
  delete w;
}

// Invalidates the window and all its descendants, with erase.
void InvalidateTree(HWND w) {
  w->NonClientDirty = true;
  InvalidateRect(w, nullptr, true);
  for (HWND c : w->Children)
    InvalidateTree(c);
}

// The part of the parent's client area that a window covers, invalidated
// when the window goes away or moves. Top-level windows uncover nothing of ours.
void InvalidateParentArea(HWND w, const TRect& rect) {
  if (w->Parent) InvalidateRect(w->Parent, &rect, true);
}

} // namespace

HWND CreateControlWindow(TWinControl* control, HWND parent, const TCreateParams& params) {
  TWindowManager& m = Manager();
  auto* w = new TWindow;
  w->Control = control;
  w->Serial = m.NextSerial++;
  w->Style = params.Style;
  w->ExStyle = params.ExStyle;
  w->ClassStyle = params.WindowClassStyle;
  w->Text = params.Caption;
  // Negative sizes become 0, so a window's Rect is never inverted.
  w->Rect = Bounds(params.X, params.Y, std::max(params.Width, 0), std::max(params.Height, 0));
  m.Live.insert(w);
  // A child is appended at the end of Children, which places it above its siblings. Without a
  // parent, WndParent is taken as the owner and the window gets a surface of its own.
  if (parent) {
    w->Parent = parent;
    parent->Children.push_back(w);
  } else {
    w->Owner = params.WndParent;
    w->Surface =
        std::make_unique<TSurface>(w->Rect.Width(), w->Rect.Height(), ColorToPixel(clBtnFace));
    m.TopLevels.push_back(w);
    CurrentBackend()->WindowCreated(w);
  }
  if (IsWindowVisible(w)) InvalidateTree(w);
  return w;
}

bool DestroyWindow(HWND wnd) {
  if (!IsWindow(wnd)) return false;
  TWindowManager& m = Manager();
  // Visibility, rectangle and parent are read now because DestroyTree deletes the window.
  bool visible = IsWindowVisible(wnd);
  TRect rect = wnd->Rect;
  HWND parent = wnd->Parent;
  // Focus and capture are dropped without WM_KILLFOCUS or WM_CAPTURECHANGED, before any WM_DESTROY
  // handler can ask for them.
  if (m.Focus && InSubtree(wnd, m.Focus)) m.Focus = nullptr;
  if (m.Capture && InSubtree(wnd, m.Capture)) m.Capture = nullptr;
  if (!parent) {
    CurrentBackend()->WindowDestroyed(wnd);
    Erase(m.TopLevels, wnd);
  }
  DestroyTree(wnd);
  // A WM_DESTROY handler may have destroyed the parent too, so it is tested again. The erase only
  // compares the pointer value of the deleted window.
  if (parent && IsWindow(parent)) {
    Erase(parent->Children, wnd);
    if (visible) InvalidateRect(parent, &rect, true);
  }
  return true;
}

// Looks up the address without reading through it, so a handle whose window was deleted can be
// passed. A new window at the same address also passes; IsWindowSerial tells them apart.
bool IsWindow(HWND wnd) {
  return wnd && Manager().Live.count(wnd) != 0;
}
bool IsWindowSerial(HWND wnd, uint64_t serial) {
  return IsWindow(wnd) && wnd->Serial == serial;
}
TWinControl* FindControl(HWND wnd) {
  return IsWindow(wnd) ? wnd->Control : nullptr;
}

// The handler runs before this returns and may destroy wnd, so callers must test the handle again
// before using it.
LRESULT SendMessage(HWND wnd, uint32_t msg, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(wnd) || !wnd->Control) return 0;
  TMessage m{msg, wParam, lParam, 0};
  wnd->Control->WindowProc(m);
  return m.Result;
}

// ---- State and geometry --------------------------------------------------------

HWND GetParent(HWND wnd) {
  return IsWindow(wnd) ? (wnd->Parent ? wnd->Parent : wnd->Owner) : nullptr;
}

// Follows Parent but not Owner, so an owned form is its own top-level window.
HWND GetTopLevel(HWND wnd) {
  if (!IsWindow(wnd)) return nullptr;
  while (wnd->Parent)
    wnd = wnd->Parent;
  return wnd;
}

// Starts at wnd's parent, so unlike InSubtree it is false when both handles are the same.
bool IsChild(HWND parent, HWND wnd) {
  if (!IsWindow(parent) || !IsWindow(wnd)) return false;
  for (HWND w = wnd->Parent; w; w = w->Parent)
    if (w == parent) return true;
  return false;
}

uint32_t GetWindowStyle(HWND wnd) {
  return IsWindow(wnd) ? wnd->Style : 0;
}

void SetWindowStyle(HWND wnd, uint32_t style, uint32_t exStyle) {
  if (!IsWindow(wnd)) return;
  wnd->Style = style;
  wnd->ExStyle = exStyle;
  wnd->NonClientDirty = true;
}

namespace {
// Tells a screen reader, if one listens, that the window's control changed
// state (shown, enabled, active).
void ReportStateChanged(HWND wnd) {
  if (!AccessibilityActive() || !IsWindow(wnd)) return;
  if (TWinControl* control = FindControl(wnd))
    AccessibleNotify(*control, TAccessibleEvent::StateChanged);
}
} // namespace

bool ShowWindow(HWND wnd, int cmd) {
  if (!IsWindow(wnd)) return false;
  bool wasVisible = (wnd->Style & WS_VISIBLE) != 0;
  bool show = cmd != SW_HIDE;
  // Compares the window's own WS_VISIBLE bit. A visible child of a hidden parent counts as shown
  // here, and a second SW_SHOW sends no message.
  if (show == wasVisible) return wasVisible;
  // Must be read before the bit changes: the parent's area needs painting only if the window could
  // really be seen.
  bool wasShowing = IsWindowVisible(wnd);
  if (show)
    wnd->Style |= WS_VISIBLE;
  else
    wnd->Style &= ~WS_VISIBLE;
  if (!wnd->Parent) CurrentBackend()->WindowShown(wnd, show);
  if (show && IsWindowVisible(wnd)) InvalidateTree(wnd);
  if (!show && wasShowing) {
    TWindowManager& m = Manager();
    if (m.Capture && InSubtree(wnd, m.Capture)) ReleaseCapture();
    InvalidateParentArea(wnd, wnd->Rect);
  }
  SendMessage(wnd, WM_SHOWWINDOW, show, 0);
  ReportStateChanged(wnd);
  return wasVisible;
}

bool IsWindowVisible(HWND wnd) {
  if (!IsWindow(wnd)) return false;
  for (HWND w = wnd; w; w = w->Parent)
    if (!(w->Style & WS_VISIBLE)) return false;
  return true;
}

bool EnableWindow(HWND wnd, bool enable) {
  if (!IsWindow(wnd)) return false;
  bool wasDisabled = (wnd->Style & WS_DISABLED) != 0;
  // Nothing is sent when the state already matches.
  if (enable == !wasDisabled) return wasDisabled;
  if (enable) {
    wnd->Style &= ~WS_DISABLED;
  } else {
    wnd->Style |= WS_DISABLED;
    TWindowManager& m = Manager();
    // The disabled bit is already set when focus and capture leave the subtree, so handlers of
    // those messages see the new state.
    if (m.Focus && InSubtree(wnd, m.Focus)) SetFocus(nullptr);
    if (m.Capture && InSubtree(wnd, m.Capture)) ReleaseCapture();
  }
  SendMessage(wnd, WM_ENABLE, enable, 0);
  ReportStateChanged(wnd);
  return wasDisabled;
}

// Tests only the window's own bit; a disabled ancestor does not count.
bool IsWindowEnabled(HWND wnd) {
  return IsWindow(wnd) && !(wnd->Style & WS_DISABLED);
}

bool MoveWindow(HWND wnd, int x, int y, int width, int height, bool repaint) {
  if (!IsWindow(wnd)) return false;
  TRect old = wnd->Rect;
  TRect now = Bounds(x, y, std::max(width, 0), std::max(height, 0));
  if (old == now) return true;
  // The old client size is measured before Rect changes, to decide below whether WM_SIZE is due.
  TRect oldClient = ClientRectInWindow(wnd);
  wnd->Rect = now;
  if (!wnd->Parent) {
    // The surface is resized before WM_SIZE goes out, so a handler that draws finds the new size.
    wnd->Surface->Resize(now.Width(), now.Height(), ColorToPixel(clBtnFace));
    CurrentBackend()->WindowMoved(wnd);
  }
  if (repaint && IsWindowVisible(wnd)) {
    InvalidateParentArea(wnd, old);
    // A top-level window that only moves keeps its surface and needs no repaint. A child's pixels
    // lie in the shared surface at its old place, so it is drawn again after a plain move too.
    if (old.Width() != now.Width() || old.Height() != now.Height() || wnd->Parent)
      InvalidateTree(wnd);
  }
  TRect client = ClientRectInWindow(wnd);
  // A move alone sends no WM_SIZE. A client area of 300 by 200 is sent with 300 in the low word
  // and 200 in the high word.
  if (client.Width() != oldClient.Width() || client.Height() != oldClient.Height())
    SendMessage(wnd, WM_SIZE, SIZE_RESTORED,
                LPARAM(MakeLong(uint16_t(client.Width()), uint16_t(client.Height()))));
  return true;
}

bool GetWindowRect(HWND wnd, TRect* rect) {
  if (!IsWindow(wnd) || !rect) return false;
  TPoint p{0, 0};
  // A child's Rect is relative to its parent's client area, so the parent's client origin is
  // added. A top-level Rect is already in screen coordinates and is shifted by 0.
  if (wnd->Parent) ClientToScreen(wnd->Parent, &p);
  *rect = wnd->Rect;
  OffsetRect(*rect, p.X, p.Y);
  return true;
}

bool GetWindowOuterRect(HWND wnd, TRect* rect) {
  if (!GetWindowRect(wnd, rect)) return false;
  if (wnd->Parent) return true;
  // The extents are widths per side: a window at (100, 100, 300, 200) with extents 4, 24, 4, 4
  // gives (96, 76, 304, 204).
  const TRect frame = CurrentBackend()->FrameExtents(wnd);
  *rect = {rect->Left - frame.Left, rect->Top - frame.Top, rect->Right + frame.Right,
           rect->Bottom + frame.Bottom};
  return true;
}

bool GetClientRect(HWND wnd, TRect* rect) {
  if (!IsWindow(wnd) || !rect) return false;
  TRect c = ClientRectInWindow(wnd);
  *rect = {0, 0, c.Width(), c.Height()};
  return true;
}

void SetWindowText(HWND wnd, const std::string& text) {
  if (!IsWindow(wnd)) return;
  wnd->Text = text;
  if (!wnd->Parent) CurrentBackend()->WindowCaptionChanged(wnd);
}

std::string GetWindowText(HWND wnd) {
  return IsWindow(wnd) ? wnd->Text : std::string();
}

// A 100 by 50 child with WS_BORDER and WS_EX_CLIENTEDGE has an inset of 1 + 2 = 3 and the client
// rectangle (3, 3, 97, 47). A vertical bar 16 wide would move the right edge to 81.
TRect ClientRectForStyle(uint32_t style, uint32_t exStyle, bool child, int32_t width,
                         int32_t height) {
  int32_t inset = ((style & WS_BORDER) ? 1 : 0) + ((exStyle & WS_EX_CLIENTEDGE) ? 2 : 0);
  if (!child) inset = 0; // a form's frame belongs to the host window system
  int32_t bar = (style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  int32_t hbar = (style & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0;
  TRect c{inset, inset, width - inset - bar, height - inset - hbar};
  // A window smaller than its frame gets an empty client area: at width 4 and inset 3 the right
  // edge would be 1 and is raised to 3.
  if (c.Right < c.Left) c.Right = c.Left;
  if (c.Bottom < c.Top) c.Bottom = c.Top;
  return c;
}

TRect ClientRectInWindow(HWND wnd) {
  if (!IsWindow(wnd)) return {};
  return ClientRectForStyle(wnd->Style, wnd->ExStyle, wnd->Parent != nullptr, wnd->Rect.Width(),
                            wnd->Rect.Height());
}

TSurface* WindowSurface(HWND wnd) {
  HWND top = GetTopLevel(wnd);
  return top ? top->Surface.get() : nullptr;
}

// Recurses with ClientOriginInSurface up to the top-level window, which lies at (0, 0). A child at
// x 10 inside a borderless-form child at x 20 with inset 3 lands at 20 + 3 + 10 = 33.
TRect WindowRectInSurface(HWND wnd) {
  if (!IsWindow(wnd)) return {};
  if (!wnd->Parent) return {0, 0, wnd->Rect.Width(), wnd->Rect.Height()};
  TPoint o = ClientOriginInSurface(wnd->Parent);
  TRect r = wnd->Rect;
  OffsetRect(r, o.X, o.Y);
  return r;
}

TPoint ClientOriginInSurface(HWND wnd) {
  TRect r = WindowRectInSurface(wnd);
  TRect c = ClientRectInWindow(wnd);
  return {r.Left + c.Left, r.Top + c.Top};
}

namespace {

// The visible part of `area` (surface coordinates) of window w: inside each
// ancestor's client area and outside the visible siblings above w and above
// each ancestor.
TRegion ClipToAncestors(HWND w, const TRect& area) {
  TRegion rgn(area);
  TSurface* s = WindowSurface(w);
  if (s) rgn.Intersect(s->BoundsRect());
  for (HWND c = w; c->Parent; c = c->Parent) {
    HWND p = c->Parent;
    TPoint o = ClientOriginInSurface(p);
    TRect pc = ClientRectInWindow(p);
    rgn.Intersect(Bounds(o.X, o.Y, pc.Width(), pc.Height()));
    // Children run bottom to top, so the entries after c are the siblings drawn over it. Lower
    // ones take nothing away.
    auto it = std::find(p->Children.begin(), p->Children.end(), c);
    for (++it; it != p->Children.end(); ++it)
      if ((*it)->Style & WS_VISIBLE) rgn.Subtract(WindowRectInSurface(*it));
  }
  return rgn;
}

} // namespace

TRegion VisibleClientRegion(HWND wnd) {
  if (!IsWindowVisible(wnd)) return {};
  TPoint o = ClientOriginInSurface(wnd);
  TRect c = ClientRectInWindow(wnd);
  // Clipping is done in surface coordinates, where ancestors and siblings can be compared, and the
  // result is moved back to client coordinates at the end.
  TRegion rgn = ClipToAncestors(wnd, Bounds(o.X, o.Y, c.Width(), c.Height()));
  for (HWND child : wnd->Children)
    if (child->Style & WS_VISIBLE) rgn.Subtract(WindowRectInSurface(child));
  rgn.Offset(-o.X, -o.Y);
  return rgn;
}

// Unlike VisibleClientRegion, this leaves the areas of the window's own children in the region.
TRegion VisibleWindowRegion(HWND wnd) {
  if (!IsWindowVisible(wnd)) return {};
  TRect r = WindowRectInSurface(wnd);
  TRegion rgn = ClipToAncestors(wnd, r);
  rgn.Offset(-r.Left, -r.Top);
  return rgn;
}

// ---- Coordinates ---------------------------------------------------------------

namespace {

// The screen position of the window's client origin.
TPoint ClientOriginOnScreen(HWND wnd) {
  // Needs a live window, since top is used without a test; the callers check first.
  HWND top = GetTopLevel(wnd);
  TPoint o = ClientOriginInSurface(wnd);
  return {o.X + top->Rect.Left, o.Y + top->Rect.Top};
}

} // namespace

bool ClientToScreen(HWND wnd, TPoint* p) {
  if (!IsWindow(wnd) || !p) return false;
  TPoint o = ClientOriginOnScreen(wnd);
  p->X += o.X;
  p->Y += o.Y;
  return true;
}

bool ScreenToClient(HWND wnd, TPoint* p) {
  if (!IsWindow(wnd) || !p) return false;
  TPoint o = ClientOriginOnScreen(wnd);
  p->X -= o.X;
  p->Y -= o.Y;
  return true;
}

// A null or dead handle counts as the screen, with origin (0, 0). From a client origin of (110,
// 220) to one of (100, 200) the shift is (10, 20), so (5, 5) becomes (15, 25).
int MapWindowPoints(HWND from, HWND to, TPoint* points, unsigned count) {
  TPoint a = IsWindow(from) ? ClientOriginOnScreen(from) : TPoint{};
  TPoint b = IsWindow(to) ? ClientOriginOnScreen(to) : TPoint{};
  int dx = a.X - b.X, dy = a.Y - b.Y;
  for (unsigned i = 0; i < count; ++i) {
    points[i].X += dx;
    points[i].Y += dy;
  }
  // Each offset is cut to 16 bits and keeps its sign bit: -3 is packed as 0xFFFD.
  return int(MakeLong(uint16_t(int16_t(dx)), uint16_t(int16_t(dy))));
}

HWND WindowFromPoint(TPoint screenPt) {
  const std::vector<HWND>& tops = Manager().TopLevels;
  // Runs from the topmost window down, so the first match is the one in front.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    HWND w = *it;
    if (!(w->Style & WS_VISIBLE) || (w->ExStyle & WS_EX_TRANSPARENT) || !w->Rect.Contains(screenPt))
      continue;
    for (;;) {
      TPoint p = screenPt;
      ScreenToClient(w, &p);
      TRect c = ClientRectInWindow(w);
      // A point on the frame or a scroll bar belongs to w itself. The right and bottom edges are
      // exclusive: in a client area 100 wide, x 99 is inside and 100 is not.
      if (p.X < 0 || p.Y < 0 || p.X >= c.Width() || p.Y >= c.Height()) return w;
      HWND hit = nullptr;
      // Disabled children are passed over, so the point falls to a lower sibling or to w itself. A
      // disabled top-level window is still found.
      for (auto ch = w->Children.rbegin(); ch != w->Children.rend() && !hit; ++ch)
        if (((*ch)->Style & WS_VISIBLE) && !((*ch)->Style & WS_DISABLED) && (*ch)->Rect.Contains(p))
          hit = *ch;
      if (!hit) return w;
      w = hit;
    }
  }
  return nullptr;
}

// This is the live list, not a copy. Creating, destroying or raising a window while walking it
// invalidates the iterators.
const std::vector<HWND>& TopLevelWindows() {
  return Manager().TopLevels;
}

void BringWindowToTop(HWND wnd) {
  if (!IsWindow(wnd) || wnd->Parent) return;
  std::vector<HWND>& tops = Manager().TopLevels;
  // Removing the old entry first keeps each window in the list once.
  Erase(tops, wnd);
  tops.push_back(wnd);
  CurrentBackend()->WindowRaised(wnd);
}

// ---- Focus, activation and capture --------------------------------------------

HWND SetFocus(HWND wnd) {
  TWindowManager& m = Manager();
  if (wnd && !IsWindow(wnd)) return nullptr;
  HWND old = m.Focus;
  if (old == wnd) return old;
  if (wnd) {
    HWND top = GetTopLevel(wnd);
    if (!IsWindowEnabled(top)) return nullptr;
    // Activating the form may itself move the focus, normally to the form. If that already reached
    // wnd the work is done; otherwise old is read again, so that WM_KILLFOCUS goes to the window
    // holding the focus now.
    if (m.Active != top) {
      SetActiveWindow(top);
      if (m.Focus == wnd) return old;
      old = m.Focus;
    }
  }
  // Stored before the messages, so GetFocus already gives the new window inside a WM_KILLFOCUS
  // handler.
  m.Focus = wnd;
  if (IsWindow(old)) SendMessage(old, WM_KILLFOCUS, WPARAM(wnd), 0);
  // That handler may have moved the focus elsewhere or destroyed wnd, and then WM_SETFOCUS must
  // not be sent.
  if (wnd && m.Focus == wnd && IsWindow(wnd))
    SendMessage(wnd, WM_SETFOCUS, WPARAM(IsWindow(old) ? old : nullptr), 0);
  if (wnd && m.Focus == wnd)
    if (TWinControl* control = FindControl(wnd))
      AccessibleNotify(*control, TAccessibleEvent::FocusChanged);
  return old;
}

HWND GetFocus() {
  return Manager().Focus;
}

HWND SetActiveWindow(HWND wnd, uint32_t how) {
  TWindowManager& m = Manager();
  if (wnd && !IsWindow(wnd)) return nullptr;
  if (wnd) wnd = GetTopLevel(wnd);
  HWND old = m.Active;
  if (old == wnd) return old;
  // Set before SetFocus is called below; otherwise SetFocus would find the form inactive and call
  // back here.
  m.Active = wnd;
  if (wnd) BringWindowToTop(wnd);
  if (IsWindow(old)) {
    SendMessage(old, WM_ACTIVATE, WA_INACTIVE, LPARAM(wnd));
    ReportStateChanged(old);
  }
  // The handler of the deactivated window may have activated another one, in which case this
  // activation is dropped.
  if (wnd && m.Active == wnd) {
    SendMessage(wnd, WM_ACTIVATE, how, LPARAM(IsWindow(old) ? old : nullptr));
    ReportStateChanged(wnd);
    // Focus already inside the form, perhaps placed by its WM_ACTIVATE handler, is left alone.
    if (m.Active == wnd && !InSubtree(wnd, m.Focus)) SetFocus(wnd);
  }
  // With no window active, the focus is taken away only if it was inside the window just
  // deactivated.
  if (!wnd && m.Focus && IsWindow(old) && InSubtree(old, m.Focus)) SetFocus(nullptr);
  return old;
}

HWND GetActiveWindow() {
  return Manager().Active;
}

HWND SetCapture(HWND wnd) {
  TWindowManager& m = Manager();
  HWND old = m.Capture;
  // A dead handle ends the capture. The field is updated first, so GetCapture gives the new holder
  // inside WM_CAPTURECHANGED.
  m.Capture = IsWindow(wnd) ? wnd : nullptr;
  if (IsWindow(old) && old != m.Capture) SendMessage(old, WM_CAPTURECHANGED, 0, LPARAM(m.Capture));
  return old;
}

// Returns true even when nothing held the capture; no message is sent then.
bool ReleaseCapture() {
  TWindowManager& m = Manager();
  HWND old = m.Capture;
  m.Capture = nullptr;
  if (IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return true;
}

HWND GetCapture() {
  return Manager().Capture;
}

} // namespace lumora

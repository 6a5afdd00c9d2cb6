// TWinControl: the window's life cycle, children and alignment, painting and
// the message switch of windowed controls. Focus and keys: Focus.cpp.
#include "platform/ui/WinControl.h"

#include <algorithm>

#include "platform/base/Exception.h"
#include "platform/ui/Form.h"

namespace lumora {

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
  // The brush starts in the control's colour; later changes of colour reach it through
  // CMColorChanged.
  FBrush.SetColor(FColor);
}

TWinControl::~TWinControl() {
  Destroying();
  // Leaves the parent's lists while it is still a windowed control: the
  // base destructor could no longer tell its tab-order entry.
  if (FParent) FParent->RemoveControl(this);
  // When there was a parent, RemoveControl has already destroyed the window and this returns at
  // once; the call matters for a control without a parent. In a destructor virtual calls stop at
  // this class, so an override of DestroyWnd no longer runs here.
  DestroyHandle();
  // A parent destroys its children, whoever owns them.
  while (!FControls.empty()) {
    TControl* c = FControls.back();
    // Removing the child first clears its FParent, so a windowed child's destructor does not come
    // back to this list.
    RemoveControl(c);
    delete c;
  }
}

// ---- The window ----------------------------------------------------------------

HWND TWinControl::Handle() {
  HandleNeeded();
  return FHandle;
}

void TWinControl::HandleNeeded() {
  if (FHandle) return;
  // Parents come first because a child window needs its parent's. Creating the parent's window
  // also creates those of its visible children, so this control may have its window when the call
  // returns; CreateHandle then does nothing.
  if (FParent) FParent->HandleNeeded();
  CreateHandle();
}

// Also called by ClientRect for a control without a window, so an override must only fill in
// Params and have no lasting effect.
void TWinControl::CreateParams(TCreateParams& Params) {
  Params = {};
  Params.Caption = FText;
  Params.Style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  if (FVisible) Params.Style |= WS_VISIBLE;
  if (!FEnabled) Params.Style |= WS_DISABLED;
  if (FTabStop) Params.Style |= WS_TABSTOP;
  Params.X = FLeft;
  Params.Y = FTop;
  Params.Width = FWidth;
  Params.Height = FHeight;
  // Takes the parent's window only if it exists: Handle() would create it, and merely asking for
  // the client size must not do that.
  if (FParent && FParent->HandleAllocated()) Params.WndParent = FParent->Handle();
  Params.WindowClassStyle = CS_VREDRAW | CS_HREDRAW;
  if (FControlStyle.Contains(csDoubleClicks)) Params.WindowClassStyle |= CS_DBLCLKS;
  Params.WinClassName = ClassName();
}

void TWinControl::CreateWnd() {
  if (FParent) FParent->HandleNeeded();
  TCreateParams params;
  CreateParams(params);
  // Read after CreateParams, so an override that drops WS_CHILD gets a window without a parent,
  // and the check for a missing parent window does not apply to it.
  bool child = (params.Style & WS_CHILD) != 0;
  if (child && !params.WndParent)
    throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  FHandle = CreateControlWindow(this, child ? params.WndParent : nullptr, params);
  // As on Win32, a new window hears its size while it is being made, so an
  // override that calls this first finds itself laid out.
  TRect c = ClientRect();
  // FHandle is already set, so the handlers of this message can use the new window. WMSize ignores
  // the size packed here and lets Realign ask ClientRect.
  SendMessage(FHandle, WM_SIZE, SIZE_RESTORED,
              LPARAM(MakeLong(uint16_t(c.Width()), uint16_t(c.Height()))));
}

void TWinControl::DestroyWnd() {
  HWND w = FHandle;
  // Cleared before DestroyWindow, so code that runs during the destruction sees a control without
  // a window, and WindowDestroyed finds nothing left to clear.
  FHandle = nullptr;
  DestroyWindow(w);
}

void TWinControl::CreateHandle() {
  if (FHandle) return;
  FControlState.Include(csCreating);
  try {
    CreateWnd();
  } catch (...) {
    // A failed CreateWnd must not leave the control marked as being created; the caller still gets
    // the exception.
    FControlState.Exclude(csCreating);
    throw;
  }
  FControlState.Exclude(csCreating);
  // Hidden children get no window here; SetVisible or HandleNeeded makes it later. FHandle is
  // tested for each child, because creating one child's window may have cost this control its own.
  for (TControl* ctl : FControls) {
    auto* w = dynamic_cast<TWinControl*>(ctl);
    if (w && w->Visible() && FHandle) w->CreateHandle();
  }
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  FControlState.Include(csDestroyingHandle);
  for (TControl* ctl : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(ctl)) w->DestroyHandle();
  // Tested again because the window may have gone while the children's were being destroyed, with
  // WindowDestroyed clearing FHandle.
  if (FHandle) DestroyWnd();
  FControlState.Exclude(csDestroyingHandle);
}

void TWinControl::WindowDestroyed(HWND Wnd) {
  // The comparison keeps a notice about an old window from clearing the handle of one made since,
  // for example by RecreateWnd.
  if (FHandle == Wnd) FHandle = nullptr;
}

void TWinControl::RecreateWnd() {
  // Without a window there is nothing to renew: the next CreateWnd runs CreateParams with the
  // current settings anyway.
  if (!FHandle) return;
  // Must be asked before DestroyHandle, since the focus belongs to the window that is about to go.
  bool hadFocus = Focused();
  DestroyHandle();
  if (!FParent || FParent->HandleAllocated()) CreateHandle();
  if (hadFocus && FHandle) lumora::SetFocus(FHandle);
}

// ---- Children ------------------------------------------------------------------

void TWinControl::InsertControl(TControl* AControl) {
  // Set before anything else, because creating the child's window and the CM_PARENT messages below
  // read the parent through it.
  AControl->FParent = this;
  FControls.push_back(AControl);
  if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
    FTabList.push_back(w);
    if (FHandle && w->Visible()) w->CreateHandle();
  }
  // The child decides whether to take each setting: CMParentCtl3DChanged, for instance, does
  // nothing while the child's FParentCtl3D is off.
  AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
  AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
  AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
  AControl->Perform(CM_PARENTCTL3DCHANGED, 0, 0);
  AControl->Invalidate();
  if (AControl->Align() != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* AControl) {
  auto it = std::find(FControls.begin(), FControls.end(), AControl);
  if (it == FControls.end()) return;
  // The form hears of the removal while the child is still attached and still has its window.
  if (TForm* form = GetParentForm(this)) form->ControlRemoving(AControl);
  // Comes before FParent is cleared, because a child without a window is painted on its parent's.
  AControl->Invalidate();
  if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
    w->DestroyHandle();
    FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), w), FTabList.end());
  }
  // Searched again instead of using the iterator from above: the calls in between may have changed
  // the list and made that iterator invalid.
  FControls.erase(std::find(FControls.begin(), FControls.end(), AControl));
  AControl->FParent = nullptr;
  if (AControl->Align() != alNone) Realign();
}

void TWinControl::SetZOrder(TControl* AControl, bool TopMost) {
  auto it = std::find(FControls.begin(), FControls.end(), AControl);
  if (it == FControls.end()) return;
  FControls.erase(it);
  // The end of the list is the top. With children A, B, C, bringing A to the top gives B, C, A.
  // FTabList is left alone, so the tab order does not follow.
  FControls.insert(TopMost ? FControls.end() : FControls.begin(), AControl);
  auto* w = dynamic_cast<TWinControl*>(AControl);
  if (w && w->FHandle && FHandle) {
    // The window keeps its own list of child windows; it is reordered the same way so that it
    // agrees with FControls.
    std::vector<HWND>& order = FHandle->Children;
    order.erase(std::remove(order.begin(), order.end(), w->FHandle), order.end());
    order.insert(TopMost ? order.end() : order.begin(), w->FHandle);
    InvalidateRect(FHandle, nullptr, true);
    for (HWND c : order)
      InvalidateRect(c, nullptr, true);
    return;
  }
  AControl->Invalidate();
}

bool TWinControl::ContainsControl(const TControl* AControl) const {
  // Starts at AControl itself, so a control contains itself; nullptr gives false.
  for (const TControl* c = AControl; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls) const {
  // Runs from the top of the order down, so the uppermost of overlapping children wins. Children
  // that are skipped, such as disabled ones, let the point through to those beneath.
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* c = *it;
    if (!AllowWinControls && dynamic_cast<TWinControl*>(c)) continue;
    if (!c->Visible() || (!AllowDisabled && !c->Enabled())) continue;
    if (c->BoundsRect().Contains(Pos)) return c;
  }
  return nullptr;
}

void TWinControl::EnableAlign() {
  // Calls nest: after two DisableAlign calls the first EnableAlign only lowers the level to 1 and
  // the second realigns. They must be paired, because an extra EnableAlign leaves the level at -1,
  // and the next DisableAlign then holds nothing back.
  if (--FAlignLevel == 0) Realign();
}

void TWinControl::Realign() {
  // FInAlign turns away requests that arrive while AlignControls is moving children, which would
  // otherwise start the layout again from inside itself.
  if (FAlignLevel > 0 || FInAlign) return;
  FInAlign = true;
  try {
    TRect r = ClientRect();
    AlignControls(nullptr, r);
  } catch (...) {
    FInAlign = false;
    throw;
  }
  FInAlign = false;
}

void TWinControl::AlignControls(TControl*, TRect& Rect) {
  // The order of this list decides who gets the corners. In a 200 x 100 client area, an alTop
  // child 20 high takes the full width, an alLeft child 50 wide then gets (0, 20) with height 80,
  // and alClient is left with (50, 20), 150 x 80. Within one alignment the order of FControls
  // counts.
  static const TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
  for (TAlign align : order) {
    for (TControl* c : FControls) {
      if (!c->Visible() || c->Align() != align) continue;
      int32_t w = c->Width(), h = c->Height();
      switch (align) {
      case alTop:
        c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), h);
        // Uses the height the child has now, not h, because a SetBounds override may settle on a
        // different one.
        Rect.Top += c->Height();
        break;
      case alBottom:
        c->SetBounds(Rect.Left, Rect.Bottom - h, Rect.Width(), h);
        Rect.Bottom -= c->Height();
        break;
      case alLeft:
        c->SetBounds(Rect.Left, Rect.Top, w, Rect.Height());
        Rect.Left += c->Width();
        break;
      case alRight:
        c->SetBounds(Rect.Right - w, Rect.Top, w, Rect.Height());
        Rect.Right -= c->Width();
        break;
      // alClient does not shrink Rect, so several such children get the same bounds and lie over
      // each other.
      default:
        c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
        break;
      }
    }
  }
}

void TWinControl::Broadcast(TMessage& Message) {
  // Works on a copy, so a handler that adds or removes children does not upset the loop.
  std::vector<TControl*> list = FControls;
  for (TControl* c : list) {
    c->WindowProc(Message);
    if (Message.Result != 0) return;
  }
}

void TWinControl::NotifyControls(uint32_t Msg) {
  // Goes to every child, and the child checks its own parent flag. One message serves them all,
  // and its Result is not looked at.
  TMessage m{Msg, 0, 0, 0};
  std::vector<TControl*> list = FControls;
  for (TControl* c : list)
    c->WindowProc(m);
}

// ---- Geometry and state --------------------------------------------------------

TRect TWinControl::ClientRect() const {
  if (FHandle) {
    TRect r;
    GetClientRect(FHandle, &r);
    return r;
  }
  // Without a window the size is worked out from the style CreateParams would give it. The cast is
  // needed because CreateParams is not const.
  TCreateParams p;
  const_cast<TWinControl*>(this)->CreateParams(p);
  TRect c = ClientRectForStyle(p.Style, p.ExStyle, (p.Style & WS_CHILD) != 0, FWidth, FHeight);
  return {0, 0, c.Width(), c.Height()};
}

TPoint TWinControl::ClientOrigin() const {
  if (FHandle) {
    TPoint p{0, 0};
    lumora::ClientToScreen(FHandle, &p);
    return p;
  }
  TPoint o = TControl::ClientOrigin();
  return o;
}

bool TWinControl::Showing() const {
  return FHandle && IsWindowVisible(FHandle);
}

void TWinControl::SetVisible(bool v) {
  if (FVisible == v) return;
  if (!v) {
    // Done while the control still counts as visible, so the focus moves away before the control
    // disappears.
    if (TForm* form = GetParentForm(this)) form->DefocusControl(this, false);
  }
  // Set before CreateHandle below, because CreateParams takes WS_VISIBLE from it. Hiding keeps the
  // window; showing makes one only if it is missing and the parent has its own.
  FVisible = v;
  if (FHandle)
    ShowWindow(FHandle, v ? SW_SHOW : SW_HIDE);
  else if (v && FParent && FParent->HandleAllocated())
    CreateHandle();
  Perform(CM_VISIBLECHANGED, v, 0);
  // AlignControls skips hidden children, so the siblings have to take up or give back the space.
  if (FParent && FAlign != alNone) FParent->Realign();
  AccessibleNotify(*this, TAccessibleEvent::StateChanged); // also when the window was made now
}

void TWinControl::SetEnabled(bool v) {
  if (FEnabled == v) return;
  if (!v) {
    if (TForm* form = GetParentForm(this)) form->DefocusControl(this, false);
  }
  FEnabled = v;
  // Without a window nothing is lost: CreateParams adds WS_DISABLED when the window is made.
  if (FHandle) EnableWindow(FHandle, v);
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TWinControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  // Alignment can ask for a negative size: two alTop children 60 high in a client area 100 high
  // leave -20 for an alClient child, which becomes 0 here.
  if (AWidth < 0) AWidth = 0;
  if (AHeight < 0) AHeight = 0;
  // Unchanged bounds end here, so repeated layouts cause no window moves or further alignment.
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  bool sizeChanged = AWidth != FWidth || AHeight != FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  if (FHandle) {
    // WM_SIZE from the window realigns and raises OnResize.
    MoveWindow(FHandle, FLeft, FTop, FWidth, FHeight, true);
  } else {
    BoundsChanged(sizeChanged);
  }
  RequestAlign();
}

void TWinControl::BoundsChanged(bool SizeChanged) {
  if (!SizeChanged) return;
  // SetBounds comes here only without a window; otherwise WMSize does the realigning.
  Realign();
  TControl::BoundsChanged(SizeChanged);
}

void TWinControl::ChangeScale(int32_t M, int32_t D) {
  if (M == D) return;
  // Children are scaled before this control, so aligning in between would fit them to a size that
  // is about to change. The matching EnableAlign does it once, on failure too, which keeps the
  // level balanced.
  DisableAlign();
  try {
    std::vector<TControl*> list = FControls;
    for (TControl* c : list)
      c->ChangeScale(M, D);
    ScaleSelf(M, D);
  } catch (...) {
    EnableAlign();
    throw;
  }
  EnableAlign();
}

void TWinControl::ScaleSelf(int32_t M, int32_t D) {
  TControl::ChangeScale(M, D);
}

void TWinControl::Invalidate() {
  // A csOpaque control covers its whole area when it paints, so the background is not erased
  // first.
  if (FHandle) InvalidateRect(FHandle, nullptr, !FControlStyle.Contains(csOpaque));
}

void TWinControl::Update() {
  if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::SetCtl3D(bool v) {
  // Setting the value it already has changes nothing, so ParentCtl3D also stays on in that case.
  if (FCtl3D == v) return;
  FCtl3D = v;
  FParentCtl3D = false;
  Perform(CM_CTL3DCHANGED, 0, 0);
}

void TWinControl::SetParentCtl3D(bool v) {
  if (FParentCtl3D == v) return;
  FParentCtl3D = v;
  // Turning it on takes over the parent's value at once; turning it off keeps the present one.
  if (v && FParent) Perform(CM_PARENTCTL3DCHANGED, 0, 0);
}

void TWinControl::CMShowHintChanged(TMessage&) {
  NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

void TWinControl::CMCtl3DChanged(TMessage&) {
  NotifyControls(CM_PARENTCTL3DCHANGED);
}

void TWinControl::CMParentCtl3DChanged(TMessage&) {
  // A change travels down the tree this way: the new value raises CM_CTL3DCHANGED, which notifies
  // this control's own children. It stops at a control whose flag is off or whose value already
  // matches.
  if (!FParentCtl3D || !FParent) return;
  bool v = FParent->Ctl3D();
  if (v == FCtl3D) return;
  FCtl3D = v;
  Perform(CM_CTL3DCHANGED, 0, 0);
}

void TWinControl::CMColorChanged(TMessage& Message) {
  // The brush must have the new colour before anything repaints, as WMEraseBkgnd fills with it.
  FBrush.SetColor(FColor);
  NotifyControls(CM_PARENTCOLORCHANGED);
  TControl::CMColorChanged(Message);
}

void TWinControl::CMTextChanged(TMessage& Message) {
  if (FHandle) SetWindowText(FHandle, FText);
  TControl::CMTextChanged(Message);
}

void TWinControl::CMFontChanged(TMessage& Message) {
  NotifyControls(CM_PARENTFONTCHANGED);
  TControl::CMFontChanged(Message);
}

// ---- Painting ------------------------------------------------------------------

void TWinControl::PaintWindow(HDC) {}

void TWinControl::PaintControls(HDC DC) {
  bool any = std::any_of(FControls.begin(), FControls.end(), [](TControl* c) {
    return !dynamic_cast<TWinControl*>(c) && c->Visible();
  });
  if (!any) return;
  TPoint org;
  GetViewportOrgEx(DC, &org);
  HRGN saved = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn returns 1 only when the DC has a clip region; otherwise restore passes nullptr,
  // which removes clipping altogether.
  bool hadClip = GetClipRgn(DC, saved) == 1;
  auto restore = [&] {
    SelectClipRgn(DC, hadClip ? saved : nullptr);
    SetViewportOrgEx(DC, org.X, org.Y, nullptr);
  };
  try {
    // Paints from bottom to top, so later children cover earlier ones. Each pass starts from the
    // restored origin and clip region, so the clip box and the child's bounds are in the same
    // coordinates.
    for (TControl* c : FControls) {
      if (dynamic_cast<TWinControl*>(c) || !c->Visible()) continue;
      TRect clip;
      GetClipBox(DC, &clip);
      TRect b = c->BoundsRect();
      if (!IntersectRect(clip, clip, b)) continue;
      // Lets the child paint from (0, 0): with an origin of (10, 5), a child at (30, 40) gets (40,
      // 45). The clip rectangle comes after the move because it is given in the child's
      // coordinates.
      SetViewportOrgEx(DC, org.X + c->Left(), org.Y + c->Top(), nullptr);
      IntersectClipRect(DC, 0, 0, c->Width(), c->Height());
      c->Perform(WM_PAINT, WPARAM(DC), 0);
      restore();
    }
  } catch (...) {
    restore();
    DeleteObject(saved);
    throw;
  }
  DeleteObject(saved);
}

void TWinControl::PaintHandler(TWMPaint& Message) {
  // With a DC in the message the caller owns the painting, so BeginPaint and EndPaint are left
  // out.
  if (Message.DC()) {
    PaintWindow(Message.DC());
    PaintControls(Message.DC());
    return;
  }
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(FHandle, &ps);
  if (!dc) return;
  try {
    PaintWindow(dc);
    PaintControls(dc);
  } catch (...) {
    // BeginPaint must be matched by EndPaint even when painting fails.
    EndPaint(FHandle, &ps);
    throw;
  }
  EndPaint(FHandle, &ps);
}

void TWinControl::WMPaint(TWMPaint& Message) {
  PaintHandler(Message);
}

void TWinControl::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  TRect r = ClientRect();
  FillRect(Message.DC(), &r, FBrush.Handle());
  Message.Result = 1;
}

void TWinControl::WMSize(TWMSize&) {
  Realign();
  if (!ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::WMSetRedraw(TWMSetRedraw& Message) {
  if (!FHandle) return;
  FHandle->RedrawEnabled = Message.Redraw();
  // Has the border and scroll bars drawn again; this method does not invalidate the client area.
  if (Message.Redraw()) FHandle->NonClientDirty = true;
}

void TWinControl::WMNCHitTest(TWMNCHitTest& Message) {
  TRect w;
  GetWindowRect(FHandle, &w);
  TPoint p = Message.Pos();
  if (!w.Contains(p)) {
    Message.Result = HTNOWHERE;
    return;
  }
  // From screen to window coordinates: for a window at (100, 100), the point (105, 130) becomes
  // (5, 30).
  p.X -= w.Left;
  p.Y -= w.Top;
  if (ClientRectInWindow(FHandle).Contains(p)) {
    Message.Result = HTCLIENT;
    return;
  }
  if (GetScrollBarLayout(FHandle, SB_VERT).Bar.Contains(p)) {
    Message.Result = HTVSCROLL;
    return;
  }
  if (GetScrollBarLayout(FHandle, SB_HORZ).Bar.Contains(p)) {
    Message.Result = HTHSCROLL;
    return;
  }
  // Whatever is inside the window but in neither the client area nor a scroll bar counts as
  // border.
  Message.Result = HTBORDER;
}

void TWinControl::WMSetCursor(TWMSetCursor& Message) {
  if (Message.HitTest() == HTCLIENT) {
    TCursor cursor = Screen()->Cursor();
    if (cursor == crDefault) {
      TPoint p;
      GetCursorPos(&p);
      TControl* c = ControlAtPos(ScreenToClient(p), false);
      cursor = c ? c->Cursor() : FCursor;
      // A child that leaves its cursor at crDefault shows this control's. If that is crDefault
      // too, DefaultHandler asks the parent window, so the choice moves up the tree.
      if (cursor == crDefault) cursor = FCursor;
    }
    if (cursor != crDefault) {
      lumora::SetCursor(Screen()->Cursors(cursor));
      Message.Result = 1;
      return;
    }
  }
  DefaultHandler(Message);
}

void TWinControl::WMGetDlgCode(TWMGetDlgCode& Message) {
  Message.Result = 0;
}

void TWinControl::WMVScroll(TWMScroll& Message) {
  DefaultHandler(Message);
}

void TWinControl::WMHScroll(TWMScroll& Message) {
  DefaultHandler(Message);
}

// ---- Message switch ------------------------------------------------------------

void TWinControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_MOUSEMOVE:
  case WM_LBUTTONDOWN:
  case WM_LBUTTONUP:
  case WM_LBUTTONDBLCLK:
  case WM_RBUTTONDOWN:
  case WM_RBUTTONUP:
  case WM_RBUTTONDBLCLK:
    // Graphic children have no window, so their mouse messages arrive here. One that a child takes
    // never reaches this control's own mouse handling.
    if (IsControlMouseMsg(static_cast<TWMMouse&>(Message))) return;
    break;
  default:
    break;
  }
  TControl::WndProc(Message);
}

void TWinControl::Dispatch(TMessage& Message) {
  // The handlers are virtual, so a derived class can override the one it needs; a message without
  // a case here goes on to TControl.
  switch (Message.Msg) {
  case WM_PAINT:
    WMPaint(static_cast<TWMPaint&>(Message));
    return;
  case WM_ERASEBKGND:
    WMEraseBkgnd(static_cast<TWMEraseBkgnd&>(Message));
    return;
  case WM_SIZE:
    WMSize(static_cast<TWMSize&>(Message));
    return;
  case WM_SETFOCUS:
    WMSetFocus(static_cast<TWMSetFocus&>(Message));
    return;
  case WM_KILLFOCUS:
    WMKillFocus(static_cast<TWMKillFocus&>(Message));
    return;
  case WM_KEYDOWN:
    WMKeyDown(static_cast<TWMKey&>(Message));
    return;
  case WM_SYSKEYDOWN:
    WMSysKeyDown(static_cast<TWMKey&>(Message));
    return;
  case WM_KEYUP:
    WMKeyUp(static_cast<TWMKey&>(Message));
    return;
  case WM_SYSKEYUP:
    WMSysKeyUp(static_cast<TWMKey&>(Message));
    return;
  case WM_CHAR:
    WMChar(static_cast<TWMChar&>(Message));
    return;
  case WM_SETCURSOR:
    WMSetCursor(static_cast<TWMSetCursor&>(Message));
    return;
  case WM_NCHITTEST:
    WMNCHitTest(static_cast<TWMNCHitTest&>(Message));
    return;
  case WM_GETDLGCODE:
    WMGetDlgCode(static_cast<TWMGetDlgCode&>(Message));
    return;
  case WM_VSCROLL:
    WMVScroll(static_cast<TWMScroll&>(Message));
    return;
  case WM_HSCROLL:
    WMHScroll(static_cast<TWMScroll&>(Message));
    return;
  case WM_SETREDRAW:
    WMSetRedraw(static_cast<TWMSetRedraw&>(Message));
    return;
  case CM_ENTER:
    CMEnter(static_cast<TCMEnter&>(Message));
    return;
  case CM_EXIT:
    CMExit(static_cast<TCMExit&>(Message));
    return;
  case CM_DIALOGCHAR:
    CMDialogChar(static_cast<TCMDialogChar&>(Message));
    return;
  case CM_DIALOGKEY:
    CMDialogKey(static_cast<TCMDialogKey&>(Message));
    return;
  case CM_SHOWHINTCHANGED:
    CMShowHintChanged(Message);
    return;
  case CM_CTL3DCHANGED:
    CMCtl3DChanged(Message);
    return;
  case CM_PARENTCTL3DCHANGED:
    CMParentCtl3DChanged(Message);
    return;
  default:
    TControl::Dispatch(Message);
    return;
  }
}

// What the window system does with a message nobody handled.
void TWinControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
  case WM_PAINT: {
    PAINTSTRUCT ps;
    // Even with nothing to draw, the pair marks the window as painted; otherwise WM_PAINT would
    // keep coming.
    if (BeginPaint(FHandle, &ps)) EndPaint(FHandle, &ps);
    return;
  }
  case WM_ERASEBKGND:
    WMEraseBkgnd(static_cast<TWMEraseBkgnd&>(Message));
    return;
  case WM_NCHITTEST:
    WMNCHitTest(static_cast<TWMNCHitTest&>(Message));
    return;
  case WM_SETCURSOR: {
    HWND parent = FHandle ? FHandle->Parent : nullptr;
    // The parent is asked first, and a nonzero answer means it has set the cursor. The arrow is
    // used only when no parent did.
    if (parent && SendMessage(parent, WM_SETCURSOR, Message.WParam, Message.LParam)) {
      Message.Result = 1;
      return;
    }
    lumora::SetCursor(Screen()->Cursors(crArrow));
    Message.Result = 1;
    return;
  }
  case WM_NCLBUTTONDOWN:
  case WM_NCLBUTTONDBLCLK:
    if (Message.WParam == WPARAM(HTVSCROLL) || Message.WParam == WPARAM(HTHSCROLL))
      ScrollBarMouseDown(FHandle, LParamToPoint(Message.LParam));
    return;
  case WM_SETREDRAW:
    WMSetRedraw(static_cast<TWMSetRedraw&>(Message));
    return;
  // F10 counts only with Shift alone, so Ctrl+Shift+F10 does not match. The position (-1, -1) is
  // the Win32 sign for a menu asked for by keyboard.
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
    // The context-menu key, or Shift+F10, asks for the menu at the control.
    if (Message.WParam == VK_APPS ||
        (Message.WParam == VK_F10 && KeyDataToShiftState(Message.LParam) == TShiftState{ssShift}))
      Perform(WM_CONTEXTMENU, 0, PointToLParam({-1, -1}));
    return;
  default:
    TControl::DefaultHandler(Message);
    return;
  }
}

bool TWinControl::IsControlMouseMsg(TWMMouse& Message) {
  TControl* c = nullptr;
  if (TControl* captured = GetCaptureControl()) {
    // While the mouse is captured only the capturing control matters; if it has a window or
    // another parent, the message is not for a graphic child of this one.
    if (captured->Parent() != this || dynamic_cast<TWinControl*>(captured)) return false;
    c = captured;
  } else {
    c = ControlAtPos(Message.Pos(), false);
  }
  if (!c) return false;
  // Into the child's coordinates: the point (45, 50) over a child at (30, 40) becomes (15, 10).
  // During a capture the result may be negative or beyond the child's size.
  TPoint p{Message.XPos() - c->Left(), Message.YPos() - c->Top()};
  Message.Result = c->Perform(Message.Msg, Message.WParam, PointToLParam(p));
  return true;
}

} // namespace lumora

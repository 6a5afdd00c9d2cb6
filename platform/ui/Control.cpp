// TControl: bounds, appearance, the message switch and the mouse handlers
// shared by windowed and windowless controls.
#include "platform/ui/Control.h"

#include <cstdlib>

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Form.h"
#include "platform/ui/Input.h"
#include "platform/ui/Menus.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/accessibility/AccessibleBridge.h"

namespace lumora {

namespace {
// The control that last took the capture through SetCaptureControl. The window system knows only
// windows, so this tells which windowless control inside one is meant. It is not owned and may be
// out of date; GetCaptureControl checks it against the real capture.
TControl* GCaptureControl = nullptr;
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  // Every change of the font object, by the program or by copying the parent's font, arrives in
  // FontChanged through this hook.
  FFont.OnChange = [this](TGraphicsObject*) { FontChanged(); };
}

// The font hook is cut first, so that nothing during the teardown can send messages to a
// half-destroyed control. The accessibility and ControlGoing calls come while FParent is still
// set.
TControl::~TControl() {
  FFont.OnChange = nullptr;
  AccessibleControlGone(*this);
  ControlGoing(this);
  // GetCaptureControl casts this pointer dynamically, so it must not outlive the control.
  if (GCaptureControl == this) GCaptureControl = nullptr;
  if (FParent) FParent->RemoveControl(this);
}

// The old parent lets go before the new one takes the control, so the two never hold it together.
// A null AParent just takes it out.
void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (FParent) FParent->RemoveControl(this);
  if (AParent) AParent->InsertControl(this);
}

// Negative sizes become 0 before the comparison. The early return for unchanged bounds also ends
// the recursion when a realign sets the same bounds again.
void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  if (AWidth < 0) AWidth = 0;
  if (AHeight < 0) AHeight = 0;
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  bool sizeChanged = AWidth != FWidth || AHeight != FHeight;
  // Marks the old area; the second call, after the fields have changed, marks the new one. Without
  // the first, the control's old picture would stay on the parent.
  Invalidate();
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  BoundsChanged(sizeChanged);
  Invalidate();
  RequestAlign();
  AccessibleNotify(*this, TAccessibleEvent::BoundsChanged);
}

// A pure move does not fire OnResize, nor does a size set while the control is loading.
void TControl::BoundsChanged(bool SizeChanged) {
  if (SizeChanged && !ComponentState().Contains(csLoading)) Resize();
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

TRect TControl::ClientRect() const {
  return {0, 0, FWidth, FHeight};
}

// Adds up positions to the topmost control, whose own position counts as screen coordinates. With
// a form at (300, 200), a panel at (100, 50) and a control at (10, 20), each summed this way, the
// result is (410, 270).
TPoint TControl::ClientOrigin() const {
  if (!FParent) return {FLeft, FTop};
  TPoint o = FParent->ClientOrigin();
  return {o.X + FLeft, o.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint p) const {
  TPoint o = ClientOrigin();
  return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
  TPoint o = ClientOrigin();
  return {p.X - o.X, p.Y - o.Y};
}

void TControl::SetAlign(TAlign v) {
  if (FAlign == v) return;
  FAlign = v;
  RequestAlign();
}

// A control with alNone takes no part in the parent's layout, so its changes need no realign.
void TControl::RequestAlign() {
  if (FParent && FAlign != alNone) FParent->Realign();
}

void TControl::SetVisible(bool v) {
  if (FVisible == v) return;
  // Invalidate does nothing for a hidden control, so hiding must mark the area before the flag is
  // cleared, and showing only after it is set.
  if (!v) Invalidate();
  FVisible = v;
  Perform(CM_VISIBLECHANGED, v, 0);
  if (v) Invalidate();
  if (FParent && FAlign != alNone) FParent->Realign();
  AccessibleNotify(*this, TAccessibleEvent::StateChanged);
}

// One hidden ancestor is enough to make this false, and so is a missing parent.
bool TControl::Showing() const {
  return FVisible && FParent && FParent->Showing();
}

void TControl::SetEnabled(bool v) {
  if (FEnabled == v) return;
  FEnabled = v;
  Perform(CM_ENABLEDCHANGED, 0, 0);
  AccessibleNotify(*this, TAccessibleEvent::StateChanged);
}

// Setting the colour it already has keeps ParentColor as it is.
void TControl::SetColor(TColor v) {
  if (FColor == v) return;
  FColor = v;
  // A colour of its own ends following the parent. CMParentColorChanged also comes through here
  // and sets the flag again afterwards.
  FParentColor = false;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool v) {
  if (FParentColor == v) return;
  FParentColor = v;
  // Picks up the parent's colour at once. Without a parent only the flag is kept.
  if (v && FParent) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetParentFont(bool v) {
  if (FParentFont == v) return;
  FParentFont = v;
  if (v && FParent) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::FontChanged() {
  // FSettingParentFont is true only while CMParentFontChanged copies the parent's font; any other
  // change means the control now has a font of its own.
  if (!FSettingParentFont) FParentFont = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetText(const std::string& v) {
  if (FText == v) return;
  FText = v;
  Perform(CM_TEXTCHANGED, 0, 0);
  AccessibleNotify(*this, TAccessibleEvent::TextChanged);
}

void TControl::SetShowHint(bool v) {
  if (FShowHint == v) return;
  FShowHint = v;
  // As with the colour, setting the value directly ends following the parent.
  FParentShowHint = false;
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool v) {
  if (FParentShowHint == v) return;
  FParentShowHint = v;
  if (v && FParent) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor v) {
  if (FCursor == v) return;
  FCursor = v;
  Perform(CM_CURSORCHANGED, 0, 0);
}

// ---- Messages ----------------------------------------------------------------

LRESULT TControl::Perform(uint32_t Msg, WPARAM WParam, LPARAM LParam) {
  // The message goes straight to WindowProc, not through a queue, so it has been handled when this
  // returns. Result is 0 unless a handler sets it.
  TMessage m{Msg, WParam, LParam, 0};
  WindowProc(m);
  return m.Result;
}

// Adjusts mouse messages and the button state before Dispatch picks the handler, so the handlers
// see the message as changed here.
void TControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    // Without csDoubleClicks the second press counts as an ordinary one, so a fast double click
    // gives two Click calls instead of a DblClick.
    if (!FControlStyle.Contains(csDoubleClicks) && Message.Msg == WM_LBUTTONDBLCLK)
      Message.Msg = WM_LBUTTONDOWN;
    // An automatic drag swallows the press: it never reaches Dispatch, so there is no OnMouseDown
    // and no click is armed. A control already being dragged does not start again.
    if (FDragMode == dmAutomatic && !ComponentState().Contains(csDesigning) && !Dragging()) {
      BeginDrag(true);
      return;
    }
    FControlState.Include(csLButtonDown);
    break;
  case WM_LBUTTONUP:
    FControlState.Exclude(csLButtonDown);
    break;
  case WM_RBUTTONDBLCLK:
    if (!FControlStyle.Contains(csDoubleClicks)) Message.Msg = WM_RBUTTONDOWN;
    break;
  default:
    break;
  }
  Dispatch(Message);
}

// The typed handlers get the same record by reference, so a Result they set reaches the caller of
// Perform.
void TControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  case WM_LBUTTONDOWN:
    WMLButtonDown(static_cast<TWMMouse&>(Message));
    return;
  case WM_LBUTTONDBLCLK:
    WMLButtonDblClk(static_cast<TWMMouse&>(Message));
    return;
  case WM_LBUTTONUP:
    WMLButtonUp(static_cast<TWMMouse&>(Message));
    return;
  case WM_RBUTTONDOWN:
    WMRButtonDown(static_cast<TWMMouse&>(Message));
    return;
  case WM_RBUTTONDBLCLK:
    WMRButtonDblClk(static_cast<TWMMouse&>(Message));
    return;
  case WM_RBUTTONUP:
    WMRButtonUp(static_cast<TWMMouse&>(Message));
    return;
  case WM_MOUSEMOVE:
    WMMouseMove(static_cast<TWMMouse&>(Message));
    return;
  case WM_MOUSEWHEEL:
    WMMouseWheel(static_cast<TWMMouseWheel&>(Message));
    return;
  case CM_COLORCHANGED:
    CMColorChanged(Message);
    return;
  case CM_FONTCHANGED:
    CMFontChanged(Message);
    return;
  case CM_PARENTCOLORCHANGED:
    CMParentColorChanged(Message);
    return;
  case CM_PARENTFONTCHANGED:
    CMParentFontChanged(Message);
    return;
  case CM_PARENTSHOWHINTCHANGED:
    CMParentShowHintChanged(Message);
    return;
  case CM_MOUSEENTER:
    CMMouseEnter(Message);
    return;
  case CM_MOUSELEAVE:
    CMMouseLeave(Message);
    return;
  case CM_VISIBLECHANGED:
    CMVisibleChanged(Message);
    return;
  case CM_ENABLEDCHANGED:
    CMEnabledChanged(Message);
    return;
  case CM_TEXTCHANGED:
    CMTextChanged(Message);
    return;
  case WM_CONTEXTMENU:
    WMContextMenu(Message);
    return;
  default:
    // CM_SHOWHINTCHANGED and CM_CURSORCHANGED have no case above and end here too.
    DefaultHandler(Message);
    return;
  }
}

void TControl::DefaultHandler(TMessage&) {}

// ---- Mouse -------------------------------------------------------------------

void TControl::DoMouseDown(TWMMouse& Message, TMouseButton Button, TShiftState Shift) {
  // Suppresses only the event; capture and click handling happen in the callers and go on as
  // usual.
  if (FControlStyle.Contains(csNoStdEvents)) return;
  MouseDown(Button, KeysToShiftState(Message.Keys()) + Shift, Message.XPos(), Message.YPos());
}

void TControl::DoMouseUp(TWMMouse& Message, TMouseButton Button) {
  if (FControlStyle.Contains(csNoStdEvents)) return;
  MouseUp(Button, KeysToShiftState(Message.Keys()), Message.XPos(), Message.YPos());
}

void TControl::WMLButtonDown(TWMMouse& Message) {
  // With the capture, the release arrives here even when the pointer has left the control;
  // WMLButtonUp needs it to disarm the click.
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
  DoMouseDown(Message, mbLeft, {});
}

void TControl::WMLButtonDblClk(TWMMouse& Message) {
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  // csClicked is not set here, so the release that ends a double click does not fire another
  // Click.
  if (FControlStyle.Contains(csClickEvents)) DblClick();
  DoMouseDown(Message, mbLeft, {ssDouble});
}

// The capture is given up before Click runs, so a click handler does not start with the mouse
// still held. Click comes before OnMouseUp, and only when the release is inside: on a 75 x 25
// control, letting go at (80, 10) cancels it.
void TControl::WMLButtonUp(TWMMouse& Message) {
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
  if (FControlState.Contains(csClicked)) {
    FControlState.Exclude(csClicked);
    if (ClientRect().Contains(Message.Pos())) Click();
  }
  DoMouseUp(Message, mbLeft);
}

void TControl::WMRButtonDown(TWMMouse& Message) {
  DoMouseDown(Message, mbRight, {});
}
void TControl::WMRButtonDblClk(TWMMouse& Message) {
  DoMouseDown(Message, mbRight, {ssDouble});
}
void TControl::WMRButtonUp(TWMMouse& Message) {
  DoMouseUp(Message, mbRight);
  // Sent after OnMouseUp, in screen coordinates, because the message may climb through parents
  // that each have another origin.
  Perform(WM_CONTEXTMENU, 0, PointToLParam(ClientToScreen(Message.Pos())));
}

void TControl::WMContextMenu(TMessage& Message) {
  const TPoint screenPos = LParamToPoint(Message.LParam);
  // The point (-1, -1) stands for a request from the keyboard. It is passed on unconverted, and
  // the menu then opens at the control's top left corner.
  const bool byKey = screenPos.X == -1 && screenPos.Y == -1;
  bool handled = false;
  DoContextPopup(byKey ? screenPos : ScreenToClient(screenPos), handled);
  // While designing, the message counts as handled without showing a menu or asking the parent.
  if (handled || ComponentState().Contains(csDesigning)) {
    Message.Result = 1;
    return;
  }
  if (FPopupMenu && FPopupMenu->AutoPopup()) {
    const TPoint at = byKey ? ClientToScreen({0, 0}) : screenPos;
    FPopupMenu->SetPopupComponent(this);
    FPopupMenu->Popup(at.X, at.Y);
    Message.Result = 1;
    return;
  }
  // LParam goes up unchanged, so each parent converts the screen point for itself and still
  // recognises the keyboard case.
  if (FParent) Message.Result = FParent->Perform(WM_CONTEXTMENU, 0, Message.LParam);
}

void TControl::DoContextPopup(TPoint, bool&) {}

void TControl::SetPopupMenu(TPopupMenu* menu) {
  if (menu == FPopupMenu) return;
  // The menu is not owned. The free notification lets Notification clear the pointer when the menu
  // is destroyed first, so it has to follow every change of menu.
  if (FPopupMenu) RemoveFreeNotification(FPopupMenu);
  FPopupMenu = menu;
  if (menu) FreeNotification(menu);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::WMMouseMove(TWMMouse& Message) {
  if (FControlStyle.Contains(csNoStdEvents)) return;
  MouseMove(KeysToShiftState(Message.Keys()), Message.XPos(), Message.YPos());
}

void TControl::WMMouseWheel(TWMMouseWheel& Message) {
  if (DoMouseWheel(KeysToShiftState(Message.Keys()), Message.WheelDelta(), Message.Pos())) {
    Message.Result = 1;
    return;
  }
  // A wheel message nobody handled here climbs to the parent, whose result becomes the answer.
  if (FParent) Message.Result = FParent->Perform(Message.Msg, Message.WParam, Message.LParam);
}

bool TControl::DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
  if (handled) return true;
  // Devices may report less than a notch at a time, so the rest is kept between messages. With
  // WHEEL_DELTA 120, three turns of -50 add up to -150: one step down, and -30 stays. A turn that
  // completes no notch returns false and goes on to the parent as well.
  FWheelAccumulator += WheelDelta;
  while (std::abs(FWheelAccumulator) >= WHEEL_DELTA) {
    const bool down = FWheelAccumulator < 0;
    FWheelAccumulator += down ? WHEEL_DELTA : -WHEEL_DELTA;
    if (down ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos)) handled = true;
  }
  return handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
  return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
  return handled;
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

bool TControl::MouseCapture() const {
  return GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool v) {
  // A control that does not hold the capture cannot release another's by passing false.
  if (MouseCapture() == v) return;
  SetCaptureControl(v ? this : nullptr);
}

// ---- Notifications -----------------------------------------------------------

void TControl::CMColorChanged(TMessage&) {
  Invalidate();
}
void TControl::CMFontChanged(TMessage&) {
  Invalidate();
}

void TControl::CMParentColorChanged(TMessage& Message) {
  if (!FParentColor || !FParent) return;
  // A nonzero WParam means the sender put the colour in LParam; otherwise the parent is asked.
  TColor c = Message.WParam != 0 ? TColor(Message.LParam) : FParent->Color();
  SetColor(c);
  // SetColor has just cleared the flag if the colour changed; without this line the control would
  // follow its parent only once.
  FParentColor = true;
}

void TControl::CMParentFontChanged(TMessage&) {
  if (!FParentFont || !FParent) return;
  // Assign triggers FontChanged, which would otherwise take the copied font for the control's own.
  // The flag is also reset on an exception, or later changes by the program would pass for the
  // parent's.
  FSettingParentFont = true;
  try {
    FFont.Assign(*FParent->Font());
  } catch (...) {
    FSettingParentFont = false;
    throw;
  }
  FSettingParentFont = false;
}

void TControl::CMParentShowHintChanged(TMessage&) {
  if (!FParentShowHint || !FParent) return;
  // Written directly and not through SetShowHint, which would clear FParentShowHint.
  FShowHint = FParent->ShowHint();
}

void TControl::CMMouseEnter(TMessage&) {}
void TControl::CMMouseLeave(TMessage&) {}
void TControl::CMVisibleChanged(TMessage&) {}
void TControl::CMEnabledChanged(TMessage&) {
  Invalidate();
}
void TControl::CMTextChanged(TMessage&) {
  Invalidate();
}

// ---- Painting ----------------------------------------------------------------

void TControl::Invalidate() {
  // The control has no window of its own in this version; its pixels belong to the parent's
  // window, and until that exists there is nothing to mark.
  if (!FParent || !FParent->HandleAllocated() || !FVisible) return;
  TRect r = BoundsRect();
  // An opaque control covers its whole rectangle, so the background need not be erased first.
  InvalidateRect(FParent->Handle(), &r, !FControlStyle.Contains(csOpaque));
}

void TControl::Update() {
  if (FParent) FParent->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::BringToFront() {
  if (FParent) FParent->SetZOrder(this, true);
}

void TControl::SendToBack() {
  if (FParent) FParent->SetZOrder(this, false);
}

void TControl::ChangeScale(int32_t M, int32_t D) {
  if (M == D) return;
  // Scaling by 3/2, a control at 1 with width 5 goes to 2 and its far edge 6 to 9, giving width 7.
  // A neighbour at 6 also lands on 9; the width scaled alone would be 8 and overlap it.
  int32_t x = MulDiv(FLeft, M, D);
  int32_t y = MulDiv(FTop, M, D);
  // Scaling the far edges keeps controls that touched each other touching.
  int32_t w = MulDiv(FLeft + FWidth, M, D) - x;
  int32_t h = MulDiv(FTop + FHeight, M, D) - y;
  SetBounds(x, y, w, h);
  // A control that follows its parent's font gets the new size from there; scaling it here as well
  // would make it a font of its own.
  if (!FParentFont) {
    FFont.SetHeight(MulDiv(FFont.Height(), M, D));
    FParentFont = false;
  }
}

// ---- Dragging ----------------------------------------------------------------

void TControl::BeginDrag(bool Immediate, int32_t Threshold) {
  DragInit(this, Immediate, Threshold);
}
void TControl::EndDrag(bool Drop) {
  DragDone(this, Drop);
}
bool TControl::Dragging() const {
  return DragSource() == this;
}

void TControl::DragDrop(TObject* Source, int32_t X, int32_t Y) {
  if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void TControl::DragOver(TObject* Source, int32_t X, int32_t Y, TDragState State, bool& Accept) {
  // Without a handler nothing is accepted. With one, Accept starts as true, so a handler that does
  // not touch it accepts the drop.
  Accept = false;
  if (!OnDragOver) return;
  Accept = true;
  OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DoEndDrag(TObject* Target, int32_t X, int32_t Y) {
  if (OnEndDrag) OnEndDrag(this, Target, X, Y);
}

void TControl::DragCanceled() {}

// ---- Free functions ----------------------------------------------------------

TForm* GetParentForm(const TControl* Control) {
  const TControl* c = Control;
  // Climbs to the topmost control, which may be Control itself. The result is null for a null
  // Control or when the top is not a form.
  while (c && c->Parent())
    c = c->Parent();
  return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

TControl* GetCaptureControl() {
  HWND capture = GetCapture();
  if (!capture) {
    // The capture ended without SetCaptureControl, so the record no longer holds.
    GCaptureControl = nullptr;
    return nullptr;
  }
  if (GCaptureControl) {
    TWinControl* w = dynamic_cast<TWinControl*>(GCaptureControl);
    // The window that must have the capture if the record still holds: a windowed control's own,
    // or the parent's for a windowless one. If it differs, another window took the capture, and
    // the control of that window is returned instead.
    HWND expected = w ? (w->HandleAllocated() ? w->Handle() : nullptr)
                      : (GCaptureControl->Parent() && GCaptureControl->Parent()->HandleAllocated()
                             ? GCaptureControl->Parent()->Handle()
                             : nullptr);
    if (expected == capture) return GCaptureControl;
  }
  return FindControl(capture);
}

void SetCaptureControl(TControl* Control) {
  GCaptureControl = nullptr;
  if (!Control) {
    ReleaseCapture();
    return;
  }
  TWinControl* w = dynamic_cast<TWinControl*>(Control);
  if (!w) {
    // A windowless control without a parent has no window to capture with. The record stays
    // cleared and the system's capture is left as it is.
    if (!Control->Parent()) return;
    w = Control->Parent();
  }
  SetCapture(w->Handle());
  // Set only after SetCapture, so an exception while getting the window leaves no control
  // recorded.
  GCaptureControl = Control;
}

} // namespace lumora

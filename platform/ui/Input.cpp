// User input to messages (see Input.h), the keyboard and pointer state, and
// synthetic input.
#include "platform/ui/Input.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "platform/base/TextUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Form.h"
#include "platform/ui/MenuLoop.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Window.h"

namespace lumora {

namespace {

// Indexed by virtual key, mouse buttons included. Entries change when an event is routed, not when
// it is injected, so a handler sees the state as of the input being handled.
bool GKeys[256] = {};
TPoint GPointer;
uint32_t GLastInputTime = 0;

// The last client-area press, which DoubleClickMessage compares with the next one. The serial is
// kept beside the handle so that a later window reusing the same handle value does not continue
// the row.
struct TLastPress {
  HWND Wnd = nullptr;
  uint64_t Serial = 0;
  TMouseButton Button = mbLeft;
  uint32_t Time = 0;
  TPoint Pos;
  int32_t Count = 0; // presses in a row: 1 single, 2 double click, 3 triple click
} GLastPress;

// Not owned. ControlGoing must clear it before the control is destroyed, or the next mouse move
// would send CM_MOUSELEAVE to a dead object.
TControl* GMouseControl = nullptr; // the control under the pointer, for CM_MOUSEENTER/LEAVE

uint32_t MouseKeys() {
  uint32_t k = 0;
  if (GKeys[VK_LBUTTON]) k |= MK_LBUTTON;
  if (GKeys[VK_RBUTTON]) k |= MK_RBUTTON;
  if (GKeys[VK_MBUTTON]) k |= MK_MBUTTON;
  if (GKeys[VK_SHIFT]) k |= MK_SHIFT;
  if (GKeys[VK_CONTROL]) k |= MK_CONTROL;
  return k;
}

uint16_t ButtonKey(TMouseButton b) {
  return b == mbLeft ? VK_LBUTTON : b == mbRight ? VK_RBUTTON : VK_MBUTTON;
}

uint32_t ClientMessage(const TInputEvent& e) {
  // Both tables are indexed by the button, so their order has to follow TMouseButton.
  static const uint32_t downs[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  static const uint32_t ups[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
  if (e.Kind == TInputEvent::ikMouseDown) return downs[e.Button];
  if (e.Kind == TInputEvent::ikMouseUp) return ups[e.Button];
  return WM_MOUSEMOVE;
}

// Moves and the left button alone have a non-client form here; the 0 for other messages makes
// RouteMouse send nothing.
uint32_t NonClientMessage(uint32_t clientMsg) {
  switch (clientMsg) {
  case WM_MOUSEMOVE:
    return WM_NCMOUSEMOVE;
  case WM_LBUTTONDOWN:
    return WM_NCLBUTTONDOWN;
  case WM_LBUTTONUP:
    return WM_NCLBUTTONUP;
  default:
    return 0;
  }
}

// Counts the press as the next of a row when it repeats the last one closely
// enough (each measured from the one before); the second of a row becomes a
// double click, and after the third a new row begins.
uint32_t DoubleClickMessage(HWND w, const TInputEvent& e, uint32_t msg) {
  const TLastPress& last = GLastPress;
  // Half the metric counts on each side of the last press: a metric of 4 allows 2 pixels either
  // way.
  bool near = std::abs(e.ScreenPos.X - last.Pos.X) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
              std::abs(e.ScreenPos.Y - last.Pos.Y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  bool repeats = (w->ClassStyle & CS_DBLCLKS) && IsWindowSerial(last.Wnd, last.Serial) &&
                 last.Wnd == w && last.Button == e.Button && near &&
                 e.Time - last.Time <= GetDoubleClickTime();
  // Four quick presses on one spot count 1, 2, 3, 1 and send down, double click, down, down. A
  // window without CS_DBLCLKS gets 1 each time.
  int32_t count = repeats && last.Count < 3 ? last.Count + 1 : 1;
  GLastPress = {w, w->Serial, e.Button, e.Time, e.ScreenPos, count};
  return count == 2 ? msg + 2 : msg; // WM_xBUTTONDOWN + 2 is WM_xBUTTONDBLCLK
}

// Narrows the window down to a windowless child at the pointer, if there is one, and sends leave
// and enter messages only when the result differs from the last one. A null target means the
// pointer is over none of the windows.
void TrackMouseControl(HWND target) {
  TControl* now = FindControl(target);
  if (auto* w = dynamic_cast<TWinControl*>(now)) {
    TPoint p = GPointer;
    ScreenToClient(target, &p);
    if (TControl* g = w->ControlAtPos(p, false)) now = g;
  }
  if (now == GMouseControl) return;
  TControl* old = GMouseControl;
  // Stored before the leave message goes out, because its handler may destroy the new control or
  // route more input. The test before CM_MOUSEENTER then finds a changed pointer and skips the
  // message.
  GMouseControl = now;
  if (old) old->Perform(CM_MOUSELEAVE, 0, 0);
  if (now && GMouseControl == now) now->Perform(CM_MOUSEENTER, 0, 0);
}

// The pointer and button state is updated first, so it stays right even when a menu, a drag or a
// scroll bar consumes the event. Those three are asked in that order, and only what they leave
// reaches a window.
void RouteMouse(const TInputEvent& e) {
  GPointer = e.ScreenPos;
  if (e.Kind == TInputEvent::ikMouseDown) {
    GKeys[ButtonKey(e.Button)] = true;
    Application()->CancelHint();
  }
  if (e.Kind == TInputEvent::ikMouseUp) GKeys[ButtonKey(e.Button)] = false;
  if (MenuHandleInput(e)) return;
  if (DragHandleMouse(e)) return;
  // While a scroll bar is tracked it swallows all mouse input; events other than moves and the
  // left release are dropped.
  if (HWND bar = ScrollBarTrackingWindow()) {
    if (e.Kind == TInputEvent::ikMouseMove) ScrollBarMouseMove(bar, e.ScreenPos);
    if (e.Kind == TInputEvent::ikMouseUp && e.Button == mbLeft) ScrollBarMouseUp(bar, e.ScreenPos);
    return;
  }
  // A capture window skips hit testing, activation and the enabled check. Its hit stays HTCLIENT,
  // so it gets client messages even with the pointer outside it, where coordinates can be
  // negative.
  HWND target = GetCapture();
  int32_t hit = HTCLIENT;
  uint32_t msg = ClientMessage(e);
  if (!target) {
    target = WindowFromPoint(e.ScreenPos);
    if (!target) return TrackMouseControl(nullptr);
    HWND top = GetTopLevel(target);
    if (!IsWindowEnabled(top)) return;
    if (e.Kind == TInputEvent::ikMouseDown && GetActiveWindow() != top) {
      SetActiveWindow(top, WA_CLICKACTIVE);
      // Activation runs handlers that may destroy the target; the same check follows the hit test
      // and cursor messages.
      if (!IsWindow(target)) return;
    }
    hit = int32_t(SendMessage(target, WM_NCHITTEST, 0, PointToLParam(e.ScreenPos)));
    SendMessage(target, WM_SETCURSOR, WPARAM(target),
                LPARAM(MakeLong(uint16_t(int16_t(hit)), uint16_t(msg))));
    if (!IsWindow(target)) return;
  }
  TrackMouseControl(target);
  if (hit == HTCLIENT) {
    TPoint p = e.ScreenPos;
    ScreenToClient(target, &p);
    // Only client presses get here, so a press on a title bar neither counts in a row nor breaks
    // one.
    if (e.Kind == TInputEvent::ikMouseDown) msg = DoubleClickMessage(target, e, msg);
    SendMessage(target, msg, MouseKeys(), PointToLParam(p));
    return;
  }
  if (uint32_t nc = NonClientMessage(msg))
    SendMessage(target, nc, WPARAM(hit), PointToLParam(e.ScreenPos));
}

TShiftState CurrentShift() {
  TShiftState s;
  if (GKeys[VK_SHIFT]) s.Include(ssShift);
  if (GKeys[VK_CONTROL]) s.Include(ssCtrl);
  if (GKeys[VK_MENU]) s.Include(ssAlt);
  return s;
}

// Tab, arrows, Enter and Escape go to the form unless the control wants them.
bool IsDialogKey(HWND target, uint16_t key, LPARAM keyData) {
  // Returns true only when the form used the key; RouteKey then sends no key-down and queues no
  // character. The control can keep the key in two ways: a nonzero answer to CM_WANTSPECIALKEY, or
  // the matching flag from WM_GETDLGCODE. Controls being designed skip the form altogether.
  TWinControl* c = FindControl(target);
  if (!c || c->ComponentState().Contains(csDesigning)) return false;
  uint32_t mask = 0;
  switch (key) {
  case VK_TAB:
    mask = DLGC_WANTTAB;
    break;
  case VK_LEFT:
  case VK_RIGHT:
  case VK_UP:
  case VK_DOWN:
    mask = DLGC_WANTARROWS;
    break;
  case VK_RETURN:
  case VK_EXECUTE:
  case VK_ESCAPE:
  case VK_CANCEL:
    mask = DLGC_WANTALLKEYS;
    break;
  default:
    return false;
  }
  if (c->Perform(CM_WANTSPECIALKEY, key, 0) != 0) return false;
  if (uint32_t(c->Perform(WM_GETDLGCODE, 0, 0)) & mask) return false;
  TForm* form = GetParentForm(c);
  return form && form->Perform(CM_DIALOGKEY, key, keyData) != 0;
}

void RouteKey(const TInputEvent& e) {
  bool down = e.Kind == TInputEvent::ikKeyDown;
  // Recorded before anything can consume the event, so a release handled by a menu does not leave
  // the key held.
  GKeys[e.Key & 0xFF] = down;
  if (down) Application()->CancelHint();
  if (MenuHandleInput(e)) return;
  if (down && e.Key == VK_ESCAPE && DragCancelByKey()) return;
  // With no focused control, the active window itself takes the keys.
  HWND target = GetFocus();
  if (!target) target = GetActiveWindow();
  if (!target || !IsWindowEnabled(GetTopLevel(target))) return;
  bool alt = GKeys[VK_MENU];
  // Ctrl+Alt together is not a system key, so such keys go out as plain WM_KEYDOWN and WM_KEYUP.
  bool sys = alt && !GKeys[VK_CONTROL];
  // The low word is the repeat count, here 1.
  LPARAM keyData = 1 | (alt ? KF_ALTDOWN_BIT : 0);
  if (!down) {
    // Bits 30 and 31 say that the key was down before and is now being released.
    keyData |= LPARAM(3) << 30;
    SendMessage(target, sys ? WM_SYSKEYUP : WM_KEYUP, e.Key, keyData);
    return;
  }
  if (IsDialogKey(target, e.Key, keyData)) return;
  // The character is queued before the key-down is sent, so it already waits at the front of the
  // queue while the key-down handler runs. Keys that TranslateKey maps to 0 queue nothing.
  if (e.TranslateChar) {
    if (char32_t ch = TranslateKey(e.Key, CurrentShift()))
      Application()->PostMessageFirst(target, sys ? WM_SYSCHAR : WM_CHAR, ch, keyData);
  }
  SendMessage(target, sys ? WM_SYSKEYDOWN : WM_KEYDOWN, e.Key, keyData);
}

void RouteChar(const TInputEvent& e) {
  if (MenuHandleInput(e)) return;
  HWND target = GetFocus();
  if (!target) target = GetActiveWindow();
  if (!target || !IsWindowEnabled(GetTopLevel(target))) return;
  bool alt = GKeys[VK_MENU] && !GKeys[VK_CONTROL];
  DeliverChar(target, e.Char, 1 | (alt ? KF_ALTDOWN_BIT : 0), alt);
}

uint32_t TakeTime(uint32_t time) {
  // Time 0 steps on from the last stamp: after 5000 comes 6000. An explicit time is taken as it
  // is, even an earlier one, and later steps count from it.
  GLastInputTime = time ? time : GLastInputTime + 1000;
  return GLastInputTime;
}

void PostMouse(TInputEvent::TKind kind, TControl* c, TPoint pos, TMouseButton b, uint32_t time) {
  // The point is converted when the event is injected, so moving the control before the queue is
  // processed does not move the event.
  InjectScreenMouse(kind, c->ClientToScreen(pos), b, time);
}

} // namespace

void RouteInput(const TInputEvent& Event) {
  switch (Event.Kind) {
  case TInputEvent::ikMouseMove:
  case TInputEvent::ikMouseDown:
  case TInputEvent::ikMouseUp:
    RouteMouse(Event);
    return;
  case TInputEvent::ikKeyDown:
  case TInputEvent::ikKeyUp:
    RouteKey(Event);
    return;
  case TInputEvent::ikChar:
    RouteChar(Event);
    return;
  case TInputEvent::ikWheel:
    // A menu is asked first, and a wheel event it takes leaves the pointer position unchanged.
    if (MenuHandleInput(Event)) return;
    GPointer = Event.ScreenPos;
    // The wheel follows the focus, not the pointer, and is dropped when nothing has the focus. The
    // delta goes through int16_t so that a negative turn keeps its sign in the high word: -120
    // becomes 0xFF88.
    if (HWND f = GetFocus())
      SendMessage(f, WM_MOUSEWHEEL,
                  WPARAM(MakeLong(uint16_t(MouseKeys()), uint16_t(int16_t(Event.WheelDelta)))),
                  PointToLParam(Event.ScreenPos));
    return;
  }
}

void SystemFocusLost(HWND Wnd) {
  // A loss reported for a window that is no longer the active one is ignored, so it cannot
  // deactivate the window that took over.
  if (Wnd && GetActiveWindow() == Wnd) SetActiveWindow(nullptr);
}

void SystemFocusGained(HWND Wnd) {
  // A repeated report for the active window does nothing, and a disabled window, such as one
  // behind a modal dialog, is not activated.
  if (!IsWindow(Wnd) || GetActiveWindow() == Wnd || !IsWindowEnabled(Wnd)) return;
  // Hint windows and menus never take the focus.
  if (Wnd->ExStyle & (WS_EX_TRANSPARENT | WS_EX_NOACTIVATE)) return;
  SetActiveWindow(Wnd);
}

void DeliverChar(HWND Target, char32_t Char, LPARAM KeyData, bool WithAlt) {
  TWinControl* c = FindControl(Target);
  TForm* form = c ? GetParentForm(c) : nullptr;
  // With Alt the form is asked first whatever the control wants; without Alt, a control answering
  // DLGC_WANTCHARS gets the character directly. Once the form handles a character, the target does
  // not see it.
  if (WithAlt) {
    if (form && form->Perform(CM_DIALOGCHAR, Char, KeyData | KF_ALTDOWN_BIT) != 0) return;
    SendMessage(Target, WM_SYSCHAR, Char, KeyData | KF_ALTDOWN_BIT);
    return;
  }
  if (form && c && !(uint32_t(c->Perform(WM_GETDLGCODE, 0, 0)) & DLGC_WANTCHARS) &&
      form->Perform(CM_DIALOGCHAR, Char, KeyData) != 0)
    return;
  SendMessage(Target, WM_CHAR, Char, KeyData);
}

TControl* ControlUnderPointer() {
  return GMouseControl;
}

int32_t LastPressCount() {
  return GLastPress.Count;
}

// Must run while the control is still valid. It clears the pointer here and passes the control on
// to the hint and drag code.
void ControlGoing(TControl* Control) {
  if (GMouseControl == Control) GMouseControl = nullptr;
  Application()->HintControlGoing(Control);
  DragControlGoing(Control);
}

char32_t TranslateKey(uint16_t Key, TShiftState Shift) {
  bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl), alt = Shift.Contains(ssAlt);
  if (ctrl && alt) return 0;
  if (Key >= 'A' && Key <= 'Z') {
    // Ctrl with a letter gives the control codes 1 to 26: Ctrl+A is 1, Ctrl+Z is 26, with or
    // without Shift.
    if (ctrl) return char32_t(Key - 'A' + 1);
    return shift ? char32_t(Key) : char32_t(Key - 'A' + 'a');
  }
  if (Key >= '0' && Key <= '9') {
    if (ctrl) return 0;
    // Indexed by the digit, so it starts with the character above 0; Shift+2 gives "@".
    static const char shifted[] = ")!@#$%^&*(";
    return shift ? char32_t(shifted[Key - '0']) : char32_t(Key);
  }
  if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD0 + 9)
    return ctrl ? 0 : char32_t('0' + Key - VK_NUMPAD0);
  switch (Key) {
  case VK_SPACE:
    return U' ';
  case VK_BACK:
    return 8;
  case VK_TAB:
    return ctrl ? 0 : 9;
  case VK_RETURN:
    return ctrl ? 10 : 13;
  case VK_ESCAPE:
    return 27;
  case VK_MULTIPLY:
    return U'*';
  case VK_ADD:
    return U'+';
  case VK_SUBTRACT:
    return U'-';
  case VK_DECIMAL:
    return U'.';
  case VK_DIVIDE:
    return U'/';
  default:
    break;
  }
  // Ctrl suppresses the punctuation keys below; space, backspace, Escape and the numeric pad
  // operators were answered above and ignore it.
  if (ctrl) return 0;
  struct TOem {
    uint16_t Key;
    char Plain, Shifted;
  };
  // Virtual key codes of the punctuation keys with their US characters: 0xBF gives "/" or, with
  // Shift, "?".
  static const TOem oem[] = {{0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'},
                             {0xBD, '-', '_'}, {0xBE, '.', '>'}, {0xBF, '/', '?'},
                             {0xC0, '`', '~'}, {0xDB, '[', '{'}, {0xDC, '\\', '|'},
                             {0xDD, ']', '}'}, {0xDE, '\'', '"'}};
  for (const TOem& o : oem)
    if (o.Key == Key) return char32_t(shift ? o.Shifted : o.Plain);
  return 0;
}

// ---- State queries -------------------------------------------------------------

TShiftState KeysToShiftState(uint32_t keys) {
  TShiftState s;
  if (keys & MK_SHIFT) s.Include(ssShift);
  if (keys & MK_CONTROL) s.Include(ssCtrl);
  if (keys & MK_LBUTTON) s.Include(ssLeft);
  if (keys & MK_RBUTTON) s.Include(ssRight);
  if (keys & MK_MBUTTON) s.Include(ssMiddle);
  // The MK_ flags have no bit for Alt, so it comes from the key table.
  if (GKeys[VK_MENU]) s.Include(ssAlt);
  return s;
}

TShiftState KeyDataToShiftState(LPARAM keyData) {
  TShiftState s;
  if (GKeys[VK_SHIFT]) s.Include(ssShift);
  if (GKeys[VK_CONTROL]) s.Include(ssCtrl);
  // Alt is taken from the message's own key data, while Shift and Ctrl come from the table as it
  // stands now.
  if (keyData & KF_ALTDOWN_BIT) s.Include(ssAlt);
  return s;
}

bool GetCursorPos(TPoint* p) {
  if (!p) return false;
  *p = GPointer;
  return true;
}

bool SetCursorPos(int x, int y) {
  // Changes the stored position only: no move event is queued, and enter and leave messages wait
  // for the next mouse input.
  GPointer = {x, y};
  return true;
}

int16_t GetKeyState(int virtKey) {
  // Only the high bit is reported, which makes the result negative for a held key; the toggle
  // state of keys such as Caps Lock is not tracked.
  return GKeys[virtKey & 0xFF] ? int16_t(0x8000) : 0;
}

// ---- Synthetic input -------------------------------------------------------------

uint32_t NextInputTime() {
  // Must match the step in TakeTime; asking does not advance the time.
  return GLastInputTime + 1000;
}

// GLastInputTime keeps its value, so automatic times go on rising after a reset. The control under
// the pointer is forgotten without a CM_MOUSELEAVE.
void ResetInputState() {
  std::fill(std::begin(GKeys), std::end(GKeys), false);
  GPointer = {};
  GLastPress = {};
  GMouseControl = nullptr;
}

void InjectScreenMouse(TInputEvent::TKind Kind, TPoint ScreenPos, TMouseButton Button,
                       uint32_t Time) {
  TInputEvent e;
  e.Kind = Kind;
  e.ScreenPos = ScreenPos;
  e.Button = Button;
  e.Time = TakeTime(Time);
  Application()->PostInput(e);
}

void InjectMouseWheel(TControl* Control, TPoint Pos, int32_t WheelDelta, uint32_t Time) {
  TInputEvent e;
  e.Kind = TInputEvent::ikWheel;
  e.ScreenPos = Control->ClientToScreen(Pos);
  e.WheelDelta = WheelDelta;
  e.Time = TakeTime(Time);
  Application()->PostInput(e);
}

void InjectMouseMove(TControl* Control, TPoint Pos, uint32_t Time) {
  PostMouse(TInputEvent::ikMouseMove, Control, Pos, mbLeft, Time);
}

void InjectMouseDown(TControl* Control, TPoint Pos, TMouseButton Button, uint32_t Time) {
  PostMouse(TInputEvent::ikMouseDown, Control, Pos, Button, Time);
}

void InjectMouseUp(TControl* Control, TPoint Pos, TMouseButton Button, uint32_t Time) {
  PostMouse(TInputEvent::ikMouseUp, Control, Pos, Button, Time);
}

void InjectClick(TControl* Control, TPoint Pos, TMouseButton Button, uint32_t Time) {
  InjectMouseDown(Control, Pos, Button, Time);
  // An explicit time puts the release 1 ms after the press, as 500 and 501. With 0 both take
  // automatic steps, so the presses of two such clicks lie 2000 ms apart.
  InjectMouseUp(Control, Pos, Button, Time ? Time + 1 : 0);
}

static void InjectKey(TInputEvent::TKind Kind, uint16_t Key, uint32_t Time) {
  TInputEvent e;
  e.Kind = Kind;
  e.Key = Key;
  e.Time = TakeTime(Time);
  Application()->PostInput(e);
}

void InjectKeyDown(uint16_t Key, uint32_t Time) {
  InjectKey(TInputEvent::ikKeyDown, Key, Time);
}

void InjectKeyUp(uint16_t Key, uint32_t Time) {
  InjectKey(TInputEvent::ikKeyUp, Key, Time);
}

// Modifiers go down before the key and come up after it in reverse order, because routing reads
// their held state: Ctrl+S queues Ctrl down, S down, S up, Ctrl up.
void InjectKeyStroke(uint16_t Key, TShiftState Shift) {
  if (Shift.Contains(ssShift)) InjectKeyDown(VK_SHIFT);
  if (Shift.Contains(ssCtrl)) InjectKeyDown(VK_CONTROL);
  if (Shift.Contains(ssAlt)) InjectKeyDown(VK_MENU);
  InjectKeyDown(Key);
  InjectKeyUp(Key);
  if (Shift.Contains(ssAlt)) InjectKeyUp(VK_MENU);
  if (Shift.Contains(ssCtrl)) InjectKeyUp(VK_CONTROL);
  if (Shift.Contains(ssShift)) InjectKeyUp(VK_SHIFT);
}

void InjectChar(char32_t Char) {
  TInputEvent e;
  e.Kind = TInputEvent::ikChar;
  e.Char = Char;
  e.Time = TakeTime(0);
  Application()->PostInput(e);
}

void InjectText(const char* Utf8) {
  // Needs a non-null, zero-terminated string; an empty one queues nothing. DecodeUtf8 moves pos
  // past each character, which is what ends the loop.
  std::string_view s(Utf8);
  for (size_t pos = 0; pos < s.size();)
    InjectChar(DecodeUtf8(s, pos));
}

} // namespace lumora

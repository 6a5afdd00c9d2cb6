// User input: how mouse and key events become window messages, and the
// synthetic input that tests (and the examples) put into the queue.
//
// Mouse: the window under the pointer (or the capture window) gets
// WM_NCHITTEST, then WM_SETCURSOR, then a client message with client
// coordinates (WM_MOUSEMOVE, WM_LBUTTONDOWN ...) or a non-client one. A
// second press of the same button on the same window within the double-click
// time and distance becomes ..DBLCLK when the window's class asks for double
// clicks (CS_DBLCLKS); a third one soon after is counted as a triple click
// (LastPressCount). A press on an inactive form activates it first.
// Keys go to the focused window. Before WM_KEYDOWN, Tab, arrows, Enter and
// Escape are offered to the form as CM_DIALOGKEY unless the control asks for
// them (WM_GETDLGCODE); a key-down that produces a character queues WM_CHAR
// (WM_SYSCHAR with Alt) first in the queue, as TranslateMessage does. A
// character typed with Alt is offered to the form as CM_DIALOGCHAR with bit
// 29 of the key data set; a plain one only when the control does not want
// characters (DLGC_WANTCHARS).
#pragma once

#include <cstdint>

#include "platform/base/Geometry.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Messages.h"

namespace lumora {

class TControl;

// Called by the application for each queued input event.
void RouteInput(const TInputEvent& Event);
// The desktop gave the keyboard focus to another program's window: the
// active window turns inactive and its focused control loses the focus.
// Back to one of the program's windows: it is activated and its form gives
// the focus to its active control again. Backends call these.
void SystemFocusLost(HWND Wnd);
void SystemFocusGained(HWND Wnd);
void DeliverChar(HWND Target, char32_t Char, LPARAM KeyData, bool WithAlt);
// A control is going away: forget it as the control under the pointer.
void ControlGoing(TControl* Control);
// The control (windowless ones included) under the pointer at the last mouse input.
TControl* ControlUnderPointer();
// The last press of a mouse button in a window that takes double clicks: 1,
// 2 for a double click, 3 for a third press within the double-click time and
// distance of the second (a triple click, a plain press message); the next
// begins again at 1.
int32_t LastPressCount();
// The character a key produces with the shift state (US layout), or 0.
char32_t TranslateKey(uint16_t Key, TShiftState Shift);

// ---- Synthetic input -------------------------------------------------------------
// Each call queues one event; run Application()->ProcessMessages() to handle
// it. Points are client coordinates of the control (screen coordinates for
// the Screen* forms). Time 0 means "1000 ms after the previous input", so
// separate calls never form a double click unless the caller gives times.
void InjectMouseMove(TControl* Control, TPoint Pos, uint32_t Time = 0);
void InjectMouseDown(TControl* Control, TPoint Pos, TMouseButton Button = mbLeft,
                     uint32_t Time = 0);
void InjectMouseUp(TControl* Control, TPoint Pos, TMouseButton Button = mbLeft, uint32_t Time = 0);
// Press and release at the same place.
void InjectClick(TControl* Control, TPoint Pos, TMouseButton Button = mbLeft, uint32_t Time = 0);
// One turn of the wheel (WHEEL_DELTA a notch, positive away from the user)
// with the pointer at Pos; it goes to the focused window.
void InjectMouseWheel(TControl* Control, TPoint Pos, int32_t WheelDelta, uint32_t Time = 0);
void InjectScreenMouse(TInputEvent::TKind Kind, TPoint ScreenPos, TMouseButton Button = mbLeft,
                       uint32_t Time = 0);
void InjectKeyDown(uint16_t Key, uint32_t Time = 0);
void InjectKeyUp(uint16_t Key, uint32_t Time = 0);
// Presses the modifiers of Shift, the key, releases all.
void InjectKeyStroke(uint16_t Key, TShiftState Shift = {});
void InjectChar(char32_t Char);
// Types the UTF-8 text as characters only (no key presses).
void InjectText(const char* Utf8);
// The time the next input with time 0 gets.
uint32_t NextInputTime();
// Forgets held keys and buttons, the last press and the pointer position,
// so one test's input cannot leak into the next.
void ResetInputState();

} // namespace lumora

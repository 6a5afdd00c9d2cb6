// Window messages: the TMessage record, its typed views, and the message,
// key and flag numbers of the window system.
//
// Numbers are the well-known Win32 values, so code written against the
// Windows class library reads the same here. The class library's own
// notifications (CM_*) start at CM_BASE. A typed view (TWMScroll, TWMKey,
// TWMMouse ...) adds no data: it reads the word and long parameters of the
// same TMessage, so a dispatcher hands `static_cast<TWMKey&>(msg)` to a
// handler.
#pragma once

#include <cstdint>

#include "platform/base/Geometry.h"
#include "platform/base/Set.h"

namespace lumora {

struct TWindow;
/// A window of the window system (its handle).
using HWND = TWindow*;
/// A message's word parameter.
using WPARAM = uintptr_t;
/// A message's long parameter.
using LPARAM = intptr_t;
/// A message's result.
using LRESULT = intptr_t;

/// A message to a window or control: its number, two parameters and the handler's result.
struct TMessage {
  /// The message number (WM_, CM_ or from WM_USER on).
  uint32_t Msg = 0;
  /// The word parameter.
  WPARAM WParam = 0;
  /// The long parameter.
  LPARAM LParam = 0;
  /// What the handler answers (0 unless it sets it).
  LRESULT Result = 0;
};

/// The low 16 bits of a parameter.
constexpr uint16_t LoWord(uintptr_t v) {
  return uint16_t(v & 0xFFFF);
}
/// Bits 16 to 31 of a parameter.
constexpr uint16_t HiWord(uintptr_t v) {
  return uint16_t((v >> 16) & 0xFFFF);
}
/// A 32-bit value of two 16-bit halves.
constexpr uint32_t MakeLong(uint16_t lo, uint16_t hi) {
  return uint32_t(lo) | (uint32_t(hi) << 16);
}
/// A point packed as two signed 16-bit halves (x low, y high), as mouse messages carry it.
constexpr LPARAM PointToLParam(TPoint p) {
  return LPARAM(MakeLong(uint16_t(int16_t(p.X)), uint16_t(int16_t(p.Y))));
}
/// The point of a long parameter packed by PointToLParam.
constexpr TPoint LParamToPoint(LPARAM l) {
  return {int16_t(LoWord(uintptr_t(l))), int16_t(HiWord(uintptr_t(l)))};
}

// ---- Window messages -------------------------------------------------------
/// @name Window messages
///@{

/// The window system's messages, with their Win32 numbers.
enum : uint32_t {
  WM_NULL = 0x0000,
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_MOVE = 0x0003,
  WM_SIZE = 0x0005,
  WM_ACTIVATE = 0x0006,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_ENABLE = 0x000A,
  WM_SETREDRAW = 0x000B,
  WM_SETTEXT = 0x000C,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_ERASEBKGND = 0x0014,
  WM_SHOWWINDOW = 0x0018,
  WM_SETCURSOR = 0x0020,
  WM_NEXTDLGCTL = 0x0028,
  WM_CONTEXTMENU = 0x007B, ///< screen point, or (-1, -1) for the keyboard's context-menu key
  WM_NCHITTEST = 0x0084,
  WM_NCPAINT = 0x0085,
  WM_GETDLGCODE = 0x0087,
  WM_NCMOUSEMOVE = 0x00A0,
  WM_NCLBUTTONDOWN = 0x00A1,
  WM_NCLBUTTONUP = 0x00A2,
  WM_NCLBUTTONDBLCLK = 0x00A3,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCHAR = 0x0106,
  WM_HSCROLL = 0x0114,
  WM_VSCROLL = 0x0115,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
  WM_MOUSEWHEEL = 0x020A,
  WM_CAPTURECHANGED = 0x0215,
  WM_USER = 0x0400,
};
///@}

/// @name Class library notifications
///@{

/// Notices the controls send each other, numbered from CM_BASE.
enum : uint32_t {
  CM_BASE = 0xB000,
  CM_ACTIVATE = CM_BASE + 0,
  CM_DEACTIVATE = CM_BASE + 1,
  CM_DIALOGKEY = CM_BASE + 2,
  CM_DIALOGCHAR = CM_BASE + 3,
  CM_FOCUSCHANGED = CM_BASE + 4,
  CM_PARENTFONTCHANGED = CM_BASE + 5,
  CM_PARENTCOLORCHANGED = CM_BASE + 6,
  CM_VISIBLECHANGED = CM_BASE + 7,
  CM_ENABLEDCHANGED = CM_BASE + 8,
  CM_COLORCHANGED = CM_BASE + 9,
  CM_FONTCHANGED = CM_BASE + 10,
  CM_CURSORCHANGED = CM_BASE + 11,
  CM_CTL3DCHANGED = CM_BASE + 12,
  CM_PARENTCTL3DCHANGED = CM_BASE + 13,
  CM_TEXTCHANGED = CM_BASE + 14,
  CM_MOUSEENTER = CM_BASE + 15,
  CM_MOUSELEAVE = CM_BASE + 16,
  CM_SHOWINGCHANGED = CM_BASE + 17,
  CM_ENTER = CM_BASE + 18,
  CM_EXIT = CM_BASE + 19,
  CM_DESIGNHITTEST = CM_BASE + 20,
  CM_WANTSPECIALKEY = CM_BASE + 21,
  CM_RELEASE = CM_BASE + 22,
  CM_SHOWHINTCHANGED = CM_BASE + 23,
  CM_PARENTSHOWHINTCHANGED = CM_BASE + 24,
  CM_CHILDKEY = CM_BASE + 25,
  CM_DRAG = CM_BASE + 26,
  CM_RECREATEWND = CM_BASE + 27,
  CM_ACCESSIBLEACTION = CM_BASE + 28,
};
///@}

// ---- Parameter values ----------------------------------------------------------
/// @name Message parameter values
///@{

/// WM_SIZE kinds of size change.
enum : uint32_t { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };
/// WM_ACTIVATE states: the window lost the activation, or won it by code or by a click.
enum : uint32_t { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };

/// WM_NCHITTEST results.
enum : int32_t {
  HTERROR = -2,
  HTTRANSPARENT = -1,
  HTNOWHERE = 0,
  HTCLIENT = 1,
  HTCAPTION = 2,
  HTHSCROLL = 6,
  HTVSCROLL = 7,
  HTBORDER = 18,
};

/// WM_GETDLGCODE results.
enum : uint32_t {
  DLGC_WANTARROWS = 0x0001,
  DLGC_WANTTAB = 0x0002,
  DLGC_WANTALLKEYS = 0x0004,
  DLGC_WANTMESSAGE = 0x0004,
  DLGC_HASSETSEL = 0x0008,
  DLGC_DEFPUSHBUTTON = 0x0010,
  DLGC_UNDEFPUSHBUTTON = 0x0020,
  DLGC_RADIOBUTTON = 0x0040,
  DLGC_WANTCHARS = 0x0080,
  DLGC_STATIC = 0x0100,
  DLGC_BUTTON = 0x2000,
};

/// WM_VSCROLL and WM_HSCROLL codes (SB_LINEUP is SB_LINELEFT ...).
enum : uint16_t {
  SB_LINEUP = 0,
  SB_LINEDOWN = 1,
  SB_PAGEUP = 2,
  SB_PAGEDOWN = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_TOP = 6,
  SB_BOTTOM = 7,
  SB_ENDSCROLL = 8,
};

/// Mouse key flags of the word parameter of mouse messages.
enum : uint32_t {
  MK_LBUTTON = 0x0001,
  MK_RBUTTON = 0x0002,
  MK_SHIFT = 0x0004,
  MK_CONTROL = 0x0008,
  MK_MBUTTON = 0x0010,
};

/// Bit 29 of a key message's key data: Alt was held.
constexpr LPARAM KF_ALTDOWN_BIT = LPARAM(1) << 29;
///@}

// ---- Virtual-key codes ---------------------------------------------------------
/// @name Virtual-key codes
///@{

/// The keys of key messages, with their Win32 codes.
enum : uint16_t {
  VK_LBUTTON = 0x01,
  VK_RBUTTON = 0x02,
  VK_CANCEL = 0x03,
  VK_MBUTTON = 0x04,
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_PAUSE = 0x13,
  VK_CAPITAL = 0x14,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_EXECUTE = 0x2B,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_HELP = 0x2F,
  // '0'..'9' are 0x30..0x39 and 'A'..'Z' 0x41..0x5A.
  VK_APPS = 0x5D, ///< the context-menu key
  VK_NUMPAD0 = 0x60,
  VK_MULTIPLY = 0x6A,
  VK_ADD = 0x6B,
  VK_SUBTRACT = 0x6D,
  VK_DECIMAL = 0x6E,
  VK_DIVIDE = 0x6F,
  VK_F1 = 0x70,
  VK_F2 = 0x71,
  VK_F3 = 0x72,
  VK_F4 = 0x73,
  VK_F5 = 0x74,
  VK_F6 = 0x75,
  VK_F7 = 0x76,
  VK_F8 = 0x77,
  VK_F9 = 0x78,
  VK_F10 = 0x79,
  VK_F11 = 0x7A,
  VK_F12 = 0x7B,
};
///@}

// ---- Shift state and mouse buttons ---------------------------------------------
/// One key or button held during an input event (ssDouble: the press is a double click's).
enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
/// The keys and buttons held during an input event.
using TShiftState = TSet<TShiftStateFlag, uint16_t>;
/// A mouse button.
enum TMouseButton { mbLeft, mbRight, mbMiddle };

/// The shift state of a mouse message's key flags (MK_*).
TShiftState KeysToShiftState(uint32_t keys);
/// The shift state of a key message: Shift and Ctrl from the keyboard state,
/// Alt from bit 29 of the key data.
TShiftState KeyDataToShiftState(LPARAM keyData);

// ---- Typed views ---------------------------------------------------------------
/// A message that carries no parameters.
struct TWMNoParams : TMessage {};

/// WM_VSCROLL and WM_HSCROLL.
struct TWMScroll : TMessage {
  /// The SB_ code of what was done to the scroll bar.
  uint16_t ScrollCode() const { return LoWord(WParam); }
  /// The 16-bit thumb position of SB_THUMBTRACK and SB_THUMBPOSITION.
  int16_t Pos() const { return int16_t(HiWord(WParam)); }
  /// The scroll bar control's window, or nullptr for a window's own scroll bar.
  HWND ScrollBar() const { return reinterpret_cast<HWND>(LParam); }
};

/// WM_KEYDOWN, WM_KEYUP and their WM_SYS forms.
struct TWMKey : TMessage {
  /// The virtual-key code; a handler sets 0 to use the key up.
  ///@{
  uint16_t CharCode() const { return uint16_t(WParam); }
  void SetCharCode(uint16_t c) { WParam = c; }
  ///@}
  /// The key data: repeat count, scan code and flags (bit 29: Alt held).
  LPARAM KeyData() const { return LParam; }
};
/// WM_KEYDOWN.
using TWMKeyDown = TWMKey;
/// WM_KEYUP.
using TWMKeyUp = TWMKey;
/// WM_CHAR carries one Unicode character in the word parameter.
struct TWMChar : TMessage {
  /// The character's code point; a handler sets 0 to use it up.
  ///@{
  char32_t CharCode() const { return char32_t(WParam); }
  void SetCharCode(char32_t c) { WParam = c; }
  ///@}
  /// The key data of the key that made the character.
  LPARAM KeyData() const { return LParam; }
};

/// The client-area mouse messages: key flags and the pointer's client point.
struct TWMMouse : TMessage {
  /// The MK_ flags of the keys and buttons held.
  uint32_t Keys() const { return uint32_t(WParam); }
  /// The pointer's client x.
  int32_t XPos() const { return LParamToPoint(LParam).X; }
  /// The pointer's client y.
  int32_t YPos() const { return LParamToPoint(LParam).Y; }
  /// The pointer's client point.
  TPoint Pos() const { return LParamToPoint(LParam); }
};
/// WM_LBUTTONDOWN.
using TWMLButtonDown = TWMMouse;

/// The wheel's turn of one notch.
constexpr int32_t WHEEL_DELTA = 120;
/// WM_MOUSEWHEEL: key flags and the signed turn in the word parameter, the
/// pointer's screen position in the long parameter.
struct TWMMouseWheel : TMessage {
  /// The MK_ flags of the keys and buttons held.
  uint32_t Keys() const { return LoWord(WParam); }
  /// The signed turn, in WHEEL_DELTA steps per notch (positive away from the user).
  int32_t WheelDelta() const { return int16_t(HiWord(WParam)); }
  /// The pointer's screen point.
  TPoint Pos() const { return LParamToPoint(LParam); }
};
/// WM_MOUSEMOVE.
using TWMMouseMove = TWMMouse;

/// WM_NCHITTEST and non-client mouse messages carry screen coordinates.
struct TWMNCHitTest : TMessage {
  /// The screen point to classify.
  TPoint Pos() const { return LParamToPoint(LParam); }
};
/// The non-client mouse messages: the HT_ part of the window and the screen point.
struct TWMNCMouse : TMessage {
  /// The HT_ part of the window under the pointer.
  int32_t HitTest() const { return int32_t(WParam); }
  /// The pointer's screen point.
  TPoint Pos() const { return LParamToPoint(LParam); } // screen
};

/// WM_SETCURSOR: asks the window under the pointer to set the pointer's shape.
struct TWMSetCursor : TMessage {
  /// The window the pointer is over.
  HWND CursorWnd() const { return reinterpret_cast<HWND>(WParam); }
  /// The HT_ part of the window under the pointer.
  int16_t HitTest() const { return int16_t(LoWord(uintptr_t(LParam))); }
  /// The mouse message that caused the query.
  uint16_t MouseMsg() const { return HiWord(uintptr_t(LParam)); }
};

/// WM_SETFOCUS: the window got the focus.
struct TWMSetFocus : TMessage {
  /// The window that lost the focus.
  HWND FocusedWnd() const { return reinterpret_cast<HWND>(WParam); } // the window losing the focus
};
/// WM_KILLFOCUS: the window lost the focus.
struct TWMKillFocus : TMessage {
  /// The window that gets the focus.
  HWND FocusedWnd() const { return reinterpret_cast<HWND>(WParam); } // the window receiving it
};

/// WM_SIZE: the window's client area has a new size.
struct TWMSize : TMessage {
  /// The SIZE_ kind of change.
  uint32_t SizeType() const { return uint32_t(WParam); }
  /// The new client width.
  int32_t Width() const { return LoWord(uintptr_t(LParam)); }
  /// The new client height.
  int32_t Height() const { return HiWord(uintptr_t(LParam)); }
};

/// WM_PAINT: the device context to paint on.
struct TWMPaint : TMessage {
  /// The device context, clipped to the part to repaint.
  struct TDeviceContext* DC() const {
    return reinterpret_cast<struct TDeviceContext*>(WParam);
  }
};
/// WM_ERASEBKGND: the device context whose background to fill.
struct TWMEraseBkgnd : TMessage {
  /// The device context to fill.
  struct TDeviceContext* DC() const {
    return reinterpret_cast<struct TDeviceContext*>(WParam);
  }
};

/// WM_ACTIVATE: the window became active or stopped being so.
struct TWMActivate : TMessage {
  /// WA_INACTIVE, WA_ACTIVE or WA_CLICKACTIVE.
  uint16_t Active() const { return LoWord(WParam); } // WA_*
  /// The window that lost (or gets) the activation.
  HWND ActiveWindow() const { return reinterpret_cast<HWND>(LParam); } // the other window
};

/// WM_NEXTDLGCTL: focus a given control, or the next or previous one in tab order.
struct TWMNextDlgCtl : TMessage {
  /// Whether WParam names the window to focus.
  bool Handle() const { return LoWord(uintptr_t(LParam)) != 0; } // WParam names a window
  /// The window to focus when Handle() is true.
  HWND CtlFocus() const { return reinterpret_cast<HWND>(WParam); }
  /// Whether to move back instead of forward.
  bool Previous() const { return WParam != 0; }
};

/// WM_GETDLGCODE: the handler answers with DLGC_ flags in Result.
struct TWMGetDlgCode : TMessage {};
/// WM_SETREDRAW: turn a window's redrawing off or on.
struct TWMSetRedraw : TMessage {
  /// Whether redrawing is turned on.
  bool Redraw() const { return WParam != 0; }
};

/// CM_DIALOGCHAR: an accelerator character (Alt+letter) offered to the controls.
struct TCMDialogChar : TMessage {
  /// The character's code point.
  char32_t CharCode() const { return char32_t(WParam); }
  /// The key data of the key that made it.
  LPARAM KeyData() const { return LParam; }
};
/// CM_DIALOGKEY: a dialog key (Tab, Enter, Escape, arrows) offered to the controls.
struct TCMDialogKey : TMessage {
  /// The virtual-key code.
  uint16_t CharCode() const { return uint16_t(WParam); }
  /// The key data.
  LPARAM KeyData() const { return LParam; }
};
/// CM_ENTER: the control became its form's active control.
struct TCMEnter : TMessage {};
/// CM_EXIT: the control stops being its form's active control.
struct TCMExit : TMessage {};
/// CM_COLORCHANGED.
struct TCMColorChanged : TMessage {};
/// CM_FONTCHANGED.
struct TCMFontChanged : TMessage {};
/// WParam nonzero: LParam is the parent's colour to take; zero: read the parent's.
struct TCMParentColorChanged : TMessage {};
/// CM_DESIGNHITTEST: asks a control whether it handles the mouse itself at design time.
struct TCMDesignHitTest : TMessage {
  /// The MK_ flags.
  uint32_t Keys() const { return uint32_t(WParam); }
  /// The client point.
  TPoint Pos() const { return LParamToPoint(LParam); }
};

} // namespace lumora

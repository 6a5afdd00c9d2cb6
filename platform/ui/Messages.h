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
using HWND = TWindow*;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

struct TMessage {
  uint32_t Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

constexpr uint16_t LoWord(uintptr_t v) {
  return uint16_t(v & 0xFFFF);
}
constexpr uint16_t HiWord(uintptr_t v) {
  return uint16_t((v >> 16) & 0xFFFF);
}
constexpr uint32_t MakeLong(uint16_t lo, uint16_t hi) {
  return uint32_t(lo) | (uint32_t(hi) << 16);
}
/// A point packed as two signed 16-bit halves (x low, y high), as mouse messages carry it.
constexpr LPARAM PointToLParam(TPoint p) {
  return LPARAM(MakeLong(uint16_t(int16_t(p.X)), uint16_t(int16_t(p.Y))));
}
constexpr TPoint LParamToPoint(LPARAM l) {
  return {int16_t(LoWord(uintptr_t(l))), int16_t(HiWord(uintptr_t(l)))};
}

// ---- Window messages -------------------------------------------------------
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

/// The class library's notifications, numbered from CM_BASE.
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
};

// ---- Parameter values ----------------------------------------------------------
enum : uint32_t { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };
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

// ---- Virtual-key codes ---------------------------------------------------------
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

// ---- Shift state and mouse buttons ---------------------------------------------
enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag, uint16_t>;
enum TMouseButton { mbLeft, mbRight, mbMiddle };

/// The shift state of a mouse message's key flags (MK_*).
TShiftState KeysToShiftState(uint32_t keys);
/// The shift state of a key message: Shift and Ctrl from the keyboard state,
/// Alt from bit 29 of the key data.
TShiftState KeyDataToShiftState(LPARAM keyData);

// ---- Typed views ---------------------------------------------------------------
struct TWMNoParams : TMessage {};

struct TWMScroll : TMessage {
  uint16_t ScrollCode() const { return LoWord(WParam); }
  /// The 16-bit thumb position of SB_THUMBTRACK and SB_THUMBPOSITION.
  int16_t Pos() const { return int16_t(HiWord(WParam)); }
  HWND ScrollBar() const { return reinterpret_cast<HWND>(LParam); }
};

struct TWMKey : TMessage {
  uint16_t CharCode() const { return uint16_t(WParam); }
  void SetCharCode(uint16_t c) { WParam = c; }
  LPARAM KeyData() const { return LParam; }
};
using TWMKeyDown = TWMKey;
using TWMKeyUp = TWMKey;
/// WM_CHAR carries one Unicode character in the word parameter.
struct TWMChar : TMessage {
  char32_t CharCode() const { return char32_t(WParam); }
  void SetCharCode(char32_t c) { WParam = c; }
  LPARAM KeyData() const { return LParam; }
};

struct TWMMouse : TMessage {
  uint32_t Keys() const { return uint32_t(WParam); }
  int32_t XPos() const { return LParamToPoint(LParam).X; }
  int32_t YPos() const { return LParamToPoint(LParam).Y; }
  TPoint Pos() const { return LParamToPoint(LParam); }
};
using TWMLButtonDown = TWMMouse;

/// The wheel's turn of one notch.
constexpr int32_t WHEEL_DELTA = 120;
/// WM_MOUSEWHEEL: key flags and the signed turn in the word parameter, the
/// pointer's screen position in the long parameter.
struct TWMMouseWheel : TMessage {
  uint32_t Keys() const { return LoWord(WParam); }
  int32_t WheelDelta() const { return int16_t(HiWord(WParam)); }
  TPoint Pos() const { return LParamToPoint(LParam); }
};
using TWMMouseMove = TWMMouse;

/// WM_NCHITTEST and non-client mouse messages carry screen coordinates.
struct TWMNCHitTest : TMessage {
  TPoint Pos() const { return LParamToPoint(LParam); }
};
struct TWMNCMouse : TMessage {
  int32_t HitTest() const { return int32_t(WParam); }
  TPoint Pos() const { return LParamToPoint(LParam); } // screen
};

struct TWMSetCursor : TMessage {
  HWND CursorWnd() const { return reinterpret_cast<HWND>(WParam); }
  int16_t HitTest() const { return int16_t(LoWord(uintptr_t(LParam))); }
  uint16_t MouseMsg() const { return HiWord(uintptr_t(LParam)); }
};

struct TWMSetFocus : TMessage {
  HWND FocusedWnd() const { return reinterpret_cast<HWND>(WParam); } // the window losing the focus
};
struct TWMKillFocus : TMessage {
  HWND FocusedWnd() const { return reinterpret_cast<HWND>(WParam); } // the window receiving it
};

struct TWMSize : TMessage {
  uint32_t SizeType() const { return uint32_t(WParam); }
  int32_t Width() const { return LoWord(uintptr_t(LParam)); }
  int32_t Height() const { return HiWord(uintptr_t(LParam)); }
};

struct TWMPaint : TMessage {
  struct TDeviceContext* DC() const {
    return reinterpret_cast<struct TDeviceContext*>(WParam);
  }
};
struct TWMEraseBkgnd : TMessage {
  struct TDeviceContext* DC() const {
    return reinterpret_cast<struct TDeviceContext*>(WParam);
  }
};

struct TWMActivate : TMessage {
  uint16_t Active() const { return LoWord(WParam); }                   // WA_*
  HWND ActiveWindow() const { return reinterpret_cast<HWND>(LParam); } // the other window
};

struct TWMNextDlgCtl : TMessage {
  bool Handle() const { return LoWord(uintptr_t(LParam)) != 0; } // WParam names a window
  HWND CtlFocus() const { return reinterpret_cast<HWND>(WParam); }
  bool Previous() const { return WParam != 0; }
};

struct TWMGetDlgCode : TMessage {};
struct TWMSetRedraw : TMessage {
  bool Redraw() const { return WParam != 0; }
};

struct TCMDialogChar : TMessage {
  char32_t CharCode() const { return char32_t(WParam); }
  LPARAM KeyData() const { return LParam; }
};
struct TCMDialogKey : TMessage {
  uint16_t CharCode() const { return uint16_t(WParam); }
  LPARAM KeyData() const { return LParam; }
};
struct TCMEnter : TMessage {};
struct TCMExit : TMessage {};
struct TCMColorChanged : TMessage {};
struct TCMFontChanged : TMessage {};
/// WParam nonzero: LParam is the parent's colour to take; zero: read the parent's.
struct TCMParentColorChanged : TMessage {};
struct TCMDesignHitTest : TMessage {
  uint32_t Keys() const { return uint32_t(WParam); }
  TPoint Pos() const { return LParamToPoint(LParam); }
};

} // namespace lumora

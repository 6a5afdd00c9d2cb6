// Windows ("handles"): the native objects under TWinControl, and the Win32
// calls on them.
//
// Every window belongs to a control whose WndProc receives its messages.
// A top-level window (a form's) owns one TSurface; its child windows live
// inside that surface at their place: Rect is in the parent's client
// coordinates (screen coordinates for a top-level window). Each window has a
// non-client area (a WS_BORDER line and/or a WS_EX_CLIENTEDGE 2-pixel sunken
// edge, a WS_VSCROLL bar on the right and a WS_HSCROLL bar at the bottom), a
// client rectangle, and an update
// region in client coordinates. Drawing into a window clips its visible child
// windows and the siblings above it, as WS_CLIPCHILDREN | WS_CLIPSIBLINGS do.
//
// The paint cycle (Application.cpp) asks FindWindowToPaint for a window
// whose update region is not empty, once the message queue is empty, and
// sends it WM_PAINT; BeginPaint erases when asked, validates the region and
// hands out a device context clipped to it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/Region.h"
#include "platform/graphics/Surface.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScrollBar.h"

namespace lumora {

class TWinControl;

/// @name Window styles
///@{

/// Window styles (TCreateParams::Style), with their Win32 values.
enum : uint32_t {
  WS_OVERLAPPED = 0x00000000,
  WS_POPUP = 0x80000000,
  WS_CHILD = 0x40000000,
  WS_MINIMIZE = 0x20000000,
  WS_VISIBLE = 0x10000000,
  WS_DISABLED = 0x08000000,
  WS_CLIPSIBLINGS = 0x04000000,
  WS_CLIPCHILDREN = 0x02000000,
  WS_MAXIMIZE = 0x01000000,
  WS_CAPTION = 0x00C00000,
  WS_BORDER = 0x00800000,
  WS_DLGFRAME = 0x00400000,
  WS_VSCROLL = 0x00200000,
  WS_HSCROLL = 0x00100000,
  WS_SYSMENU = 0x00080000,
  WS_THICKFRAME = 0x00040000,
  WS_MINIMIZEBOX = 0x00020000,
  WS_TABSTOP = 0x00010000,
  WS_MAXIMIZEBOX = 0x00010000,
};
/// Extended window styles (TCreateParams::ExStyle).
enum : uint32_t {
  WS_EX_DLGMODALFRAME = 0x00000001,
  WS_EX_TOPMOST = 0x00000008,
  WS_EX_TRANSPARENT = 0x00000020, ///< top-level windows the pointer passes through
  WS_EX_TOOLWINDOW = 0x00000080,
  WS_EX_WINDOWEDGE = 0x00000100,
  WS_EX_CLIENTEDGE = 0x00000200,
  WS_EX_NOACTIVATE = 0x08000000, ///< pop-up menus: shown and clicked, never activated
};
/// Window class styles: repaint on a size change; take double clicks.
enum : uint32_t { CS_VREDRAW = 0x0001, CS_HREDRAW = 0x0002, CS_DBLCLKS = 0x0008 };
/// ShowWindow's commands.
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOW = 5, SW_SHOWNA = 8 };
/// ScrollWindowEx's flags: move the child windows too, invalidate, erase.
enum : uint32_t { SW_SCROLLCHILDREN = 0x0001, SW_INVALIDATE = 0x0002, SW_ERASE = 0x0004 };
/// ScrollWindowEx's answer for a failure.
enum : int { ERROR = 0 }; // region kinds otherwise as in Gdi.h (NULLREGION ...)
///@}

/// A window of the window system: the control it belongs to, its place in the window tree,
/// its rectangle, styles, text, update region, scroll bars and (top-level) surface.
struct TWindow {
  TWinControl* Control = nullptr; ///< receives the messages
  /// The parent window, or nullptr for a top-level window.
  HWND Parent = nullptr;
  HWND Owner = nullptr;       ///< top-level windows: the window this one belongs to
  std::vector<HWND> Children; ///< bottom to top
  uint64_t Serial = 0;        ///< tells a live window from a reused address
  TRect Rect;                 ///< parent client coordinates; screen for top-level
  /// The WS_ styles.
  uint32_t Style = 0;
  /// The WS_EX_ styles.
  uint32_t ExStyle = 0;
  /// The CS_ class styles.
  uint32_t ClassStyle = 0;
  /// The caption.
  std::string Text;
  TRegion Update;             ///< client coordinates
  bool EraseNeeded = false;   ///< an invalidation asked for WM_ERASEBKGND
  bool NonClientDirty = true; ///< frame or scroll bar to be drawn again
  bool RedrawEnabled = true;  ///< WM_SETREDRAW
  /// The vertical scroll bar's state.
  TScrollBarState VScroll;
  /// The horizontal scroll bar's state.
  TScrollBarState HScroll;
  std::unique_ptr<TSurface> Surface; ///< top-level windows only
};

/// What CreateParams fills in before a control's window is made.
struct TCreateParams {
  /// The caption of the window.
  std::string Caption;
  /// The WS_ styles.
  uint32_t Style = 0;
  /// The WS_EX_ styles.
  uint32_t ExStyle = 0;
  /// Position and size in the parent's client coordinates.
  ///@{
  int32_t X = 0, Y = 0, Width = 0, Height = 0; ///< parent client coordinates
  ///@}
  /// The parent window (child windows), or the owner (top-level ones).
  HWND WndParent = nullptr;
  uint32_t WindowClassStyle = 0; ///< CS_*
  /// The name of the window's class, for information.
  std::string WinClassName;
};

/// ---- Life cycle --------------------------------------------------------------
/// Makes the window of `control` (no messages are sent). Child windows need a
/// parent; top-level windows get their surface.
HWND CreateControlWindow(TWinControl* control, HWND parent, const TCreateParams& params);
/// Destroys the window and its child windows (WM_DESTROY to each, children first).
bool DestroyWindow(HWND wnd);
/// Whether wnd is a live window.
bool IsWindow(HWND wnd);
/// Whether wnd is the live window with this serial (not a later one at the same address).
bool IsWindowSerial(HWND wnd, uint64_t serial);
/// The control of a window, or nullptr.
TWinControl* FindControl(HWND wnd);

/// ---- Messages ----------------------------------------------------------------
/// Hands the message to the window's control at once and returns its result (0 without one).
LRESULT SendMessage(HWND wnd, uint32_t msg, WPARAM wParam, LPARAM lParam);

// ---- State and geometry --------------------------------------------------------
/// The parent window, or nullptr.
HWND GetParent(HWND wnd);
/// The top-level window that holds wnd (wnd itself when it is one).
HWND GetTopLevel(HWND wnd);
/// Whether wnd is a descendant of parent.
bool IsChild(HWND parent, HWND wnd); // wnd is a descendant of parent
/// The WS_ styles.
uint32_t GetWindowStyle(HWND wnd);
/// Sets both style words and marks the frame and scroll bars to be drawn again.
void SetWindowStyle(HWND wnd, uint32_t style, uint32_t exStyle);
/// Shows or hides the window (SW_ command); returns whether it was visible.
bool ShowWindow(HWND wnd, int cmd);
/// Whether the window and all its ancestors are visible.
bool IsWindowVisible(HWND wnd); // the window and all its ancestors are visible
/// Enables or disables the window for input; returns whether it was disabled.
bool EnableWindow(HWND wnd, bool enable);
/// Whether the window takes input.
bool IsWindowEnabled(HWND wnd);
/// Moves and sizes the window (parent client coordinates, screen for top-level).
/// The uncovered and the newly covered parts are invalidated with erase when
/// `repaint`; WM_SIZE is sent when the client size changed.
bool MoveWindow(HWND wnd, int x, int y, int width, int height, bool repaint);
/// The window's rectangle in screen coordinates.
bool GetWindowRect(HWND wnd, TRect* rect); // screen coordinates
/// The window's rectangle with the frame the window system draws around a top-level
/// window (title bar and border); a child's is its window rect.
bool GetWindowOuterRect(HWND wnd, TRect* rect);
/// The client rectangle: (0, 0, client width, client height).
bool GetClientRect(HWND wnd, TRect* rect); // (0, 0, client width, client height)
/// Sets the caption.
void SetWindowText(HWND wnd, const std::string& text);
/// The caption.
std::string GetWindowText(HWND wnd);
/// The frame and bar widths: the client rectangle in window coordinates.
TRect ClientRectInWindow(HWND wnd);
/// The same for a window not made yet.
TRect ClientRectForStyle(uint32_t style, uint32_t exStyle, bool child, int32_t width,
                         int32_t height);
/// The surface of the window's top-level window, and where the window and its
/// client area lie in it.
TSurface* WindowSurface(HWND wnd);
/// The window's rectangle in its surface.
TRect WindowRectInSurface(HWND wnd);
/// The client area's top-left corner in its surface.
TPoint ClientOriginInSurface(HWND wnd);
/// The part of the window's client area (or whole window) that drawing may
/// change: inside every ancestor's client area, outside the siblings above it
/// and, for the client, outside its visible child windows. Client coordinates
/// (window coordinates for the whole window).
TRegion VisibleClientRegion(HWND wnd);
/// The same for the whole window (window coordinates).
TRegion VisibleWindowRegion(HWND wnd);

// ---- Coordinates ---------------------------------------------------------------
/// A client point in screen coordinates; false for no window.
bool ClientToScreen(HWND wnd, TPoint* p);
/// A screen point in client coordinates; false for no window.
bool ScreenToClient(HWND wnd, TPoint* p);
/// Maps points from one window's client area to another's; nullptr is the
/// screen. Returns the horizontal offset in the low word and the vertical
/// offset in the high word, as Win32 does.
int MapWindowPoints(HWND from, HWND to, TPoint* points, unsigned count);
/// The deepest visible, enabled window under a screen point, or nullptr.
HWND WindowFromPoint(TPoint screenPt);
/// Top-level windows, bottom to top.
const std::vector<HWND>& TopLevelWindows();
/// Puts the window above its siblings (a top-level one above the other windows).
void BringWindowToTop(HWND wnd);

// ---- Invalidation and painting -------------------------------------------------
/// Adds rect (nullptr: the client area) to the update region; erase asks for WM_ERASEBKGND.
bool InvalidateRect(HWND wnd, const TRect* rect, bool erase);
/// Adds a region to the update region; erase asks for WM_ERASEBKGND.
bool InvalidateRgn(HWND wnd, HRGN region, bool erase);
/// Takes rect (nullptr: everything) out of the update region.
bool ValidateRect(HWND wnd, const TRect* rect);
/// Takes a region out of the update region.
bool ValidateRgn(HWND wnd, HRGN region);
/// Copies the update region (client coordinates) into `region`; with `erase`
/// a pending erase is done now. Returns the region kind (NULLREGION ...).
int GetUpdateRgn(HWND wnd, HRGN region, bool erase);
/// The update region's bounding box; false when it is empty.
bool GetUpdateRect(HWND wnd, TRect* rect, bool erase);
/// Sends WM_PAINT now when the update region is not empty.
bool UpdateWindow(HWND wnd);
/// Marks the frame and scroll bar to be drawn again by the paint cycle.
void RedrawNonClient(HWND wnd);

/// What BeginPaint hands a WM_PAINT handler.
struct PAINTSTRUCT {
  /// The context to paint on, clipped to the update region.
  HDC hdc = nullptr;
  bool fErase = false; ///< true when the background still has to be erased
  /// The box around the update region, in client coordinates.
  TRect rcPaint;
};
/// Starts painting: the context on the update region (erased first when asked), which
/// becomes valid.
HDC BeginPaint(HWND wnd, PAINTSTRUCT* ps);
/// Ends painting begun with BeginPaint and releases its context.
bool EndPaint(HWND wnd, const PAINTSTRUCT* ps);
/// A context on the client area (clip: its visible part), for drawing outside
/// WM_PAINT; release with ReleaseDC. GetDC(nullptr) is the screen's context,
/// for measuring text (it draws into nothing visible).
HDC GetDC(HWND wnd);
/// A context on the whole window (origin at its top-left corner).
HDC GetWindowDC(HWND wnd);
/// Releases a context of GetDC or GetWindowDC.
int ReleaseDC(HWND wnd, HDC dc);

/// Moves the pixels of the client area (or of `scroll`) by (dx, dy). Only
/// pixels landing inside `clip` (default: the client area) change, also those
/// that come from outside it. The part of the clip box that received no moved
/// pixel is returned in `update` and `updateRegion`; it is invalidated only
/// with SW_INVALIDATE. The pending update region moves with the pixels.
/// Returns the region kind of the uncovered part, or ERROR.
int ScrollWindowEx(HWND wnd, int dx, int dy, const TRect* scroll, const TRect* clip,
                   HRGN updateRegion, TRect* update, uint32_t flags);

/// The paint cycle's next window: visible, redrawing, with a non-empty update
/// region or a frame to draw; parents come before their children.
HWND FindWindowToPaint();
/// Draws the frame and the scroll bar of the window now.
void PaintNonClient(HWND wnd);

/// ---- Focus, activation and capture --------------------------------------------
/// Moves the keyboard focus: WM_KILLFOCUS to the old window (wParam: the new
/// one), then WM_SETFOCUS to the new one (wParam: the old one). Returns the
/// window that had the focus.
HWND SetFocus(HWND wnd);
/// The window that has the keyboard focus, or nullptr.
HWND GetFocus();
/// Makes a top-level window the active one: WM_ACTIVATE with WA_INACTIVE to
/// the one that was active, then WA_ACTIVE (or WA_CLICKACTIVE) to this one;
/// lParam is the other window.
HWND SetActiveWindow(HWND wnd, uint32_t how = WA_ACTIVE);
/// The active top-level window, or nullptr.
HWND GetActiveWindow();
/// Sends the mouse to wnd while a button is held; returns the window that had it.
HWND SetCapture(HWND wnd);
/// Ends the capture.
bool ReleaseCapture();
/// The window that has the mouse capture, or nullptr.
HWND GetCapture();

} // namespace lumora

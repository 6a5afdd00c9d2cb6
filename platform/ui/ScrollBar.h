// The scroll bars of a window's non-client area: their values (SCROLLINFO),
// geometry and look, and the mouse handling that turns presses and drags
// into WM_VSCROLL and WM_HSCROLL messages to the window.
//
// A window with WS_VSCROLL has a bar of GetSystemMetrics(SM_CXVSCROLL)
// pixels on the right of its client area, one with WS_HSCROLL a bar of
// SM_CYHSCROLL pixels below it (the corner between two bars is plain
// face). In the names below "up" is also "left" and "down" "right". A bar never scrolls pixels by
// itself: it only tells its window what the user asked for. The thumb's
// highest position is nMax - max(nPage - 1, 0), as Win32 clamps it. A bar
// with nothing to scroll keeps its place and is drawn disabled (Win32 would
// hide it unless SIF_DISABLENOSCROLL was given; keeping it means the client
// area never changes under the control).
#pragma once

#include <cstdint>

#include "platform/base/Geometry.h"
#include "platform/ui/Messages.h"

namespace lumora {

struct TDeviceContext;

/// The values of a scroll bar, as Win32 passes them; fMask says which fields count.
struct SCROLLINFO {
  /// The record's size in bytes.
  uint32_t cbSize = sizeof(SCROLLINFO);
  /// Which of the fields below are set or wanted (SIF_ flags).
  uint32_t fMask = 0;
  /// The lowest position.
  int32_t nMin = 0;
  /// The highest position.
  int32_t nMax = 0;
  /// The page size: how many positions one view shows.
  uint32_t nPage = 0;
  /// The position.
  int32_t nPos = 0;
  /// The position of the thumb while it is dragged.
  int32_t nTrackPos = 0;
};
static_assert(sizeof(SCROLLINFO) == 28, "SCROLLINFO is the 28-byte Win32 record");

/// The fields of SCROLLINFO to set or read (fMask).
enum : uint32_t {
  SIF_RANGE = 0x0001,
  SIF_PAGE = 0x0002,
  SIF_POS = 0x0004,
  SIF_DISABLENOSCROLL = 0x0008,
  SIF_TRACKPOS = 0x0010,
  SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS,
};

/// Which bar a call means: the horizontal, the vertical, a scroll bar control, or both.
enum : int { SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3 };
/// EnableScrollBar's choices: both arrows on, or both off.
enum : uint32_t { ESB_ENABLE_BOTH = 0, ESB_DISABLE_BOTH = 3 };

/// What the user is doing with the bar: 0 nothing, else the part pressed.
enum TScrollBarPart : uint8_t { sbpNone, sbpLineUp, sbpLineDown, sbpPageUp, sbpPageDown, sbpThumb };

/// What the window system keeps of one of a window's scroll bars.
struct TScrollBarState {
  /// The lowest position.
  int32_t Min = 0;
  int32_t Max = 100; ///< Win32's default range for a new bar
  /// The page size.
  uint32_t Page = 0;
  /// The position.
  int32_t Pos = 0;
  /// The position of the thumb while it is dragged.
  int32_t TrackPos = 0;
  bool Disabled = false; ///< EnableScrollBar(ESB_DISABLE_BOTH)
  /// The part held down with the mouse, or sbpNone.
  TScrollBarPart Pressed = sbpNone;
  int32_t ThumbGrab = 0;   ///< while dragging: pointer minus thumb start along the bar, in pixels
  uint32_t NextRepeat = 0; ///< backend ticks when a held press repeats next (0: never)
};

/// Win32's calls on the window's own bars (nBar SB_VERT or SB_HORZ).
int SetScrollInfo(HWND wnd, int nBar, const SCROLLINFO* info, bool redraw);
/// Fills info with the bar's values that info->fMask asks for; false for no such bar.
bool GetScrollInfo(HWND wnd, int nBar, SCROLLINFO* info);
/// Moves the thumb to pos (clamped to the range); returns the old position.
int SetScrollPos(HWND wnd, int nBar, int pos, bool redraw);
/// The bar's position.
int GetScrollPos(HWND wnd, int nBar);
/// Sets the range of positions; false for no such bar.
bool SetScrollRange(HWND wnd, int nBar, int minPos, int maxPos, bool redraw);
/// Enables or disables both arrows (ESB_ flags); false for no such bar.
bool EnableScrollBar(HWND wnd, int nBar, uint32_t arrows);

/// A bar's geometry in window coordinates (empty without its style bit).
struct TScrollBarLayout {
  /// The areas in window coordinates: the bar, its arrows, the track and the thumb.
  ///@{
  TRect Bar, UpArrow, DownArrow, Track, Thumb;
  ///@}
  bool Enabled = false; ///< something to scroll and not disabled
};
/// The geometry of a window's bar (nBar SB_VERT or SB_HORZ).
TScrollBarLayout GetScrollBarLayout(HWND wnd, int nBar = SB_VERT);

/// Paints the bars into the window's non-client area.
void PaintScrollBar(HWND wnd, TDeviceContext* windowDC);

/// Mouse handling, called by the window's default message handling:
/// a press on a bar (screen point), then moves and the release while the
/// window system keeps the pointer for that bar.
void ScrollBarMouseDown(HWND wnd, TPoint screenPt);
/// The pointer moved while the bar holds it.
void ScrollBarMouseMove(HWND wnd, TPoint screenPt);
/// The button was released while the bar holds it.
void ScrollBarMouseUp(HWND wnd, TPoint screenPt);
/// The window whose bar is being worked with the mouse, or nullptr.
HWND ScrollBarTrackingWindow();
/// A window's new scroll position for a WM_VSCROLL / WM_HSCROLL code: Line
/// and Page are its steps, ThumbPos where the thumb was put; SB_BOTTOM gives
/// a place past any end, for the caller to clamp, and other codes Pos.
int32_t ScrollPlace(uint16_t Code, int32_t Pos, int32_t Line, int32_t Page, int32_t ThumbPos);
/// Repeats a held arrow or page press (called when the application is idle).
void ScrollBarIdle();

} // namespace lumora

// The window's scroll bars: values, geometry, painting, mouse.
//
// Both bars work alike along their own axis (y for the vertical bar, x for
// the horizontal one); each sends its own message (WM_VSCROLL, WM_HSCROLL).
// Mouse: a press on an arrow sends SB_LINEUP / SB_LINEDOWN, on the track
// before or after the thumb SB_PAGEUP / SB_PAGEDOWN; a press on the thumb
// starts a drag that sends SB_THUMBTRACK with the new track position at
// every change and SB_THUMBPOSITION at the release. Every release sends
// SB_ENDSCROLL. A held arrow or page press repeats (after 400 ms, then every
// 50 ms) while the pointer stays on its part, when the backend has a clock.
#include "platform/ui/ScrollBar.h"

#include <algorithm>

#include "platform/base/TextUtils.h"
#include "platform/graphics/Gdi.h"
#include "platform/ui/Backend.h"
#include "platform/ui/ClassicPainter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace lumora {

namespace {

// Keeps each window's two bar states and turns them into geometry, pixels and scroll messages.
// Every change of values goes through SetScrollInfo, which clamps them, and GetScrollBarLayout
// derives the rectangles that painting and hit testing share, so what is drawn is what can be
// pressed. ScrollBarMouseDown records the window, its serial and the bar in these globals; the
// move, idle and release handlers rely on them, so a press must come first. The mouse code changes
// only Pressed, TrackPos, ThumbGrab and NextRepeat: Pos moves when the window answers a message by
// setting it.
HWND GTracking = nullptr;
uint64_t GTrackingSerial = 0;
int GTrackingBar = SB_VERT;

bool IsBar(int nBar) {
  return nBar == SB_VERT || nBar == SB_HORZ;
}

TScrollBarState& BarState(HWND wnd, int nBar) {
  return nBar == SB_HORZ ? wnd->HScroll : wnd->VScroll;
}

// The coordinate along the bar.
int32_t Along(int nBar, TPoint p) {
  return nBar == SB_HORZ ? p.X : p.Y;
}
int32_t Start(int nBar, const TRect& r) {
  return nBar == SB_HORZ ? r.Left : r.Top;
}
int32_t End(int nBar, const TRect& r) {
  return nBar == SB_HORZ ? r.Right : r.Bottom;
}
int32_t Length(int nBar, const TRect& r) {
  return End(nBar, r) - Start(nBar, r);
}

// The last page must end at Max: with Max 99 and Page 25 the thumb stops at 75. Pages 0 and 1 both
// allow Max itself.
int32_t MaxThumbPos(const TScrollBarState& s) {
  return s.Max - std::max(int32_t(s.Page) - 1, 0);
}

void Clamp(TScrollBarState& s) {
  int32_t range = s.Max - s.Min + 1;
  if (range < 0) range = 0;
  // The page is cut first because the highest position depends on it. With range 0 to 9, a page of
  // 20 becomes 10, which leaves 0 as the only position.
  if (s.Page > uint32_t(range)) s.Page = uint32_t(range);
  // std::clamp requires its lower bound not to exceed the upper one, hence the floor at Min.
  int32_t top = std::max(MaxThumbPos(s), s.Min);
  s.Pos = std::clamp(s.Pos, s.Min, top);
}

// Only the low 16 bits of the position fit in the message: 70000 arrives as 4464. During a drag
// the full value can be read through GetScrollInfo with SIF_TRACKPOS.
void Send(HWND wnd, int nBar, uint16_t code, int32_t pos) {
  SendMessage(wnd, nBar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, WPARAM(MakeLong(code, uint16_t(pos))),
              0);
}

// The pointer in window coordinates.
TPoint WindowPoint(HWND wnd, TPoint screenPt) {
  TRect w;
  GetWindowRect(wnd, &w);
  return {screenPt.X - w.Left, screenPt.Y - w.Top};
}

} // namespace

// Fields not named in fMask keep their values, but the clamp runs on all of them. Narrowing 0 to
// 100 down to 0 to 50 with no page moves a position of 80 to 50, and that corrected position is
// returned.
int SetScrollInfo(HWND wnd, int nBar, const SCROLLINFO* info, bool redraw) {
  if (!IsWindow(wnd) || !IsBar(nBar) || !info) return 0;
  TScrollBarState& s = BarState(wnd, nBar);
  if (info->fMask & SIF_RANGE) {
    s.Min = info->nMin;
    // A reversed range collapses to the single position nMin.
    s.Max = std::max(info->nMax, info->nMin);
  }
  if (info->fMask & SIF_PAGE) s.Page = info->nPage;
  if (info->fMask & SIF_POS) s.Pos = info->nPos;
  Clamp(s);
  if (redraw) RedrawNonClient(wnd);
  return s.Pos;
}

bool GetScrollInfo(HWND wnd, int nBar, SCROLLINFO* info) {
  if (!IsWindow(wnd) || !IsBar(nBar) || !info) return false;
  const TScrollBarState& s = BarState(wnd, nBar);
  if (info->fMask & SIF_RANGE) {
    info->nMin = s.Min;
    info->nMax = s.Max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = s.Page;
  if (info->fMask & SIF_POS) info->nPos = s.Pos;
  // Outside a thumb drag TrackPos may be left over from an earlier one, so the plain position is
  // given.
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.Pressed == sbpThumb ? s.TrackPos : s.Pos;
  return (info->fMask & SIF_ALL) != 0;
}

int SetScrollPos(HWND wnd, int nBar, int pos, bool redraw) {
  if (!IsWindow(wnd) || !IsBar(nBar)) return 0;
  // Read before the update, because SetScrollInfo returns the new position.
  int old = BarState(wnd, nBar).Pos;
  SCROLLINFO si;
  si.fMask = SIF_POS;
  si.nPos = pos;
  SetScrollInfo(wnd, nBar, &si, redraw);
  return old;
}

int GetScrollPos(HWND wnd, int nBar) {
  return IsWindow(wnd) && IsBar(nBar) ? BarState(wnd, nBar).Pos : 0;
}

bool SetScrollRange(HWND wnd, int nBar, int minPos, int maxPos, bool redraw) {
  SCROLLINFO si;
  si.fMask = SIF_RANGE;
  si.nMin = minPos;
  si.nMax = maxPos;
  return SetScrollInfo(wnd, nBar, &si, redraw) >= 0 && IsWindow(wnd);
}

bool EnableScrollBar(HWND wnd, int nBar, uint32_t arrows) {
  if (!IsWindow(wnd) || !IsBar(nBar)) return false;
  // Any value other than ESB_DISABLE_BOTH enables the bar.
  BarState(wnd, nBar).Disabled = arrows == ESB_DISABLE_BOTH;
  RedrawNonClient(wnd);
  return true;
}

HWND ScrollBarTrackingWindow() {
  // The serial noted at the press is checked along with the handle, so a stale handle alone is not
  // enough to keep tracking.
  return IsWindowSerial(GTracking, GTrackingSerial) ? GTracking : nullptr;
}

// ---- Geometry ------------------------------------------------------------------

TScrollBarLayout GetScrollBarLayout(HWND wnd, int nBar) {
  TScrollBarLayout l;
  bool horz = nBar == SB_HORZ;
  if (!IsWindow(wnd) || !IsBar(nBar) || !(wnd->Style & (horz ? WS_HSCROLL : WS_VSCROLL))) return l;
  const TScrollBarState& s = BarState(wnd, nBar);
  // Both bars lie outside the client area, one at its right edge and one at its bottom, so they
  // never overlap.
  TRect c = ClientRectInWindow(wnd);
  if (horz)
    l.Bar = {c.Left, c.Bottom, c.Right, c.Bottom + GetSystemMetrics(SM_CYHSCROLL)};
  else
    l.Bar = {c.Right, c.Top, c.Right + GetSystemMetrics(SM_CXVSCROLL), c.Bottom};
  // The part of the bar between two places along it.
  auto span = [&](int32_t from, int32_t to) {
    return horz ? TRect{from, l.Bar.Top, to, l.Bar.Bottom}
                : TRect{l.Bar.Left, from, l.Bar.Right, to};
  };
  int32_t lo = Start(nBar, l.Bar), hi = End(nBar, l.Bar);
  // On a short bar the arrows share the length: 20 pixels give two arrows of 10 and an empty
  // track.
  int32_t arrow = std::min(GetSystemMetrics(horz ? SM_CXHSCROLL : SM_CYVSCROLL), (hi - lo) / 2);
  l.UpArrow = span(lo, lo + arrow);
  l.DownArrow = span(hi - arrow, hi);
  l.Track = span(lo + arrow, hi - arrow);
  int32_t top = MaxThumbPos(s);
  // This also guarantees that top - s.Min is not zero in the division below.
  l.Enabled = !s.Disabled && top > s.Min && IsWindowEnabled(wnd);
  int32_t trackLen = Length(nBar, l.Track);
  // The thumb covers the share of the track that a page is of the range: 200 pixels, range 0 to 99
  // and page 25 give 50. Without a page it has a fixed size.
  int32_t thumbLen = s.Page == 0 ? GetSystemMetrics(horz ? SM_CXHTHUMB : SM_CYVTHUMB)
                                 : MulDiv(trackLen, int32_t(s.Page), s.Max - s.Min + 1);
  thumbLen = std::max(thumbLen, 8);
  // Thumb stays empty here, so callers must test it even when Enabled is true.
  if (!l.Enabled || thumbLen > trackLen) return l;
  int32_t pos = s.Pressed == sbpThumb ? s.TrackPos : s.Pos;
  // Scales the position to the free track: with 150 pixels free and positions 0 to 75, position 30
  // starts the thumb 60 pixels in. ScrollBarMouseMove does the reverse, so the two must change
  // together.
  int32_t thumbStart = Start(nBar, l.Track) + MulDiv(pos - s.Min, trackLen - thumbLen, top - s.Min);
  l.Thumb = span(thumbStart, thumbStart + thumbLen);
  return l;
}

// ---- Painting ------------------------------------------------------------------

namespace {

void Fill(HDC dc, const TRect& r, int colorIndex) {
  FillRect(dc, &r, GetSysColorBrush(colorIndex));
}

// The track in the classic look: where the scroll-bar colour is the button
// face it is dithered with the highlight, so the thumb stands out from it.
void FillTrack(HDC dc, const TRect& r) {
  if (GetSysColor(COLOR_SCROLLBAR) == GetSysColor(COLOR_BTNFACE)) {
    ClassicPainter::PaintDither(dc, r);
    return;
  }
  Fill(dc, r, COLOR_SCROLLBAR);
}

} // namespace

namespace {

void PaintBar(HWND wnd, HDC windowDC, int nBar) {
  TScrollBarLayout l = GetScrollBarLayout(wnd, nBar);
  // The layout is empty without the style bit, which lets PaintScrollBar call this for both bars.
  if (l.Bar.IsEmpty()) return;
  const TScrollBarState& s = BarState(wnd, nBar);
  bool horz = nBar == SB_HORZ;
  FillTrack(windowDC, l.Track);
  if (l.Enabled && !l.Thumb.IsEmpty()) {
    // Split the track at the thumb, so that a held page press darkens only the side being pressed.
    TRect before = l.Track, after = l.Track;
    (horz ? before.Right : before.Bottom) = Start(nBar, l.Thumb);
    (horz ? after.Left : after.Top) = End(nBar, l.Thumb);
    if (s.Pressed == sbpPageUp) Fill(windowDC, before, COLOR_3DDKSHADOW);
    if (s.Pressed == sbpPageDown) Fill(windowDC, after, COLOR_3DDKSHADOW);
    ClassicPainter::PaintButton(windowDC, l.Thumb, TButtonLook{});
  }
  ClassicPainter::PaintArrowButton(windowDC, l.UpArrow, horz ? adLeft : adUp, l.Enabled,
                                   s.Pressed == sbpLineUp);
  ClassicPainter::PaintArrowButton(windowDC, l.DownArrow, horz ? adRight : adDown, l.Enabled,
                                   s.Pressed == sbpLineDown);
}

} // namespace

void PaintScrollBar(HWND wnd, HDC windowDC) {
  PaintBar(wnd, windowDC, SB_VERT);
  PaintBar(wnd, windowDC, SB_HORZ);
  // Neither bar covers the corner where they meet, so it has to be filled separately.
  if ((wnd->Style & WS_VSCROLL) && (wnd->Style & WS_HSCROLL)) {
    TScrollBarLayout v = GetScrollBarLayout(wnd, SB_VERT), h = GetScrollBarLayout(wnd, SB_HORZ);
    Fill(windowDC, {v.Bar.Left, h.Bar.Top, v.Bar.Right, h.Bar.Bottom}, COLOR_BTNFACE);
  }
}

// ---- Mouse ---------------------------------------------------------------------

void ScrollBarMouseDown(HWND wnd, TPoint screenPt) {
  TPoint p = WindowPoint(wnd, screenPt);
  // Anything not on the horizontal bar is tried as vertical; the test below rejects a point on
  // neither.
  int nBar = GetScrollBarLayout(wnd, SB_HORZ).Bar.Contains(p) ? SB_HORZ : SB_VERT;
  TScrollBarLayout l = GetScrollBarLayout(wnd, nBar);
  if (!l.Enabled || !l.Bar.Contains(p)) return;
  TScrollBarState& s = BarState(wnd, nBar);
  // Stands for "nothing to send yet": a thumb press leaves it so, and then neither sends a message
  // nor repeats.
  uint16_t code = SB_ENDSCROLL;
  if (l.UpArrow.Contains(p)) {
    s.Pressed = sbpLineUp;
    code = SB_LINEUP;
  } else if (l.DownArrow.Contains(p)) {
    s.Pressed = sbpLineDown;
    code = SB_LINEDOWN;
  } else if (l.Thumb.Contains(p)) {
    s.Pressed = sbpThumb;
    // Keeps the grabbed pixel under the pointer: a press at 130 on a thumb starting at 120 stores
    // 10.
    s.ThumbGrab = Along(nBar, p) - Start(nBar, l.Thumb);
    // The layout switches to TrackPos once the thumb is pressed, so it must start at Pos or the
    // thumb would jump.
    s.TrackPos = s.Pos;
  } else if (Along(nBar, p) < Start(nBar, l.Thumb)) {
    s.Pressed = sbpPageUp;
    code = SB_PAGEUP;
  } else {
    s.Pressed = sbpPageDown;
    code = SB_PAGEDOWN;
  }
  GTracking = wnd;
  GTrackingSerial = wnd->Serial;
  GTrackingBar = nBar;
  uint32_t now = CurrentBackend()->Ticks();
  // Zero ticks mean no clock, and a NextRepeat of 0 turns repeating off.
  s.NextRepeat = now && code != SB_ENDSCROLL ? now + 400 : 0;
  RedrawNonClient(wnd);
  // Sent last, since the window's handler may change the bar or destroy the window; s and l are
  // not used afterwards.
  if (code != SB_ENDSCROLL) Send(wnd, nBar, code, 0);
}

void ScrollBarIdle() {
  HWND wnd = ScrollBarTrackingWindow();
  int nBar = GTrackingBar;
  if (!wnd || !BarState(wnd, nBar).NextRepeat) return;
  TScrollBarState& s = BarState(wnd, nBar);
  uint32_t now = CurrentBackend()->Ticks();
  if (now < s.NextRepeat) return;
  // Counted from now, so a late idle call sends one message and not a burst. It is set before the
  // pointer tests, so a press whose pointer strays off its part resumes when it returns.
  s.NextRepeat = now + 50;
  TScrollBarLayout l = GetScrollBarLayout(wnd, nBar);
  TPoint screen;
  GetCursorPos(&screen);
  TPoint p = WindowPoint(wnd, screen);
  if (!l.Enabled || !l.Bar.Contains(p)) return;
  switch (s.Pressed) {
  case sbpLineUp:
    if (l.UpArrow.Contains(p)) Send(wnd, nBar, SB_LINEUP, 0);
    return;
  case sbpLineDown:
    if (l.DownArrow.Contains(p)) Send(wnd, nBar, SB_LINEDOWN, 0);
    return;
  case sbpPageUp:
    // The layout is fresh at each repeat, so paging stops once the thumb reaches the pointer.
    if (l.Track.Contains(p) && Along(nBar, p) < Start(nBar, l.Thumb)) Send(wnd, nBar, SB_PAGEUP, 0);
    return;
  case sbpPageDown:
    if (l.Track.Contains(p) && Along(nBar, p) >= End(nBar, l.Thumb))
      Send(wnd, nBar, SB_PAGEDOWN, 0);
    return;
  default:
    return;
  }
}

void ScrollBarMouseMove(HWND wnd, TPoint screenPt) {
  int nBar = GTrackingBar;
  if (!IsWindow(wnd) || BarState(wnd, nBar).Pressed != sbpThumb) return;
  TScrollBarState& s = BarState(wnd, nBar);
  TScrollBarLayout l = GetScrollBarLayout(wnd, nBar);
  if (l.Thumb.IsEmpty()) return;
  TPoint p = WindowPoint(wnd, screenPt);
  int32_t travel = Length(nBar, l.Track) - Length(nBar, l.Thumb);
  int32_t top =
      std::clamp(Along(nBar, p) - s.ThumbGrab - Start(nBar, l.Track), 0, std::max(travel, 0));
  // Turns pixels back into a position: 60 of 150 free pixels over positions 0 to 75 give 30.
  int32_t pos = travel > 0 ? s.Min + MulDiv(top, MaxThumbPos(s) - s.Min, travel) : s.Min;
  // Several pixels can map to one position; only a change is reported.
  if (pos == s.TrackPos) return;
  s.TrackPos = pos;
  RedrawNonClient(wnd);
  Send(wnd, nBar, SB_THUMBTRACK, pos);
}

void ScrollBarMouseUp(HWND wnd, TPoint) {
  // Cleared before any message goes out, so ScrollBarIdle does not repeat a press already
  // released.
  GTracking = nullptr;
  int nBar = GTrackingBar;
  if (!IsWindow(wnd)) return;
  TScrollBarState& s = BarState(wnd, nBar);
  TScrollBarPart part = s.Pressed;
  int32_t track = s.TrackPos;
  // Cleared for the redraw, so that the layout puts the thumb at Pos and the arrows are drawn up.
  s.Pressed = sbpNone;
  RedrawNonClient(wnd);
  if (part == sbpThumb) {
    // The track position stays readable while the release is handled.
    s.Pressed = sbpThumb;
    try {
      Send(wnd, nBar, SB_THUMBPOSITION, track);
    } catch (...) {
      // The state is looked up again after the window check, as the handler may have destroyed the
      // window s belongs to. Without this reset the bar would stay in its drag after an exception.
      if (IsWindow(wnd)) BarState(wnd, nBar).Pressed = sbpNone;
      throw;
    }
    if (!IsWindow(wnd)) return;
    BarState(wnd, nBar).Pressed = sbpNone;
  }
  // A release without a recorded press sends nothing.
  if (part != sbpNone) Send(wnd, nBar, SB_ENDSCROLL, 0);
}

// Steps are not limited here: SB_PAGEUP from 5 with a page of 20 gives -15, which the caller has
// to clamp.
int32_t ScrollPlace(uint16_t Code, int32_t Pos, int32_t Line, int32_t Page, int32_t ThumbPos) {
  switch (Code) {
  case SB_LINEUP:
    return Pos - Line;
  case SB_LINEDOWN:
    return Pos + Line;
  case SB_PAGEUP:
    return Pos - Page;
  case SB_PAGEDOWN:
    return Pos + Page;
  case SB_THUMBTRACK:
  case SB_THUMBPOSITION:
    return ThumbPos;
  case SB_TOP:
    return 0;
  case SB_BOTTOM:
    return 1 << 30;
  default:
    return Pos;
  }
}

} // namespace lumora

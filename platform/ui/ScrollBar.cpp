// The window's vertical scroll bar: values, geometry, painting, mouse.
//
// Mouse: a press on an arrow sends SB_LINEUP / SB_LINEDOWN, on the track
// above or below the thumb SB_PAGEUP / SB_PAGEDOWN; a press on the thumb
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

namespace {

HWND GTracking = nullptr;
uint64_t GTrackingSerial = 0;

int32_t MaxThumbPos(const TScrollBarState& s) {
  return s.Max - std::max(int32_t(s.Page) - 1, 0);
}

void Clamp(TScrollBarState& s) {
  int32_t range = s.Max - s.Min + 1;
  if (range < 0) range = 0;
  if (s.Page > uint32_t(range)) s.Page = uint32_t(range);
  int32_t top = std::max(MaxThumbPos(s), s.Min);
  s.Pos = std::clamp(s.Pos, s.Min, top);
}

void Send(HWND wnd, uint16_t code, int32_t pos) {
  SendMessage(wnd, WM_VSCROLL, WPARAM(MakeLong(code, uint16_t(pos))), 0);
}

// The pointer in window coordinates.
TPoint WindowPoint(HWND wnd, TPoint screenPt) {
  TRect w;
  GetWindowRect(wnd, &w);
  return {screenPt.X - w.Left, screenPt.Y - w.Top};
}

} // namespace

int SetScrollInfo(HWND wnd, int nBar, const SCROLLINFO* info, bool redraw) {
  if (!IsWindow(wnd) || nBar != SB_VERT || !info) return 0;
  TScrollBarState& s = wnd->VScroll;
  if (info->fMask & SIF_RANGE) {
    s.Min = info->nMin;
    s.Max = std::max(info->nMax, info->nMin);
  }
  if (info->fMask & SIF_PAGE) s.Page = info->nPage;
  if (info->fMask & SIF_POS) s.Pos = info->nPos;
  Clamp(s);
  if (redraw) RedrawNonClient(wnd);
  return s.Pos;
}

bool GetScrollInfo(HWND wnd, int nBar, SCROLLINFO* info) {
  if (!IsWindow(wnd) || nBar != SB_VERT || !info) return false;
  const TScrollBarState& s = wnd->VScroll;
  if (info->fMask & SIF_RANGE) {
    info->nMin = s.Min;
    info->nMax = s.Max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = s.Page;
  if (info->fMask & SIF_POS) info->nPos = s.Pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.Pressed == sbpThumb ? s.TrackPos : s.Pos;
  return (info->fMask & SIF_ALL) != 0;
}

int SetScrollPos(HWND wnd, int nBar, int pos, bool redraw) {
  if (!IsWindow(wnd) || nBar != SB_VERT) return 0;
  int old = wnd->VScroll.Pos;
  SCROLLINFO si;
  si.fMask = SIF_POS;
  si.nPos = pos;
  SetScrollInfo(wnd, nBar, &si, redraw);
  return old;
}

int GetScrollPos(HWND wnd, int nBar) {
  return IsWindow(wnd) && nBar == SB_VERT ? wnd->VScroll.Pos : 0;
}

bool SetScrollRange(HWND wnd, int nBar, int minPos, int maxPos, bool redraw) {
  SCROLLINFO si;
  si.fMask = SIF_RANGE;
  si.nMin = minPos;
  si.nMax = maxPos;
  return SetScrollInfo(wnd, nBar, &si, redraw) >= 0 && IsWindow(wnd);
}

bool EnableScrollBar(HWND wnd, int nBar, uint32_t arrows) {
  if (!IsWindow(wnd) || nBar != SB_VERT) return false;
  wnd->VScroll.Disabled = arrows == ESB_DISABLE_BOTH;
  RedrawNonClient(wnd);
  return true;
}

HWND ScrollBarTrackingWindow() {
  return IsWindowSerial(GTracking, GTrackingSerial) ? GTracking : nullptr;
}

// ---- Geometry ------------------------------------------------------------------

TScrollBarLayout GetScrollBarLayout(HWND wnd) {
  TScrollBarLayout l;
  if (!IsWindow(wnd) || !(wnd->Style & WS_VSCROLL)) return l;
  const TScrollBarState& s = wnd->VScroll;
  TRect c = ClientRectInWindow(wnd);
  l.Bar = {c.Right, c.Top, c.Right + GetSystemMetrics(SM_CXVSCROLL), c.Bottom};
  int32_t arrow = std::min(GetSystemMetrics(SM_CYVSCROLL), l.Bar.Height() / 2);
  l.UpArrow = {l.Bar.Left, l.Bar.Top, l.Bar.Right, l.Bar.Top + arrow};
  l.DownArrow = {l.Bar.Left, l.Bar.Bottom - arrow, l.Bar.Right, l.Bar.Bottom};
  l.Track = {l.Bar.Left, l.UpArrow.Bottom, l.Bar.Right, l.DownArrow.Top};
  int32_t top = MaxThumbPos(s);
  l.Enabled = !s.Disabled && top > s.Min && IsWindowEnabled(wnd);
  int32_t trackLen = l.Track.Height();
  int32_t thumbLen = s.Page == 0 ? GetSystemMetrics(SM_CYVTHUMB)
                                 : MulDiv(trackLen, int32_t(s.Page), s.Max - s.Min + 1);
  thumbLen = std::max(thumbLen, 8);
  if (!l.Enabled || thumbLen > trackLen) return l;
  int32_t pos = s.Pressed == sbpThumb ? s.TrackPos : s.Pos;
  int32_t thumbTop = l.Track.Top + MulDiv(pos - s.Min, trackLen - thumbLen, top - s.Min);
  l.Thumb = {l.Bar.Left, thumbTop, l.Bar.Right, thumbTop + thumbLen};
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

void PaintScrollBar(HWND wnd, HDC windowDC) {
  TScrollBarLayout l = GetScrollBarLayout(wnd);
  if (l.Bar.IsEmpty()) return;
  const TScrollBarState& s = wnd->VScroll;
  FillTrack(windowDC, l.Track);
  if (l.Enabled && !l.Thumb.IsEmpty()) {
    TRect above{l.Track.Left, l.Track.Top, l.Track.Right, l.Thumb.Top};
    TRect below{l.Track.Left, l.Thumb.Bottom, l.Track.Right, l.Track.Bottom};
    if (s.Pressed == sbpPageUp) Fill(windowDC, above, COLOR_3DDKSHADOW);
    if (s.Pressed == sbpPageDown) Fill(windowDC, below, COLOR_3DDKSHADOW);
    ClassicPainter::PaintButton(windowDC, l.Thumb, TButtonLook{});
  }
  bool upPressed = s.Pressed == sbpLineUp, downPressed = s.Pressed == sbpLineDown;
  ClassicPainter::PaintArrowButton(windowDC, l.UpArrow, adUp, l.Enabled, upPressed);
  ClassicPainter::PaintArrowButton(windowDC, l.DownArrow, adDown, l.Enabled, downPressed);
}

// ---- Mouse ---------------------------------------------------------------------

void ScrollBarMouseDown(HWND wnd, TPoint screenPt) {
  TScrollBarLayout l = GetScrollBarLayout(wnd);
  TPoint p = WindowPoint(wnd, screenPt);
  if (!l.Enabled || !l.Bar.Contains(p)) return;
  TScrollBarState& s = wnd->VScroll;
  uint16_t code = SB_ENDSCROLL;
  if (l.UpArrow.Contains(p)) {
    s.Pressed = sbpLineUp;
    code = SB_LINEUP;
  } else if (l.DownArrow.Contains(p)) {
    s.Pressed = sbpLineDown;
    code = SB_LINEDOWN;
  } else if (l.Thumb.Contains(p)) {
    s.Pressed = sbpThumb;
    s.ThumbGrab = p.Y - l.Thumb.Top;
    s.TrackPos = s.Pos;
  } else if (p.Y < l.Thumb.Top) {
    s.Pressed = sbpPageUp;
    code = SB_PAGEUP;
  } else {
    s.Pressed = sbpPageDown;
    code = SB_PAGEDOWN;
  }
  GTracking = wnd;
  GTrackingSerial = wnd->Serial;
  uint32_t now = CurrentBackend()->Ticks();
  s.NextRepeat = now && code != SB_ENDSCROLL ? now + 400 : 0;
  RedrawNonClient(wnd);
  if (code != SB_ENDSCROLL) Send(wnd, code, 0);
}

void ScrollBarIdle() {
  HWND wnd = ScrollBarTrackingWindow();
  if (!wnd || !wnd->VScroll.NextRepeat) return;
  TScrollBarState& s = wnd->VScroll;
  uint32_t now = CurrentBackend()->Ticks();
  if (now < s.NextRepeat) return;
  s.NextRepeat = now + 50;
  TScrollBarLayout l = GetScrollBarLayout(wnd);
  TPoint screen;
  GetCursorPos(&screen);
  TPoint p = WindowPoint(wnd, screen);
  if (!l.Enabled || !l.Bar.Contains(p)) return;
  switch (s.Pressed) {
  case sbpLineUp:
    if (l.UpArrow.Contains(p)) Send(wnd, SB_LINEUP, 0);
    return;
  case sbpLineDown:
    if (l.DownArrow.Contains(p)) Send(wnd, SB_LINEDOWN, 0);
    return;
  case sbpPageUp:
    if (l.Track.Contains(p) && p.Y < l.Thumb.Top) Send(wnd, SB_PAGEUP, 0);
    return;
  case sbpPageDown:
    if (l.Track.Contains(p) && p.Y >= l.Thumb.Bottom) Send(wnd, SB_PAGEDOWN, 0);
    return;
  default:
    return;
  }
}

void ScrollBarMouseMove(HWND wnd, TPoint screenPt) {
  if (!IsWindow(wnd) || wnd->VScroll.Pressed != sbpThumb) return;
  TScrollBarState& s = wnd->VScroll;
  TScrollBarLayout l = GetScrollBarLayout(wnd);
  if (l.Thumb.IsEmpty()) return;
  TPoint p = WindowPoint(wnd, screenPt);
  int32_t travel = l.Track.Height() - l.Thumb.Height();
  int32_t top = std::clamp(p.Y - s.ThumbGrab - l.Track.Top, 0, std::max(travel, 0));
  int32_t pos = travel > 0 ? s.Min + MulDiv(top, MaxThumbPos(s) - s.Min, travel) : s.Min;
  if (pos == s.TrackPos) return;
  s.TrackPos = pos;
  RedrawNonClient(wnd);
  Send(wnd, SB_THUMBTRACK, pos);
}

void ScrollBarMouseUp(HWND wnd, TPoint) {
  GTracking = nullptr;
  if (!IsWindow(wnd)) return;
  TScrollBarState& s = wnd->VScroll;
  TScrollBarPart part = s.Pressed;
  int32_t track = s.TrackPos;
  s.Pressed = sbpNone;
  RedrawNonClient(wnd);
  if (part == sbpThumb) {
    // The track position stays readable while the release is handled.
    s.Pressed = sbpThumb;
    try {
      Send(wnd, SB_THUMBPOSITION, track);
    } catch (...) {
      if (IsWindow(wnd)) wnd->VScroll.Pressed = sbpNone;
      throw;
    }
    if (!IsWindow(wnd)) return;
    wnd->VScroll.Pressed = sbpNone;
  }
  if (part != sbpNone) Send(wnd, SB_ENDSCROLL, 0);
}

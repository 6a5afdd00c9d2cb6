// THintWindow: a non-activating top-level window with the hint text.
#include "platform/ui/HintWindow.h"

#include <algorithm>

#include "platform/graphics/GdiHandle.h"

namespace lumora {

namespace {
// CalcHintSize and Paint both apply these margins; if they differ, the text wraps at another width
// than the one measured.
constexpr int32_t kMarginX = 3;
constexpr int32_t kMarginY = 2;
} // namespace

// Without a "|", find returns npos and substr keeps the whole text; "Open|Opens a file" gives
// "Open".
std::string GetShortHint(const std::string& hint) {
  return hint.substr(0, hint.find('|'));
}

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  FColor = clInfoBk;
  FParentColor = false;
  FBrush.SetColor(FColor);
  FFont.SetColor(clInfoText);
  FParentFont = false;
  FVisible = false;
  FTabStop = false;
}

void THintWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style = WS_POPUP | WS_CLIPSIBLINGS;
  // The pointer passes through a hint to whatever lies under it.
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_TRANSPARENT;
  Params.WndParent = nullptr;
}

TSize THintWindow::CalcHintSize(const std::string& text) {
  TDCHandle dc(CreateCompatibleDC(nullptr));
  TSelectObject<HFONT> font(dc, FFont.Handle());
  TRect r{0, 0, 300, 0};
  DrawText(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  // Adds the margins on both sides and the one-pixel frame: text measured at 100 by 13 needs 108
  // by 19.
  return {r.Width() + 2 * kMarginX + 2, r.Height() + 2 * kMarginY + 2};
}

void THintWindow::ActivateHint(TPoint screenPos, const std::string& text) {
  SetText(text);
  TSize size = CalcHintSize(text);
  // Keep the whole hint on the screen.
  int32_t x = std::min(screenPos.X, Screen()->Width() - size.cx);
  int32_t y = std::min(screenPos.Y, Screen()->Height() - size.cy);
  // The clamp to 0 comes last, so a hint larger than the screen keeps its top-left corner visible.
  // On a 1024-wide screen, a 108-wide hint asked for at x 1000 lands at 916.
  SetBounds(std::max(x, 0), std::max(y, 0), size.cx, size.cy);
  HandleNeeded();
  FVisible = true;
  // SW_SHOWNA shows the window without activating it, so the form being used stays active.
  ShowWindow(FHandle, SW_SHOWNA);
  BringWindowToTop(FHandle);
  Invalidate();
}

void THintWindow::ReleaseHandle() {
  FVisible = false;
  DestroyHandle();
}

void THintWindow::Paint() {
  TRect r = ClientRect();
  Canvas()->Brush()->SetColor(clWindowFrame);
  Canvas()->FrameRect(r);
  InflateRect(r, -1, -1);
  Canvas()->Brush()->SetColor(FColor);
  Canvas()->FillRect(r);
  Canvas()->Brush()->SetStyle(bsClear);
  Canvas()->Font()->Assign(FFont);
  // With the frame pixel already taken off, this leaves exactly the area CalcHintSize measured.
  InflateRect(r, -kMarginX, -kMarginY);
  DrawText(Canvas()->Handle(), Text().c_str(), -1, &r, DT_WORDBREAK | DT_NOPREFIX);
}

} // namespace lumora

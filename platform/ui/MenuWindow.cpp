// TMenuWindow: layout, placement and painting of one menu level.
#include "platform/ui/MenuWindow.h"

#include <algorithm>

#include "platform/base/TextUtils.h"
#include "platform/graphics/GdiHandle.h"
#include "platform/ui/ClassicPainter.h"
#include "platform/ui/Menus.h"

namespace lumora {

namespace {
// Turns the sub-items of one item into stacked rows, sizes a pop-up window to hold them and paints
// it. Text is measured once, at construction, and ShowAt derives the window's size from those
// figures. ItemRect is the one source of row geometry: painting, hit testing and the accessible
// bounds all go through it, so they agree. The hot index links input to both the highlight and
// what a screen reader hears.
constexpr int32_t kFrame = 3;       // the raised frame and one pixel of face inside it
constexpr int32_t kGutter = 18;     // left of the caption: room for the tick
constexpr int32_t kArrowWidth = 18; // right of the short-cut: room for a sub-menu's arrow
constexpr int32_t kShortCutGap = 24;
constexpr int32_t kLineHeight = 8; // a separator's row
constexpr int32_t kItemPadding = 6;
} // namespace

TMenuWindow::TMenuWindow(TComponent* AOwner, TMenuItem* AItem)
    : TCustomControl(AOwner), FItem(AItem) {
  FColor = clMenu;
  FParentColor = false;
  FFont.SetColor(clMenuText);
  FParentFont = false;
  FVisible = false;
  FTabStop = false;
  // Nothing measures again later, so captions and short-cuts must be final before the window is
  // made.
  MeasureItems();
}

void TMenuWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // Assigned after the base call, so these styles replace the inherited ones instead of adding to
  // them.
  Params.Style = WS_POPUP | WS_CLIPSIBLINGS;
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  Params.WndParent = nullptr;
}

// The captions are measured as drawn, so "&" takes no room.
void TMenuWindow::MeasureItems() {
  // A memory DC serves here because measuring happens before the window has a handle.
  TDCHandle dc(CreateCompatibleDC(nullptr));
  TSelectObject<HFONT> font(dc, FFont.Handle());
  auto width = [&](const std::string& text, uint32_t format) {
    TRect r{0, 0, 0, 0};
    // DT_CALCRECT only computes the rectangle. The height is kept as a side effect, so every text
    // row shares the tallest one, never less than the initial 13.
    DrawText(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | format);
    FTextHeight = std::max(FTextHeight, r.Height());
    return r.Width();
  };
  for (int i = 0; i < FItem->Count(); ++i) {
    const TMenuItem* item = FItem->Items(i);
    if (item->IsLine()) continue;
    FCaptionWidth = std::max(FCaptionWidth, width(item->Caption(), 0));
    FShortCutWidth = std::max(FShortCutWidth, width(item->ShortCut(), DT_NOPREFIX));
  }
}

// Adds up row heights from the top. With a text height of 13, an item, a separator and an item
// span 3 to 22, 22 to 30 and 30 to 49. An index that matches no row gives an empty rectangle at
// the bottom of the last one.
TRect TMenuWindow::ItemRect(int Index) const {
  int32_t top = kFrame;
  const int32_t right = FWidth - kFrame;
  for (int i = 0; i < FItem->Count(); ++i) {
    int32_t height = FItem->Items(i)->IsLine() ? kLineHeight : FTextHeight + kItemPadding;
    if (i == Index) return {kFrame, top, right, top + height};
    top += height;
  }
  return {kFrame, top, right, top};
}

// Separators and disabled items are found too; whether the item can be chosen is not tested here.
int TMenuWindow::ItemAt(TPoint P) const {
  for (int i = 0; i < FItem->Count(); ++i)
    if (ItemRect(i).Contains(P)) return i;
  return -1;
}

void TMenuWindow::SetHotIndex(int Index) {
  // Pointer moves within one row stop here, without a repaint or another notice to the screen
  // reader.
  if (Index == FHotIndex) return;
  FHotIndex = Index;
  Invalidate();
  AccessibleNotify(*this, TAccessibleEvent::SelectionChanged);
}

void TMenuWindow::ShowAt(TPoint ScreenPos, int32_t AltLeft) {
  int32_t shortCuts = FShortCutWidth > 0 ? kShortCutGap + FShortCutWidth : 0;
  int32_t width = 2 * kFrame + kGutter + FCaptionWidth + shortCuts + kArrowWidth;
  // Measured before the window has its width: only the bottoms count.
  int32_t height = ItemRect(FItem->Count()).Bottom + kFrame;
  const TSize screen{Screen()->Width(), Screen()->Height()};
  // With width 166 on a screen 800 wide, x 700 would end at 866. A sub-menu with AltLeft 500 then
  // opens at 500, while a first level, whose AltLeft is also 700, slides to 634.
  int32_t x = ScreenPos.X + width > screen.cx ? std::min(AltLeft, screen.cx - width) : ScreenPos.X;
  int32_t y = std::min(ScreenPos.Y, screen.cy - height);
  // Clamping to 0 comes last, so a menu larger than the screen keeps its top-left corner visible.
  SetBounds(std::max(x, 0), std::max(y, 0), width, height);
  // The calls below use FHandle, so it must exist by now.
  HandleNeeded();
  FVisible = true;
  // SW_SHOWNA shows the window without activating it, leaving the focus where it was.
  ShowWindow(FHandle, SW_SHOWNA);
  BringWindowToTop(FHandle);
  Invalidate();
  AccessibleNotify(*this, TAccessibleEvent::StateChanged);
}

TAccessibleRole TMenuWindow::AccessibleRole() const {
  return TAccessibleRole::PopupMenu;
}

// A sub-menu goes by the item that opened it; the first level has no name.
std::string TMenuWindow::AccessibleName() const {
  return WithoutAccelerators(FItem->Caption());
}

int TMenuWindow::ItemCount() {
  return FItem->Count();
}

std::string TMenuWindow::ItemText(int Index) {
  const TMenuItem* item = FItem->Items(Index);
  return item->IsLine() ? std::string() : WithoutAccelerators(item->Caption());
}

bool TMenuWindow::ItemSelected(int Index) {
  // The pointer can make a disabled row or a separator hot; such a row is not reported as
  // selected.
  return Index == FHotIndex && FItem->Items(Index)->CanChoose();
}

bool TMenuWindow::ItemBounds(int Index, TRect& Bounds) {
  Bounds = ItemRect(Index);
  return true;
}

// As the pointer moving onto the item would.
bool TMenuWindow::SelectItem(int Index) {
  // Only the hot index moves: no sub-menu opens and no item runs.
  if (!FItem->Items(Index)->CanChoose()) return false;
  SetHotIndex(Index);
  return true;
}

TAccessibleRole TMenuWindow::ItemRole(int Index) {
  return FItem->Items(Index)->IsLine() ? TAccessibleRole::Separator : TAccessibleRole::MenuItem;
}

bool TMenuWindow::ItemEnabled(int Index) {
  return FItem->Items(Index)->CanChoose();
}

void TMenuWindow::Paint() {
  HDC dc = Canvas()->Handle();
  TRect inside = ClassicPainter::PaintFrame(dc, ClientRect(), fsDouble, fshRaised);
  Canvas()->Brush()->SetColor(FColor);
  Canvas()->FillRect(inside);
  Canvas()->Font()->Assign(FFont);
  for (int i = 0; i < FItem->Count(); ++i)
    PaintItem(i);
}

void TMenuWindow::PaintItem(int Index) {
  const TMenuItem* item = FItem->Items(Index);
  const TRect row = ItemRect(Index);
  HDC dc = Canvas()->Handle();
  if (item->IsLine()) {
    ClassicPainter::PaintMenuSeparator(dc, {row.Left + 1, row.Top, row.Right - 1, row.Bottom});
    return;
  }
  // A disabled item is never shown as chosen.
  const bool hot = Index == FHotIndex && item->Enabled();
  if (hot) {
    Canvas()->Brush()->SetColor(clHighlight);
    Canvas()->FillRect(row);
  }
  const int textColor = hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
  const int32_t midY = row.Top + row.Height() / 2;
  if (item->Checked()) ClassicPainter::PaintTick(dc, {row.Left + 5, midY - 3}, textColor);
  // Caption and short-cut share this rectangle, one aligned left and the other right; the gap
  // included in ShowAt's width keeps them apart.
  TRect caption{row.Left + kGutter, row.Top, row.Right - kArrowWidth, row.Bottom};
  const uint32_t format = DT_SINGLELINE | DT_VCENTER;
  auto draw = [&](const std::string& text, uint32_t extra) {
    if (!item->Enabled())
      return ClassicPainter::PaintDisabledText(dc, text, caption, format | extra);
    // Without transparent mode the text background would paint over the highlight.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(textColor));
    DrawText(dc, text.c_str(), -1, &caption, format | extra);
  };
  draw(item->Caption(), 0);
  // DT_NOPREFIX matches the measuring, so an "&" here is drawn as itself.
  if (!item->ShortCut().empty()) draw(item->ShortCut(), DT_RIGHT | DT_NOPREFIX);
  if (item->Count() > 0)
    ClassicPainter::PaintArrow(dc, {row.Right - kArrowWidth, row.Top, row.Right, row.Bottom},
                               adRight, item->Enabled(), false);
}

} // namespace lumora

// The page control and its tab sheets: membership, the active page and the
// focus, the user's switches with their events, the tab layout and the look.
#include "platform/widgets/PageControl.h"

#include <algorithm>

#include "platform/base/TextUtils.h"
#include "platform/ui/ClassicPainter.h"
#include "platform/ui/Form.h"
#include "platform/widgets/TextMeasure.h"

namespace lumora {

namespace {
constexpr int32_t kTabPadding = 6; // each side of a caption when TabWidth is 0
constexpr int32_t kFrame = 2;      // the raised frame around the pages
// Leaves 2 pixels of background between the frame, itself kFrame thick, and the page.
constexpr int32_t kInset = 4;      // from the frame's outer edge to a page
} // namespace

// ---- TTabSheet -----------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* AOwner) : TCustomControl(AOwner) {
  FVisible = false; // the page control shows the active page only
  FControlStyle.Include(csAcceptsControls);
}

TTabSheet::~TTabSheet() {
  // Leaves no dangling pointer in FPages. If the page control was destroyed first, its destructor
  // has already cleared FPageControl.
  if (FPageControl) FPageControl->RemovePage(this);
}

void TTabSheet::SetParent(TWinControl* AParent) {
  auto* control = dynamic_cast<TPageControl*>(AParent);
  // The page leaves its old control before the parent changes and joins the new one after, so
  // InsertPage lays out and shows a page that already has its parent. A parent that is no page
  // control gives a null cast, and the page just leaves. Setting the same parent again keeps the
  // page's place among the tabs.
  if (FPageControl && FPageControl != control) FPageControl->RemovePage(this);
  TCustomControl::SetParent(AParent);
  if (control && FPageControl != control) control->InsertPage(this);
}

void TTabSheet::SetPageControl(TPageControl* v) {
  SetParent(v);
}

int TTabSheet::PageIndex() const {
  if (!FPageControl) return -1;
  const auto& pages = FPageControl->FPages;
  // The search finds the page, because InsertPage and RemovePage change FPages and FPageControl
  // together.
  return int(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int v) {
  if (FPageControl) FPageControl->MovePage(this, v);
}

void TTabSheet::Paint() {
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
}

void TTabSheet::CMTextChanged(TMessage& Message) {
  TCustomControl::CMTextChanged(Message);
  // The caption is drawn on the tab by the page control, and may set the tab's width, so that
  // control must repaint.
  if (FPageControl) FPageControl->Invalidate();
}

// ---- TPageControl: pages -------------------------------------------------------

TPageControl::TPageControl(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 289, 193);
  SetTabStop(true);
  FColor = clBtnFace;
  FParentColor = false;
  FControlStyle.Include(csAcceptsControls);
  FControlStyle.Exclude(csDoubleClicks);
}

TPageControl::~TPageControl() {
  // The pages are not deleted here. Clearing their pointers keeps a page that outlives the control
  // from calling RemovePage on it.
  for (TTabSheet* page : FPages)
    page->FPageControl = nullptr;
}

void TPageControl::InsertPage(TTabSheet* Page) {
  Page->FPageControl = this;
  FPages.push_back(Page);
  Realign();
  // The first page added becomes the active one, without OnChanging or OnChange.
  if (!FActivePage) SetActivePage(Page);
  Invalidate();
}

void TPageControl::RemovePage(TTabSheet* Page) {
  auto it = std::find(FPages.begin(), FPages.end(), Page);
  if (it == FPages.end()) return;
  // The neighbour must be looked up before the erase, while Page still has a place in the list. A
  // sole page wraps around to itself, and the test below then leaves no page active.
  TTabSheet* next = Page == FActivePage ? FindNextPage(Page, true) : FActivePage;
  FPages.erase(it);
  Page->FPageControl = nullptr;
  if (Page == FActivePage) {
    // Cleared first, so that SetActivePage sees no previous page and ShowActivePage does not touch
    // the one leaving, which may be in its destructor.
    FActivePage = nullptr;
    if (next != Page) SetActivePage(next);
  }
  Invalidate();
}

void TPageControl::MovePage(TTabSheet* Page, int Index) {
  auto it = std::find(FPages.begin(), FPages.end(), Page);
  if (it == FPages.end()) return;
  FPages.erase(it);
  // Index is the place after the page was taken out: in A, B, C, moving A to 1 gives B, A, C, and
  // 99 puts it last. The active page is kept by pointer, so it stays active.
  Index = std::clamp(Index, 0, int(FPages.size()));
  FPages.insert(FPages.begin() + Index, Page);
  Invalidate();
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* Current, bool GoForward) const {
  if (FPages.empty()) return nullptr;
  auto it = std::find(FPages.begin(), FPages.end(), Current);
  int n = int(FPages.size());
  if (it == FPages.end()) return GoForward ? FPages.front() : FPages.back();
  int i = int(it - FPages.begin());
  // Going back adds n - 1 instead of subtracting 1, which keeps the remainder from being negative:
  // from page 0 of 3, (0 + 2) % 3 is 2.
  return FPages[size_t((i + (GoForward ? 1 : n - 1)) % n)];
}

int TPageControl::ActivePageIndex() const {
  return FActivePage ? FActivePage->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int Index) {
  // An index out of range shows no page at all rather than the nearest one.
  SetActivePage(Index >= 0 && Index < PageCount() ? FPages[size_t(Index)] : nullptr);
}

void TPageControl::SetActivePage(TTabSheet* Page) {
  // A page of another control is ignored, while nullptr passes and hides the current page.
  if (Page && Page->FPageControl != this) return;
  if (Page == FActivePage) return;
  TTabSheet* previous = FActivePage;
  FActivePage = Page;
  ShowActivePage(previous);
}

// Shows the new page before hiding the old one, so the focus has somewhere to go.
void TPageControl::ShowActivePage(TTabSheet* Previous) {
  TForm* form = GetParentForm(this);
  TWinControl* focused = form ? form->ActiveControl() : nullptr;
  // The focus is moved only if it was inside the page about to be hidden; elsewhere on the form it
  // stays where it is.
  bool focusInOld = Previous && focused && Previous->ContainsControl(focused);
  if (FActivePage) {
    FActivePage->SetBoundsRect(DisplayRect());
    FActivePage->BringToFront();
    FActivePage->SetVisible(true);
  }
  if (focusInOld) {
    TWinControl* first =
        FActivePage ? FActivePage->FindNextControl(nullptr, true, true, false) : nullptr;
    if (first && first->CanFocus())
      first->SetFocus();
    else if (CanFocus())
      SetFocus();
  }
  if (Previous) Previous->SetVisible(false);
  Invalidate();
  AccessibleNotify(*this, TAccessibleEvent::SelectionChanged);
}

bool TPageControl::CanChange() {
  // Starts as true, so without a handler, or with one that leaves it alone, the switch goes ahead.
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  return allow;
}

void TPageControl::Change() {
  if (OnChange) OnChange(this);
}

bool TPageControl::SelectPageByUser(TTabSheet* Page) {
  // Choosing the page already shown succeeds without raising either event. A null Page gives true
  // only when no page is shown.
  if (!Page || Page == FActivePage) return Page == FActivePage;
  if (!CanChange()) return false;
  SetActivePage(Page);
  Change();
  // Compared again because an OnChange handler may itself have switched to another page.
  return FActivePage == Page;
}

// ---- Layout --------------------------------------------------------------------

int32_t TPageControl::TabTextWidth(TTabSheet* Page) {
  return TTextMeasure(Font()).Extent(Page->Caption(), DT_SINGLELINE).cx;
}

TPageControlLayout TPageControl::Layout() {
  TPageControlLayout L;
  TRect client = ClientRect();
  L.TabHeight = TTextMeasure(Font()).LineHeight() + 6;
  int32_t x = 2;
  for (TTabSheet* page : FPages) {
    // With TabWidth 50 and a line height of 13, TabHeight is 19 and two tabs span x 2 to 52 and 52
    // to 102. If the first is active it grows to 0 to 54, from y 0 to 21. Only w is added to x, so
    // the other tabs do not shift when the active one changes.
    int32_t w = FTabWidth > 0 ? FTabWidth : TabTextWidth(page) + 2 * kTabPadding;
    TRect tab{x, 2, x + w, L.TabHeight};
    if (page == FActivePage) tab = {x - 2, 0, x + w + 2, L.TabHeight + kFrame};
    L.Tabs.push_back(tab);
    x += w;
  }
  L.Frame = {0, L.TabHeight, client.Right, client.Bottom};
  // In a client area too small for a page, the lower limits give an empty rectangle instead of one
  // turned inside out.
  L.Display = {kInset, L.TabHeight + kInset, std::max(client.Right - kInset, kInset),
               std::max(client.Bottom - kInset, L.TabHeight + kInset)};
  return L;
}

TTabSheet* TPageControl::PageAtPos(TPoint Pos) {
  TPageControlLayout L = Layout();
  // The active tab overlaps its neighbours: it is tested first.
  int active = ActivePageIndex();
  if (active >= 0 && PtInRect(L.Tabs[size_t(active)], Pos)) return FActivePage;
  for (size_t i = 0; i < L.Tabs.size(); ++i)
    if (PtInRect(L.Tabs[i], Pos)) return FPages[i];
  return nullptr;
}

void TPageControl::AlignControls(TControl* AControl, TRect& Rect) {
  TRect display = DisplayRect();
  // Hidden pages are sized too, so each has its controls laid out for the current area.
  for (TTabSheet* page : FPages)
    page->SetBoundsRect(display);
  Rect = display;
  TCustomControl::AlignControls(AControl, Rect);
}

void TPageControl::SetTabWidth(int32_t v) {
  // A negative width counts as 0, which means as wide as the caption. The display area does not
  // depend on the tab width, so a repaint is enough and no realign is needed.
  v = std::max(v, 0);
  if (v == FTabWidth) return;
  FTabWidth = v;
  Invalidate();
}

// The tab width is a designed size like the bounds: it scales with them.
void TPageControl::ScaleSelf(int32_t M, int32_t D) {
  TCustomControl::ScaleSelf(M, D);
  // A width of 0 stays 0 when scaled, so tabs sized by their captions remain so.
  SetTabWidth(MulDiv(FTabWidth, M, D));
}

void TPageControl::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  // The font's line height sets TabHeight, so the pages have to move as well.
  Realign();
  Invalidate();
}

// ---- Input ---------------------------------------------------------------------

void TPageControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  TTabSheet* page = PageAtPos({X, Y});
  if (!page) return;
  // Takes the focus before the switch, so it is no longer in the old page and ShowActivePage
  // leaves it on the tabs, ready for the arrow keys.
  if (CanFocus() && !Focused()) SetFocus();
  SelectPageByUser(page);
}

void TPageControl::WMGetDlgCode(TWMGetDlgCode& Message) {
  // Without this, dialog handling would use the arrow keys to move the focus, and KeyDown would
  // not see them.
  Message.Result = DLGC_WANTARROWS;
}

void TPageControl::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key != VK_LEFT && Key != VK_RIGHT) return;
  SelectPageByUser(FindNextPage(FActivePage, Key == VK_RIGHT));
  // The key counts as used even if OnChanging refused the switch.
  Key = 0;
}

void TPageControl::CMDialogKey(TCMDialogKey& Message) {
  TForm* form = GetParentForm(this);
  TWinControl* focused = form ? form->ActiveControl() : nullptr;
  bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  // The focus may be on any control inside the pages, not just on the tabs. The high bit from
  // GetKeyState means that the key is down.
  if (Message.CharCode() == VK_TAB && ctrl && focused && ContainsControl(focused)) {
    bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    SelectPageByUser(FindNextPage(FActivePage, !back));
    Message.Result = 1;
    return;
  }
  TCustomControl::CMDialogKey(Message);
}

void TPageControl::CMDialogChar(TCMDialogChar& Message) {
  for (TTabSheet* page : FPages) {
    // The first page with a matching letter wins, and later pages with the same letter are not
    // reached.
    if (!IsAccel(Message.CharCode(), page->Caption()) || !CanFocus()) continue;
    SetFocus();
    SelectPageByUser(page);
    Message.Result = 1;
    return;
  }
  TCustomControl::CMDialogChar(Message);
}

void TPageControl::WMSetFocus(TWMSetFocus& Message) {
  TCustomControl::WMSetFocus(Message);
  // The focus rectangle on the active tab appears and goes with the focus, hence the repaint here
  // and on losing it.
  Invalidate();
}

void TPageControl::WMKillFocus(TWMKillFocus& Message) {
  TCustomControl::WMKillFocus(Message);
  Invalidate();
}

// ---- Painting ------------------------------------------------------------------

// The frame, the other tabs, then the active tab over the frame's top edge.
void TPageControl::Paint() {
  TCanvas* c = Canvas();
  TPageControlLayout L = Layout();
  c->Brush()->SetColor(Color());
  c->FillRect(ClientRect());
  c->Font()->Assign(*Font());
  c->Brush()->SetStyle(bsClear);
  HDC dc = c->Handle();
  ClassicPainter::PaintFrame(dc, L.Frame, fsDouble, fshRaised);
  int active = ActivePageIndex();
  for (int i = 0; i < PageCount(); ++i)
    if (i != active) PaintTab(dc, L.Tabs[size_t(i)], FPages[size_t(i)], false);
  if (active >= 0) PaintTab(dc, L.Tabs[size_t(active)], FActivePage, true);
}

void TPageControl::PaintTab(HDC DC, const TRect& R, TTabSheet* Page, bool Active) {
  TRect caption = ClassicPainter::PaintTabButton(DC, R, Active);
  const uint32_t format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  if (Enabled())
    DrawText(DC, Page->Caption().c_str(), -1, &caption, format);
  else
    ClassicPainter::PaintDisabledText(DC, Page->Caption(), caption, format);
  if (!Active || !Focused()) return;
  TSize text = TTextMeasure(Font()).Extent(Page->Caption(), DT_SINGLELINE);
  int32_t cx = (caption.Left + caption.Right) / 2, cy = (caption.Top + caption.Bottom) / 2;
  // Rounding the right and bottom halves up covers odd sizes in full: a text 31 wide gets 15
  // pixels left of the centre and 16 right, plus 2 on each side.
  TRect focus{cx - text.cx / 2 - 2, cy - text.cy / 2 - 1, cx + (text.cx + 1) / 2 + 2,
              cy + (text.cy + 1) / 2 + 1};
  // Keeps the rectangle inside the tab when a fixed TabWidth is narrower than the caption.
  IntersectRect(focus, focus, {R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 1});
  ClassicPainter::PaintFocusRect(DC, focus);
}

} // namespace lumora

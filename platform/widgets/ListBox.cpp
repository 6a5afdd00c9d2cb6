// The list box: its items, layout, hit tests, mouse and keyboard selection,
// scrolling, and painting.
#include "platform/widgets/ListBox.h"

#include <algorithm>

#include "platform/base/TextUtils.h"
#include "platform/ui/ClassicPainter.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Window.h"

namespace lumora {

// ---- TListBoxStrings -----------------------------------------------------------

void TListBoxStrings::Put(int index, const std::string& s) {
  if (!FSorted) {
    TStringList::Put(index, s);
    FOwner->ItemsChanged();
    return;
  }
  // Read before Delete, which removes the object along with the text.
  void* object = GetObject(index);
  Delete(index);
  Insert(0, s); // sorted: the place is found by the text
  PutObject(IndexOf(s), object);
}

void TListBoxStrings::Insert(int index, const std::string& s) {
  if (FSorted) {
    index = 0;
    // Passing over equal texts puts a new one behind them: "b" added to a, b, c goes to index 2.
    // The caller's index is ignored while the list is sorted.
    while (index < Count() && AnsiCompareText(Get(index), s) <= 0)
      ++index;
  }
  TStringList::Insert(index, s);
  // Told after the insertion, because the owner's layout works from the current item count.
  FOwner->ItemInserted(index);
}

void TListBoxStrings::Delete(int index) {
  TStringList::Delete(index);
  FOwner->ItemDeleted(index);
}

void TListBoxStrings::Clear() {
  TStringList::Clear();
  FOwner->ItemsCleared();
}

void TListBoxStrings::SetSorted(bool v) {
  if (FSorted == v) return;
  FSorted = v;
  // Turning sorting off leaves the items in their present order and only affects later insertions.
  if (!v) return;
  struct TItem {
    std::string Text;
    void* Object;
  };
  std::vector<TItem> items;
  for (int i = 0; i < Count(); ++i)
    items.push_back({Get(i), GetObject(i)});
  // The stable sort keeps texts that compare equal, such as those differing only in case, in their
  // earlier order.
  std::stable_sort(items.begin(), items.end(), [](const TItem& a, const TItem& b) {
    return AnsiCompareText(a.Text, b.Text) < 0;
  });
  // The selected index means nothing after the sort, so the item's text and object are kept to
  // find it again.
  int selected = FOwner->FItemIndex;
  void* selectedObject = selected >= 0 ? GetObject(selected) : nullptr;
  std::string selectedText = selected >= 0 ? Get(selected) : "";
  BeginUpdate();
  // The base class's Clear and Insert are called by name to bypass the overrides here, which would
  // reset or shift the selection and search for a place for each item.
  TStringList::Clear();
  for (const TItem& item : items) {
    TStringList::Insert(Count(), item.Text);
    PutObject(Count() - 1, item.Object);
  }
  EndUpdate();
  FOwner->FItemIndex = -1;
  for (int i = 0; selected >= 0 && i < Count(); ++i)
    if (Get(i) == selectedText && GetObject(i) == selectedObject) FOwner->FItemIndex = i;
  FOwner->ItemsChanged();
}

void TListBoxStrings::SetUpdateState(bool updating) {
  TStringList::SetUpdateState(updating);
  // ItemsChanged returns at once during an update, so this one call makes up for those skipped.
  if (!updating) FOwner->ItemsChanged();
}

// ---- Layout --------------------------------------------------------------------

TListBoxLayout TListBoxLayout::Make(TSize client, int32_t itemHeight, int32_t columns, int count) {
  TListBoxLayout L;
  // At least 1, because the height is a divisor below.
  L.ItemHeight = std::max(itemHeight, 1);
  L.Columns = std::max(columns, 0);
  L.ItemArea = {0, 0, client.cx, client.cy};
  L.ColumnWidth = L.Columns > 0 ? client.cx / L.Columns : client.cx;
  L.RowsPerColumn = std::max(client.cy / L.ItemHeight, 1);
  // Rounds up. A client area 93 high with items of 16 has 5 whole rows, so 12 items need (12 + 4)
  // / 5 = 3 columns.
  L.ColumnsNeeded = std::max((count + L.RowsPerColumn - 1) / L.RowsPerColumn, 1);
  return L;
}

int TListBoxLayout::PageItems() const {
  // Columns is 0 in the single-column mode, which still shows one column.
  return RowsPerColumn * std::max(Columns, 1);
}

// ---- TCustomListBox ------------------------------------------------------------

TCustomListBox::TCustomListBox(TComponent* AOwner) : TCustomControl(AOwner), FItems(this) {
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetParentColor(false);
  FControlStyle.Exclude(csClickEvents); // OnClick follows the selection, not the release
}

TCustomListBox::~TCustomListBox() = default;

TListBoxLayout TCustomListBox::Layout() const {
  TRect c = ClientRect();
  return TListBoxLayout::Make({c.Width(), c.Height()}, FItemHeight, FColumns, FItems.Count());
}

void TCustomListBox::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (FBorderStyle != bsNone) {
    if (Ctl3D())
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
  // Kept so that ItemsChanged can tell when the need for a bar has changed and the window must be
  // made again.
  FBar = NeededBar();
  Params.Style |= FBar;
}

// Decided from the outer height less a border, so that the window need not
// exist: one column needs the vertical bar when its items do not fit, several
// the horizontal one when the items fill more columns than are shown.
uint32_t TCustomListBox::NeededBar() const {
  // With the default height, 97 - 4 = 93 gives five rows of 16, so the sixth item brings the
  // vertical bar. With two columns, the eleventh item brings the horizontal one.
  int32_t inner = Height() - (FBorderStyle != bsNone ? 4 : 0);
  int rows = std::max(inner / std::max(FItemHeight, 1), 1);
  if (FColumns == 0) return FItems.Count() > rows ? uint32_t(WS_VSCROLL) : 0;
  return (FItems.Count() + rows - 1) / rows > FColumns ? uint32_t(WS_HSCROLL) : 0;
}

void TCustomListBox::SetItemIndex(int v) {
  if (v < -1 || v >= FItems.Count()) v = -1;
  if (v == FItemIndex) return;
  FItemIndex = v;
  if (v >= 0) MakeVisible(v);
  Invalidate();
  AccessibleNotify(*this, TAccessibleEvent::SelectionChanged);
}

void TCustomListBox::SetItemHeight(int32_t v) {
  if (v <= 0 || v == FItemHeight) return;
  FItemHeight = v;
  ItemsChanged();
}

void TCustomListBox::SetColumns(int32_t v) {
  v = std::max(v, 0);
  if (v == FColumns) return;
  FColumns = v;
  // With several columns the top index must be a multiple of the rows per column; zero fits any
  // arrangement.
  FTopIndex = 0;
  ItemsChanged();
}

void TCustomListBox::SetBorderStyle(TFormBorderStyle v) {
  if (v == FBorderStyle) return;
  FBorderStyle = v;
  // The border is part of the window styles set in CreateParams, so a new window is needed.
  RecreateWnd();
}

int TCustomListBox::ClampTop(int Top) const {
  TListBoxLayout L = Layout();
  int count = FItems.Count();
  // The last page stays full: 12 items in 5 rows allow a top index of at most 7.
  if (FColumns == 0) return std::clamp(Top, 0, std::max(count - L.RowsPerColumn, 0));
  // Rounds down to the start of a column. With 5 rows, a top of 7 becomes 5; with 12 items and two
  // columns shown, column 1 is the furthest first column.
  int column = std::clamp(Top / L.RowsPerColumn, 0, std::max(L.ColumnsNeeded - FColumns, 0));
  return column * L.RowsPerColumn;
}

void TCustomListBox::SetTopIndex(int v) {
  v = ClampTop(v);
  if (v == FTopIndex) return;
  FTopIndex = v;
  UpdateScrollBar();
  Invalidate();
  AccessibleNotify(*this, TAccessibleEvent::ChildrenChanged);
}

void TCustomListBox::MakeVisible(int Index) {
  TListBoxLayout L = Layout();
  int page = L.PageItems();
  // Scrolls no further than needed. In one column of 5 rows from top 0, item 7 moves the top to 3;
  // in two columns of 5, item 12 lies in column 2 and moves the top to 5.
  if (Index < FTopIndex)
    SetTopIndex(FColumns == 0 ? Index : Index - Index % L.RowsPerColumn);
  else if (Index >= FTopIndex + page)
    SetTopIndex(FColumns == 0 ? Index - page + 1
                              : (Index / L.RowsPerColumn - FColumns + 1) * L.RowsPerColumn);
}

TRect TCustomListBox::ItemRect(int Index) const {
  TListBoxLayout L = Layout();
  int pos = Index - FTopIndex;
  if (FColumns == 0) {
    int32_t y = pos * L.ItemHeight;
    return {0, y, L.ItemArea.Right, y + L.ItemHeight};
  }
  // Integer division rounds toward zero, so positions before the top are shifted to round down.
  // With 5 rows, position -1 is column -1, row 4, the item just left of the view.
  int column = pos >= 0 ? pos / L.RowsPerColumn : -1 - (-pos - 1) / L.RowsPerColumn;
  int row = pos - column * L.RowsPerColumn;
  int32_t x = column * L.ColumnWidth;
  int32_t y = row * L.ItemHeight;
  return {x, y, x + L.ColumnWidth, y + L.ItemHeight};
}

int TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) const {
  TListBoxLayout L = Layout();
  int count = FItems.Count();
  if (!PtInRect(L.ItemArea, Pos)) return Existing ? -1 : count;
  // In one column this also finds the partly visible row at the bottom, which Paint draws too.
  int index = FTopIndex + Pos.Y / L.ItemHeight;
  if (FColumns > 0) {
    // Division can leave a strip at the right edge, which counts as the last column: with 117
    // pixels in two columns of 58, x = 116 gives 2 and is held to 1.
    int column = std::min(Pos.X / std::max(L.ColumnWidth, 1), FColumns - 1);
    int row = Pos.Y / L.ItemHeight;
    // The strip below the last whole row holds no item here; without this test it would read as
    // the top of the next column.
    if (row >= L.RowsPerColumn) return Existing ? -1 : count;
    index = FTopIndex + column * L.RowsPerColumn + row;
  }
  if (index < count) return index;
  return Existing ? -1 : count;
}

// ---- Item changes --------------------------------------------------------------

void TCustomListBox::ItemInserted(int Index) {
  // An item inserted at the selected index pushes the selected one down, so the index follows it.
  // No selection, -1, is below every valid index and stays.
  if (FItemIndex >= Index) ++FItemIndex;
  ItemsChanged();
}

void TCustomListBox::ItemDeleted(int Index) {
  if (FItemIndex == Index)
    FItemIndex = -1;
  else if (FItemIndex > Index)
    --FItemIndex;
  ItemsChanged();
}

void TCustomListBox::ItemsCleared() {
  FItemIndex = -1;
  FTopIndex = 0;
  ItemsChanged();
}

void TCustomListBox::ItemsChanged() {
  if (FItems.Updating()) return;
  // Done before clamping, because a bar that appears or goes changes the client area from which
  // ClampTop counts rows.
  if (HandleAllocated() && NeededBar() != FBar) RecreateWnd();
  FTopIndex = ClampTop(FTopIndex);
  UpdateScrollBar();
  Invalidate();
}

void TCustomListBox::Resize() {
  TCustomControl::Resize();
  // A new size changes how many rows fit, and with them the bar, the furthest top index and the
  // scroll range.
  ItemsChanged();
}

void TCustomListBox::UpdateScrollBar() {
  if (!HandleAllocated() || FBar == 0) return;
  TListBoxLayout L = Layout();
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  si.nMin = 0;
  if (FBar == WS_VSCROLL) {
    // Windows limits the thumb to nMax - nPage + 1, which matches ClampTop: 12 items and 5 rows
    // give 11 - 5 + 1 = 7.
    si.nMax = std::max(FItems.Count() - 1, 0);
    si.nPage = uint32_t(L.RowsPerColumn);
    si.nPos = FTopIndex;
  } else {
    si.nMax = L.ColumnsNeeded - 1;
    si.nPage = uint32_t(FColumns);
    si.nPos = FTopIndex / L.RowsPerColumn;
  }
  SetScrollInfo(Handle(), FBar == WS_VSCROLL ? SB_VERT : SB_HORZ, &si, true);
}

void TCustomListBox::WMVScroll(TWMScroll& Message) {
  SetTopIndex(
      ScrollPlace(Message.ScrollCode(), FTopIndex, 1, Layout().RowsPerColumn, Message.Pos()));
  Message.Result = 0;
}

// The horizontal bar counts in columns, the top index in items.
void TCustomListBox::WMHScroll(TWMScroll& Message) {
  TListBoxLayout L = Layout();
  int32_t rows = L.RowsPerColumn;
  // A line step is one column of items and a page step is all the columns shown; the thumb's
  // column number is multiplied back into items.
  SetTopIndex(
      ScrollPlace(Message.ScrollCode(), FTopIndex, rows, L.PageItems(), Message.Pos() * rows));
  Message.Result = 0;
}

// ---- User input ----------------------------------------------------------------

void TCustomListBox::SelectByUser(int Index) {
  if (Index < 0 || Index >= FItems.Count()) return;
  // Comes before the comparison, so picking the selected item again scrolls it back into view
  // without raising Click.
  MakeVisible(Index);
  if (Index == FItemIndex) return;
  FItemIndex = Index;
  Invalidate();
  // Last, so that a handler already sees the new selection.
  Click();
}

void TCustomListBox::WMGetDlgCode(TWMGetDlgCode& Message) {
  // Without these flags, dialog navigation would take the arrow keys before the list sees them.
  Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
}

// The item a navigation key moves to, or -2 for a key that is no move.
int TCustomListBox::KeyTarget(uint16_t Key) const {
  TListBoxLayout L = Layout();
  int count = FItems.Count();
  int current = FItemIndex;
  int across = FColumns > 0 ? L.RowsPerColumn : 1;
  // In one column a page key moves one item less than a page, so with 5 rows it moves by 4 and an
  // item of the old page stays in sight.
  int page = FColumns > 0 ? L.PageItems() : std::max(L.RowsPerColumn - 1, 1);
  int target = -2;
  switch (Key) {
  case VK_UP:
    target = current - 1;
    break;
  case VK_DOWN:
    target = current + 1;
    break;
  case VK_LEFT:
    target = current - across;
    break;
  case VK_RIGHT:
    target = current + across;
    break;
  case VK_PRIOR:
    target = current - page;
    break;
  case VK_NEXT:
    target = current + page;
    break;
  case VK_HOME:
    // Home and End return directly, so End reaches the last item even with no selection, where the
    // other moves land on the first.
    return count > 0 ? 0 : -2;
  case VK_END:
    return count - 1 >= 0 ? count - 1 : -2;
  default:
    return -2;
  }
  if (count == 0) return -2;
  if (current < 0) return 0; // the first move from no selection lands on the first item
  return std::clamp(target, 0, count - 1);
}

void TCustomListBox::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // The inherited call may set the key to 0 to mark it handled.
  if (Key == 0) return;
  int target = KeyTarget(Key);
  if (target == -2) return;
  SelectByUser(target);
  // Cleared even when the selection was already at the end of the list, so a navigation key counts
  // as used.
  Key = 0;
}

int TCustomListBox::FindByFirstLetter(char32_t Key) const {
  int count = FItems.Count();
  char32_t wanted = FoldCase(Key);
  // Starts after the selection, wraps round and tries the selected item last, so repeating a
  // letter steps through its matches. With 5 items and item 3 selected the order is 4, 0, 1, 2, 3;
  // an empty list never enters the loop.
  for (int step = 1; step <= count; ++step) {
    int i = (std::max(FItemIndex, -1) + step + count) % count;
    std::string text = FItems.Get(i);
    size_t pos = 0;
    if (!text.empty() && FoldCase(DecodeUtf8(text, pos)) == wanted) return i;
  }
  return -1;
}

void TCustomListBox::KeyPress(char32_t& Key) {
  TCustomControl::KeyPress(Key);
  // Control characters such as Enter, Escape and Backspace lie below 32 and start no search.
  if (Key < 32) return;
  int found = FindByFirstLetter(Key);
  if (found >= 0) SelectByUser(found);
}

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (CanFocus() && !Focused()) SetFocus();
  // Set even when the click hits no item, so a drag from empty space onto an item selects it.
  FSelecting = true;
  SelectByUser(ItemAtPos({X, Y}, true));
}

void TCustomListBox::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!FSelecting) return;
  TListBoxLayout L = Layout();
  // Dragging past an edge picks the item beyond it, which scrolls it in.
  TPoint p{std::clamp(X, 0, L.ItemArea.Right - 1), std::clamp(Y, 0, L.ItemArea.Bottom - 1)};
  int index = ItemAtPos(p, true);
  // At top index 0 this gives -1, which SelectByUser ignores.
  if (FColumns == 0 && Y < 0) index = FTopIndex - 1;
  // With 5 rows and top 0 this is item 5, and MakeVisible then moves the top to 1, so each further
  // mouse move below the list scrolls one item.
  if (FColumns == 0 && Y >= L.ItemArea.Bottom) index = FTopIndex + L.RowsPerColumn;
  SelectByUser(index);
}

void TCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FSelecting = false;
}

void TCustomListBox::WMSetFocus(TWMSetFocus& Message) {
  TCustomControl::WMSetFocus(Message);
  Invalidate();
}

void TCustomListBox::WMKillFocus(TWMKillFocus& Message) {
  TCustomControl::WMKillFocus(Message);
  Invalidate();
}

// ---- Painting ------------------------------------------------------------------

void TCustomListBox::PaintItem(int Index) {
  TCanvas* c = Canvas();
  TRect r = ItemRect(Index);
  bool selected = Index == FItemIndex;
  c->Brush()->SetColor(selected ? clHighlight : Color());
  c->FillRect(r);
  c->Font()->Assign(*Font());
  if (selected) c->Font()->SetColor(clHighlightText);
  // Comes after the highlight colour so that a disabled list shows its selected text grey too.
  if (!Enabled()) c->Font()->SetColor(clGrayText);
  c->Brush()->SetStyle(bsClear);
  TRect text{r.Left + 2, r.Top, r.Right - 1, r.Bottom};
  DrawText(c->Handle(), FItems.Get(Index).c_str(), -1, &text,
           DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (selected && Focused()) ClassicPainter::PaintFocusRect(c->Handle(), r);
}

void TCustomListBox::ScaleSelf(int32_t M, int32_t D) {
  TCustomControl::ScaleSelf(M, D);
  // Items 16 high scaled by 120 / 96 become 20. A result of 0 is refused by SetItemHeight and
  // leaves the old height.
  SetItemHeight(MulDiv(ItemHeight(), M, D));
}

void TCustomListBox::Paint() {
  TCanvas* c = Canvas();
  TListBoxLayout L = Layout();
  c->Brush()->SetColor(Color());
  c->FillRect(L.ItemArea);
  // One column draws an extra item for the partly visible bottom row; with several, the next index
  // would belong to a column out of view.
  int last = std::min(FItems.Count(), FTopIndex + L.PageItems() + (FColumns == 0 ? 1 : 0));
  for (int i = FTopIndex; i < last; ++i)
    PaintItem(i);
  // With nothing selected, the first item shown carries the focus rectangle, so the focus can
  // still be seen.
  if (Focused() && FItemIndex < 0 && FItems.Count() > 0) {
    ClassicPainter::PaintFocusRect(c->Handle(), ItemRect(FTopIndex));
  }
}

} // namespace lumora

// The list box: keyboard moves as a table, multi-column layout and hit
// testing with the horizontal bar, OnClick only for the user's changes,
// sorted items and the selection following deletions, and the look.
#include "platform/widgets/ListBox.h"

#include "WidgetTestSupport.h"
#include "platform/ui/ScrollBar.h"

namespace lumora::test {

namespace {

class ListBoxTest : public WidgetTest {
protected:
  TListBox* MakeList(int count, int32_t columns, int32_t w, int32_t h) {
    auto* list = Add<TListBox>(10, 10, w, h);
    list->SetColumns(columns);
    static const char* names[] = {"Black", "Maroon",  "Green",  "Olive", "Navy",     "Purple",
                                  "Teal",  "Gray",    "Silver", "Red",   "Lime",     "Yellow",
                                  "Blue",  "Fuchsia", "Aqua",   "White", "Highlight"};
    list->Items()->BeginUpdate();
    for (int i = 0; i < count; ++i)
      list->Items()->Add(i < 17 ? names[i] : "Item " + std::to_string(i));
    list->Items()->EndUpdate();
    list->OnClick = [this](TObject*) { ++Clicks; };
    ShowAndPaint();
    list->SetFocus();
    return list;
  }
  int Clicks = 0;
};

TEST_F(ListBoxTest, KeysMoveTheSelectionAndRaiseOnClickOnlyOnAChange) {
  // 17 items, one column, 5 whole rows of 16 pixels (84 high with the 2-pixel edge).
  TListBox* list = MakeList(17, 0, 120, 84);
  struct TStep {
    uint16_t Key;
    char32_t Char; // typed instead of a key when nonzero
    int Index;
    int Clicks;
    int Top;
  } steps[] = {
      {VK_DOWN, 0, 0, 1, 0},    // from no selection to the first item
      {VK_UP, 0, 0, 1, 0},      // already at the top: no change, no event
      {VK_NEXT, 0, 4, 2, 0},    // a page is the rows shown less one
      {VK_DOWN, 0, 5, 3, 1},    // scrolls one row
      {VK_END, 0, 16, 4, 12},   // last item at the bottom
      {VK_PRIOR, 0, 12, 5, 12}, //
      {VK_HOME, 0, 0, 6, 0},    //
      {VK_RIGHT, 0, 1, 7, 0},   // one column: Right is Down
      {0, U'g', 2, 8, 0},       // first letter: Green
      {0, U'G', 7, 9, 3},       // again: the next one, Gray
      {0, U'g', 2, 10, 2},      // wraps around
      {0, U'z', 2, 10, 2},      // no such item
  };
  for (const TStep& s : steps) {
    if (s.Char)
      InjectChar(s.Char);
    else
      InjectKeyStroke(s.Key);
    Application()->ProcessMessages();
    EXPECT_EQ(list->ItemIndex(), s.Index) << "key " << s.Key << " char " << uint32_t(s.Char);
    EXPECT_EQ(Clicks, s.Clicks) << "key " << s.Key;
    EXPECT_EQ(list->TopIndex(), s.Top) << "key " << s.Key;
  }
}

TEST_F(ListBoxTest, ItemIndexInCodeRaisesNothingAndClicksOnlyOnChange) {
  TListBox* list = MakeList(17, 0, 120, 84);
  list->SetItemIndex(3);
  EXPECT_EQ(Clicks, 0);
  EXPECT_EQ(list->TopIndex(), 0);
  list->SetItemIndex(10);
  EXPECT_EQ(list->TopIndex(), 6) << "scrolled into view";
  list->SetItemIndex(99);
  EXPECT_EQ(list->ItemIndex(), -1) << "out of range is none";
  InjectClick(list, {20, 20}); // row 1 of top 6
  Application()->ProcessMessages();
  EXPECT_EQ(list->ItemIndex(), 7);
  EXPECT_EQ(Clicks, 1);
  InjectClick(list, {20, 20});
  Application()->ProcessMessages();
  EXPECT_EQ(Clicks, 1) << "the same item again changes nothing";
  InjectMouseDown(list, {20, 5});
  InjectMouseMove(list, {20, 40});
  InjectMouseUp(list, {20, 40});
  Application()->ProcessMessages();
  EXPECT_EQ(list->ItemIndex(), 8) << "a drag selects the item under the pointer";
  EXPECT_EQ(Clicks, 3);
}

TEST_F(ListBoxTest, ColumnsFillTopToBottomAndHitTestsFindTheirItems) {
  // The demo's colour list: two columns of 159 x 159 without a border.
  auto* list = MakeList(17, 2, 159, 159);
  list->SetBorderStyle(bsNone);
  Application()->ProcessMessages();
  TListBoxLayout L = list->Layout();
  EXPECT_EQ(L.RowsPerColumn, 9);
  EXPECT_EQ(L.ColumnsNeeded, 2) << "17 items fit into 2 x 9";
  EXPECT_TRUE(GetScrollBarLayout(list->Handle(), SB_HORZ).Bar.IsEmpty()) << "so no bar";
  struct THit {
    TPoint Pos;
    int Existing, Any;
  } hits[] = {
      {{5, 5}, 0, 0},      {{5, 143}, 8, 8},   {{85, 0}, 9, 9},     {{85, 127}, 16, 16},
      {{85, 130}, -1, 17}, {{5, 150}, -1, 17}, {{158, 20}, 10, 10},
  };
  for (const THit& h : hits) {
    EXPECT_EQ(list->ItemAtPos(h.Pos, true), h.Existing) << h.Pos.X << "," << h.Pos.Y;
    EXPECT_EQ(list->ItemAtPos(h.Pos, false), h.Any) << h.Pos.X << "," << h.Pos.Y;
  }
  EXPECT_EQ(list->ItemRect(12), (TRect{79, 48, 158, 64}));
  list->SetItemIndex(2);
  InjectKeyStroke(VK_RIGHT);
  Application()->ProcessMessages();
  EXPECT_EQ(list->ItemIndex(), 11) << "Right moves to the next column";
  InjectKeyStroke(VK_RIGHT);
  Application()->ProcessMessages();
  EXPECT_EQ(list->ItemIndex(), 16) << "clamped to the last item";
}

TEST_F(ListBoxTest, MoreColumnsThanFitScrollWithTheHorizontalBar) {
  auto* list = MakeList(40, 2, 160, 148); // inside the edge 156 x 144, the bar takes 16
  TListBoxLayout L = list->Layout();
  EXPECT_EQ(list->ClientHeight(), 128);
  EXPECT_EQ(L.RowsPerColumn, 8);
  EXPECT_EQ(L.ColumnsNeeded, 5);
  EXPECT_EQ(list->ItemAtPos({100, 10}, true), 8);
  // A click on the bar's right arrow, in screen coordinates.
  TScrollBarLayout bar = GetScrollBarLayout(list->Handle(), SB_HORZ);
  ASSERT_FALSE(bar.Bar.IsEmpty());
  TRect window;
  GetWindowRect(list->Handle(), &window);
  auto clickBar = [&](const TRect& part) {
    TPoint at{window.Left + (part.Left + part.Right) / 2,
              window.Top + (part.Top + part.Bottom) / 2};
    InjectScreenMouse(TInputEvent::ikMouseDown, at);
    InjectScreenMouse(TInputEvent::ikMouseUp, at);
    Pump();
  };
  clickBar(bar.DownArrow);
  EXPECT_EQ(list->TopIndex(), 8) << "an arrow scrolls one column";
  EXPECT_EQ(list->ItemAtPos({100, 10}, true), 16);
  EXPECT_EQ(list->ItemIndex(), -1) << "the bar selects nothing";
  InjectKeyStroke(VK_END);
  Pump();
  EXPECT_EQ(list->ItemIndex(), 39);
  EXPECT_EQ(list->TopIndex(), 24) << "the last column is the second one shown";
  SCROLLINFO si;
  si.fMask = SIF_POS;
  GetScrollInfo(list->Handle(), SB_HORZ, &si);
  EXPECT_EQ(si.nPos, 3) << "the bar follows, in columns";
  clickBar(GetScrollBarLayout(list->Handle(), SB_HORZ).UpArrow);
  EXPECT_EQ(list->TopIndex(), 16);
  EXPECT_EQ(Clicks, 1);
  list->SetColumns(0);
  Pump();
  EXPECT_TRUE(GetScrollBarLayout(list->Handle(), SB_HORZ).Bar.IsEmpty());
  EXPECT_FALSE(GetScrollBarLayout(list->Handle(), SB_VERT).Bar.IsEmpty()) << "one column: vertical";
}

TEST_F(ListBoxTest, SortedItemsAndTheSelectionFollowChanges) {
  TListBox* list = MakeList(0, 0, 120, 84);
  list->SetSorted(true);
  for (const char* s : {"pear", "Apple", "fig", "banana"})
    list->Items()->Add(s);
  EXPECT_EQ(list->Items()->Text(), "Apple\nbanana\nfig\npear\n");
  list->SetItemIndex(2); // fig
  list->Items()->Add("cherry");
  EXPECT_EQ(list->ItemIndex(), 3) << "still fig";
  list->Items()->Delete(0);
  EXPECT_EQ(list->ItemIndex(), 2);
  list->Items()->Delete(2);
  EXPECT_EQ(list->ItemIndex(), -1) << "the selected item went away";
  list->SetItemIndex(0);
  list->Items()->Clear();
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(Clicks, 0);
}

TEST_F(ListBoxTest, LookOfTheSelectedFocusedItem) {
  TListBox* list = MakeList(17, 0, 120, 84);
  list->SetItemIndex(1);
  // Client point (x, y) of item 1: rows 16..31.
  EXPECT_EQ(ColorAt(list, 60, 8), Rgb(clWindow));
  EXPECT_EQ(ColorAt(list, 80, 24), Rgb(clHighlight));
  EXPECT_NE(ColorAt(list, 0, 16), Rgb(clHighlight)) << "the focus rectangle's dots";
  Pump();
  EXPECT_TRUE(AnyLight(list, {2, 17, 60, 31})) << "the text in the highlight text colour";
  EXPECT_EQ(PixelAt(list, -1, 40), Rgb(clSystemColor | COLOR_3DDKSHADOW)) << "sunken edge";
  EXPECT_EQ(PixelAt(list, -2, 40), Rgb(clBtnShadow));
  list->SetEnabled(false);
  EXPECT_EQ(ColorAt(list, 80, 24), Rgb(clHighlight));
  EXPECT_FALSE(AnyLight(list, {2, 17, 60, 31})) << "disabled: the text is grey";
  EXPECT_TRUE(AnyPixelIf(list, {2, 1, 60, 15}, [](TColor p) {
    return p != ColorToRGB(clWindow) && GetRValue(p) > 0x60;
  })) << "an unselected item's grey text";
}

} // namespace

} // namespace lumora::test

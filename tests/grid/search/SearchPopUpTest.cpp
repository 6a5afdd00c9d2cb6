// The search pop-up as a user meets it: typing on the grid opens it and
// searches, Enter, Escape and the moving keys close it, Alt+letter sorts
// while it stays, a click into the grid's window closes it; its place below
// the grid; and a data source that goes away or is replaced under it.
#include "platform/ui/HeadlessBackend.h"
#include "platform/widgets/BitBtn.h"
#include "platform/widgets/Edit.h"
#include "tests/grid/OrdersGridFixture.h"

namespace lumora::test {

namespace {

// Fixture for the pop-up tests, in which keys and clicks go in as a user's would and the result is
// read back from the pop-up, the window state and the current record. The sample order numbers are
// 0, 1, 3, 8, 12 and 15, and the expected records below follow from them.
class SearchPopUpTest : public OrdersGridFixture {
protected:
  void SetUp() override {
    OrdersGridFixture::SetUp();
    // A fixed place on the screen, since the placement tests compute in screen coordinates; the
    // panel test counts on the 100 for the left edge.
    Form->SetBounds(100, 50, 640, 480);
  }
  // Null until the first opening. Closing hides the form but keeps it, so its text can still be
  // read afterwards.
  TLumoraSearchForm* PopUp() const { return Grid->SearchBox()->SearchForm(); }
  bool PopUpShown() const { return PopUp() && PopUp()->Showing(); }
  std::string PopUpText() const { return PopUp()->SearchEdit()->Text(); }
  // A top-level window's bounds on the screen with its frame.
  static TRect OuterRect(TForm* Form) {
    TRect r;
    GetWindowOuterRect(Form->Handle(), &r);
    return r;
  }
  // The grid's bounds on the screen.
  TRect GridOnScreen() const {
    TRect r;
    GetWindowRect(Grid->Handle(), &r);
    return r;
  }
  struct TSeen {
    bool ReturnKey;
    std::string Text;
  };
  std::vector<TSeen> Searches;
  // Stores each search before Answer may change AutoSearch. Without an Answer the flag keeps the
  // value the grid passed in. The handler holds its own copy of Answer, because it runs long after
  // this call has returned.
  void RecordSearches(std::function<void(bool, bool&)> Answer = nullptr) {
    Grid->OnSearch = [this, Answer](TObject*, bool ReturnKey, const std::string& Text, TDataSet*,
                                    bool& AutoSearch) {
      Searches.push_back({ReturnKey, Text});
      if (Answer) Answer(ReturnKey, AutoSearch);
    };
  }
};

TEST_F(SearchPopUpTest, TypingOnTheGridOpensThePopUpAndSearchesTheCurrentIndex) {
  ShowOrders();
  DataSet()->Last();
  Flush();
  Type("1");
  ASSERT_TRUE(PopUpShown());
  EXPECT_EQ(PopUpText(), "1");
  // The keys are 0, 1, 3, 8, 12, 15, so "1" stops at 1 itself, while "10" below has no equal and
  // stops at 12.
  EXPECT_EQ(Current(), "1") << "the first order number of 1 or more";
  EXPECT_EQ(GetActiveWindow(), PopUp()->Handle());
  EXPECT_TRUE(PopUp()->SearchEdit()->Focused());
  // The caret stands after the first character with nothing selected. A selected "1" would be
  // replaced by the next key, and the text would become "0" instead of "10".
  EXPECT_EQ(PopUp()->SearchEdit()->SelStart(), 1);
  EXPECT_EQ(PopUp()->SearchEdit()->SelLength(), 0);
  EXPECT_TRUE(Grid->HasFocusWithin()) << "the current cell keeps its focused look";
  Type("0");
  EXPECT_EQ(PopUpText(), "10");
  EXPECT_EQ(Current(), "12") << "the first order number of 10 or more";
  EXPECT_EQ(GetWindowText(PopUp()->Handle()), "Looking for:");
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(SearchPopUpTest, TypingSearchesTheCurrentColumnWhenSetSo) {
  ShowOrders();
  Grid->SearchBox()->SetSearchOn(lmrSearchOnColumn);
  Grid->MoveToColumn(3);
  // Starting from the last record makes the search visible as a move.
  DataSet()->Last();
  Flush();
  // Both "abyss supplies" (3) and "ABC Divers" (12) start with AB, and 3 comes first. The C then
  // rules out "abyss", so the same text, one letter longer, moves on to 12.
  Type("AB");
  EXPECT_EQ(Current(), "3") << "abyss supplies, whatever the case";
  Type("C");
  EXPECT_EQ(Current(), "12") << "ABC Divers";
  Type("x");
  EXPECT_EQ(PopUpText(), "ABCx");
  EXPECT_EQ(Current(), "12") << "nothing starts with ABCx: the record stays";
}

TEST_F(SearchPopUpTest, EnterSearchesOnceMoreClosesAndRepaintsTheWholeGrid) {
  ShowOrders();
  RecordSearches([](bool ReturnKey, bool& AutoSearch) {
    if (ReturnKey) AutoSearch = true; // Enter searches too
  });
  Type("8");
  ASSERT_EQ(Searches.size(), 1u);
  int titles = 0;
  // Hooked up only after the typing, so the count holds just the titles painted because of Enter:
  // three columns, each painted once.
  Grid->OnDrawHeader = [&](TLumoraColumn*, TCustomLumora*, const TRect&, const TRect&,
                           TLumoraIndexStatus) { ++titles; };
  Key(VK_RETURN);
  ASSERT_EQ(Searches.size(), 2u);
  EXPECT_TRUE(Searches[1].ReturnKey);
  EXPECT_EQ(Searches[1].Text, "8");
  EXPECT_FALSE(PopUpShown());
  EXPECT_EQ(PopUpText(), "");
  EXPECT_TRUE(Grid->Focused());
  EXPECT_EQ(titles, 3) << "the whole grid repainted, titles too";
  EXPECT_FALSE(Grid->FullRepaintPending()) << "through the one-bitmap path";
  EXPECT_EQ(Current(), "8");

  // Enter on an empty text only closes.
  Grid->OpenSearch("");
  ASSERT_TRUE(PopUpShown());
  Key(VK_RETURN);
  EXPECT_FALSE(PopUpShown());
  EXPECT_EQ(Searches.size(), 2u);
}

TEST_F(SearchPopUpTest, OnSearchCanTurnTheTypingSearchOffAndEnterOn) {
  ShowOrders();
  // Reverses both defaults: AutoSearch arrives true for typing and false for Enter.
  RecordSearches([](bool ReturnKey, bool& AutoSearch) { AutoSearch = ReturnKey; });
  DataSet()->Last();
  Flush();
  Type("3");
  EXPECT_EQ(Current(), "15") << "typing searched nothing";
  Key(VK_RETURN);
  EXPECT_EQ(Current(), "3") << "Enter searched";
}

TEST_F(SearchPopUpTest, EscapeAndTheMovingKeysCloseWithoutUndoingTheSearch) {
  ShowOrders();
  Type("3");
  ASSERT_EQ(Current(), "3");
  Key(VK_ESCAPE);
  EXPECT_FALSE(PopUpShown());
  EXPECT_TRUE(Grid->Focused());
  EXPECT_EQ(Current(), "3") << "the record stays where the search left it";

  // The next opening starts with only the typed character.
  Type("1");
  EXPECT_EQ(PopUpText(), "1");
  // The typed 1 moved the record from 3 to 1, and Down goes one further, to 3 again. The key
  // therefore does two things: it closes the pop-up and still moves the grid. Up from 1 likewise
  // ends on 0.
  Key(VK_DOWN);
  EXPECT_FALSE(PopUpShown());
  EXPECT_EQ(PopUpText(), "");
  EXPECT_TRUE(Grid->Focused());
  EXPECT_EQ(Current(), "3") << "Down moved on from the found record in the grid";
  Type("1");
  Key(VK_UP);
  EXPECT_EQ(Current(), "0");

  // A key that reaches the pop-up itself, not its edit box, goes to the grid.
  Type("3");
  // Perform hands the message straight to the form, past the focused edit box. From the found 3,
  // Down leads to 8.
  PopUp()->Perform(WM_KEYDOWN, VK_DOWN, 0);
  Flush();
  EXPECT_EQ(Current(), "8");
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(SearchPopUpTest, ButtonConfirmsLikeEnter) {
  ShowOrders();
  RecordSearches();
  // Two characters make two searches, "1" and "12", so the button's own search is the third, at
  // index 2.
  Type("12");
  TBitBtn* button = PopUp()->AcceptButton();
  EXPECT_EQ(button->Left(), 152);
  EXPECT_EQ(button->Width(), 30);
  EXPECT_EQ(button->Height(), PopUp()->SearchEdit()->Height());
  InjectClick(button, {15, 8});
  Flush();
  ASSERT_EQ(Searches.size(), 3u);
  EXPECT_TRUE(Searches[2].ReturnKey);
  EXPECT_FALSE(PopUpShown());
  EXPECT_TRUE(Grid->Focused());
  EXPECT_EQ(Current(), "12");
}

TEST_F(SearchPopUpTest, AltWithATitleAcceleratorSortsWhileThePopUpStaysOpen) {
  ShowOrders();
  // The ampersand makes C the accelerator of the second title, whose column sorts by CustNo.
  Grid->Column02()->SetHeader("&Customer");
  Type("1");
  Key('C', {ssAlt});
  EXPECT_EQ(Table->IndexFieldNames(), "CustNo");
  EXPECT_TRUE(PopUpShown());
  EXPECT_EQ(PopUpText(), "1");
  EXPECT_TRUE(PopUp()->SearchEdit()->Focused());
}

TEST_F(SearchPopUpTest, ClickIntoTheGridsWindowClosesThePopUpAndEmptiesIt) {
  ShowOrders();
  Type("12");
  ASSERT_TRUE(PopUpShown());
  InjectClick(Grid, CellPoint(2, 1));
  Flush();
  EXPECT_FALSE(PopUpShown());
  EXPECT_EQ(PopUpText(), "");
  // The click also has to hand activation back to the form, or the next keys would not reach the
  // grid.
  EXPECT_EQ(GetActiveWindow(), Form->Handle());
}

TEST_F(SearchPopUpTest, PlacedCentredBelowTheGridByItsOuterRectangle) {
  ShowOrders();
  Grid->OpenSearch("");
  ASSERT_TRUE(PopUpShown());
  TLumoraSearchForm* p = PopUp();
  EXPECT_EQ(p->ClientWidth(), 188);
  EXPECT_EQ(p->ClientHeight(), p->SearchEdit()->Height() + 12);
  // Placement is measured on the outer rectangle, with title bar and border. Centring by the
  // client width would leave the window off centre by half the border widths.
  const TRect frame = OuterRect(p);
  EXPECT_EQ(frame.Height(), p->Height() + GetSystemMetrics(SM_CYCAPTION) + 2)
      << "a title bar and a one-pixel border around the client area";
  const TRect grid = GridOnScreen();
  EXPECT_EQ(frame.Left, grid.Left + Grid->Width() / 2 - frame.Width() / 2);
  EXPECT_EQ(frame.Top, grid.Bottom - 2) << "overlapping the grid's bottom edge by 2 pixels";

  // Left is added to the centred position, so 30 means 30 pixels right of centre. Top is counted
  // from the grid's bottom edge, where the untouched setting gave -2. Both take effect on the open
  // window at once.
  Grid->SearchBox()->SetLeft(30);
  EXPECT_EQ(OuterRect(p).Left, grid.Left + Grid->Width() / 2 - frame.Width() / 2 + 30);
  Grid->SearchBox()->SetTop(10);
  EXPECT_EQ(OuterRect(p).Top, grid.Bottom + 10);
  Grid->SearchBox()->SetCaption("Find:");
  EXPECT_EQ(GetWindowText(p->Handle()), "Find:");
}

TEST_F(SearchPopUpTest, GridInsideAnotherControlGetsThePopUpBelowItself) {
  auto* panel = new TWinControl(Form.get());
  panel->SetBounds(50, 40, 500, 400);
  panel->SetParent(Form.get());
  Grid->SetParent(panel);
  ShowOrders();
  Grid->OpenSearch("");
  ASSERT_TRUE(PopUpShown());
  const TRect grid = GridOnScreen();
  // The panel's 50 is added to the form's 100. The pop-up needs the grid's place on the screen, as
  // its position within its parent would lose the panel's offset.
  EXPECT_EQ(grid.Left, 100 + 50);
  const TRect frame = OuterRect(PopUp());
  EXPECT_EQ(frame.Left, grid.Left + Grid->Width() / 2 - frame.Width() / 2);
  EXPECT_EQ(frame.Top, grid.Bottom - 2);
}

// A digit typed on a grid whose bottom edge is Above pixels over the bottom
// of a screen of that size (negative: below it).
struct TNearTheBottom {
  TSize Screen;
  int32_t Above;
};

// GoogleTest finds this by argument-dependent lookup and prints a parameter with it, instead of
// dumping its raw bytes.
void PrintTo(const TNearTheBottom& C, std::ostream* Out) {
  *Out << C.Screen.cx << "x" << C.Screen.cy << ", the grid " << C.Above << " above the bottom";
}

// WithParamInterface adds GetParam to the existing fixture, so the same helpers serve TEST_P.
class SearchPopUpNearTheBottomTest : public SearchPopUpTest,
                                     public ::testing::WithParamInterface<TNearTheBottom> {
protected:
  void SetUp() override {
    SearchPopUpTest::SetUp();
    // Only the headless backend can change its screen size. With another one the assertion ends
    // SetUp here, but TearDown still runs, which is why it checks the pointer.
    Headless = dynamic_cast<THeadlessBackend*>(CurrentBackend());
    ASSERT_NE(Headless, nullptr);
    Saved = Headless->ScreenSize();
    Headless->SetScreenSize(GetParam().Screen);
  }
  void TearDown() override {
    // Puts back the size read in SetUp, so that the test's screen is not left behind in the
    // backend.
    if (Headless) Headless->SetScreenSize(Saved);
    SearchPopUpTest::TearDown();
  }
  THeadlessBackend* Headless = nullptr;
  TSize Saved;
};

TEST_P(SearchPopUpNearTheBottomTest, TheWholeWindowStaysOnTheScreen) {
  const TNearTheBottom c = GetParam();
  // For 1024x768 and 10 above, the top is 768 - 10 - 320 = 438 and the grid ends at 758. The usual
  // place, 756, leaves 12 pixels, too few for the window, so it must move up. With -5 the grid
  // itself ends at 773, below the screen.
  Form->SetTop(c.Screen.cy - c.Above - 320); // the grid is 320 pixels high
  ShowOrders();
  Type("1");
  ASSERT_TRUE(PopUpShown());
  ASSERT_EQ(PopUpText(), "1");
  const TRect frame = OuterRect(PopUp());
  EXPECT_EQ(frame.Bottom, c.Screen.cy) << "its bottom edge is the screen's";
  TRect edit;
  GetWindowRect(PopUp()->SearchEdit()->Handle(), &edit);
  // The client area is 12 pixels higher than the edit box, and 6 of them must remain visible below
  // it.
  EXPECT_LE(edit.Bottom, c.Screen.cy - 6);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, SearchPopUpNearTheBottomTest,
                         ::testing::Values(TNearTheBottom{{1024, 768}, 10},
                                           TNearTheBottom{{1024, 768}, -5},
                                           TNearTheBottom{{800, 600}, 10},
                                           TNearTheBottom{{1280, 1024}, 20},
                                           TNearTheBottom{{1920, 1080}, 0}));

TEST_F(SearchPopUpTest, PopUpFollowsTheGridsDataSourceAndNeverUsesADestroyedOne) {
  ShowOrders();
  Type("8");
  ASSERT_EQ(Current(), "8");
  Key(VK_ESCAPE);

  // Another data source over a second table of the same records.
  std::unique_ptr<TTable> other = Db->OpenTable("ORDERS");
  auto second = std::make_unique<TDataSource>(nullptr);
  second->SetDataSet(other.get());
  // The pop-up was already created with the first source, so this shows that it takes up the
  // grid's new one rather than keeping the old.
  Grid->SetDataSource(second.get());
  other->Last();
  Flush();
  Type("3");
  EXPECT_EQ(other->FieldByName("OrderNo")->DisplayText(), "3") << "the grid's present data";
  EXPECT_EQ(Current(), "8") << "the first data set stays where it was";

  // Its data source destroyed while the pop-up is open: typing searches nothing.
  second.reset();
  EXPECT_EQ(Grid->DataSource(), nullptr);
  EXPECT_EQ(PopUp()->SearchDataSource(), nullptr);
  Type("1");
  EXPECT_TRUE(PopUpShown());
  EXPECT_EQ(PopUpText(), "31");
  Key(VK_RETURN);
  EXPECT_FALSE(PopUpShown());
}

TEST_F(SearchPopUpTest, NothingOpensWhileTheDataLinkIsInactive) {
  ShowOrders();
  Table->Close();
  Flush();
  Type("1");
  Grid->OpenSearch("1");
  // Null, not merely hidden: neither typing nor a direct call creates the form while the table is
  // closed.
  EXPECT_EQ(PopUp(), nullptr);
}

TEST_F(SearchPopUpTest, FontLikeTableGivesTheEditBoxTheGridsFontAtCreation) {
  ShowOrders();
  Grid->Font()->SetHeight(-20);
  // Set before the first opening, because the form takes over the font when it is created.
  Grid->SearchBox()->SetFontLikeTable(true);
  Grid->OpenSearch("");
  ASSERT_TRUE(PopUpShown());
  EXPECT_EQ(PopUp()->SearchEdit()->Font()->Height(), -20);
  EXPECT_GT(PopUp()->SearchEdit()->Height(), 20) << "the box follows its font";
}

} // namespace

} // namespace lumora::test

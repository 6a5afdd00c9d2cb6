// The search for a typed text: on the table's current index, in the current
// column, with the host's OnSearch, the swallowed errors and the repaint a
// search that found nothing new saves.
#include "grid/LumoraSearch.h"
#include "tests/grid/OrdersGridFixture.h"

#include <functional>
#include <string>

namespace lumora::test {

namespace {

class SearchLogicTest : public OrdersGridFixture {
protected:
  void Search(const std::string& Text, bool ReturnKey = false) {
    LumoraSearch(*Grid, &Source, Text, ReturnKey);
  }
  // Starts every case from the last record, so a search that finds nothing
  // is seen staying there.
  void FromLast() {
    DataSet()->Last();
    Flush();
  }
};

TEST_F(SearchLogicTest, OnTheCurrentIndexTheFirstKeyAtOrAfterTheTextBecomesCurrent) {
  ShowOrders();
  const struct {
    const char* Text;
    const char* OrderNo;
  } cases[] = {
      {"1", "1"},   {"10", "12"},
      {"12", "12"}, {"99", "15"}, // every key is smaller: the last record
      {"abc", "3"},               // not a number: the error is swallowed, the record stays
  };
  for (const auto& c : cases) {
    DataSet()->First();
    DataSet()->MoveBy(2);
    Search(c.Text);
    EXPECT_EQ(Current(), c.OrderNo) << c.Text;
  }
  // The index in use decides: on CustNo the text is a customer number.
  Table->SetIndexFieldNames("CustNo");
  FromLast();
  Search("2");
  EXPECT_EQ(Current("CustNo"), "2");
  EXPECT_EQ(Current(), "1") << "the first record of customer 2 in the index order";
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(SearchLogicTest, InTheCurrentColumnTheFirstFieldStartingWithTheTextIgnoringCase) {
  ShowOrders();
  Grid->SearchBox()->SetSearchOn(lmrSearchOnColumn);
  Grid->MoveToColumn(3);
  for (const char* text : {"ab", "AB", "Ab", "abyss"}) {
    FromLast();
    Search(text);
    EXPECT_EQ(Current(), "3") << text << ": abyss supplies comes before ABC Divers";
  }
  for (const char* text : {"xyz", "abyssal"}) {
    FromLast();
    Search(text);
    EXPECT_EQ(Current(), "15") << text << " matches nothing: the record stays";
  }
  // A column of numbers compares their texts: 1 is the first order number starting with 1.
  Grid->MoveToColumn(1);
  FromLast();
  Search("1");
  EXPECT_EQ(Current(), "1");
}

TEST_F(SearchLogicTest, DataSetThatIsNoTableSearchesTheCurrentColumn) {
  ShowList();
  ASSERT_EQ(Grid->SearchBox()->SearchOn(), lmrSearchOnIndex);
  Grid->MoveToColumn(3);
  DataSet()->Last();
  Search("coral");
  EXPECT_EQ(Current(), "15");
  Search("BL");
  EXPECT_EQ(Current(), "8");
}

TEST_F(SearchLogicTest, OnSearchSeesEverySearchAndDecidesWhetherTheGridSearches) {
  ShowOrders();
  struct TSeen {
    bool ReturnKey;
    std::string Text;
    TDataSet* DataSet;
    bool AutoSearch;
  };
  std::vector<TSeen> seen;
  bool answer = false;
  Grid->OnSearch = [&](TObject* Sender, bool ReturnKey, const std::string& Text, TDataSet* D,
                       bool& AutoSearch) {
    EXPECT_EQ(Sender, Grid);
    seen.push_back({ReturnKey, Text, D, AutoSearch});
    AutoSearch = answer;
  };
  FromLast();
  Search("1");
  EXPECT_EQ(Current(), "15") << "the handler turned the typing search off";
  Search("1", true);
  EXPECT_EQ(Current(), "15") << "Enter searches only when the handler asks";
  answer = true;
  Search("1", true);
  EXPECT_EQ(Current(), "1");
  Search("", true);
  ASSERT_EQ(seen.size(), 3u) << "an empty text raises no event";
  EXPECT_FALSE(seen[0].ReturnKey);
  EXPECT_TRUE(seen[0].AutoSearch) << "typing starts with the grid's own search on";
  EXPECT_TRUE(seen[1].ReturnKey);
  EXPECT_FALSE(seen[1].AutoSearch) << "Enter starts with it off";
  EXPECT_EQ(seen[2].Text, "1");
  EXPECT_EQ(seen[2].DataSet, Table.get());

  // A failing handler is swallowed like a failing search, whatever it throws.
  const std::function<void()> throwers[] = {
      [] { throw EDatabaseError("host failed"); },
      [] { throw 42; },
      [] { throw std::string("a host's own error"); },
  };
  for (const std::function<void()>& fail : throwers) {
    Grid->OnSearch = [&](TObject*, bool, const std::string&, TDataSet*, bool&) { fail(); };
    EXPECT_NO_THROW(Search("3"));
    EXPECT_EQ(Current(), "1");
  }

  // Without a field behind the current column the handler still hears of it.
  Grid->OnSearch = [&](TObject*, bool R, const std::string& T, TDataSet* D, bool& A) {
    seen.push_back({R, T, D, A});
  };
  Grid->SearchBox()->SetSearchOn(lmrSearchOnColumn);
  Grid->Column03()->SetDataField1("");
  Grid->MoveToColumn(3);
  FromLast();
  Search("a");
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(Current(), "15");
}

TEST_F(SearchLogicTest, SearchThatStaysDropsTheRepaintItCaused) {
  ShowOrders();
  FromLast();
  // The handler invalidates, as a host's search that repaints would.
  Grid->OnSearch = [&](TObject*, bool, const std::string&, TDataSet*, bool&) {
    Grid->Invalidate();
  };
  Search("99");
  EXPECT_TRUE(UpdateRegion().IsEmpty()) << "the record stayed: nothing to repaint";
  Search("3");
  EXPECT_FALSE(UpdateRegion().IsEmpty()) << "the record moved: the rows repaint";
  Flush();
  // A repaint that was pending before the search is kept.
  const TRect box{0, 0, 10, 10};
  InvalidateRect(Grid->Handle(), &box, false);
  Search("3");
  EXPECT_FALSE(UpdateRegion().IsEmpty());
}

TEST_F(SearchLogicTest, InactiveOrMissingDataSourceSearchesNothing) {
  ShowOrders();
  int events = 0;
  Grid->OnSearch = [&](TObject*, bool, const std::string&, TDataSet*, bool&) { ++events; };
  Table->Close();
  Search("1");
  LumoraSearch(*Grid, nullptr, "1", false);
  EXPECT_EQ(events, 0);
}

} // namespace

} // namespace lumora::test

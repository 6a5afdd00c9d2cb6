// Sorting by index: which columns can switch the table's index, what a
// switch does to the table, the event and the rows, and the titles' index
// status before and after.
#include "tests/grid/OrdersGridFixture.h"

namespace lumora::test {

namespace {

// Fixture that records what a sort leaves behind: the status each title is painted with and the
// switch events, in the order they came.
class SwitchIndexTest : public OrdersGridFixture {
protected:
  // The status each shown title was painted with, by place.
  std::vector<TLumoraIndexStatus> TitleStatus() {
    std::vector<TLumoraIndexStatus> seen;
    Grid->OnDrawHeader = [&](TLumoraColumn*, TCustomLumora*, const TRect&, const TRect&,
                             TLumoraIndexStatus Status) { seen.push_back(Status); };
    // Statuses are seen only while painting, so the whole grid is invalidated and painted at once,
    // titles included.
    Grid->Invalidate();
    Flush();
    // The handler refers to the local vector and must be gone before the function returns, or a
    // later paint would write to a dead object.
    Grid->OnDrawHeader = nullptr;
    return seen;
  }
  struct TSwitch {
    TDataSet* DataSet;
    int32_t Col;
  };
  std::vector<TSwitch> Switches;
  void RecordSwitches() {
    Grid->OnSwitchedIndex = [this](TObject* Sender, TDataSet* D, int32_t Col) {
      EXPECT_EQ(Sender, Grid);
      Switches.push_back({D, Col});
    };
  }
};

TEST_F(SwitchIndexTest, PrimaryIndexColumnIsCurrentBeforeAnySwitch) {
  ShowOrders();
  ASSERT_TRUE(Grid->Column01()->Sortable());
  EXPECT_EQ(Grid->Column02()->SortIndexFields(), "CustNo") << "the first index on CustNo wins";
  EXPECT_FALSE(Grid->Column03()->Sortable());
  // No index has been chosen yet, but the table starts in primary key order, so the first column
  // already counts as current. Company leads no index and gets none.
  const std::vector<TLumoraIndexStatus> expected{lmrIndexCurrent, lmrIndexSortable, lmrIndexNone};
  EXPECT_EQ(TitleStatus(), expected);
}

TEST_F(SwitchIndexTest, SwitchSetsTheIndexRaisesTheEventAndShowsTheRowsInTheNewOrder) {
  ShowOrders();
  RecordSwitches();
  EXPECT_TRUE(Grid->SwitchIndex(2));
  EXPECT_EQ(Table->IndexFieldNames(), "CustNo");
  ASSERT_EQ(Switches.size(), 1u);
  EXPECT_EQ(Switches[0].DataSet, Table.get());
  EXPECT_EQ(Switches[0].Col, 2);
  EXPECT_EQ(Grid->LastIndexFieldNames(), "CustNo");
  // Equal customer numbers keep the order of the records' ids.
  const std::vector<std::string> byCustomer{"3", "15", "1", "12", "0", "8"};
  EXPECT_EQ(PaintedColumn(1), byCustomer);
  const std::vector<TLumoraIndexStatus> afterSwitch{lmrIndexSortable, lmrIndexCurrent,
                                                    lmrIndexNone};
  EXPECT_EQ(TitleStatus(), afterSwitch);

  // Nothing checks whether the index is already current: the event comes again.
  EXPECT_TRUE(Grid->SwitchIndex(2));
  EXPECT_EQ(Switches.size(), 2u);
  // Going back names the index explicitly: IndexFieldNames becomes "OrderNo", not the empty string
  // it was before the first switch.
  EXPECT_TRUE(Grid->SwitchIndex(1));
  EXPECT_EQ(Table->IndexFieldNames(), "OrderNo");
  const std::vector<std::string> byOrder{"0", "1", "3", "8", "12", "15"};
  EXPECT_EQ(PaintedColumn(1), byOrder);
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(SwitchIndexTest, TitlePressesSortAndEachRaisesTheEvent) {
  ShowOrders();
  RecordSwitches();
  InjectClick(Grid, TitlePoint(2)); // a left press sorts only with SortOnLClick
  Flush();
  // Still empty, so the left press switched nothing; the right presses that follow do.
  EXPECT_EQ(Table->IndexFieldNames(), "");
  for (int press = 1; press <= 2; ++press) {
    InjectClick(Grid, TitlePoint(2), mbRight);
    Flush();
  }
  ASSERT_EQ(Switches.size(), 2u) << "two presses, two events";
  EXPECT_EQ(Switches[1].Col, 2);
  EXPECT_EQ(Table->IndexFieldNames(), "CustNo");
  const std::vector<std::string> byCustomer{"3", "15", "1", "12", "0", "8"};
  EXPECT_EQ(PaintedColumn(1), byCustomer);
  InjectClick(Grid, TitlePoint(3), mbRight);
  Flush();
  EXPECT_EQ(Switches.size(), 2u) << "Company is not sortable";
}

TEST_F(SwitchIndexTest, RefusedPlacesAndColumnsChangeNothing) {
  ShowOrders();
  RecordSwitches();
  // Valid places run from 1 to 3 here. 0 and -1 lie below them, 4 and 16 beyond, and each is
  // refused with false rather than an exception.
  for (int32_t place : {0, -1, 4, 16})
    EXPECT_FALSE(Grid->SwitchIndex(place)) << place;
  EXPECT_FALSE(Grid->SwitchIndex(3)) << "Company leads no index";
  EXPECT_EQ(Table->IndexFieldNames(), "");
  EXPECT_TRUE(Switches.empty());
}

TEST_F(SwitchIndexTest, IndexListTheTableRefusesRaisesAndNoEventFollows) {
  ShowOrders();
  RecordSwitches();
  // The column is bound afresh with an index list made by hand. CustNo leads the broken index, so
  // the column is accepted for sorting, and only the table finds that NoSuchField does not exist.
  // Its exception passes through SwitchIndex before the event is raised.
  Grid->Column02()->BindField(1, nullptr, nullptr);
  TIndexDefs defs(Table.get());
  TIndexDef broken;
  broken.Name = "Broken";
  broken.Fields = "CustNo;NoSuchField";
  defs.Assign({broken});
  Grid->Column02()->BindField(1, Table->FieldByName("CustNo"), &defs);
  EXPECT_THROW(Grid->SwitchIndex(2), EDatabaseError);
  EXPECT_TRUE(Switches.empty());
}

TEST_F(SwitchIndexTest, DataSetThatIsNoTableHasNothingToSort) {
  ShowList();
  RecordSwitches();
  for (int number = 1; number <= 3; ++number) {
    // The fields are bound, so a missing field cannot be the reason that the columns are not
    // sortable; it is the kind of data set.
    ASSERT_NE(Grid->Column(number)->BoundField(1), nullptr);
    EXPECT_FALSE(Grid->Column(number)->Sortable()) << number;
  }
  for (int32_t place = 1; place <= 3; ++place)
    EXPECT_FALSE(Grid->SwitchIndex(place));
  EXPECT_TRUE(Switches.empty());
  // Without a table even the first column has no current index, unlike the orders, where it starts
  // as lmrIndexCurrent.
  const std::vector<TLumoraIndexStatus> none{lmrIndexNone, lmrIndexNone, lmrIndexNone};
  EXPECT_EQ(TitleStatus(), none);
}

} // namespace

} // namespace lumora::test

// The grid over a table on a PostgreSQL server, as a user meets it: paging
// and moving through the records, an edit through the data layer, a press on
// a title that sorts by its index, and a typed search for the nearest key,
// each checked by the rows the grid paints and its current cell.
#include "tests/grid/OrdersGridFixture.h"

namespace lumora::test {

namespace {

using TTexts = std::vector<std::string>;

// Forty orders 10, 20 … 400; customers 1 to 5 repeating, with an index.
const char* const kServerOrders = R"sql(
CREATE TABLE ORDERS ("OrderNo" {serial}, "CustNo" INTEGER, "Company" VARCHAR(20));
CREATE INDEX "ByCust" ON ORDERS ("CustNo");
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
INSERT INTO ORDERS SELECT i * 10, (i * 7) % 5 + 1, 'Company ' || i FROM n;
)sql";

class ServerTableGrid : public OrdersGridFixture {
protected:
  void ShowServerOrders() {
    Db = std::make_unique<TTestDatabase>(kServerOrders);
    Table = Db->OpenTable("ORDERS");
    ShowDataSet(Table.get());
  }
  int32_t CurrentRow() const { return Grid->CurrentCell().Y; }
};

TEST_F(ServerTableGrid, PagesMovesEditsSortsAndSearches) {
  ShowServerOrders();
  ASSERT_EQ(Grid->PageRowCount(), 6);
  EXPECT_EQ(PaintedColumn(1), (TTexts{"10", "20", "30", "40", "50", "60"}));
  EXPECT_EQ(PaintedColumn(3).front(), "Company 1");

  struct TStep {
    uint16_t Key;
    const char* Current; // OrderNo
    int32_t Row;
    const char* Top; // OrderNo on the first painted row
  };
  const TStep steps[] = {
      {VK_NEXT, "60", 6, "10"},  // to the page's last row
      {VK_NEXT, "110", 6, "60"}, // a page further
      {VK_DOWN, "120", 6, "70"}, // scrolls by one
      {VK_UP, "110", 5, "70"},     {VK_END, "400", 6, "350"},
      {VK_PRIOR, "350", 1, "350"}, {VK_HOME, "10", 1, "10"},
  };
  for (const TStep& s : steps) {
    SCOPED_TRACE("key " + std::to_string(s.Key));
    Key(s.Key);
    EXPECT_EQ(Current(), s.Current);
    EXPECT_EQ(CurrentRow(), s.Row);
    EXPECT_EQ(PaintedColumn(1).front(), s.Top);
    EXPECT_EQ(Grid->CheckInvariants(), "");
  }

  // An edit through the data layer reaches the server and the painted cell.
  Key(VK_DOWN);
  Table->Edit();
  Table->FieldByName("Company")->SetAsString("Changed");
  Table->Post();
  EXPECT_EQ(Db->Query(R"(SELECT "Company" FROM ORDERS WHERE "OrderNo" = 20)"), "Changed");
  EXPECT_EQ(PaintedColumn(3)[1], "Changed");

  // A right press on the customer title sorts by its index; the current
  // record stays current, equal customers keep the order of their keys.
  InjectClick(Grid, TitlePoint(2), mbRight);
  Flush();
  EXPECT_EQ(Table->IndexFieldNames(), "CustNo");
  EXPECT_EQ(Current(), "20");
  EXPECT_EQ(Current("CustNo"), "5");
  Key(VK_HOME);
  EXPECT_EQ(PaintedColumn(1), (TTexts{"50", "100", "150", "200", "250", "300"}));
  EXPECT_EQ(PaintedColumn(2), (TTexts{"1", "1", "1", "1", "1", "1"}));

  // Typing searches the current index for the nearest key.
  Type("3");
  EXPECT_EQ(Current("CustNo"), "3");
  EXPECT_EQ(Current(), "10") << "the first order of customer 3";
  Key(VK_RETURN);
  EXPECT_EQ(PaintedColumn(2)[size_t(CurrentRow() - 1)], "3");
  Type("4");
  EXPECT_EQ(Current(), "40") << "the first order of customer 4";
  Key(VK_RETURN);
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

} // namespace

} // namespace lumora::test

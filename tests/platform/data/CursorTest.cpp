// A large table's cursor completed in the background: positions near both
// ends are served at once, everything else waits for the whole list, and
// the result is the same as reading it in one go.
#include "DataTestSupport.h"

namespace lumora::test {

namespace {

class BackgroundCursor : public ::testing::Test {
protected:
  void SetUp() override { TTableCursor::SetBackgroundThreshold(100); }
  void TearDown() override { TTableCursor::SetBackgroundThreshold(200000); }
};

TEST_F(BackgroundCursor, SameRecordsAsAFullRead) {
  TTestDatabase db(NumberedTable(3000) + "CREATE INDEX ByName ON T (\"Name\" DESC);" +
                   "DELETE FROM T WHERE \"N\" % 7 = 0;");
  int added = 0;
  for (const char* order : {"", "Name"}) {
    SCOPED_TRACE(order);
    auto table = db.OpenTable("T", order);
    TLinked linked(table.get(), {10});
    EXPECT_EQ(table->RecordCount(), 3000 - 428 + added); // multiples of 7 are gone
    table->Last();
    std::string last = table->FieldByName("N")->AsString();
    EXPECT_EQ(last, *order ? "1" : "3000");
    table->SetRecNo(1300); // the middle: waits for the whole list
    std::string middle = table->FieldByName("N")->AsString();
    table->Append();
    table->FieldByName("N")->SetAsInteger(5000 + added);
    table->FieldByName("Name")->SetAsString("R5000");
    table->Post();
    ++added;

    TTableCursor::SetBackgroundThreshold(200000); // the same table read in one go
    auto reference = db.OpenTable("T", order);
    reference->SetRecNo(1300);
    if (*order) reference->MoveBy(1); // R5000 sorts before the middle in descending name order
    EXPECT_EQ(reference->FieldByName("N")->AsString(), middle);
    EXPECT_EQ(reference->RecordCount(), table->RecordCount());
    TTableCursor::SetBackgroundThreshold(100);
  }
}

TEST_F(BackgroundCursor, ClosingWhileTheReadRunsIsSafe) {
  TTestDatabase db(NumberedTable(5000));
  for (int i = 0; i < 5; ++i) {
    auto table = db.OpenTable("T");
    EXPECT_EQ(table->FieldByName("N")->AsInteger(), 1);
  }
}

} // namespace

} // namespace lumora::test

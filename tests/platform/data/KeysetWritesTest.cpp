// Own writes on SQLite while the keyset cursor's background build reads the
// table on its second connection: no post, delete or insert sleeps in
// SQLite's busy handler on the build's account, the build's samples are
// exact after the writes, and another program's lock still fails after the
// session's timeout. The build's chunk is shrunk so that it is still
// reading while the writes go on.
#include "DataTestSupport.h"
#include "FaultSupport.h"

#include "platform/data/engines/SqliteDatabase.h"

namespace lumora::test {

namespace {

constexpr int kRows = 20000;

// One write of each kind in turn: a rename (which moves the row in the
// name order), a delete and an insert.
void WriteOnce(TTable& Table, int Step) {
  const int64_t n = 2 + (Step * 7919) % (kRows - 2);
  switch (Step % 3) {
  case 0:
    ASSERT_TRUE(Table.Locate("N", TVariant(n), {}));
    Table.Edit();
    Table.FieldByName("Name")->SetAsString("W" + std::to_string(Step));
    Table.Post();
    break;
  case 1:
    if (Table.Locate("N", TVariant(n), {})) Table.Delete();
    break;
  default:
    Table.Append();
    Table.FieldByName("Name")->SetAsString("A" + std::to_string(Step));
    Table.Post();
  }
}

TEST(KeysetOwnWrites, NeverWaitInTheBusyHandlerForTheBackgroundBuild) {
  TKeysetCursor::SetTuning({0, 16, 32, 4});
  TTestDatabase db(NumberedTable(kRows) + R"(CREATE INDEX "ByName" ON T ("Name");)");
  std::unique_ptr<TTable> table;
  for (const char* index : {"", "ByName"}) {
    SCOPED_TRACE(index[0] ? index : "row id");
    const int waits = TSqliteDatabase::LockWaits();
    const int taken = TKeysetCursor::BuildsTakenOver();
    if (!table)
      table = db.OpenTable("T");
    else
      table->SetIndexName(index);
    int writes = 0, chunksAtFirst = 0, chunksAtLast = 0;
    for (; writes < 300 && TKeysetCursor::BuildsTakenOver() == taken; ++writes) {
      (writes == 0 ? chunksAtFirst : chunksAtLast) = TKeysetCursor::ChunksRead();
      WriteOnce(*table, writes);
    }
    EXPECT_GT(chunksAtLast, chunksAtFirst) << "the build did not read while the writes went on";
    EXPECT_EQ(TSqliteDatabase::LockWaits(), waits) << "own writes slept in the busy handler";
    if (TKeysetCursor::BuildsTakenOver() == taken) FinishKeysetBuild(*table);
    const std::string orderBy = index[0] ? R"("Name", "N")" : R"("N")";
    const auto rows = db.Rows(R"(SELECT "N" FROM T ORDER BY )" + orderBy);
    ASSERT_EQ(table->RecordCount(), static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); i += 997) {
      table->SetRecNo(static_cast<int>(i) + 1);
      ASSERT_EQ(table->FieldByName("N")->AsInteger(), rows[i][0].AsInteger()) << "at " << i + 1;
    }
  }
  TKeysetCursor::SetTuning({});
}

// Another program's lock is waited for in the busy handler up to the
// session's timeout, not less, and then fails with the lock.
TEST(KeysetOwnWrites, AnotherProgramsLockIsWaitedForUntilTheTimeout) {
  TTestDatabase db(NumberedTable(10));
  TLockTimeout shortWait(100);
  auto table = db.OpenTable("T");
  table->Edit();
  table->FieldByName("Name")->SetAsString("mine");
  auto lock = db.Lock("T");
  const int waits = TSqliteDatabase::LockWaits();
  const auto start = std::chrono::steady_clock::now();
  const std::string error = ErrorOf([&] { table->Post(); });
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  EXPECT_TRUE(IsTableError(error, "T", "database is locked")) << error;
  EXPECT_GT(TSqliteDatabase::LockWaits(), waits);
}

} // namespace

} // namespace lumora::test

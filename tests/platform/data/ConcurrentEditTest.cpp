// Two tables on one database edit the same record, as two users would: the
// later post finds the record changed or deleted since it was read and
// fails, keeping the first user's change in the database and the second
// user's typing in the record. Another connection's lock or dropped column
// fails the table's work with an error naming the table, never a freeze or
// wrong values.
#include "FaultSupport.h"
#include "platform/data/engines/Database.h"

#include <chrono>

namespace lumora::test {

namespace {

TEST(ConcurrentEdit, APostOverAnotherUsersChangeFailsAndKeepsTheirs) {
  struct TCase {
    const char* What;
    bool DeleteFirst; // the first user deletes the record instead of changing it
    const char* Error;
    const char* Stored; // the record's name in the database afterwards
    const char* Count;
  };
  const TCase cases[] = {
      {"changed", false, "changed by another user", "from A", "3"},
      {"deleted", true, "deleted by another user", "<none>", "2"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TTestDatabase db(NumberedTable(3));
    auto a = db.OpenTable("T");
    auto b = db.OpenTable("T");
    a->SetRecNo(2);
    b->SetRecNo(2);
    b->Edit();
    b->FieldByName("Name")->SetAsString("from B");
    if (c.DeleteFirst) {
      a->Delete();
    } else {
      a->Edit();
      a->FieldByName("Name")->SetAsString("from A");
      a->Post();
    }
    const std::string error = ErrorOf([&] { b->Post(); });
    EXPECT_NE(error.find(c.Error), std::string::npos) << error;
    EXPECT_EQ(db.Query(R"(SELECT "Name" FROM T WHERE "N" = 2)"), c.Stored);
    EXPECT_EQ(db.Query("SELECT count(*) FROM T"), c.Count);
    EXPECT_EQ(b->State(), dsEdit);
    EXPECT_EQ(b->FieldByName("Name")->AsString(), "from B");
    b->Cancel();
    EXPECT_EQ(b->CheckInvariants(), "");
  }
}

TEST(ConcurrentEdit, DeletingARecordAnotherUserDeletedFails) {
  TTestDatabase db(NumberedTable(3));
  auto a = db.OpenTable("T");
  auto b = db.OpenTable("T");
  a->SetRecNo(2);
  b->SetRecNo(2);
  a->Delete();
  EXPECT_NE(ErrorOf([&] { b->Delete(); }).find("deleted by another user"), std::string::npos);
  EXPECT_EQ(b->RecordCount(), 3); // until a refresh shows the other user's delete
  EXPECT_EQ(b->CheckInvariants(), "");
  b->Refresh();
  EXPECT_EQ(b->RecordCount(), 2);
}

TEST(ConcurrentEdit, ATableAnotherConnectionLocksFailsOpenAndPostAfterTheLockTimeout) {
  TTestDatabase db(NumberedTable(3));
  auto table = db.OpenTable("T");
  table->Edit();
  table->FieldByName("Name")->SetAsString("mine");
  std::string openError, postError;
  const auto start = std::chrono::steady_clock::now();
  {
    auto lock = db.Lock("T");
    openError = ErrorOf([&] { db.OpenTable("T"); });
    postError = ErrorOf([&] { table->Post(); });
  }
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(IsTableError(openError, "T", "database is locked")) << openError;
  EXPECT_TRUE(IsTableError(postError, "T", "database is locked")) << postError;
  // Each waits about the lock timeout, not as long as the lock is held.
  EXPECT_LT(waited, std::chrono::seconds(10));
  EXPECT_EQ(table->State(), dsEdit);
  table->Post(); // nothing was lost: the edit goes through once the lock is gone
  EXPECT_EQ(db.Query(R"(SELECT "Name" FROM T WHERE "N" = 1)"), "mine");
}

TEST(ConcurrentEdit, TheLockTimeoutIsTheSessionsSetting) {
  EXPECT_EQ(Session().LockTimeoutMs(), kDefaultLockTimeoutMs);
  for (int wrong : {0, -1})
    EXPECT_EQ(ErrorOf([&] { Session().SetLockTimeoutMs(wrong); }),
              "The lock timeout must be at least 1 ms, not " + std::to_string(wrong));
  EXPECT_EQ(Session().LockTimeoutMs(), kDefaultLockTimeoutMs);

  TTestDatabase db(NumberedTable(3));
  TLockTimeout shortWait(50);
  auto table = db.OpenTable("T"); // its connection waits the time set when it opened
  table->Edit();
  table->FieldByName("Name")->SetAsString("mine");
  auto lock = db.Lock("T");
  const auto start = std::chrono::steady_clock::now();
  const std::string error = ErrorOf([&] { table->Post(); });
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(IsTableError(error, "T", "database is locked")) << error;
  EXPECT_LT(waited, std::chrono::milliseconds(kDefaultLockTimeoutMs));
}

TEST(ConcurrentEdit, ATableAnotherConnectionRenamedFailsRefreshSayingSoAndKeepsItsRecords) {
  TLockTimeout shortWait(50);
  TTestDatabase db(NumberedTable(3));
  auto table = db.OpenTable("T");
  table->SetRecNo(2);
  db.Exec("ALTER TABLE T RENAME TO Away");
  const std::string error = ErrorOf([&] { table->Refresh(); });
  EXPECT_TRUE(IsTableError(error, "T", "the table does not exist")) << error;
  EXPECT_EQ(table->CheckInvariants(), "");
  EXPECT_EQ(table->RecordCount(), 3);
  db.Exec("ALTER TABLE Away RENAME TO T");
  {
    // The table's connection read the schema before the table came back:
    // reading it anew meets the lock, not the table of the old schema.
    auto lock = db.Lock("T");
    const std::string refresh = ErrorOf([&] { table->Refresh(); });
    EXPECT_TRUE(IsTableError(refresh, "T", "database is locked")) << refresh;
    const std::string order = ErrorOf([&] { table->SetIndexFieldNames("Name"); });
    EXPECT_TRUE(IsTableError(order, "T", "database is locked")) << order;
  }
  table->Refresh();
  EXPECT_EQ(table->FieldByName("N")->AsInteger(), 2);
}

TEST(ConcurrentEdit, AColumnAnotherConnectionDroppedFailsNamingIt) {
  struct TCase {
    const char* What;
    std::function<void(TTable&)> Act;
  };
  const TCase cases[] = {
      {"refresh", [](TTable& Table) { Table.Refresh(); }},
      {"reading a record", [](TTable& Table) { Table.FieldByName("City")->AsString(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TTestDatabase db(
        R"(CREATE TABLE T ("N" {serial}, "City" VARCHAR(20)); INSERT INTO T VALUES (1, 'Rome');)");
    auto table = db.OpenTable("T");
    db.Exec(R"(ALTER TABLE T DROP COLUMN "City")");
    const std::string error = ErrorOf([&] { c.Act(*table); });
    EXPECT_TRUE(IsTableError(error, "T", "column \"City\" does not exist")) << error;
  }
}

} // namespace

} // namespace lumora::test

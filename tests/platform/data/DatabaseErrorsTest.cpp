// Failures of the database file after a table opened on it: a damaged page
// met later, and a lock another program takes. The user's message names the
// database file and the table whatever SQLite reports.
#include "DataTestSupport.h"

#include "platform/base/Exception.h"

#include <fstream>

namespace lumora::test {

namespace {

// Holds an exclusive lock on the file, as another program writing would.
class TExclusiveLock {
public:
  explicit TExclusiveLock(const std::string& File) {
    sqlite3_open(File.c_str(), &FDb);
    EXPECT_EQ(sqlite3_exec(FDb, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~TExclusiveLock() {
    sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(FDb);
  }
  TExclusiveLock(const TExclusiveLock&) = delete;
  TExclusiveLock& operator=(const TExclusiveLock&) = delete;

private:
  sqlite3* FDb = nullptr;
};

} // namespace

TEST(DatabaseErrors, DamagedPageFoundAfterOpeningNamesFileAndTable) {
  TTestDatabase db(NumberedTable(3000) + "CREATE INDEX ByName ON T (Name);");
  const int64_t pageSize = std::stoll(db.Query("PRAGMA page_size"));
  const int64_t indexRoot =
      std::stoll(db.Query("SELECT rootpage FROM sqlite_master WHERE name = 'ByName'"));
  auto table = db.OpenTable("T");
  {
    std::fstream file(db.File(), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp((indexRoot - 1) * pageSize);
    file << std::string(size_t(pageSize), '\xA5');
  }
  EXPECT_EQ(ErrorOf([&] { table->SetIndexName("ByName"); }),
            "Database '" + db.File() + "', table 'T': database disk image is malformed");
}

TEST(DatabaseErrors, LockTakenAfterOpeningNamesFileAndTable) {
  TTestDatabase db(NumberedTable(3000));
  auto table = db.OpenTable("T");
  const std::string locked = "Database '" + db.File() + "', table 'T': database is locked";
  {
    TExclusiveLock lock(db.File());
    EXPECT_EQ(ErrorOf([&] {
                table->Last();
                table->FieldByName("Name")->AsString(); // the record comes in when read
              }),
              locked);
  }
  EXPECT_EQ(table->CheckInvariants(), "");
  const std::string edited = table->FieldByName("N")->AsString();
  table->Edit();
  table->FieldByName("Name")->SetAsString("changed");
  {
    TExclusiveLock lock(db.File());
    EXPECT_EQ(ErrorOf([&] { table->Post(); }), locked);
  }
  table->Post(); // nothing was lost: the edit goes through once the lock is gone
  EXPECT_EQ(db.Query("SELECT Name FROM T WHERE N = " + edited), "changed");
}

} // namespace lumora::test

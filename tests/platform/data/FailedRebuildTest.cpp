// Every operation that reads a table's cursor anew (Refresh, a change of
// index, opening again after closing), met by a lock or a lost connection:
// the table keeps its records and its current record, or closes with the
// error, and the next edit changes exactly the record the user meant.
#include "FaultSupport.h"

#include <functional>

namespace lumora::test {

namespace {

struct TRebuild {
  const char* Name;
  std::function<void(TTable&)> Run;
  bool FromClosed = false;  // the table is closed before the fault comes
  bool OnServerLoss = true; // a closed table has no connection to lose
};

const TRebuild kRebuilds[] = {
    {"Refresh", [](TTable& Table) { Table.Refresh(); }},
    {"index switch", [](TTable& Table) { Table.SetIndexName("ByName"); }},
    {"Open after Close", [](TTable& Table) { Table.Open(); }, true, false},
};

// Every row of the table, "7 R7", in key order.
std::vector<std::string> AllRows(const TTestDatabase& Db) {
  std::vector<std::string> rows;
  for (const std::vector<TVariant>& row : Db.Rows("SELECT \"N\", \"Name\" FROM T ORDER BY \"N\""))
    rows.push_back(row[0].AsString() + " " + row[1].AsString());
  return rows;
}

TEST(FailedRebuild, TheNextEditChangesTheRecordMeantAndNothingElse) {
  TLockTimeout shortWait(50);
  for (const TRebuild& rebuild : kRebuilds)
    for (TFault fault : EngineFaults()) {
      if (fault == TFault::LostConnection && !rebuild.OnServerLoss) continue;
      SCOPED_TRACE(std::string(rebuild.Name) + " met by a " + FaultName(fault));
      // NOT NULL: a post that inserted a row of the edited field alone would fail.
      TTestDatabase db(
          "CREATE TABLE T (\"N\" {serial}, \"Name\" VARCHAR(20) NOT NULL);"
          "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 12) "
          "INSERT INTO T SELECT n, 'R' || n FROM c;"
          "CREATE INDEX ByName ON T (\"Name\");");
      TFaultTarget target(db);
      auto table = target.Open("T");
      ASSERT_TRUE(table->Locate("N", TVariant(7), {}));
      std::vector<std::string> expected = AllRows(db);
      if (rebuild.FromClosed) table->Close();
      {
        std::unique_ptr<THeldLock> lock;
        if (fault == TFault::Lock)
          lock = std::make_unique<THeldLock>(db, "T");
        else
          target.CutConnections();
        std::string error = ErrorOf([&] { rebuild.Run(*table); });
        // A lost connection is opened again at once: the operation may succeed.
        if (fault == TFault::Lock) {
          EXPECT_NE(error, "<no error>");
        }
        EXPECT_EQ(table->CheckInvariants(), "");
        if (table->Active() && !rebuild.FromClosed) {
          EXPECT_EQ(table->RecordCount(), 12);
        }
      }
      if (!table->Active()) {
        table->Open();
        ASSERT_TRUE(table->Locate("N", TVariant(7), {}));
      }
      EXPECT_EQ(table->FieldByName("N")->AsInteger(), 7);
      table->Edit();
      EXPECT_EQ(table->State(), dsEdit);
      table->FieldByName("Name")->SetAsString("edited");
      EXPECT_EQ(ErrorOf([&] { table->Post(); }), "<no error>");
      expected[6] = "7 edited";
      EXPECT_EQ(AllRows(db), expected);
      EXPECT_EQ(ErrorOf([&] { table->Refresh(); }), "<no error>");
      EXPECT_EQ(table->CheckInvariants(), "");
    }
}

} // namespace

} // namespace lumora::test

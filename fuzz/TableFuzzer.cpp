// A table opened over a database that random SQL built: every table and
// view of it opens, moves, reads, changes its order and edits, or fails with
// EDatabaseError; the cursor's and the window's invariants hold after each
// step. The SQL cannot reach outside its file: attaching other files,
// VACUUM INTO and pragmas are refused, and a statement that runs too long
// is interrupted.
#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "platform/data/DataLink.h"
#include "platform/data/DataSource.h"
#include "platform/data/Session.h"
#include "platform/data/Table.h"

#include <sqlite3.h>
#include <strings.h>

#include <vector>

using namespace lumora;
using namespace lumora::fuzz;

namespace {

int RefuseOutsideReach(void*, int Action, const char*, const char*, const char*, const char*) {
  return Action == SQLITE_ATTACH || Action == SQLITE_DETACH || Action == SQLITE_PRAGMA ? SQLITE_DENY
                                                                                       : SQLITE_OK;
}

int StopLongRuns(void* Steps) {
  return ++*static_cast<int*>(Steps) > 2000 ? 1 : 0;
}

bool MentionsVacuum(std::string_view Sql) {
  for (size_t i = 0; i + 6 <= Sql.size(); ++i)
    if (strncasecmp(Sql.data() + i, "vacuum", 6) == 0) return true;
  return false;
}

// Builds the database; gives the names of its tables and views.
std::vector<std::string> BuildDatabase(const std::string& File, const std::string& Sql) {
  std::vector<std::string> names;
  sqlite3* db = nullptr;
  if (sqlite3_open(File.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return names;
  }
  sqlite3_set_authorizer(db, RefuseOutsideReach, nullptr);
  int steps = 0;
  sqlite3_progress_handler(db, 1000, StopLongRuns, &steps);
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 100000);
  sqlite3_exec(db, Sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  steps = 0;
  if (sqlite3_prepare_v2(db,
                         "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') LIMIT 4",
                         -1, &stmt, nullptr) == SQLITE_OK)
    while (sqlite3_step(stmt) == SQLITE_ROW)
      names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return names;
}

void Check(const TTable& Table) {
  const std::string broken = Table.CheckInvariants();
  if (!broken.empty()) FuzzFailure("table invariant: " + broken);
}

void ReadWindow(TTable& Table, TDataLink& Link) {
  for (int row = 0; row < Link.RecordCount(); ++row) {
    Link.SetActiveRecord(row);
    for (int i = 0; i < Table.FieldCount(); ++i)
      (void)Table.Fields(i)->DisplayText();
  }
}

void Exercise(TTable& Table, TDataLink& Link) {
  Table.Open();
  Check(Table);
  for (int step = 0; step < 20 && !Table.Eof(); ++step) {
    ReadWindow(Table, Link);
    Table.Next();
    Check(Table);
  }
  Table.Last();
  ReadWindow(Table, Link);
  Table.MoveBy(-7);
  Check(Table);
  Table.IndexDefs()->Update();
  for (int i = 0; i < Table.IndexDefs()->Count(); ++i) {
    Table.SetIndexName(Table.IndexDefs()->Items(i).Name);
    Table.First();
    ReadWindow(Table, Link);
    Check(Table);
  }
  if (Table.CanModify() && Table.FieldCount() > 0 && !Table.IsEmpty()) {
    Table.Edit();
    Table.Fields(0)->SetAsString(Table.Fields(0)->AsString());
    Table.Post();
    Check(Table);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string sql(InputText(Data, Size));
  if (MentionsVacuum(sql)) return 0;
  TFuzzFolder folder;
  const std::string file = folder.Write("fuzz.db", "");
  Session().AddAlias("FUZZDB", file);
  for (const std::string& name : BuildDatabase(file, sql)) {
    TTable table(nullptr);
    table.SetName("Table1");
    table.SetDatabaseName("FUZZDB");
    table.SetTableName(name);
    TDataSource source(nullptr);
    source.SetDataSet(&table);
    TDataLink link;
    link.SetBufferCount(5);
    link.SetDataSource(&source);
    try {
      Exercise(table, link);
    } catch (const EDatabaseError&) {
      // refused cleanly: bad data, a constraint, an unreadable definition
    } catch (const EConvertError&) {
    }
    link.SetDataSource(nullptr);
    source.SetDataSet(nullptr);
  }
  return 0;
}

// TSqliteDatabase: a TDatabase over an SQLite file, through thin wrappers of
// the SQLite C interface. The catalogue is read through SQLite's pragma
// functions (SqliteCatalog.cpp).
#pragma once

#include "platform/data/engines/Database.h"

#include <memory>
#include <string>

struct sqlite3; // SQLite's own type, declared where SQLite declares it

namespace lumora {

class TSqliteDatabase : public TDatabase {
public:
  // Opens an existing database file for reading and writing (read-only when
  // the file is not writable); never creates one. A missing, unreadable or
  // corrupt file throws EDatabaseError naming the file. TableName is the
  // table the connection serves, named in its errors ("" for none).
  explicit TSqliteDatabase(const std::string& FileName, const std::string& TableName = "");
  ~TSqliteDatabase() override;

  sqlite3* Handle() const { return FDb; }
  // For tests: how often connections of this process slept waiting for
  // another connection's lock.
  static int LockWaits();
  [[noreturn]] void FailWithEngineMessage() const;
  // A statement that did not prepare: the lock when the file is locked.
  [[noreturn]] void FailPrepare() const;
  // Fail with SQLite's message, in the words every engine shares where they differ.
  [[noreturn]] void FailWith(const std::string& EngineMessage) const;

  std::unique_ptr<TDbStatement> Prepare(const std::string& Sql) override;
  void Exec(const std::string& Sql) override;
  TDatabaseOpener Opener() const override;
  // PRAGMA data_version (SqliteChangeWatch.cpp).
  std::unique_ptr<TChangeWatch> WatchChanges(const std::string& Table, int IntervalMs) override;

  bool InTransaction() const override;
  void BeginWrite() override;
  void Commit() override;
  void Rollback() noexcept override;
  void BeginRead() override;
  void EndRead() noexcept override;

  bool NullsFirst() const override { return true; }
  const char* IsSql() const override { return "IS"; }
  bool InProcess() const override { return true; }
  std::string OrderedColumn(const std::string& Name, const std::string& Collation,
                            const std::string& SqlCollation) const override;

  bool FindTable(const std::string& Name, std::string& StoredName, bool& IsView) override;
  std::vector<TColumnInfo> ReadColumns(const std::string& Table) override;
  std::vector<TIndexDef> ReadIndexDefs(const std::string& Table) override;
  int64_t SchemaVersion() override;

private:
  sqlite3* FDb = nullptr;
  int FLockTimeoutMs = 0; // read by the busy handler
  // "BEGIN", "COMMIT" and the schema's version prepared once: parsing them
  // anew costs more than a short read.
  std::unique_ptr<TDbStatement> FBeginRead, FEndRead, FSchemaVersion;
  std::unique_ptr<TStatement> FFindTable;
};

} // namespace lumora

// TPgReplicaDatabase: a server database whose alias lets reads go to a
// standby, a server replaying a primary's changes (PgReadsMayGoToStandby).
// Reads run on a connection made as the alias says; every write runs on a
// second one, to the primary (target_session_attrs=read-write), opened when
// the first write comes.
//
// Read-your-writes: after a commit on the primary its WAL position is noted
// in a point shared by every connection opened from this one (the
// background build's, a reconnection's). The next read first waits, up to
// Session().StandbyWaitMs(), for the standby to have replayed that far, and
// runs on the primary when it has not: the rows read always hold the
// program's own commits.
//
// A failover: a lost read or write connection makes ConnectionLost() true,
// and the table opens the database again (Opener), which finds the servers
// that are left: reads on a surviving one, writes on the promoted primary.
#pragma once

#include "platform/data/engines/PgDatabase.h"

#include <memory>
#include <string>

namespace lumora {

// True when the alias may put its reads on a standby: its
// target_session_attrs is prefer-standby, standby or read-only, or it lists
// several servers without asking for a primary.
bool PgReadsMayGoToStandby(const std::string& ConnectionString);

// The end of the last WAL record the server inserted, as text: the position
// a standby's replay reaches once it has that record. The insert position
// itself is the next record's start, which is past the page header when the
// last record ended a page (24 bytes, or 40 on a WAL file's first page, on
// a 64-bit server): there the end is the page's start.
constexpr const char* kPgLastRecordEndSql =
    "SELECT (at - CASE WHEN (at - '0/0') % page = 24 OR (at - '0/0') % segment = 40 "
    "THEN (at - '0/0') % page ELSE 0 END)::text FROM (SELECT pg_current_wal_insert_lsn() AS at, "
    "current_setting('wal_block_size')::numeric AS page, (SELECT setting::numeric FROM "
    "pg_settings WHERE name = 'wal_segment_size') AS segment) wal";

class TPgReplicaDatabase : public TDatabase {
public:
  // The commit position the reads wait for, shared between connections.
  struct TReplayPoint;
  // Connects the read connection; EDatabaseError as TPgDatabase's.
  TPgReplicaDatabase(const std::string& ConnectionString, const std::string& TableName,
                     std::shared_ptr<TReplayPoint> Point = nullptr);
  ~TPgReplicaDatabase() override;

  std::unique_ptr<TDbStatement> Prepare(const std::string& Sql) override;
  void Exec(const std::string& Sql) override;
  TDatabaseOpener Opener() const override;
  bool ConnectionLost() const override;
  std::unique_ptr<TChangeWatch> WatchChanges(const std::string& Table, int IntervalMs) override;
  void InstallChangeNotifier(const std::string& Table) override;

  bool InTransaction() const override;
  void BeginWrite() override;
  void Commit() override;
  void Rollback() noexcept override;
  void BeginRead() override {}
  void EndRead() noexcept override {}
  // On the standby once it has the own commits (else on the primary); the
  // snapshot's statements all go there.
  void BeginSnapshot() override;
  void EndSnapshot() noexcept override;

  bool NullsFirst() const override { return FReader->NullsFirst(); }
  const char* IsSql() const override { return FReader->IsSql(); }
  bool InProcess() const override { return false; }
  std::string OrderedColumn(const std::string& Name, const std::string& Collation,
                            const std::string& SqlCollation) const override {
    return FReader->OrderedColumn(Name, Collation, SqlCollation);
  }

  bool FindTable(const std::string& Name, std::string& StoredName, bool& IsView) override;
  std::vector<TColumnInfo> ReadColumns(const std::string& Table) override;
  std::vector<TIndexDef> ReadIndexDefs(const std::string& Table) override;

  // The connection the next run of a read statement goes to: the primary
  // inside a write transaction, or while the standby has not replayed the
  // last own commit within the wait; else the read connection.
  TDatabase& ReadTarget();
  TPgDatabase& Reader() { return *FReader; }

private:
  TPgDatabase& Writer();
  bool StandbyBehind(const std::string& Position);
  void NoteCommit() noexcept;
  void UseRowId(const std::string& Sql);

  std::string FConnectionString; // with the password, for Opener only
  std::shared_ptr<TReplayPoint> FPoint;
  std::unique_ptr<TPgDatabase> FReader;
  std::unique_ptr<TPgDatabase> FWriter;       // once the first write came
  TDatabase* FSnapshot = nullptr;             // the connection of a snapshot in progress
  std::unique_ptr<TDbStatement> FBehind;      // on the reader, before its connection goes
  std::unique_ptr<TDbStatement> FWalPosition; // on the writer
};

} // namespace lumora

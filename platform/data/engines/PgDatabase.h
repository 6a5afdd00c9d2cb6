// TPgDatabase: a TDatabase on a PostgreSQL server through libpq. The
// connection string is libpq's ("postgresql://user@host/db" or "host=…
// port=… dbname=…"); its password, when it holds one, is kept only to open
// further connections and never appears in a name or message.
//
// A connection string may list several servers ("host=a,b port=1,2"); the
// connection is made to the first that answers and suits
// target_session_attrs, and its name and errors then say which one
// ("(server a:1)").
//
// Records on a server are told apart by the table's single integer primary
// key, which is the row id of our SQL; a table without one cannot be opened.
#pragma once

#include "platform/data/engines/Database.h"

#include <memory>
#include <string>
#include <vector>

// libpq's own types, declared where libpq declares them.
struct pg_conn;
struct pg_result;

namespace lumora {

struct TPgResultDeleter {
  void operator()(pg_result* Result) const;
};
using TPgResult = std::unique_ptr<pg_result, TPgResultDeleter>;

class TPgDatabase : public TDatabase {
public:
  // Connects; EDatabaseError "Cannot connect to database '<name>': <reason>".
  // TargetSessionAttrs, unless empty, takes the place of the string's own
  // ("read-write": only a primary will do).
  TPgDatabase(const std::string& ConnectionString, const std::string& TableName,
              std::string TargetSessionAttrs = "");
  ~TPgDatabase() override;

  std::unique_ptr<TDbStatement> Prepare(const std::string& Sql) override;
  void Exec(const std::string& Sql) override;
  TDatabaseOpener Opener() const override;
  bool ConnectionLost() const override;
  // LISTEN where the table has a notifying trigger, else a poll, on a
  // connection and thread of the watch's own (PgChangeWatch.cpp).
  std::unique_ptr<TChangeWatch> WatchChanges(const std::string& Table, int IntervalMs) override;
  void InstallChangeNotifier(const std::string& Table) override;

  bool InTransaction() const override;
  void BeginWrite() override;
  // A commit whose answer was lost fails with "the connection was lost
  // while the change was being saved; it may have been saved".
  void Commit() override;
  void Rollback() noexcept override;
  void BeginRead() override;
  void EndRead() noexcept override;
  void BeginSnapshot() override;
  void EndSnapshot() noexcept override;

  bool NullsFirst() const override { return false; }
  const char* IsSql() const override { return "IS NOT DISTINCT FROM"; }
  bool InProcess() const override { return false; }
  std::string OrderedColumn(const std::string& Name, const std::string& Collation,
                            const std::string& SqlCollation) const override;

  bool FindTable(const std::string& Name, std::string& StoredName, bool& IsView) override;
  std::vector<TColumnInfo> ReadColumns(const std::string& Table) override;
  std::vector<TIndexDef> ReadIndexDefs(const std::string& Table) override;

  // Whether the server is a standby replaying a primary's changes; it
  // tells when a promotion ends that.
  bool InHotStandby() const;

  // For the statements of this connection.
  pg_conn* Handle() const { return FConn; }
  // The result when it succeeded; otherwise fails with the server's message
  // (or that the connection was lost).
  TPgResult Check(pg_result* Result) const;
  // A name no other prepared statement of this connection has.
  std::string NewStatementName();
  // Frees a prepared statement on the server, now or, inside a failed
  // transaction (which refuses every command), once the transaction ends.
  void Deallocate(const std::string& StatementName) noexcept;

private:
  friend class TPgReplicaDatabase; // gives its connections the table's row id
  void DeallocatePending() noexcept;
  void NoticeLoss() const;

  pg_conn* FConn = nullptr;
  std::string FConnectionString; // with the password, for Opener only
  std::string FTargetSessionAttrs;
  int FStatementCount = 0;
  std::vector<std::string> FPendingDeallocations;
};

} // namespace lumora

// TDatabase: one connection to a database, whatever engine holds it (an
// SQLite file or a PostgreSQL server), and TStatement, a prepared statement
// on it. Tables, cursors and readers speak only these, so every engine gives
// the same records, orders, searches and errors.
//
// The SQL they send is our own text, written once for every engine:
//  - parameters are "?" (numbered in order) or "?N"; an engine that spells
//    them otherwise translates;
//  - the row id of the connection's table is RowId() (SQLite's rowid, a
//    server table's integer primary key);
//  - "a IS b" that also holds for two NULLs is IsSql();
//  - NULL sorts before every value ascending where NullsFirst(), after
//    every value elsewhere; comparisons in C++ follow that (TOrderColumn);
//  - an engine InProcess() reads in this process (a file): a statement
//    costs no round trip, and a row read by row id is the cheapest read.
// Values always travel as bound parameters and identifiers are always
// quoted with QuoteIdent, so no outside text becomes SQL.
//
// Every failure is an EDatabaseError "Database '<name>', table '<table>':
// <engine message>", where the name is the file or the server connection
// without its password.
#pragma once

#include "platform/data/IndexDefs.h"
#include "platform/data/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// How long a statement waits for a lock another connection holds before it
// fails with kLockedReason, unless the program sets another time
// (Session().SetLockTimeoutMs, which connections read when they open): the
// same on every engine, so a locked table is a clear error after a short
// wait, never a frozen program.
constexpr int kDefaultLockTimeoutMs = 2000;
// The reason every engine gives for a lock still held after the lock timeout.
constexpr const char* kLockedReason = "database is locked";

// The reason every engine gives for a column the table no longer has (the
// server's own words): 'column "Name" does not exist'.
std::string MissingColumnReason(const std::string& Column);

// "name" with every inner double quote doubled: always one identifier.
std::string QuoteIdent(std::string_view name);

// A column as the database's catalogue describes it.
struct TColumnInfo {
  std::string Name;
  std::string DeclaredType; // "VARCHAR(20)", "INTEGER", "character varying(20)"…
  bool PrimaryKey = false;  // part of the primary key
  bool Generated = false;   // computed by the database, never written
  bool NotNull = false;
  std::string Collation = "BINARY"; // upper case for SQLite's own; "BINARY" where bytes decide
};

// The engine's side of a statement.
class TDbStatement {
public:
  virtual ~TDbStatement() = default;
  // Parameters are numbered from 1.
  virtual void Bind(int Index, const TVariant& Value) = 0;
  virtual void BindInt64(int Index, int64_t Value) = 0;
  // True when a row is ready; false when done. Throws on failure.
  virtual bool Step() = 0;
  // Ends the run and drops the bindings, releasing any read lock.
  virtual void Reset() = 0;
  virtual int ColumnCount() const = 0;
  virtual TVariant Column(int Index) const = 0;
  virtual int64_t ColumnInt64(int Index) const = 0;
  virtual std::string ColumnText(int Index) const = 0;
  virtual bool ColumnIsNull(int Index) const = 0;
  // Rows the last run inserted, changed or deleted.
  virtual int64_t Changes() const = 0;
};

class TDatabase;

// Tells cheaply whether other connections committed changes to the
// database: a live view asks it on every tick and re-reads its records only
// when it says so. It may say so for a change of another table, never stay
// silent about one of its own.
class TChangeWatch {
public:
  virtual ~TChangeWatch() = default;
  // Whether another connection committed since the last call (the first
  // call: since the watch was made). Never waits on a server.
  virtual bool Changed() = 0;
  // Counts, on the watch's own connection, the rows before a row in the
  // view's order.
  using TRowsBefore = std::function<int64_t(TDatabase& Db, int64_t RowId)>;
  // The row ids a view shows now, in its order, told when they change: a
  // watch that polls compares those rows, the rows before the first and the
  // count rather than every write.
  virtual void ShowRows(std::vector<int64_t> RowIds, TRowsBefore RowsBefore) {
    (void)RowIds;
    (void)RowsBefore;
  }
};

class TDatabase;
// Opens another connection to the same database and table, on any thread.
using TDatabaseOpener = std::function<std::unique_ptr<TDatabase>()>;

class TDatabase {
public:
  virtual ~TDatabase() = default;
  TDatabase(const TDatabase&) = delete;
  TDatabase& operator=(const TDatabase&) = delete;

  // The file, or the server connection without its password.
  const std::string& Name() const { return FName; }
  const std::string& TableName() const { return FTableName; }
  bool ReadOnly() const { return FReadOnly; }
  // Throws EDatabaseError "Database '<name>', table '<table>': <Reason>"
  // (without the table when there is none).
  [[noreturn]] void Fail(const std::string& Reason) const;
  // How many statements this thread has started on any connection: each
  // one is a lock taken on a file, a round trip to a server. Engines note
  // every start; tests and benchmarks read the count.
  static int64_t StatementsStarted();
  static void NoteStatementStarted();

  virtual std::unique_ptr<TDbStatement> Prepare(const std::string& Sql) = 0;
  // Runs SQL without parameters or results (fixed texts of our own only).
  virtual void Exec(const std::string& Sql) = 0;
  virtual TDatabaseOpener Opener() const = 0;
  // Whether the connection to a server was lost (a file never is).
  virtual bool ConnectionLost() const { return false; }
  // A watch of what other connections commit to Table, every IntervalMs
  // milliseconds at most; it lives shorter than this connection.
  virtual std::unique_ptr<TChangeWatch> WatchChanges(const std::string& Table, int IntervalMs) = 0;
  // Puts on Table what lets the engine tell watches of its changes at once
  // (a server's notifying trigger); nothing where the engine needs none.
  virtual void InstallChangeNotifier(const std::string& Table) { (void)Table; }

  // A write transaction (TTransaction) and a read transaction (TReadScope).
  virtual bool InTransaction() const = 0;
  virtual void BeginWrite() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() noexcept = 0;
  virtual void BeginRead() = 0;
  virtual void EndRead() noexcept = 0;
  // A read-only transaction whose statements all see the database as it
  // stood at its start, however long they take (a background build's).
  virtual void BeginSnapshot() { BeginRead(); }
  virtual void EndSnapshot() noexcept { EndRead(); }

  // The dialect.
  const std::string& RowId() const { return FRowId; }
  virtual bool NullsFirst() const = 0;
  virtual const char* IsSql() const = 0;
  virtual bool InProcess() const = 0;
  // A column as ORDER BY and comparisons name it, with its collation where
  // the engine needs one spelt out: Collation as the data layer names it,
  // SqlCollation as the engine does where it is not the column's own.
  virtual std::string OrderedColumn(const std::string& Name, const std::string& Collation,
                                    const std::string& SqlCollation) const = 0;

  // The catalogue.
  // The stored name of a table or view matching Name without regard to
  // case; false when there is none.
  virtual bool FindTable(const std::string& Name, std::string& StoredName, bool& IsView) = 0;
  // Columns in their declared order, none when there is no such table;
  // also decides RowId() for the table.
  virtual std::vector<TColumnInfo> ReadColumns(const std::string& Table) = 0;
  // The primary key first (as the primary index, with an empty name), then
  // every index in the order the database created them.
  virtual std::vector<TIndexDef> ReadIndexDefs(const std::string& Table) = 0;
  // A number that changes whenever any connection changes the database's
  // tables or indexes, read without reading the catalogue: what a table
  // compares to keep the index definitions it read. The server keeps no such
  // number, so there the answer never changes and a table reads its indexes
  // again at Refresh.
  virtual int64_t SchemaVersion() { return 0; }

protected:
  TDatabase(std::string Name, std::string TableName)
      : FName(std::move(Name)), FTableName(std::move(TableName)) {}
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  void SetName(std::string Name) { FName = std::move(Name); }
  void SetRowId(std::string Sql) { FRowId = std::move(Sql); }

private:
  std::string FName;
  std::string FTableName;
  bool FReadOnly = false;
  std::string FRowId = "rowid";
};

// A server connection string ("postgresql://…", "postgres://…" or the
// key/value form "host=… dbname=…") rather than a file name.
bool IsServerConnection(const std::string& Spec);
// The connection for an alias's target: a server or an SQLite file; of a
// primary and its standbys, reads where the alias says and writes on the
// primary (TPgReplicaDatabase). TableName
// is the table the connection serves, named in its errors ("" for none).
std::unique_ptr<TDatabase> OpenDatabase(const std::string& Spec, const std::string& TableName = "");

// Called with the text of every statement prepared through TStatement, on
// any connection and thread, until set to nothing: how tests count what an
// operation reads. None is set in a program.
using TStatementObserver = std::function<void(const std::string& Sql)>;
void SetStatementObserver(TStatementObserver Observer);
void ObserveStatement(const std::string& Sql);

// A prepared statement, held by value.
class TStatement {
public:
  TStatement(TDatabase& Db, const std::string& Sql) : FStmt(Db.Prepare(Sql)) {
    ObserveStatement(Sql);
  }
  void Bind(int Index, const TVariant& Value) { FStmt->Bind(Index, Value); }
  void BindInt64(int Index, int64_t Value) { FStmt->BindInt64(Index, Value); }
  bool Step() { return FStmt->Step(); }
  void Reset() { FStmt->Reset(); }
  int ColumnCount() const { return FStmt->ColumnCount(); }
  TVariant Column(int Index) const { return FStmt->Column(Index); }
  int64_t ColumnInt64(int Index) const { return FStmt->ColumnInt64(Index); }
  std::string ColumnText(int Index) const { return FStmt->ColumnText(Index); }
  bool ColumnIsNull(int Index) const { return FStmt->ColumnIsNull(Index); }
  int64_t Changes() const { return FStmt->Changes(); }

private:
  std::unique_ptr<TDbStatement> FStmt;
};

// Resets a statement on every way out of a scope.
class TResetGuard {
public:
  explicit TResetGuard(TStatement& Stmt) : FStmt(Stmt) {}
  ~TResetGuard() { FStmt.Reset(); }
  TResetGuard(const TResetGuard&) = delete;
  TResetGuard& operator=(const TResetGuard&) = delete;

private:
  TStatement& FStmt;
};

// A write transaction; rolled back at destruction unless Commit ran.
class TTransaction {
public:
  explicit TTransaction(TDatabase& Db) : FDb(Db) { FDb.BeginWrite(); }
  ~TTransaction() {
    if (!FDone) FDb.Rollback();
  }
  TTransaction(const TTransaction&) = delete;
  TTransaction& operator=(const TTransaction&) = delete;
  void Commit() {
    FDb.Commit();
    FDone = true;
  }

private:
  TDatabase& FDb;
  bool FDone = false;
};

// Holds one read transaction for a run of small queries (the key fetches of
// a binary search), so the engine takes its lock or snapshot once instead of
// per query. Does nothing inside a transaction already running.
class TReadScope {
public:
  explicit TReadScope(TDatabase& Db) : FDb(Db) {
    if (FDb.InTransaction()) return;
    FDb.BeginRead();
    FOwn = true;
  }
  ~TReadScope() {
    if (FOwn) FDb.EndRead();
  }
  TReadScope(const TReadScope&) = delete;
  TReadScope& operator=(const TReadScope&) = delete;

private:
  TDatabase& FDb;
  bool FOwn = false;
};

} // namespace lumora

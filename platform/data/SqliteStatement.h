// Thin RAII wrappers over the SQLite C interface: a connection, a prepared
// statement, a scope that resets a statement, and a transaction that rolls
// back unless committed. Every failure becomes an EDatabaseError carrying the
// engine's message after the names of the file and the table; values always travel as bound
// parameters and identifiers are always quoted with QuoteIdent, so no outside text becomes SQL.
#pragma once

#include "platform/data/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
class TSqliteStatement;

// "name" with every inner double quote doubled: always one identifier.
std::string QuoteIdent(std::string_view name);

class TSqliteDatabase {
public:
  // Opens an existing database file for reading and writing (read-only when
  // the file is not writable); never creates one. A missing, unreadable or
  // corrupt file throws EDatabaseError naming the file. TableName is the
  // table the connection serves, named in its errors ("" for none).
  explicit TSqliteDatabase(const std::string& FileName, const std::string& TableName = "");
  ~TSqliteDatabase();
  TSqliteDatabase(const TSqliteDatabase&) = delete;
  TSqliteDatabase& operator=(const TSqliteDatabase&) = delete;

  sqlite3* Handle() const { return FDb; }
  const std::string& FileName() const { return FFileName; }
  bool ReadOnly() const { return FReadOnly; }
  // Runs SQL without parameters or results (fixed texts of our own only).
  void Exec(const char* Sql);
  // Throws EDatabaseError "Database '<file>', table '<table>': <Reason>"
  // (without the table when there is none): every failure after opening,
  // whatever operation met it, tells the user which file and table it hit.
  [[noreturn]] void Fail(const std::string& Reason) const;
  [[noreturn]] void Fail() const; // with the engine's last message
  int64_t LastInsertRowId() const;
  // A deferred read transaction and its end (TSqliteReadScope), prepared
  // once: parsing "BEGIN" and "COMMIT" anew costs more than a short read.
  void BeginRead();
  void EndRead() noexcept;

private:
  sqlite3* FDb = nullptr;
  std::unique_ptr<TSqliteStatement> FBeginRead, FEndRead;
  std::string FFileName;
  std::string FTableName;
  bool FReadOnly = false;
};

class TSqliteStatement {
public:
  TSqliteStatement(TSqliteDatabase& Db, const std::string& Sql);
  ~TSqliteStatement();
  TSqliteStatement(const TSqliteStatement&) = delete;
  TSqliteStatement& operator=(const TSqliteStatement&) = delete;

  // Parameters are numbered from 1.
  void Bind(int Index, const TVariant& Value);
  void BindInt64(int Index, int64_t Value);
  // True when a row is ready; false when done. Throws on failure.
  bool Step();
  // Ends the run and drops the bindings, releasing the read lock.
  void Reset();

  int ColumnCount() const;
  TVariant Column(int Index) const;
  int64_t ColumnInt64(int Index) const;
  std::string ColumnText(int Index) const;
  bool ColumnIsNull(int Index) const;

private:
  TSqliteDatabase& FDb;
  sqlite3_stmt* FStmt = nullptr;
};

// Resets a statement on every way out of a scope.
class TSqliteResetGuard {
public:
  explicit TSqliteResetGuard(TSqliteStatement& Stmt) : FStmt(Stmt) {}
  ~TSqliteResetGuard() { FStmt.Reset(); }
  TSqliteResetGuard(const TSqliteResetGuard&) = delete;
  TSqliteResetGuard& operator=(const TSqliteResetGuard&) = delete;

private:
  TSqliteStatement& FStmt;
};

// BEGIN IMMEDIATE at construction; ROLLBACK at destruction unless Commit ran.
class TSqliteTransaction {
public:
  explicit TSqliteTransaction(TSqliteDatabase& Db);
  ~TSqliteTransaction();
  TSqliteTransaction(const TSqliteTransaction&) = delete;
  TSqliteTransaction& operator=(const TSqliteTransaction&) = delete;
  void Commit();

private:
  TSqliteDatabase& FDb;
  bool FDone = false;
};

// Holds one read transaction for a run of small queries (the key fetches of a
// binary search), so SQLite takes its file lock once instead of per query.
// Does nothing inside a transaction already running.
class TSqliteReadScope {
public:
  explicit TSqliteReadScope(TSqliteDatabase& Db);
  ~TSqliteReadScope();
  TSqliteReadScope(const TSqliteReadScope&) = delete;
  TSqliteReadScope& operator=(const TSqliteReadScope&) = delete;

private:
  TSqliteDatabase& FDb;
  bool FOwn = false;
};

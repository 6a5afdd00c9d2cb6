// What every engine shares: identifier quoting, the error form, and choosing
// the engine for an alias's target.
#include "platform/data/engines/Database.h"

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"
#include "platform/data/engines/PgConnectionString.h"
#include "platform/data/engines/PgDatabase.h"
#include "platform/data/engines/PgReplicaDatabase.h"
#include "platform/data/engines/SqliteDatabase.h"

#include <atomic>
#include <mutex>

namespace lumora {

std::string QuoteIdent(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string MissingColumnReason(const std::string& Column) {
  return "column \"" + Column + "\" does not exist";
}

namespace {
thread_local int64_t tStatementsStarted = 0;
} // namespace

int64_t TDatabase::StatementsStarted() {
  return tStatementsStarted;
}

void TDatabase::NoteStatementStarted() {
  ++tStatementsStarted;
}

void TDatabase::Fail(const std::string& Reason) const {
  std::string where = "Database '" + FName + "'";
  if (!FTableName.empty()) where += ", table '" + FTableName + "'";
  throw EDatabaseError(where + ": " + Reason);
}

namespace {

std::mutex StatementObserverLock;
TStatementObserver StatementObserver;
std::atomic<bool> StatementObserved{false}; // spares every statement the lock

} // namespace

void SetStatementObserver(TStatementObserver Observer) {
  std::lock_guard<std::mutex> hold(StatementObserverLock);
  StatementObserver = std::move(Observer);
  StatementObserved = bool(StatementObserver);
}

void ObserveStatement(const std::string& Sql) {
  if (!StatementObserved) return;
  std::lock_guard<std::mutex> hold(StatementObserverLock);
  if (StatementObserver) StatementObserver(Sql);
}

// "postgres://" or "postgresql://" after blanks, in any case: checked by
// hand, as a regular expression costs more to build than opening a table.
static bool IsServerUri(std::string_view Spec) {
  size_t start = Spec.find_first_not_of(" \t\n\r\f\v");
  if (start == std::string_view::npos) return false;
  Spec.remove_prefix(start);
  for (std::string_view scheme : {"postgres://", "postgresql://"})
    if (SameText(Spec.substr(0, scheme.size()), scheme)) return true;
  return false;
}

bool IsServerConnection(const std::string& Spec) {
  // The key/value form: "host=… dbname=…", "password=… host=…"; a file
  // name rarely starts with a connection keyword followed by "=". Any
  // keyword counts, so no connection is ever taken for a file and shown
  // whole, password and all, in a file's error.
  return IsServerUri(Spec) || PgStartsWithConnectionKeyword(Spec);
}

std::unique_ptr<TDatabase> OpenDatabase(const std::string& Spec, const std::string& TableName) {
  if (IsServerConnection(Spec)) {
    if (PgReadsMayGoToStandby(Spec)) return std::make_unique<TPgReplicaDatabase>(Spec, TableName);
    return std::make_unique<TPgDatabase>(Spec, TableName);
  }
  return std::make_unique<TSqliteDatabase>(Spec, TableName);
}

} // namespace lumora

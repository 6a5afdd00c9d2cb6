// What every engine shares: identifier quoting, the error form, and choosing
// the engine for an alias's target.
#include "platform/data/engines/Database.h"

#include "platform/base/Exception.h"
#include "platform/data/engines/PgConnectionString.h"
#include "platform/data/engines/PgDatabase.h"
#include "platform/data/engines/SqliteDatabase.h"

#include <regex>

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

bool IsServerConnection(const std::string& Spec) {
  static const std::regex uri("^\\s*postgres(ql)?://", std::regex::icase);
  // The key/value form: "host=… dbname=…", "password=… host=…"; a file
  // name rarely starts with a connection keyword followed by "=". Any
  // keyword counts, so no connection is ever taken for a file and shown
  // whole, password and all, in a file's error.
  return std::regex_search(Spec, uri) || PgStartsWithConnectionKeyword(Spec);
}

std::unique_ptr<TDatabase> OpenDatabase(const std::string& Spec, const std::string& TableName) {
  if (IsServerConnection(Spec)) return std::make_unique<TPgDatabase>(Spec, TableName);
  return std::make_unique<TSqliteDatabase>(Spec, TableName);
}

} // namespace lumora

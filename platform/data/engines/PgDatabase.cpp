// The server connection: connecting with clear errors, commands,
// transactions and the statements' life on the server.
#include "platform/data/engines/PgDatabase.h"

#include "platform/base/Exception.h"
#include "platform/data/Session.h"
#include "platform/data/engines/PgConnectionString.h"
#include "platform/data/engines/PgStatement.h"

#include <libpq-fe.h>

#include <algorithm>
#include <string>

namespace lumora {

namespace {

// The first line of a libpq message, which goes on with hints over lines.
std::string FirstLine(const char* Message) {
  std::string text = Message ? Message : "";
  text = text.substr(0, text.find('\n'));
  return text.empty() ? "the server gave no reason" : text;
}

// libpq's message of a failed connection: one line for each server it
// tried (several when the connection string lists several), without the
// indented hints that follow them.
std::string ConnectFailure(const char* Message) {
  std::string text = Message ? Message : "", joined;
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line[0] != ' ' && line[0] != '\t')
      joined += (joined.empty() ? "" : "; ") + line;
    start = end + 1;
  }
  return joined.empty() ? "the server gave no reason" : joined;
}

// The server's code for a lock still held when lock_timeout ran out.
constexpr const char* kLockNotAvailable = "55P03";

// Notices and warnings ("there is no transaction in progress") are no
// errors: nothing of them goes to the program's output.
void IgnoreNotice(void*, const PGresult*) {}

// The name a connection shows: the connection string without its password.
std::string ShownName(const std::string& ConnectionString) {
  std::string shown;
  if (!PgConnectionWithoutPassword(ConnectionString, shown))
    throw EDatabaseError("Cannot connect to the database: its connection string is not valid");
  return shown;
}

} // namespace

void TPgResultDeleter::operator()(pg_result* Result) const {
  PQclear(Result);
}

TPgDatabase::TPgDatabase(const std::string& ConnectionString, const std::string& TableName,
                         std::string TargetSessionAttrs)
    : TDatabase(ShownName(ConnectionString), TableName), FConnectionString(ConnectionString),
      FTargetSessionAttrs(std::move(TargetSessionAttrs)) {
  // The connection string expands in place of dbname; the settings after it win.
  const char* keywords[] = {"dbname", "client_encoding", "target_session_attrs", nullptr};
  const char* values[] = {ConnectionString.c_str(), "UTF8", FTargetSessionAttrs.c_str(), nullptr};
  if (FTargetSessionAttrs.empty()) keywords[2] = values[2] = nullptr;
  FConn = PQconnectdbParams(keywords, values, 1);
  if (!FConn) throw EDatabaseError("Cannot connect to database '" + Name() + "': out of memory");
  if (PQstatus(FConn) != CONNECTION_OK) {
    std::string reason = ConnectFailure(PQerrorMessage(FConn));
    PQfinish(FConn);
    throw EDatabaseError("Cannot connect to database '" + Name() + "': " + reason);
  }
  PQsetNoticeReceiver(FConn, IgnoreNotice, nullptr);
  // Of several servers, every message names the one this connection reached.
  if (PgConnectionOption(ConnectionString, "host").find(',') != std::string::npos)
    SetName(Name() + " (server " + PQhost(FConn) + ":" + PQport(FConn) + ")");
  // Servers report both settings at connecting (since version 14): no round trip.
  auto on = [this](const char* Setting) {
    const char* value = PQparameterStatus(FConn, Setting);
    return value && std::string(value) == "on";
  };
  SetReadOnly(on("default_transaction_read_only") || InHotStandby());
  try {
    // Dates as the data layer reads them (ISO) and reals that read back
    // exactly. Our statements are prepared once and run with new keys at
    // every move; planning each run anew would cost more than any plan for
    // a key's values could save, and made single steps uneven.
    // A lock another session holds fails a statement after the wait SQLite
    // gives a locked file, instead of freezing the program.
    Exec("SET DateStyle = ISO, YMD; SET extra_float_digits = 3; SET plan_cache_mode = "
         "force_generic_plan; "
         "SET lock_timeout = " +
         std::to_string(Session().LockTimeoutMs()));
  } catch (...) {
    PQfinish(FConn);
    throw;
  }
}

TPgDatabase::~TPgDatabase() {
  PQfinish(FConn);
}

TPgResult TPgDatabase::Check(pg_result* Result) const {
  TPgResult result(Result);
  ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
  const char* primary =
      result ? PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  std::string reason = primary ? primary : FirstLine(PQerrorMessage(FConn));
  const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
  if (state && std::string(state) == kLockNotAvailable) Fail(kLockedReason);
  if (!state) NoticeLoss();
  if (PQstatus(FConn) == CONNECTION_BAD) Fail("Lost the connection to the server: " + reason);
  Fail(reason);
}

std::unique_ptr<TDbStatement> TPgDatabase::Prepare(const std::string& Sql) {
  return std::make_unique<TPgStatement>(*this, Sql);
}

void TPgDatabase::Exec(const std::string& Sql) {
  NoteStatementStarted();
  Check(PQexec(FConn, Sql.c_str()));
}

TDatabaseOpener TPgDatabase::Opener() const {
  return [connection = FConnectionString, table = TableName(), rowId = RowId(),
          attrs = FTargetSessionAttrs] {
    auto db = std::make_unique<TPgDatabase>(connection, table, attrs);
    db->SetRowId(rowId);
    return std::unique_ptr<TDatabase>(std::move(db));
  };
}

bool TPgDatabase::InHotStandby() const {
  const char* value = PQparameterStatus(FConn, "in_hot_standby");
  return value && std::string(value) == "on";
}

// An error of libpq's own (no server code) where a server stopped at once
// may leave the connection marked good until its socket is read again:
// reading now tells the loss, so the caller connects again.
void TPgDatabase::NoticeLoss() const {
  if (PQstatus(FConn) == CONNECTION_OK) PQconsumeInput(FConn);
}

bool TPgDatabase::ConnectionLost() const {
  return PQstatus(FConn) == CONNECTION_BAD;
}

bool TPgDatabase::InTransaction() const {
  PGTransactionStatusType status = PQtransactionStatus(FConn);
  return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

void TPgDatabase::BeginWrite() {
  Exec("BEGIN");
}

void TPgDatabase::Commit() {
  TPgResult answer(PQexec(FConn, "COMMIT"));
  // The server may have committed before the connection broke: no client
  // can tell, so the user hears that it may have been saved.
  bool answered = answer && PQresultStatus(answer.get()) == PGRES_COMMAND_OK;
  if (!answered) NoticeLoss();
  if (!answered && ConnectionLost())
    Fail("the connection was lost while the change was being saved; it may have been saved");
  TPgResult result = Check(answer.release());
  DeallocatePending();
  // COMMIT of a transaction an error broke only rolls it back, without an error.
  if (std::string(PQcmdStatus(result.get())) == "ROLLBACK")
    Fail("The transaction was rolled back, as a statement in it had failed");
}

void TPgDatabase::Rollback() noexcept {
  PQclear(PQexec(FConn, "ROLLBACK"));
  DeallocatePending();
}

// Each statement reads one snapshot of its own; a transaction around a run
// of reads would cost two round trips more than it saves.
void TPgDatabase::BeginRead() {}

void TPgDatabase::EndRead() noexcept {}

// The SELECT takes the snapshot now, not at the transaction's first read.
void TPgDatabase::BeginSnapshot() {
  Exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY; SELECT 1");
}

void TPgDatabase::EndSnapshot() noexcept {
  try {
    Exec("COMMIT");
  } catch (...) {
    // A read-only transaction holds no changes: failing to end it loses nothing.
  }
}

// Every text column sorts and compares by its own collation (the one its
// indexes use), so nothing needs spelling out.
std::string TPgDatabase::OrderedColumn(const std::string& Name, const std::string&,
                                       const std::string& SqlCollation) const {
  return QuoteIdent(Name) + (SqlCollation.empty() ? "" : " COLLATE " + SqlCollation);
}

std::string TPgDatabase::NewStatementName() {
  return "lumora_" + std::to_string(++FStatementCount);
}

void TPgDatabase::Deallocate(const std::string& StatementName) noexcept {
  try {
    if (PQtransactionStatus(FConn) == PQTRANS_INERROR)
      FPendingDeallocations.push_back(StatementName);
    else
      PQclear(PQexec(FConn, ("DEALLOCATE " + QuoteIdent(StatementName)).c_str()));
  } catch (...) {
    // Out of memory: the statement lives on until the connection closes.
  }
}

void TPgDatabase::DeallocatePending() noexcept {
  std::vector<std::string> names = std::move(FPendingDeallocations);
  FPendingDeallocations.clear();
  for (const std::string& name : names)
    Deallocate(name);
}

} // namespace lumora

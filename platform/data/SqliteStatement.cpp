// The SQLite wrappers: connection opening with clear errors, statements,
// transactions.
#include "platform/data/SqliteStatement.h"

#include "platform/base/Exception.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

// Ties the lifetime of an SQLite connection, its statements and its transactions to C++ scopes.
// The connection is opened and probed first; statements and transaction scopes borrow it by
// reference, so they must be gone before it is. A statement is bound, stepped while its columns
// are read, then reset before new values are bound. Failures after opening go through Fail, which
// adds file and table, while the code that ends a scope swallows errors because it runs in
// destructors.
std::string QuoteIdent(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

static EDatabaseError OpenError(const std::string& fileName, const std::string& reason) {
  return EDatabaseError("Cannot open database file '" + fileName + "': " + reason);
}

TSqliteDatabase::TSqliteDatabase(const std::string& FileName, const std::string& TableName)
    : FFileName(FileName), FTableName(TableName) {
  struct stat info {};
  if (::stat(FileName.c_str(), &info) != 0) throw OpenError(FileName, "the file does not exist");
  if (!S_ISREG(info.st_mode)) throw OpenError(FileName, "not a regular file");
  FReadOnly = ::access(FileName.c_str(), W_OK) != 0;
  // With NOMUTEX the connection has no lock of its own, so two threads must not use it at once.
  // Without the CREATE flag, a file that vanishes after the stat check fails here instead of being
  // made anew.
  int flags = (FReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(FileName.c_str(), &FDb, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open usually still yields a handle, which holds the message and must be closed. The
    // text is copied first, and the close happens here because a throwing constructor never
    // reaches the destructor.
    std::string reason = FDb ? sqlite3_errmsg(FDb) : sqlite3_errstr(rc);
    sqlite3_close(FDb);
    FDb = nullptr;
    throw OpenError(FileName, reason);
  }
  sqlite3_extended_result_codes(FDb, 1);
  // A call that meets a lock held elsewhere retries for up to 2000 ms before it reports busy.
  sqlite3_busy_timeout(FDb, 2000);
  // Opening is lazy in SQLite; reading the schema makes a corrupt or foreign
  // file fail here, at open, instead of at the first move.
  char* message = nullptr;
  rc = sqlite3_exec(FDb, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    std::string reason = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    sqlite3_close(FDb);
    FDb = nullptr;
    throw OpenError(FileName, reason);
  }
}

TSqliteDatabase::~TSqliteDatabase() {
  FBeginRead.reset(); // statements first: a connection with statements left does not close
  FEndRead.reset();
  sqlite3_close(FDb);
}

void TSqliteDatabase::Exec(const char* Sql) {
  char* message = nullptr;
  if (sqlite3_exec(FDb, Sql, nullptr, nullptr, &message) == SQLITE_OK) return;
  std::string text = message ? message : sqlite3_errmsg(FDb);
  sqlite3_free(message);
  Fail(text);
}

void TSqliteDatabase::Fail(const std::string& Reason) const {
  std::string where = "Database '" + FFileName + "'";
  if (!FTableName.empty()) where += ", table '" + FTableName + "'";
  throw EDatabaseError(where + ": " + Reason);
}

// The engine keeps only the latest error, so call this before anything else uses the connection.
void TSqliteDatabase::Fail() const { Fail(sqlite3_errmsg(FDb)); }

int64_t TSqliteDatabase::LastInsertRowId() const { return sqlite3_last_insert_rowid(FDb); }

void TSqliteDatabase::BeginRead() {
  // A plain BEGIN is deferred: the first query that reads takes the shared lock, not this step.
  if (!FBeginRead) FBeginRead = std::make_unique<TSqliteStatement>(*this, "BEGIN");
  TSqliteResetGuard reset(*FBeginRead);
  FBeginRead->Step();
}

void TSqliteDatabase::EndRead() noexcept {
  try {
    if (!FEndRead) FEndRead = std::make_unique<TSqliteStatement>(*this, "COMMIT");
    TSqliteResetGuard reset(*FEndRead);
    FEndRead->Step();
  } catch (...) {
    // A read transaction holds no changes: failing to end it loses nothing.
  }
}

TSqliteStatement::TSqliteStatement(TSqliteDatabase& Db, const std::string& Sql) : FDb(Db) {
  if (sqlite3_prepare_v2(Db.Handle(), Sql.c_str(), static_cast<int>(Sql.size()), &FStmt, nullptr) != SQLITE_OK)
    Db.Fail();
}

TSqliteStatement::~TSqliteStatement() { sqlite3_finalize(FStmt); }

void TSqliteStatement::Bind(int Index, const TVariant& Value) {
  int rc = SQLITE_OK;
  switch (Value.Type()) {
  case varNull: rc = sqlite3_bind_null(FStmt, Index); break;
  case varInteger:
  case varBoolean: rc = sqlite3_bind_int64(FStmt, Index, Value.AsInteger()); break;
  case varFloat: rc = sqlite3_bind_double(FStmt, Index, Value.AsFloat()); break;
  case varString:
    rc = sqlite3_bind_text(FStmt, Index, Value.Bytes().data(), static_cast<int>(Value.Bytes().size()),
                           SQLITE_TRANSIENT);
    break;
  case varBlob:
    rc = sqlite3_bind_blob(FStmt, Index, Value.Bytes().data(), static_cast<int>(Value.Bytes().size()),
                           SQLITE_TRANSIENT);
    break;
  }
  if (rc != SQLITE_OK) FDb.Fail();
}

void TSqliteStatement::BindInt64(int Index, int64_t Value) {
  if (sqlite3_bind_int64(FStmt, Index, Value) != SQLITE_OK) FDb.Fail();
}

bool TSqliteStatement::Step() {
  int rc = sqlite3_step(FStmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Copied before the reset, which may change the connection's message.
  std::string message = sqlite3_errmsg(FDb.Handle());
  sqlite3_reset(FStmt);
  FDb.Fail(message);
}

void TSqliteStatement::Reset() {
  sqlite3_reset(FStmt);
  // A reset alone keeps the old bindings; after this an unbound parameter reads as NULL.
  sqlite3_clear_bindings(FStmt);
}

int TSqliteStatement::ColumnCount() const { return sqlite3_column_count(FStmt); }

TVariant TSqliteStatement::Column(int Index) const {
  // The type is that of this row's value, not the column's declaration, and is asked before any
  // read that could convert it.
  switch (sqlite3_column_type(FStmt, Index)) {
  case SQLITE_INTEGER: return TVariant(static_cast<int64_t>(sqlite3_column_int64(FStmt, Index)));
  case SQLITE_FLOAT: return TVariant(sqlite3_column_double(FStmt, Index));
  case SQLITE_TEXT: return TVariant(ColumnText(Index));
  case SQLITE_BLOB: {
    const void* data = sqlite3_column_blob(FStmt, Index);
    int size = sqlite3_column_bytes(FStmt, Index);
    return TVariant::Blob(data ? std::string(static_cast<const char*>(data), size) : std::string());
  }
  default: return TVariant();
  }
}

int64_t TSqliteStatement::ColumnInt64(int Index) const { return sqlite3_column_int64(FStmt, Index); }

std::string TSqliteStatement::ColumnText(int Index) const {
  const unsigned char* text = sqlite3_column_text(FStmt, Index);
  // Measured after the text call, which may convert the value: an integer 42 becomes "42", size 2.
  int size = sqlite3_column_bytes(FStmt, Index);
  return text ? std::string(reinterpret_cast<const char*>(text), size) : std::string();
}

bool TSqliteStatement::ColumnIsNull(int Index) const { return sqlite3_column_type(FStmt, Index) == SQLITE_NULL; }

// IMMEDIATE takes the write lock now, so a competing writer is met here and not halfway through
// the changes.
TSqliteTransaction::TSqliteTransaction(TSqliteDatabase& Db) : FDb(Db) { FDb.Exec("BEGIN IMMEDIATE"); }

TSqliteTransaction::~TSqliteTransaction() {
  if (FDone) return;
  sqlite3_exec(FDb.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void TSqliteTransaction::Commit() {
  FDb.Exec("COMMIT");
  // Reached only if COMMIT succeeded; when it throws, the destructor still rolls back.
  FDone = true;
}

TSqliteReadScope::TSqliteReadScope(TSqliteDatabase& Db) : FDb(Db) {
  // Autocommit is off inside a transaction. A nested scope therefore leaves FOwn false, and its
  // end does not commit the outer one.
  if (!sqlite3_get_autocommit(Db.Handle())) return;
  FDb.BeginRead();
  FOwn = true;
}

TSqliteReadScope::~TSqliteReadScope() {
  if (FOwn) FDb.EndRead();
}

// The SQLite engine: connection opening with clear errors, statements,
// transactions.
#include "platform/data/engines/SqliteDatabase.h"

#include "platform/base/Exception.h"
#include "platform/data/Session.h"

#include <sqlite3.h>

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace lumora {

namespace {

std::atomic<int> gLockWaits{0};

// SQLite's own busy timeout, counted: the waits grow from 1 ms to 100 ms
// and end at the session's lock timeout, after which the statement fails
// with the lock.
int WaitForLock(void* TimeoutMs, int Count) {
  static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
  constexpr int kSteps = sizeof(kDelays) / sizeof(kDelays[0]);
  const int timeout = *static_cast<const int*>(TimeoutMs);
  int waited = 0;
  for (int i = 0; i < std::min(Count, kSteps); ++i)
    waited += kDelays[i];
  if (Count >= kSteps) waited += (Count - kSteps) * kDelays[kSteps - 1];
  const int delay = std::min(kDelays[std::min(Count, kSteps - 1)], timeout - waited);
  if (delay <= 0) return 0;
  ++gLockWaits;
  std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  return 1;
}

EDatabaseError OpenError(const std::string& fileName, const std::string& reason) {
  return EDatabaseError("Cannot open database file '" + fileName + "': " + reason);
}

bool IsFileUri(const std::string& Name) {
  return Name.size() >= 5 && strncasecmp(Name.c_str(), "file:", 5) == 0;
}

int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// The file a "file:" URI names, as SQLite reads it: an authority that is
// empty or "localhost", the path up to "?" or "#", "%XX" escapes decoded.
std::string UriFilePath(const std::string& Uri) {
  std::string rest = Uri.substr(5);
  if (rest.rfind("//", 0) == 0) {
    const size_t slash = rest.find('/', 2);
    const std::string authority =
        rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
    if (!authority.empty() && authority != "localhost")
      throw OpenError(Uri, "a file URI names no other host");
    rest = slash == std::string::npos ? std::string() : rest.substr(slash);
  }
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::string path;
  for (size_t i = 0; i < rest.size(); ++i) {
    int high = 0, low = 0;
    if (rest[i] == '%' && i + 2 < rest.size() && (high = HexValue(rest[i + 1])) >= 0 &&
        (low = HexValue(rest[i + 2])) >= 0) {
      path += char(high * 16 + low);
      i += 2;
    } else {
      path += rest[i];
    }
  }
  return path;
}

class TSqliteStatement : public TDbStatement {
public:
  TSqliteStatement(TSqliteDatabase& Db, const std::string& Sql) : FDb(Db) {
    if (sqlite3_prepare_v2(Db.Handle(), Sql.c_str(), static_cast<int>(Sql.size()), &FStmt,
                           nullptr) != SQLITE_OK)
      Db.FailPrepare();
  }
  ~TSqliteStatement() override { sqlite3_finalize(FStmt); }

  void Bind(int Index, const TVariant& Value) override {
    int rc = SQLITE_OK;
    switch (Value.Type()) {
    case varNull:
      rc = sqlite3_bind_null(FStmt, Index);
      break;
    case varInteger:
    case varBoolean:
      rc = sqlite3_bind_int64(FStmt, Index, Value.AsInteger());
      break;
    case varFloat:
      rc = sqlite3_bind_double(FStmt, Index, Value.AsFloat());
      break;
    case varString:
      rc = sqlite3_bind_text(FStmt, Index, Value.Bytes().data(),
                             static_cast<int>(Value.Bytes().size()), SQLITE_TRANSIENT);
      break;
    case varBlob:
      rc = sqlite3_bind_blob(FStmt, Index, Value.Bytes().data(),
                             static_cast<int>(Value.Bytes().size()), SQLITE_TRANSIENT);
      break;
    }
    if (rc != SQLITE_OK) FDb.FailWithEngineMessage();
  }

  void BindInt64(int Index, int64_t Value) override {
    if (sqlite3_bind_int64(FStmt, Index, Value) != SQLITE_OK) FDb.FailWithEngineMessage();
  }

  bool Step() override {
    if (!sqlite3_stmt_busy(FStmt)) TDatabase::NoteStatementStarted();
    int rc = sqlite3_step(FStmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
      FChanges = sqlite3_changes64(FDb.Handle());
      return false;
    }
    std::string message = sqlite3_errmsg(FDb.Handle());
    sqlite3_reset(FStmt);
    FDb.FailWith(message);
  }

  void Reset() override {
    sqlite3_reset(FStmt);
    sqlite3_clear_bindings(FStmt);
  }

  int ColumnCount() const override { return sqlite3_column_count(FStmt); }

  // Through the column's value: one call into the statement instead of
  // two or three, for every value a page of records reads. The connection
  // is opened without a mutex, so an unprotected value reads safely.
  TVariant Column(int Index) const override {
    sqlite3_value* value = sqlite3_column_value(FStmt, Index);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      return TVariant(static_cast<int64_t>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
      return TVariant(sqlite3_value_double(value));
    case SQLITE_TEXT: {
      const unsigned char* text = sqlite3_value_text(value);
      int size = sqlite3_value_bytes(value);
      return TVariant(text ? std::string(reinterpret_cast<const char*>(text), size)
                           : std::string());
    }
    case SQLITE_BLOB: {
      const void* data = sqlite3_value_blob(value);
      int size = sqlite3_value_bytes(value);
      return TVariant::Blob(data ? std::string(static_cast<const char*>(data), size)
                                 : std::string());
    }
    default:
      return TVariant();
    }
  }

  int64_t ColumnInt64(int Index) const override { return sqlite3_column_int64(FStmt, Index); }

  std::string ColumnText(int Index) const override {
    const unsigned char* text = sqlite3_column_text(FStmt, Index);
    int size = sqlite3_column_bytes(FStmt, Index);
    return text ? std::string(reinterpret_cast<const char*>(text), size) : std::string();
  }

  bool ColumnIsNull(int Index) const override {
    return sqlite3_column_type(FStmt, Index) == SQLITE_NULL;
  }
  int64_t Changes() const override { return FChanges; }

private:
  TSqliteDatabase& FDb;
  sqlite3_stmt* FStmt = nullptr;
  int64_t FChanges = 0;
};

} // namespace

TSqliteDatabase::TSqliteDatabase(const std::string& FileName, const std::string& TableName)
    : TDatabase(FileName, TableName) {
  // A "file:" URI may carry SQLite's query parameters (mode=ro, cache=…);
  // the file it names must exist all the same.
  const bool uri = IsFileUri(FileName);
  const std::string path = uri ? UriFilePath(FileName) : FileName;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) throw OpenError(FileName, "the file does not exist");
  if (!S_ISREG(info.st_mode)) throw OpenError(FileName, "not a regular file");
  SetReadOnly(::access(path.c_str(), W_OK) != 0);
  int flags = (ReadOnly() ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
  if (uri) flags |= SQLITE_OPEN_URI;
  int rc = sqlite3_open_v2(FileName.c_str(), &FDb, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string reason = FDb ? sqlite3_errmsg(FDb) : sqlite3_errstr(rc);
    sqlite3_close(FDb);
    FDb = nullptr;
    throw OpenError(FileName, reason);
  }
  if (sqlite3_db_readonly(FDb, "main") == 1) SetReadOnly(true); // mode=ro in a URI
  sqlite3_extended_result_codes(FDb, 1);
  FLockTimeoutMs = Session().LockTimeoutMs();
  sqlite3_busy_handler(FDb, WaitForLock, &FLockTimeoutMs);
  // A double-quoted name SQLite does not know is an error, never the text
  // of the name: a column another connection dropped must not read as its
  // own name in every record.
  sqlite3_db_config(FDb, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  // Opening is lazy in SQLite; reading the schema makes a corrupt or foreign
  // file fail here, at open, instead of at the first move.
  char* message = nullptr;
  rc = sqlite3_exec(FDb, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    std::string reason = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    sqlite3_close(FDb);
    FDb = nullptr;
    // Another program writing holds the file: the error a lock met later gives.
    if ((rc & 0xff) == SQLITE_BUSY) Fail(kLockedReason);
    throw OpenError(FileName, reason);
  }
}

int TSqliteDatabase::LockWaits() {
  return gLockWaits;
}

TSqliteDatabase::~TSqliteDatabase() {
  FBeginRead.reset(); // statements first: a connection with statements left does not close
  FEndRead.reset();
  FSchemaVersion.reset();
  FFindTable.reset();
  sqlite3_close(FDb);
}

std::unique_ptr<TDbStatement> TSqliteDatabase::Prepare(const std::string& Sql) {
  return std::make_unique<TSqliteStatement>(*this, Sql);
}

void TSqliteDatabase::Exec(const std::string& Sql) {
  NoteStatementStarted();
  char* message = nullptr;
  if (sqlite3_exec(FDb, Sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return;
  std::string text = message ? message : sqlite3_errmsg(FDb);
  sqlite3_free(message);
  FailWith(text);
}

TDatabaseOpener TSqliteDatabase::Opener() const {
  return [file = Name(), table = TableName(), rowId = RowId()]() -> std::unique_ptr<TDatabase> {
    auto db = std::make_unique<TSqliteDatabase>(file, table);
    db->SetRowId(rowId);
    return db;
  };
}

void TSqliteDatabase::FailWithEngineMessage() const {
  FailWith(sqlite3_errmsg(FDb));
}

// SQLite prepares against the schema it read last and reads it anew only
// when it can take the file: after another connection changed the schema
// and while it holds the file locked, a statement names a table or column
// of the old schema, and the failure is the lock.
void TSqliteDatabase::FailPrepare() const {
  const std::string message = sqlite3_errmsg(FDb);
  if ((sqlite3_exec(FDb, "PRAGMA schema_version", nullptr, nullptr, nullptr) & 0xff) == SQLITE_BUSY)
    Fail(kLockedReason);
  FailWith(message);
}

// A column another connection dropped fails in the words the server uses.
void TSqliteDatabase::FailWith(const std::string& EngineMessage) const {
  const std::string noColumn = "no such column: ";
  if (EngineMessage.rfind(noColumn, 0) == 0)
    Fail(MissingColumnReason(EngineMessage.substr(noColumn.size())));
  Fail(EngineMessage);
}

bool TSqliteDatabase::InTransaction() const {
  return !sqlite3_get_autocommit(FDb);
}

// Taking the write lock at the start: a transaction that only finds out at
// its first write that another program holds the file cannot wait for it.
void TSqliteDatabase::BeginWrite() {
  Exec("BEGIN IMMEDIATE");
}

void TSqliteDatabase::Commit() {
  Exec("COMMIT");
}

void TSqliteDatabase::Rollback() noexcept {
  sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
}

void TSqliteDatabase::BeginRead() {
  if (!FBeginRead) FBeginRead = Prepare("BEGIN");
  FBeginRead->Step();
  FBeginRead->Reset();
}

void TSqliteDatabase::EndRead() noexcept {
  try {
    if (!FEndRead) FEndRead = Prepare("COMMIT");
    FEndRead->Step();
    FEndRead->Reset();
  } catch (...) {
    // A read transaction holds no changes: failing to end it loses nothing.
  }
}

// SQLite's collation names are the data layer's own.
std::string TSqliteDatabase::OrderedColumn(const std::string& Name, const std::string& Collation,
                                           const std::string&) const {
  return QuoteIdent(Name) + " COLLATE " + QuoteIdent(Collation);
}

} // namespace lumora

// The primary-and-standby database: reads and writes on their connections,
// and the wait that makes a standby's reads hold the program's own commits.
#include "platform/data/engines/PgReplicaDatabase.h"

#include "platform/base/Exception.h"
#include "platform/data/Session.h"
#include "platform/data/engines/PgConnectionString.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

namespace lumora {

using TClock = std::chrono::steady_clock;

struct TPgReplicaDatabase::TReplayPoint {
  std::mutex Lock;
  std::string Position; // the last own commit's WAL position; empty when the standby has it
  TClock::time_point Deadline;
};

namespace {

// A read statement: prepared on the read connection, each run sent where
// ReadTarget says, the bindings kept to give them to the primary's copy.
class TReplicaRead : public TDbStatement {
public:
  TReplicaRead(TPgReplicaDatabase& Db, std::string Sql)
      : FDb(Db), FSql(std::move(Sql)), FOnReader(Db.Reader().Prepare(FSql)) {}
  void Bind(int Index, const TVariant& Value) override { Slot(Index) = Value; }
  void BindInt64(int Index, int64_t Value) override { Slot(Index) = TVariant(Value); }
  bool Step() override {
    if (!FActive) Start();
    return FActive->Step();
  }
  void Reset() override {
    if (FActive) FActive->Reset();
    FActive = nullptr;
    FBindings.clear();
  }
  int ColumnCount() const override { return Active().ColumnCount(); }
  TVariant Column(int Index) const override { return Active().Column(Index); }
  int64_t ColumnInt64(int Index) const override { return Active().ColumnInt64(Index); }
  std::string ColumnText(int Index) const override { return Active().ColumnText(Index); }
  bool ColumnIsNull(int Index) const override { return Active().ColumnIsNull(Index); }
  int64_t Changes() const override { return FActive ? FActive->Changes() : 0; }

private:
  std::optional<TVariant>& Slot(int Index) {
    if (FBindings.size() < static_cast<size_t>(Index)) FBindings.resize(Index);
    return FBindings[Index - 1];
  }
  const TDbStatement& Active() const { return FActive ? *FActive : *FOnReader; }
  void Start() {
    TDatabase& target = FDb.ReadTarget();
    TDbStatement* statement = FOnReader.get();
    if (&target != &FDb.Reader()) {
      // The primary's copy is prepared only when a read first goes there;
      // a database's write connection stays the same while it lives.
      if (!FOnPrimary) FOnPrimary = target.Prepare(FSql);
      statement = FOnPrimary.get();
    }
    for (size_t i = 0; i < FBindings.size(); ++i)
      if (FBindings[i]) statement->Bind(static_cast<int>(i + 1), *FBindings[i]);
    FActive = statement;
  }

  TPgReplicaDatabase& FDb;
  std::string FSql;
  std::unique_ptr<TDbStatement> FOnReader;
  std::unique_ptr<TDbStatement> FOnPrimary;
  std::vector<std::optional<TVariant>> FBindings;
  TDbStatement* FActive = nullptr; // the statement of the run under way
};

std::string ShownName(const std::string& ConnectionString) {
  std::string shown;
  return PgConnectionWithoutPassword(ConnectionString, shown) ? shown : std::string();
}

} // namespace

bool PgReadsMayGoToStandby(const std::string& ConnectionString) {
  std::string attrs = PgConnectionOption(ConnectionString, "target_session_attrs");
  if (attrs == "prefer-standby" || attrs == "standby" || attrs == "read-only") return true;
  if (!attrs.empty() && attrs != "any") return false; // read-write, primary: one server for all
  for (const char* keyword : {"host", "hostaddr"})
    if (PgConnectionOption(ConnectionString, keyword).find(',') != std::string::npos) return true;
  return false;
}

TPgReplicaDatabase::TPgReplicaDatabase(const std::string& ConnectionString,
                                       const std::string& TableName,
                                       std::shared_ptr<TReplayPoint> Point)
    : TDatabase(ShownName(ConnectionString), TableName), FConnectionString(ConnectionString),
      FPoint(Point ? std::move(Point) : std::make_shared<TReplayPoint>()),
      FReader(std::make_unique<TPgDatabase>(ConnectionString, TableName)) {}

TPgReplicaDatabase::~TPgReplicaDatabase() = default;

// Opened at the first write, so a program that only browses never holds a
// connection to the primary; after the primary's loss the table opens the
// whole database again, with a new one.
TPgDatabase& TPgReplicaDatabase::Writer() {
  if (!FWriter) {
    FWriter = std::make_unique<TPgDatabase>(FConnectionString, TableName(), "read-write");
    FWriter->SetRowId(RowId());
  }
  return *FWriter;
}

void TPgReplicaDatabase::UseRowId(const std::string& Sql) {
  SetRowId(Sql);
  FReader->SetRowId(Sql);
  if (FWriter) FWriter->SetRowId(Sql);
}

std::unique_ptr<TDbStatement> TPgReplicaDatabase::Prepare(const std::string& Sql) {
  if (FSnapshot) return FSnapshot->Prepare(Sql);
  if (InTransaction()) return FWriter->Prepare(Sql);
  return std::make_unique<TReplicaRead>(*this, Sql);
}

// Fixed texts that change the database: on the primary.
void TPgReplicaDatabase::Exec(const std::string& Sql) {
  if (FSnapshot) {
    FSnapshot->Exec(Sql); // a snapshot's cursor
    return;
  }
  Writer().Exec(Sql);
  if (!InTransaction()) NoteCommit();
}

TDatabaseOpener TPgReplicaDatabase::Opener() const {
  return [connection = FConnectionString, table = TableName(), rowId = RowId(), point = FPoint] {
    auto db = std::make_unique<TPgReplicaDatabase>(connection, table, point);
    db->UseRowId(rowId);
    return std::unique_ptr<TDatabase>(std::move(db));
  };
}

bool TPgReplicaDatabase::ConnectionLost() const {
  return FReader->ConnectionLost() || (FWriter && FWriter->ConnectionLost());
}

std::unique_ptr<TChangeWatch> TPgReplicaDatabase::WatchChanges(const std::string& Table,
                                                               int IntervalMs) {
  return FReader->WatchChanges(Table, IntervalMs);
}

void TPgReplicaDatabase::InstallChangeNotifier(const std::string& Table) {
  Writer().InstallChangeNotifier(Table);
  NoteCommit();
}

bool TPgReplicaDatabase::InTransaction() const {
  return FWriter && FWriter->InTransaction();
}

void TPgReplicaDatabase::BeginWrite() {
  Writer().BeginWrite();
}

void TPgReplicaDatabase::Commit() {
  FWriter->Commit();
  NoteCommit();
}

void TPgReplicaDatabase::Rollback() noexcept {
  if (FWriter) FWriter->Rollback();
}

void TPgReplicaDatabase::BeginSnapshot() {
  TDatabase& target = ReadTarget();
  target.BeginSnapshot();
  FSnapshot = &target;
}

void TPgReplicaDatabase::EndSnapshot() noexcept {
  if (!FSnapshot) return;
  FSnapshot->EndSnapshot();
  FSnapshot = nullptr;
}

// The position is read after the commit's answer, so it is at or past the
// commit's own record: from the insert position, as with synchronous_commit
// off the record may be in the primary's buffers still, past the written
// WAL; but as a record's end, where the standby's replay stops.
void TPgReplicaDatabase::NoteCommit() noexcept {
  try {
    if (!FWalPosition) FWalPosition = FWriter->Prepare(kPgLastRecordEndSql);
    std::string position = FWalPosition->Step() ? FWalPosition->ColumnText(0) : std::string();
    FWalPosition->Reset();
    std::lock_guard<std::mutex> hold(FPoint->Lock);
    FPoint->Position = position;
    FPoint->Deadline = TClock::now() + std::chrono::milliseconds(Session().StandbyWaitMs());
  } catch (const std::exception&) {
    // The change is saved; only the primary's answer after it was lost, and
    // with it the primary: the next operation connects again.
  }
}

bool TPgReplicaDatabase::StandbyBehind(const std::string& Position) {
  if (!FBehind)
    FBehind = FReader->Prepare("SELECT CASE WHEN pg_is_in_recovery() AND pg_last_wal_replay_lsn() "
                               "< CAST(?1 AS pg_lsn) THEN 1 ELSE 0 END");
  FBehind->Bind(1, TVariant(Position));
  bool behind = FBehind->Step() && FBehind->ColumnInt64(0) == 1;
  FBehind->Reset();
  return behind;
}

TDatabase& TPgReplicaDatabase::ReadTarget() {
  if (InTransaction()) return *FWriter;
  std::string position;
  TClock::time_point deadline;
  {
    std::lock_guard<std::mutex> hold(FPoint->Lock);
    if (FPoint->Position.empty()) return *FReader;
    position = FPoint->Position;
    deadline = FPoint->Deadline;
  }
  while (StandbyBehind(position)) {
    if (TClock::now() >= deadline) return Writer();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::lock_guard<std::mutex> hold(FPoint->Lock);
  if (FPoint->Position == position) FPoint->Position.clear();
  return *FReader;
}

bool TPgReplicaDatabase::FindTable(const std::string& Name, std::string& StoredName, bool& IsView) {
  return FReader->FindTable(Name, StoredName, IsView);
}

std::vector<TColumnInfo> TPgReplicaDatabase::ReadColumns(const std::string& Table) {
  std::vector<TColumnInfo> columns = FReader->ReadColumns(Table);
  UseRowId(FReader->RowId());
  return columns;
}

std::vector<TIndexDef> TPgReplicaDatabase::ReadIndexDefs(const std::string& Table) {
  return FReader->ReadIndexDefs(Table);
}

} // namespace lumora

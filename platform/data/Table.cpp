// TTable: opening a table of a database, its fields by declared type,
// fetching records through the cache, and writing posts and deletes inside
// transactions. Ordering and searching are in TableIndex.cpp.
#include "platform/data/Table.h"

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/Session.h"
#include "platform/data/engines/PgConnectionString.h"

#include <algorithm>
#include <filesystem>

namespace lumora {

TTable::TTable(TComponent* AOwner) : TDataSet(AOwner) {}

TTable::~TTable() {
  if (!Active()) return;
  CloseWithoutPosting();
  InternalClose(); // also when a link's handler failed while closing
}

void TTable::CheckInactive(const char* Property) const {
  if (Active()) Error(std::string("Cannot change ") + Property + " of an open table");
}

void TTable::SetDatabaseName(const std::string& Value) {
  if (Value == FDatabaseName) return;
  CheckInactive("DatabaseName");
  // DatabaseName goes into form files: a password there would be read by
  // anyone reading the form. The message leaves the value out.
  if (PgConnectionHasPassword(Value))
    Error("DatabaseName names an alias, not a connection with a password; give the connection to "
          "Session().AddAlias");
  FDatabaseName = Value;
}

void TTable::SetTableName(const std::string& Value) {
  if (Value == FTableName) return;
  CheckInactive("TableName");
  FTableName = Value;
}

void TTable::SetReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  CheckInactive("ReadOnly");
  FReadOnly = Value;
}

// A name that is no alias but a "file:" URI or an existing file is the
// database itself, so a program need not make up an alias for its file.
static bool NamesDatabaseFile(const std::string& Name) {
  std::error_code error;
  return SameText(std::string_view(Name).substr(0, 5), "file:") ||
         std::filesystem::is_regular_file(Name, error);
}

std::string TTable::DatabaseFile() const {
  if (FDatabaseName.empty()) return (std::filesystem::current_path() / FTableName).string();
  if (Session().IsAlias(FDatabaseName) || !NamesDatabaseFile(FDatabaseName)) {
    try {
      return Session().AliasPath(FDatabaseName);
    } catch (const EDatabaseError& e) {
      throw EDatabaseError(std::string(e.what()) + ", and no database file of that name exists");
    }
  }
  return FDatabaseName;
}

bool TTable::CanModify() const {
  return Active() && !FReadOnly && !FIsView && !FDb->ReadOnly();
}

// The refusal in the form of every database error, naming the database,
// the table and why.
void TTable::CheckCanModify() const {
  if (CanModify()) return;
  if (!FDb) TDataSet::CheckCanModify();
  const char* why = FReadOnly ? "the table was opened read-only"
                    : FIsView ? "the table is a view"
                              : "the database is read-only";
  FDb->Fail(std::string("Cannot modify a read-only data set: ") + why);
}

// ---------------------------------------------------------------- open, close

// Every field's column, in field order: what a record's values are read from.
std::vector<std::string> TTable::QuotedFieldNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < FieldCount(); ++i)
    names.push_back(QuoteIdent(Fields(i)->FieldName()));
  return names;
}

std::string TTable::FieldList() const {
  std::string columns;
  for (const std::string& name : QuotedFieldNames())
    columns += (columns.empty() ? "" : ", ") + name;
  return columns;
}

std::string TTable::ResolveTableName(TDatabase& Db, bool& IsView) const {
  std::string stored;
  for (const std::string& candidate :
       {FTableName, std::filesystem::path(FTableName).stem().string()})
    if (Db.FindTable(candidate, stored, IsView)) return stored;
  Error("Table '" + FTableName + "' not found in database '" + Db.Name() + "'");
}

void TTable::InternalOpen() {
  if (FTableName.empty()) Error("No table name given");
  FDb = OpenDatabase(DatabaseFile(), FTableName);
  try {
    FStoredName = ResolveTableName(*FDb, FIsView);
    CreateFields();
    FNoRecord.assign(FieldCount(), TVariant());
    ReadOpenIndexDefs();
    RegisterLocateFunction();
    FFetch = PrepareFetch(*FDb);
    BufferCountChanged();
    // An order named before opening is checked now; the default is the primary key.
    ApplyOrder(!FIndexFieldNames.empty() ? OrderFromFieldNames(FIndexFieldNames)
                                         : OrderFromIndexName(FIndexName));
    if (FLiveUpdates) StartLiveUpdates();
  } catch (...) {
    InternalClose();
    throw;
  }
}

// The statement reading the row id and every field of up to kBatch rows.
std::unique_ptr<TStatement> TTable::PrepareFetch(TDatabase& Db) const {
  std::string marks;
  for (int i = 1; i <= kBatch; ++i)
    marks += (i > 1 ? ", ?" : "?") + IntToStr(i);
  return std::make_unique<TStatement>(Db, "SELECT " + Db.RowId() + ", " + FieldList() + " FROM " +
                                              QuoteIdent(FStoredName) + " WHERE " + Db.RowId() +
                                              " IN (" + marks + ")");
}

// A new connection in place of a lost one, with the cursor read anew on it;
// while browsing, the current record stays current by its id. On a failure
// the table keeps the old connection and cursor, to try again later.
void TTable::Reconnect() {
  int64_t current = 0;
  if (State() == dsBrowse && RowCount() > 0) {
    int position = CurrentPosition();
    current = FKeyset ? FKeyset->NearestRowId(position)
                      : (FCursor.Known(position) ? FCursor.RowId(position) : 0);
  }
  std::unique_ptr<TDatabase> db = FDb->Opener()();
  std::unique_ptr<TStatement> fetch = PrepareFetch(*db);
  std::unique_ptr<TStatement> fetchKey = PrepareFetchKey(*db, FOrder);
  BuildCursor(*db, FOrder);
  // The statements and the change watch of the old connection go before it.
  FFetch = std::move(fetch);
  FFetchKey = std::move(fetchKey);
  const bool live = FChangeWatch != nullptr;
  FChangeWatch.reset();
  FDb = std::move(db);
  if (live) RenewChangeWatch();
  FCache.Clear();
  RegisterLocateFunction();
  if (State() == dsBrowse) Reorder(current);
}

void TTable::InternalClose() {
  StopLiveUpdates();
  FFetch.reset();
  FFetchKey.reset();
  FKeyset.reset(); // before the connection it reads through
  FCursor.Clear();
  FOrder.clear();
  FCache.Clear();
  FOrderFields.clear();
  FColumnCollations.clear();
  FGenerated.clear();
  FRowIdField = -1;
  FDb.reset();
}

// Every field's column is still in the table: one another connection
// dropped fails, naming it, before anything of the open table changes.
void TTable::CheckColumns() {
  std::vector<TColumnInfo> columns = FDb->ReadColumns(FStoredName);
  // Another connection dropped or renamed the table: say so, rather than
  // that its first column is gone.
  if (columns.empty()) FDb->Fail("the table does not exist");
  for (int i = 0; i < FieldCount(); ++i) {
    const std::string& name = Fields(i)->FieldName();
    auto same = [&](const TColumnInfo& Column) { return Column.Name == name; };
    if (std::none_of(columns.begin(), columns.end(), same)) FDb->Fail(MissingColumnReason(name));
  }
}

void TTable::CreateFields() {
  for (const TColumnInfo& column : FDb->ReadColumns(FStoredName)) {
    TField* field = AddField(MakeField(column.Name, column.DeclaredType));
    FGenerated.push_back(column.Generated);
    field->SetReadOnly(column.Generated || FReadOnly);
    field->SetRequired(column.NotNull);
    FColumnCollations.push_back(column.Collation);
    if (QuoteIdent(column.Name) == FDb->RowId()) FRowIdField = field->Index();
  }
  if (FieldCount() == 0) Error("Table '" + FStoredName + "' has no columns");
}

static bool Has(const std::string& type, const char* part) {
  return type.find(part) != std::string::npos;
}

// The declared size in "VARCHAR(20)"; 0 when none.
static int DeclaredSize(const std::string& type) {
  size_t open = type.find('(');
  if (open == std::string::npos) return 0;
  int64_t size = 0;
  size_t close = type.find_first_of(",)", open);
  if (!TryStrToInt(type.substr(open + 1, close - open - 1), size) || size < 0 || size > 1 << 30)
    return 0;
  return static_cast<int>(size);
}

// The field class for a column's declared type, by SQLite's affinity rules
// refined with the usual type names.
std::unique_ptr<TField> TTable::MakeField(const std::string& Name,
                                          const std::string& DeclaredType) {
  std::string type = AnsiUpperCase(DeclaredType);
  if (Has(type, "MEMO") || Has(type, "CLOB")) return std::make_unique<TMemoField>(this, Name);
  if (Has(type, "BLOB") || Has(type, "BINARY") || Has(type, "GRAPHIC"))
    return std::make_unique<TBlobField>(this, Name);
  if (Has(type, "BOOL")) return std::make_unique<TBooleanField>(this, Name);
  if (Has(type, "DATETIME") || Has(type, "TIMESTAMP"))
    return std::make_unique<TDateTimeField>(this, Name);
  if (Has(type, "DATE")) return std::make_unique<TDateField>(this, Name);
  if (Has(type, "CURRENCY") || Has(type, "MONEY"))
    return std::make_unique<TCurrencyField>(this, Name);
  if (Has(type, "SMALLINT") || Has(type, "TINYINT"))
    return std::make_unique<TSmallintField>(this, Name);
  if (Has(type, "BIGINT") || Has(type, "INT8")) return std::make_unique<TLargeintField>(this, Name);
  if (Has(type, "INT")) return std::make_unique<TIntegerField>(this, Name);
  if (Has(type, "REAL") || Has(type, "FLOA") || Has(type, "DOUB") || Has(type, "NUMERIC") ||
      Has(type, "DECIMAL"))
    return std::make_unique<TFloatField>(this, Name);
  int size = DeclaredSize(type);
  return std::make_unique<TStringField>(this, Name, size > 0 ? size : 255);
}

// ---------------------------------------------------------------- records

void TTable::BufferCountChanged() {
  // A few windows' worth, so painting a page and moving by a page hit the cache.
  FCache.SetCapacity(static_cast<size_t>(std::max(4 * kBatch, 3 * BufferCount() + 2 * kBatch)));
}

// A miss fetches the record with its neighbours in one statement: SQLite
// takes and drops its file lock once per statement, which costs more than
// reading the rows, so a step through the table pays it once a window.
const TDataSet::TRecordValues& TTable::InternalValues(int Position) {
  // Out of range only after another program shrank the table during opening.
  if (Position < 0 || Position >= InternalRecordCount()) return FNoRecord;
  if (FKeyset ? FKeyset->Known(Position) : FCursor.Known(Position))
    if (const TRecordValues* cached = FCache.Find(InternalRecordId(Position))) return *cached;
  // Reading the row ids by key and then the values takes the lock once.
  TReadScope scope(*FDb);
  int64_t rowId = InternalRecordId(Position);
  if (const TRecordValues* cached = FCache.Find(rowId)) return *cached;
  std::vector<int64_t> ids = NeighbourIds(Position, rowId);
  TResetGuard reset(*FFetch);
  for (int i = 0; i < kBatch; ++i)
    FFetch->BindInt64(i + 1, ids[std::min<size_t>(i, ids.size() - 1)]);
  // The wanted record goes into the cache last, so it is the most recent.
  TRecordValues wanted(FieldCount());
  while (FFetch->Step()) {
    TRecordValues values(FieldCount());
    for (int i = 0; i < FieldCount(); ++i)
      values[i] = FFetch->Column(i + 1);
    if (FFetch->ColumnInt64(0) == rowId)
      wanted = std::move(values);
    else
      FCache.Store(FFetch->ColumnInt64(0), std::move(values));
  }
  // A row another connection deleted reads as empty until Refresh.
  return FCache.Store(rowId, std::move(wanted));
}

// A far record is read with its window's neighbours like any other (a
// reader walking down a far column then finds them cached), but the keyset
// window goes back to the current record's rows afterwards.
TDataSet::TRecordValues TTable::InternalValuesApart(int Position) {
  if (!FKeyset || FKeyset->Known(Position)) return InternalValues(Position);
  TKeysetCursor::TKeepWindow keep(*FKeyset);
  return InternalValues(Position);
}

// The row and the uncached rows of a window's length from it (the largest
// link's buffer count, kBatch without links, at most kBatch): after it, as
// painters read downwards, or before it when the row after is cached already
// (a walk toward the start). Rows no window shows are not fetched: in an
// order that scatters the rows over the file, each costs a page read.
std::vector<int64_t> TTable::NeighbourIds(int Position, int64_t RowId) {
  // The keyset cursor reads the ids near a known row at once; the row-id
  // list could make us wait for its background read.
  auto known = [this](int p) { return FKeyset || FCursor.Known(p); };
  int rows = InternalRecordCount();
  int window = BufferCount() > 0 ? std::min(BufferCount(), kBatch) : kBatch;
  bool backward =
      Position + 1 < rows && known(Position + 1) && FCache.Find(InternalRecordId(Position + 1));
  int step = backward ? -1 : 1;
  std::vector<int64_t> ids{RowId};
  for (int p = Position + step, n = 1; n < window && p >= 0 && p < rows && known(p);
       p += step, ++n) {
    int64_t id = InternalRecordId(p);
    if (id != 0 && !FCache.Find(id)) ids.push_back(id);
  }
  return ids;
}

int TTable::InternalPost(const TRecordValues& Values, const std::vector<bool>& Changed,
                         const TRecordValues& Original, bool Inserting, int64_t RecordId) {
  if (FEditInDoubt && FEditSaved)
    FDb->Fail("the change was saved, but reading its place afterwards failed; refresh to see it");
  if (FEditInDoubt)
    FDb->Fail("the connection was lost while the change was being saved; it may have been saved; "
              "refresh to see whether it was");
  try {
    return Retried([&] { return PostChanges(Values, Changed, Original, Inserting, RecordId); });
  } catch (const EDatabaseError& Error) {
    // A failure after the commit (reading the row's new place: a lost
    // connection, a lock) leaves an edit that was saved, or may have been:
    // posted again, it would be saved twice.
    FEditInDoubt = FCommitLost || FCommitDone;
    FEditSaved = FCommitDone;
    if (FCommitDone)
      throw EDatabaseError(std::string(Error.what()) + "; the change was saved: refresh to see it");
    throw;
  }
}

int TTable::PostChanges(const TRecordValues& Values, const std::vector<bool>& Changed,
                        const TRecordValues& Original, bool Inserting, int64_t RecordId) {
  if (!FKeyset) FCursor.EnsureComplete(); // no background read holds the database while we write
  std::unique_lock<std::recursive_mutex> build = HoldKeysetBuild();
  std::vector<int> columns;
  for (int i = 0; i < FieldCount(); ++i)
    if (Changed[i] && !FGenerated[i]) columns.push_back(i);
  if (!Inserting && columns.empty()) return InternalPositionOf(RecordId, -1);
  TKeyRow old = FKeyset && !Inserting ? KeyRowOf(RecordId) : TKeyRow();
  int64_t rowId = PostRow(Values, columns, Original, Inserting, RecordId);
  // The record takes its place in the order: out of its old one, into the new.
  if (!Inserting) FCache.Erase(RecordId);
  if (FKeyset) {
    if (Inserting)
      FKeyset->Added(KeyRowOf(rowId));
    else
      FKeyset->Moved(old, KeyRowOf(rowId));
    return FKeyset->Find(rowId);
  }
  if (!Inserting) {
    int oldPosition = FCursor.Find(RecordId, CurrentPosition());
    if (oldPosition >= 0) FCursor.Erase(oldPosition);
  }
  int position = PlaceOf(rowId);
  FCursor.Insert(position, rowId);
  return position;
}

// Writes one row in a transaction of its own and returns its row id. An
// update names the values it read of the columns it changes: if another
// user changed one of them, or deleted the row, nothing is written.
int64_t TTable::PostRow(const TRecordValues& Values, const std::vector<int>& Columns,
                        const TRecordValues& Original, bool Inserting, int64_t RecordId) {
  std::string table = QuoteIdent(FStoredName);
  const std::string& rowIdSql = FDb->RowId();
  auto mark = [](size_t k) { return "?" + IntToStr(static_cast<int64_t>(k + 1)); };
  std::string sql;
  if (Inserting && Columns.empty())
    sql = "INSERT INTO " + table + " DEFAULT VALUES RETURNING " + rowIdSql;
  else if (Inserting) {
    std::string names, marks;
    for (size_t k = 0; k < Columns.size(); ++k) {
      names += (k ? ", " : "") + QuoteIdent(Fields(Columns[k])->FieldName());
      marks += (k ? ", " : "") + mark(k);
    }
    sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ") RETURNING " + rowIdSql;
  } else {
    std::string set, unchanged;
    size_t n = Columns.size();
    for (size_t k = 0; k < n; ++k) {
      std::string name = QuoteIdent(Fields(Columns[k])->FieldName());
      set += (k ? ", " : "") + name + " = " + mark(k);
      unchanged += " AND " + name + " " + FDb->IsSql() + " " + mark(n + 1 + k);
    }
    sql = "UPDATE " + table + " SET " + set + " WHERE " + rowIdSql + " = " + mark(n) + unchanged;
  }
  int64_t rowId = RecordId;
  TTransaction transaction(*FDb);
  {
    TStatement stmt(*FDb, sql);
    for (size_t k = 0; k < Columns.size(); ++k)
      stmt.Bind(static_cast<int>(k + 1), Values[Columns[k]]);
    if (!Inserting) {
      int n = static_cast<int>(Columns.size());
      stmt.BindInt64(n + 1, RecordId);
      for (int k = 0; k < n; ++k)
        stmt.Bind(n + 2 + k, Original[Columns[k]]);
    }
    bool row = stmt.Step();
    if (Inserting)
      rowId = row ? stmt.ColumnInt64(0) : 0;
    else if (stmt.Changes() == 0)
      FailChangedByAnother(RecordId);
    else if (std::find(Columns.begin(), Columns.end(), FRowIdField) != Columns.end())
      rowId = Values[FRowIdField].AsInteger();
    stmt.Reset(); // a statement still running would keep the commit from ending
  }
  Commit(transaction);
  return rowId;
}

// Commits, noting a commit whose answer was lost: it is never sent again.
void TTable::Commit(TTransaction& Transaction) {
  try {
    Transaction.Commit();
    FCommitDone = true;
  } catch (const EDatabaseError&) {
    FCommitLost = FDb->ConnectionLost();
    throw;
  }
}

void TTable::FailChangedByAnother(int64_t RowId) {
  TStatement exists(*FDb, "SELECT 1 FROM " + QuoteIdent(FStoredName) + " WHERE " + FDb->RowId() +
                              " = ?1");
  exists.BindInt64(1, RowId);
  if (exists.Step())
    FDb->Fail(
        "The record was changed by another user since it was read; refresh to see the change");
  FDb->Fail("The record was deleted by another user");
}

void TTable::InternalDelete(int Position) {
  int64_t rowId = InternalRecordId(Position);
  Retried([&] { DeleteRow(rowId, Position); });
}

void TTable::DeleteRow(int64_t RowId, int Hint) {
  if (!FKeyset) FCursor.EnsureComplete();
  std::unique_lock<std::recursive_mutex> build = HoldKeysetBuild();
  TKeyRow old = FKeyset ? KeyRowOf(RowId) : TKeyRow();
  {
    TTransaction transaction(*FDb);
    TStatement stmt(*FDb,
                    "DELETE FROM " + QuoteIdent(FStoredName) + " WHERE " + FDb->RowId() + " = ?1");
    stmt.BindInt64(1, RowId);
    stmt.Step();
    if (stmt.Changes() == 0) FailChangedByAnother(RowId);
    Commit(transaction);
  }
  FCache.Erase(RowId);
  if (FKeyset)
    FKeyset->Removed(old);
  else
    FCursor.Erase(FCursor.Find(RowId, Hint));
}

// Held around an own write: the keyset cursor's background count reads
// before or after it, so it can tell the writes it will miss.
std::unique_lock<std::recursive_mutex> TTable::HoldKeysetBuild() {
  return FKeyset ? FKeyset->HoldBuild() : std::unique_lock<std::recursive_mutex>();
}

// The row's place in the order: its key values and row id.
TKeyRow TTable::KeyRowOf(int64_t RowId) {
  TKeyRow row;
  row.RowId = RowId;
  row.Key = FetchKey(RowId);
  return row;
}

void TTable::InternalRefresh() {
  Retried([this] {
    CheckColumns();
    BuildCursor(*FDb, FOrder);
    ReadOpenIndexDefs(); // the server tells no change of its indexes otherwise
  });
  FCache.Clear();
  FEditInDoubt = false;
}

// Before a move: a lost connection is opened again; the keyset cursor's
// background count and samples, once finished, make every position exact;
// the current record keeps its place.
void TTable::InternalSettle() {
  if (FDb->ConnectionLost()) Reconnect(); // the next operation after a lost connection
  if (!FKeyset || !FKeyset->NeedsSettle()) return;
  int64_t current = FKeyset->NearestRowId(CurrentPosition());
  FKeyset->Settle();
  Reorder(current);
}

// The version first: a change made while reading is read again next time.
void TTable::ReadOpenIndexDefs() {
  FIndexDefsVersion = FDb->SchemaVersion();
  FIndexDefs.Assign(FDb->ReadIndexDefs(FStoredName));
}

// Everything that binds to an open table shares what it read: a grid's
// columns each ask, and the list changes only with the schema.
std::vector<TIndexDef> TTable::ReadIndexDefinitions() {
  if (FDb) {
    if (FDb->SchemaVersion() != FIndexDefsVersion) ReadOpenIndexDefs();
    return FIndexDefs.List();
  }
  std::unique_ptr<TDatabase> db = OpenDatabase(DatabaseFile(), FTableName);
  bool isView = false;
  std::string stored = ResolveTableName(*db, isView);
  return db->ReadIndexDefs(stored);
}

} // namespace lumora

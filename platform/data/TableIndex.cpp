// TTable's order and searches: IndexName / IndexFieldNames, the key fetches
// behind binary searches (FindNearest, the place of a posted record), and
// Locate as one SQL query whose matching calls back into TLocateMatcher.
#include "platform/data/Table.h"

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"
#include "platform/data/LocateMatch.h"

#include <sqlite3.h>


// ---------------------------------------------------------------- the order

std::vector<TOrderColumn> TTable::OrderFromIndexName(const std::string& Name) {
  const TIndexDef* def = FIndexDefs.Find(Name);
  if (!def && Name.empty()) return {}; // no primary key: the table's row order
  if (!def) Error("Index '" + Name + "' not found");
  if (def->Options.Contains(ixExpression))
    Error("Index '" + Name + "' is built on expressions; the table cannot be ordered by it");
  std::vector<TOrderColumn> order;
  for (const TIndexColumn& column : def->Columns) {
    TField* field = FieldByName(column.Name);
    order.push_back({field->Index(), field->FieldName(), column.Descending, column.Collation});
  }
  return order;
}

std::vector<TOrderColumn> TTable::OrderFromFieldNames(const std::string& Names) {
  std::vector<TField*> fields = GetFieldList(Names);
  std::vector<std::string> names;
  for (TField* field : fields) names.push_back(field->FieldName());
  std::vector<TOrderColumn> order;
  const TIndexDef* def = FIndexDefs.FindByFields(names);
  for (size_t i = 0; i < fields.size(); ++i) {
    TField* field = fields[i];
    TOrderColumn column{field->Index(), field->FieldName(), false, FColumnCollations[field->Index()]};
    if (def) {
      column.Descending = def->Columns[i].Descending;
      column.Collation = def->Columns[i].Collation;
    }
    order.push_back(column);
  }
  return order;
}

// Builds the cursor for an order. The row id alone, ascending, is the same
// order as no columns, which lets the cursor take its fast path.
void TTable::ApplyOrder(std::vector<TOrderColumn> Order) {
  FOrderFields.clear();
  for (TOrderColumn& column : Order) {
    FOrderFields.push_back(Fields(column.FieldIndex));
    column.RowId = column.FieldIndex == FRowIdField;
    column.NotNull = Fields(column.FieldIndex)->Required() || column.RowId;
  }
  bool rowIdOnly = Order.size() == 1 && Order[0].FieldIndex == FRowIdField && !Order[0].Descending;
  if (rowIdOnly) Order.clear();
  FOrder = std::move(Order);
  std::string keys;
  for (const TOrderColumn& column : FOrder) keys += (keys.empty() ? "" : ", ") + QuoteIdent(column.Name);
  FFetchKey.reset();
  if (!keys.empty())
    FFetchKey = std::make_unique<TSqliteStatement>(*FDb, "SELECT " + keys + " FROM " + QuoteIdent(FStoredName) +
                                                             " WHERE rowid = ?1");
  BuildCursor();
}

// Whether an index lists exactly the order's columns (each with its
// direction and collation, or all reversed): then SQLite can seek the order,
// and the collations are ones CompareSqlValues follows.
bool TTable::IndexHolds(const std::vector<TOrderColumn>& Order) const {
  if (Order.empty()) return true; // the table's own b-tree
  for (const TOrderColumn& column : Order)
    if (column.Collation != "BINARY" && column.Collation != "NOCASE" && column.Collation != "RTRIM") return false;
  for (int d = 0; d < FIndexDefs.Count(); ++d) {
    const TIndexDef& def = FIndexDefs.Items(d);
    if (def.Options.Contains(ixExpression) || def.Columns.size() != Order.size()) continue;
    bool same = true, reversed = true;
    for (size_t i = 0; i < Order.size(); ++i) {
      const TIndexColumn& column = def.Columns[i];
      bool name = SameText(column.Name, Order[i].Name) && SameText(column.Collation, Order[i].Collation);
      same = same && name && column.Descending == Order[i].Descending;
      reversed = reversed && name && column.Descending != Order[i].Descending;
    }
    if (same || reversed) return true;
  }
  return false;
}

// A large table in an order an index holds is walked by key; anything else
// keeps the list of row ids. The row-id range bounds the count from above at
// the cost of two seeks.
void TTable::BuildCursor() {
  FKeyset.reset();
  FCursor.Clear();
  int64_t low = 0, high = -1;
  if (!FIsView && IndexHolds(FOrder)) {
    TSqliteStatement min(*FDb, "SELECT min(rowid) FROM " + QuoteIdent(FStoredName));
    TSqliteStatement max(*FDb, "SELECT max(rowid) FROM " + QuoteIdent(FStoredName));
    if (min.Step() && max.Step() && !min.ColumnIsNull(0)) {
      low = min.ColumnInt64(0);
      high = max.ColumnInt64(0);
    }
  }
  if (high - low + 1 > TKeysetCursor::Tuning().Threshold)
    FKeyset = std::make_unique<TKeysetCursor>(*FDb, FStoredName, FOrder, low, high);
  else FCursor.Build(*FDb, FStoredName, FOrder);
}

void TTable::SetIndexName(const std::string& Value) {
  if (Value == FIndexName && FIndexFieldNames.empty()) return;
  if (!Active()) {
    FIndexName = Value;
    FIndexFieldNames.clear();
    return;
  }
  CheckBrowseMode();
  std::vector<TOrderColumn> order = OrderFromIndexName(Value); // throws before anything changes
  int64_t current = RowCount() > 0 ? InternalRecordId(CurrentPosition()) : 0;
  FIndexName = Value;
  FIndexFieldNames.clear();
  ApplyOrder(order);
  Reorder(current);
}

void TTable::SetIndexFieldNames(const std::string& Value) {
  if (Value == FIndexFieldNames && (FIndexName.empty() || !Value.empty())) return;
  if (!Active()) {
    FIndexFieldNames = Value;
    FIndexName.clear();
    return;
  }
  CheckBrowseMode();
  std::vector<TOrderColumn> order = Value.empty() ? OrderFromIndexName("") : OrderFromFieldNames(Value);
  int64_t current = RowCount() > 0 ? InternalRecordId(CurrentPosition()) : 0;
  FIndexFieldNames = Value;
  FIndexName.clear();
  ApplyOrder(order);
  Reorder(current);
}

TField* TTable::IndexFields(int Index) const {
  if (Index < 0 || Index >= IndexFieldCount())
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  return FOrderFields[Index];
}

// ---------------------------------------------------------------- key searches

std::vector<TVariant> TTable::FetchKey(int64_t RowId) {
  std::vector<TVariant> key;
  if (!FFetchKey) return key;
  TSqliteResetGuard reset(*FFetchKey);
  FFetchKey->BindInt64(1, RowId);
  bool found = FFetchKey->Step();
  for (int i = 0; i < FFetchKey->ColumnCount(); ++i) key.push_back(found ? FFetchKey->Column(i) : TVariant());
  return key;
}

// Where a row belongs in the current order, from its stored key.
int TTable::PlaceOf(int64_t RowId) {
  if (FKeyset) return FKeyset->Find(RowId);
  TSqliteReadScope scope(*FDb);
  auto fetch = [this](int64_t id) { return FetchKey(id); };
  return FCursor.LowerBound(FetchKey(RowId), fetch, true, RowId);
}

std::vector<TVariant> TTable::ConvertKey(const std::vector<TVariant>& KeyValues) {
  if (IndexFieldCount() == 0) Error("No index is in use");
  if (KeyValues.empty() || static_cast<int>(KeyValues.size()) > IndexFieldCount())
    Error("A key search needs 1 to " + IntToStr(IndexFieldCount()) + " values");
  std::vector<TVariant> key;
  for (size_t i = 0; i < KeyValues.size(); ++i) key.push_back(FOrderFields[i]->ConvertValue(KeyValues[i]));
  return key;
}

void TTable::FindNearest(const std::vector<TVariant>& KeyValues) {
  CheckActive();
  CheckBrowseMode();
  std::vector<TVariant> key = ConvertKey(KeyValues);
  if (FOrder.empty()) key.resize(1); // row-id order: the key is the row id
  MoveToPosition(std::min(KeyPosition(key), RowCount() - 1));
}

bool TTable::FindKey(const std::vector<TVariant>& KeyValues) {
  CheckActive();
  CheckBrowseMode();
  std::vector<TVariant> key = ConvertKey(KeyValues);
  bool rowIdOrder = FOrder.empty();
  if (rowIdOrder) key.resize(1);
  int position = KeyPosition(key);
  if (position >= RowCount()) return false;
  if (rowIdOrder) {
    if (InternalRecordId(position) != key[0].AsInteger()) return false;
  } else {
    std::vector<TVariant> found = FetchKey(InternalRecordId(position));
    for (size_t i = 0; i < key.size(); ++i)
      if (CompareSqlValues(found[i], key[i], FOrder[i].Collation) != 0) return false;
  }
  MoveToPosition(position);
  return true;
}

// The first position whose key is not before Key; the key fetches share one
// read transaction, which ends before anyone hears of a move.
int TTable::KeyPosition(const std::vector<TVariant>& Key) {
  if (!FKeyset) FCursor.EnsureComplete();
  TSqliteReadScope scope(*FDb);
  if (FKeyset) return FKeyset->KeyPosition(Key, FOrder.empty());
  auto fetch = [this](int64_t id) { return FetchKey(id); };
  if (FOrder.empty()) return FCursor.LowerBound({}, fetch, true, Key[0].AsInteger());
  return FCursor.LowerBound(Key, fetch);
}

// ---------------------------------------------------------------- Locate

// lumora_locate_match(i, value): whether value matches key i of the Locate
// being run. Registered per connection; the matcher is set only during it.
static void LocateMatchFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  auto* table = static_cast<const TLocateMatcher* const*>(sqlite3_user_data(context));
  const TLocateMatcher* matcher = *table;
  int index = sqlite3_value_int(argv[0]);
  if (!matcher || index < 0 || index >= matcher->Count()) {
    sqlite3_result_int(context, 0);
    return;
  }
  sqlite3_value* v = argv[1];
  TVariant stored;
  switch (sqlite3_value_type(v)) {
  case SQLITE_INTEGER: stored = TVariant(static_cast<int64_t>(sqlite3_value_int64(v))); break;
  case SQLITE_FLOAT: stored = TVariant(sqlite3_value_double(v)); break;
  case SQLITE_TEXT:
    stored = TVariant(std::string(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    break;
  case SQLITE_BLOB: {
    const void* data = sqlite3_value_blob(v);
    stored = TVariant::Blob(data ? std::string(static_cast<const char*>(data), sqlite3_value_bytes(v)) : "");
    break;
  }
  default: break;
  }
  sqlite3_result_int(context, matcher->Matches(index, stored) ? 1 : 0);
}

// SQLite's LIKE folds ASCII letters only, and none of our case folding maps
// another character to ASCII, so for an ASCII key of a case-insensitive
// search LIKE passes every row the matcher would accept: a cheap first sieve
// in C before the callback decides.
bool TTable::LikePattern(const TLocateMatcher& Matcher, int Index, const TVariant& Key, TLocateOptions Options,
                         std::string& Pattern) {
  if (!Options.Contains(loCaseInsensitive) || !Matcher.IsText(Index) || Key.IsNull()) return false;
  Pattern.clear();
  for (char c : Key.AsString()) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
    if (c == '%' || c == '_' || c == '\\') Pattern += '\\';
    Pattern += c;
  }
  if (Options.Contains(loPartialKey)) Pattern += '%';
  return true;
}

void TTable::RegisterLocateFunction() {
  sqlite3_create_function(FDb->Handle(), "lumora_locate_match", 2, SQLITE_UTF8, &FMatcher, LocateMatchFunction,
                          nullptr, nullptr);
}

int TTable::InternalLocate(const std::vector<TField*>& Fields, const std::vector<TVariant>& Values,
                           TLocateOptions Options) {
  TLocateMatcher matcher(Fields, Values, Options);
  std::string where;
  std::vector<std::string> patterns;
  for (int i = 0; i < matcher.Count(); ++i) {
    std::string column = QuoteIdent(Fields[i]->FieldName());
    std::string pattern;
    std::string clause = "lumora_locate_match(" + IntToStr(i) + ", " + column + ")";
    if (LikePattern(matcher, i, Values[i], Options, pattern)) {
      patterns.push_back(pattern);
      clause = "(" + column + " LIKE ?" + IntToStr(static_cast<int64_t>(patterns.size())) + " ESCAPE '\\' OR typeof(" +
               column + ") <> 'text') AND " + clause;
    }
    where += (i ? " AND " : "") + clause;
  }
  TSqliteStatement stmt(*FDb, "SELECT rowid FROM " + QuoteIdent(FStoredName) + " WHERE " + where +
                                  OrderByClause(FOrder) + " LIMIT 1");
  for (size_t k = 0; k < patterns.size(); ++k) stmt.Bind(static_cast<int>(k + 1), TVariant(patterns[k]));
  FMatcher = &matcher;
  struct TClear {
    const TLocateMatcher*& Matcher;
    ~TClear() { Matcher = nullptr; }
  } clear{FMatcher};
  if (!stmt.Step()) return -1;
  return InternalPositionOf(stmt.ColumnInt64(0), -1);
}

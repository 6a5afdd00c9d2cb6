// TTable's order and key searches: IndexName / IndexFieldNames and the key
// fetches behind binary searches (FindNearest, the place of a posted
// record). Locate is in TableLocate.cpp.
#include "platform/data/Table.h"

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"
#include "platform/data/cursor/KeysetReader.h"

#include <algorithm>

namespace lumora {

namespace {

// Whether CompareSqlValues follows every column's collation.
bool ComparableInCpp(const std::vector<TOrderColumn>& Order) {
  return std::all_of(Order.begin(), Order.end(), [](const TOrderColumn& column) {
    return IsComparableCollation(column.Collation);
  });
}

// For an order whose collation this system cannot follow (one of another
// library the server has): the list position of the first row at Key
// (Inclusive) or after it, the server comparing. Rows the list lacks
// (another program's since the list was read) are passed over.
int PositionByServer(TDatabase& Db, const std::string& Table,
                     const std::vector<TOrderColumn>& Order, const TTableCursor& Cursor,
                     std::vector<TVariant> Key, const int64_t* RowId, bool Inclusive) {
  TKeysetReader reader(Db, Table, Order);
  const int page = 32;
  int64_t after = RowId ? *RowId : 0;
  for (;;) {
    std::vector<TKeyRow> rows =
        reader.ReadFrom(Key, RowId ? &after : nullptr, Inclusive, true, page);
    for (const TKeyRow& row : rows) {
      int position = Cursor.Find(row.RowId, -1);
      if (position >= 0) return position;
    }
    if (static_cast<int>(rows.size()) < page) return Cursor.Count();
    Key = rows.back().Key;
    after = rows.back().RowId;
    RowId = &after;
    Inclusive = false;
  }
}

} // namespace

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
    order.push_back({field->Index(), field->FieldName(), column.Descending, column.Collation,
                     column.SqlCollation});
  }
  return order;
}

std::vector<TOrderColumn> TTable::OrderFromFieldNames(const std::string& Names) {
  std::vector<TField*> fields = GetFieldList(Names);
  std::vector<std::string> names;
  for (TField* field : fields)
    names.push_back(field->FieldName());
  std::vector<TOrderColumn> order;
  const TIndexDef* def = FIndexDefs.FindByFields(names);
  for (size_t i = 0; i < fields.size(); ++i) {
    TField* field = fields[i];
    TOrderColumn column{field->Index(), field->FieldName(), false,
                        FColumnCollations[field->Index()]};
    if (def) {
      column.Descending = def->Columns[i].Descending;
      column.Collation = def->Columns[i].Collation;
      column.SqlCollation = def->Columns[i].SqlCollation;
    }
    order.push_back(column);
  }
  return order;
}

// Builds the cursor for an order. The row id alone, ascending, is the same
// order as no columns, which lets the cursor take its fast path. Nothing
// changes unless the cursor could be built: a lock or a lost connection
// leaves the table in its former order, on its former records.
void TTable::ApplyOrder(std::vector<TOrderColumn> Order) {
  std::vector<TField*> fields;
  for (TOrderColumn& column : Order) {
    fields.push_back(Fields(column.FieldIndex));
    column.RowId = column.FieldIndex == FRowIdField;
    column.NotNull = Fields(column.FieldIndex)->Required() || column.RowId;
    column.NullsLast = !FDb->NullsFirst();
  }
  bool rowIdOnly = Order.size() == 1 && Order[0].FieldIndex == FRowIdField && !Order[0].Descending;
  if (rowIdOnly) Order.clear();
  std::unique_ptr<TStatement> fetchKey = PrepareFetchKey(*FDb, Order);
  BuildCursor(*FDb, Order);
  FOrderFields = std::move(fields);
  FOrder = std::move(Order);
  FFetchKey = std::move(fetchKey);
}

// The statement reading a row's key in an order; none in row-id order.
std::unique_ptr<TStatement> TTable::PrepareFetchKey(TDatabase& Db,
                                                    const std::vector<TOrderColumn>& Order) const {
  std::string keys;
  for (const TOrderColumn& column : Order)
    keys += (keys.empty() ? "" : ", ") + QuoteIdent(column.Name);
  if (keys.empty()) return nullptr;
  return std::make_unique<TStatement>(Db, "SELECT " + keys + " FROM " + QuoteIdent(FStoredName) +
                                              " WHERE " + Db.RowId() + " = ?1");
}

// Whether an index lists exactly the order's columns (each with its
// direction and collation, or all reversed): then the engine can seek the
// order, and the collations are ones CompareSqlValues follows.
bool TTable::IndexHolds(const std::vector<TOrderColumn>& Order) const {
  if (Order.empty()) return true; // the table's own b-tree
  if (!ComparableInCpp(Order)) return false;
  for (int d = 0; d < FIndexDefs.Count(); ++d) {
    const TIndexDef& def = FIndexDefs.Items(d);
    if (def.Options.Contains(ixExpression) || def.Columns.size() != Order.size()) continue;
    bool same = true, reversed = true;
    for (size_t i = 0; i < Order.size(); ++i) {
      const TIndexColumn& column = def.Columns[i];
      bool name =
          SameText(column.Name, Order[i].Name) && SameText(column.Collation, Order[i].Collation);
      same = same && name && column.Descending == Order[i].Descending;
      reversed = reversed && name && column.Descending != Order[i].Descending;
    }
    if (same || reversed) return true;
  }
  return false;
}

// A large table in an order an index holds is walked by key; anything else
// keeps the list of row ids. The row-id range bounds the count from above at
// the cost of two seeks. The new cursor replaces the old one only once it
// is built.
void TTable::BuildCursor(TDatabase& Db, const std::vector<TOrderColumn>& Order) {
  int64_t low = 0, high = -1;
  if (!FIsView && IndexHolds(Order)) {
    TStatement min(Db, "SELECT min(" + Db.RowId() + ") FROM " + QuoteIdent(FStoredName));
    TStatement max(Db, "SELECT max(" + Db.RowId() + ") FROM " + QuoteIdent(FStoredName));
    if (min.Step() && max.Step() && !min.ColumnIsNull(0)) {
      low = min.ColumnInt64(0);
      high = max.ColumnInt64(0);
    }
  }
  if (high - low + 1 > TKeysetCursor::Tuning().Threshold) {
    auto keyset =
        std::make_unique<TKeysetCursor>(Db, FStoredName, Order, low, high, QuotedFieldNames());
    FCursor.Clear();
    FKeyset = std::move(keyset);
    return;
  }
  FCursor.Build(Db, FStoredName, Order);
  FKeyset.reset();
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
  Retried([&] { ApplyOrder(order); });
  FIndexName = Value;
  FIndexFieldNames.clear();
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
  std::vector<TOrderColumn> order =
      Value.empty() ? OrderFromIndexName("") : OrderFromFieldNames(Value);
  int64_t current = RowCount() > 0 ? InternalRecordId(CurrentPosition()) : 0;
  Retried([&] { ApplyOrder(order); });
  FIndexFieldNames = Value;
  FIndexName.clear();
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
  TResetGuard reset(*FFetchKey);
  FFetchKey->BindInt64(1, RowId);
  bool found = FFetchKey->Step();
  for (int i = 0; i < FFetchKey->ColumnCount(); ++i)
    key.push_back(found ? FFetchKey->Column(i) : TVariant());
  return key;
}

// Where a row belongs in the current order, from its stored key.
int TTable::PlaceOf(int64_t RowId) {
  if (FKeyset) return FKeyset->Find(RowId);
  TReadScope scope(*FDb);
  if (!ComparableInCpp(FOrder))
    return PositionByServer(*FDb, FStoredName, FOrder, FCursor, FetchKey(RowId), &RowId, false);
  auto fetch = [this](int64_t id) { return FetchKey(id); };
  return FCursor.LowerBound(FetchKey(RowId), fetch, true, RowId);
}

void TTable::FindNearest(const std::vector<TVariant>& KeyValues) {
  CheckActive();
  CheckBrowseMode();
  std::vector<TVariant> key = ConvertKey(FOrderFields, KeyValues);
  CutKeyAtEmptyText(key, KeyValues); // wherever the engine sorts NULL
  if (FOrder.empty() && !key.empty()) key.resize(1); // row-id order: the key is the row id
  MoveToPosition(std::min(key.empty() ? 0 : KeyPosition(key), RowCount() - 1));
}

bool TTable::FindKey(const std::vector<TVariant>& KeyValues) {
  CheckActive();
  CheckBrowseMode();
  std::vector<TVariant> key = ConvertKey(FOrderFields, KeyValues);
  bool rowIdOrder = FOrder.empty();
  if (rowIdOrder) key.resize(1);
  int position = KeyPosition(key);
  if (position >= RowCount()) return false;
  if (rowIdOrder) {
    if (InternalRecordId(position) != key[0].AsInteger()) return false;
  } else if (!FKeyset && !ComparableInCpp(FOrder)) {
    // Equal as the server compares (a collation may hold texts of other
    // bytes equal): the row found comes before the first one after the key.
    TReadScope scope(*FDb);
    if (PositionByServer(*FDb, FStoredName, FOrder, FCursor, key, nullptr, false) <= position)
      return false;
  } else {
    std::vector<TVariant> found = FetchKey(InternalRecordId(position));
    for (size_t i = 0; i < key.size(); ++i)
      if (CompareSqlValues(found[i], key[i], FOrder[i].Collation) != 0) return false;
  }
  MoveToPosition(position);
  return true;
}

// The first position whose key is not before Key; the key fetches of a
// binary search share one read transaction, which ends before anyone hears
// of a move.
int TTable::KeyPosition(const std::vector<TVariant>& Key) {
  if (FKeyset) {
    // The search reads the records the links will show, one statement in
    // all: a read transaction around it would only add two.
    std::vector<TKeysetReader::TFetched> fetched;
    int shown = std::max(BufferCount(), 1);
    int position = FKeyset->KeyPosition(Key, FOrder.empty(), CurrentPosition(), shown, fetched);
    for (TKeysetReader::TFetched& row : fetched)
      FCache.Store(row.Row.RowId, std::move(row.Fields));
    return position;
  }
  FCursor.EnsureComplete();
  TReadScope scope(*FDb);
  if (!ComparableInCpp(FOrder))
    return PositionByServer(*FDb, FStoredName, FOrder, FCursor, Key, nullptr, true);
  auto fetch = [this](int64_t id) { return FetchKey(id); };
  if (FOrder.empty()) return FCursor.LowerBound({}, fetch, true, Key[0].AsInteger());
  return FCursor.LowerBound(Key, fetch);
}

} // namespace lumora

// Reading rows by key: the ranges after a key, one seek each.
#include "platform/data/KeysetReader.h"

std::string TKeysetReader::Column(const TOrderColumn& Column) const {
  return FDb.OrderedColumn(Column.Name, Column.Collation);
}

TKeysetReader::TKeysetReader(TDatabase& Db, const std::string& Table,
                             const std::vector<TOrderColumn>& Order)
    : FDb(Db), FTable(Table), FOrder(Order) {
  FSelect = "SELECT ";
  for (const TOrderColumn& column : FOrder)
    FSelect += QuoteIdent(column.Name) + ", ";
  FSelect += FDb.RowId() + " FROM " + QuoteIdent(Table);
  for (int forward = 0; forward < 2; ++forward) {
    std::string& sql = FOrderBy[forward];
    sql = " ORDER BY ";
    for (const TOrderColumn& column : FOrder)
      sql += Column(column) + (column.Descending == (forward == 1) ? " DESC, " : ", ");
    sql += FDb.RowId() + (forward ? "" : " DESC");
  }
}

TStatement& TKeysetReader::Statement(const std::string& Sql) {
  std::unique_ptr<TStatement>& stmt = FStatements[Sql];
  if (!stmt) stmt = std::make_unique<TStatement>(FDb, Sql);
  return *stmt;
}

// The ranges holding the rows after Key, in the order they follow each other.
std::vector<TKeysetReader::TRange> TKeysetReader::RangesAfter(const std::vector<TVariant>& Key,
                                                              const int64_t* RowId, bool Inclusive,
                                                              bool Forward) const {
  // "=" rather than a NULL-safe comparison: every engine seeks an index on
  // it, while a server may scan for "IS NOT DISTINCT FROM".
  auto equalUpTo = [&](size_t count) {
    TRange range;
    for (size_t i = 0; i < count; ++i) {
      range.Where += i ? " AND " : "";
      if (Key[i].IsNull()) {
        range.Where += QuoteIdent(FOrder[i].Name) + " IS NULL";
        continue;
      }
      range.Where += Column(FOrder[i]) + " = ?";
      range.Values.push_back(Key[i]);
    }
    return range;
  };
  auto with = [](TRange range, const std::string& condition, const TVariant* value) {
    range.Where += (range.Where.empty() ? "" : " AND ") + condition;
    if (value) range.Values.push_back(*value);
    return range;
  };
  // A key that reaches the row id column is unique there: the columns after
  // it and the row id tie-break add nothing. Reading those ranges anyway
  // would make SQLite look the row up in the table itself, a random page
  // each time. Rows equal to a key that ends in a value need no range of
  // their own either: the last column's comparison takes them (">=").
  size_t keys = Key.size();
  for (size_t i = 0; i < keys; ++i)
    if (FOrder[i].RowId) keys = i + 1;
  bool unique = keys > 0 && FOrder[keys - 1].RowId;
  bool fold = Inclusive && keys > 0 && !Key[keys - 1].IsNull() && (unique || !RowId);
  std::vector<TRange> ranges;
  if (RowId && !unique) {
    TVariant id(*RowId);
    ranges.push_back(
        with(equalUpTo(keys),
             FDb.RowId() + (Forward ? " >" : " <") + (Inclusive ? "=" : "") + " ?", &id));
  } else if (Inclusive && !fold && !unique) {
    ranges.push_back(equalUpTo(keys));
  }
  for (size_t i = keys; i-- > 0;) {
    std::string name = QuoteIdent(FOrder[i].Name);
    std::string equal = fold && i + 1 == keys ? "=" : "";
    bool larger = Forward != FOrder[i].Descending; // toward larger values, ascending
    // NULL sits at the low end of the order where it sorts first, else at
    // the high end: moving toward it, the NULLs follow the values.
    bool towardNulls = larger == FOrder[i].NullsLast;
    if (Key[i].IsNull()) {
      if (!towardNulls) ranges.push_back(with(equalUpTo(i), name + " IS NOT NULL", nullptr));
      continue;
    }
    ranges.push_back(with(equalUpTo(i), Column(FOrder[i]) + (larger ? " >" : " <") + equal + " ?", &Key[i]));
    if (towardNulls && !FOrder[i].NotNull) ranges.push_back(with(equalUpTo(i), name + " IS NULL", nullptr));
  }
  return ranges;
}

void TKeysetReader::ReadRange(const TRange& Range, bool Forward, int Limit,
                              std::vector<TKeyRow>& Rows) {
  std::string sql = FSelect + (Range.Where.empty() ? "" : " WHERE " + Range.Where) +
                    FOrderBy[Forward ? 1 : 0] + " LIMIT ?";
  TStatement& stmt = Statement(sql);
  TResetGuard reset(stmt);
  int index = 1;
  for (const TVariant& value : Range.Values)
    stmt.Bind(index++, value);
  stmt.BindInt64(index, Limit);
  int keys = static_cast<int>(FOrder.size());
  while (stmt.Step()) {
    TKeyRow row;
    row.Key.reserve(keys);
    for (int i = 0; i < keys; ++i)
      row.Key.push_back(stmt.Column(i));
    row.RowId = stmt.ColumnInt64(keys);
    Rows.push_back(std::move(row));
  }
}

std::vector<TKeyRow> TKeysetReader::ReadFromEdge(bool Forward, int Limit) {
  std::vector<TKeyRow> rows;
  ReadRange(TRange{}, Forward, Limit, rows);
  return rows;
}

std::vector<TKeyRow> TKeysetReader::ReadFrom(const std::vector<TVariant>& Key, const int64_t* RowId,
                                             bool Inclusive, bool Forward, int Limit) {
  std::vector<TKeyRow> rows;
  for (const TRange& range : RangesAfter(Key, RowId, Inclusive, Forward)) {
    if (static_cast<int>(rows.size()) >= Limit) break;
    ReadRange(range, Forward, Limit - static_cast<int>(rows.size()), rows);
  }
  return rows;
}

bool TKeysetReader::ReadKey(int64_t RowId, std::vector<TVariant>& Key) {
  TStatement& stmt = Statement(FSelect + " WHERE " + FDb.RowId() + " = ?");
  TResetGuard reset(stmt);
  stmt.BindInt64(1, RowId);
  if (!stmt.Step()) return false;
  Key.clear();
  for (size_t i = 0; i < FOrder.size(); ++i)
    Key.push_back(stmt.Column(static_cast<int>(i)));
  return true;
}

int TKeysetReader::Compare(const TKeyRow& A, const TKeyRow& B) const {
  for (size_t i = 0; i < FOrder.size(); ++i) {
    int c = CompareColumnValues(A.Key[i], B.Key[i], FOrder[i]);
    if (c != 0) return FOrder[i].Descending ? -c : c;
  }
  return A.RowId < B.RowId ? -1 : (A.RowId > B.RowId ? 1 : 0);
}

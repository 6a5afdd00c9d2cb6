// Reading rows by key: the ranges after a key, one seek each.
#include "platform/data/cursor/KeysetReader.h"

#include <algorithm>

namespace lumora {

TKeysetReader::TKeysetReader(TDatabase& Db, const std::string& Table,
                             const std::vector<TOrderColumn>& Order,
                             const std::vector<std::string>& Fields)
    : FDb(Db), FTable(Table), FOrder(Order) {
  for (const TOrderColumn& column : FOrder) {
    FKeyColumns += QuoteIdent(column.Name) + ", ";
    FComparable = FComparable && IsComparableCollation(column.Collation);
    FNames.push_back(QuoteIdent(column.Name));
    FCompared.push_back(OrderedColumn(FDb, column));
  }
  FKeyColumns += FDb.RowId();
  for (const std::string& field : Fields)
    FFields += (FFields.empty() ? "" : ", ") + field;
  FKeyFields = FieldsOfKey(Fields);
  for (int forward = 0; forward < 2; ++forward) {
    std::string& sql = FOrderBy[forward];
    sql = " ORDER BY ";
    for (size_t i = 0; i < FOrder.size(); ++i)
      sql += FCompared[i] + (FOrder[i].Descending == (forward == 1) ? " DESC, " : ", ");
    sql += FDb.RowId() + (forward ? "" : " DESC");
  }
}

// A search reads each column once: the key and row id come from the
// fields where these hold them all.
std::vector<int> TKeysetReader::FieldsOfKey(const std::vector<std::string>& Fields) const {
  std::vector<int> found;
  auto find = [&](const std::string& Name) {
    auto field = std::find(Fields.begin(), Fields.end(), Name);
    return field == Fields.end() ? -1 : static_cast<int>(field - Fields.begin());
  };
  for (const std::string& name : FNames)
    found.push_back(find(name));
  found.push_back(find(FDb.RowId()));
  if (std::find(found.begin(), found.end(), -1) != found.end()) found.clear();
  return found;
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
        range.Where += FNames[i] + " IS NULL";
        continue;
      }
      range.Where += FCompared[i] + " = ?";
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
  if (RowRange(Key, keys, unique ? nullptr : RowId, Inclusive, Forward, ranges)) return ranges;
  if (RowId && !unique) {
    TVariant id(*RowId);
    ranges.push_back(with(equalUpTo(keys),
                          FDb.RowId() + (Forward ? " >" : " <") + (Inclusive ? "=" : "") + " ?",
                          &id));
  } else if (Inclusive && !fold && !unique) {
    ranges.push_back(equalUpTo(keys));
  }
  for (size_t i = keys; i-- > 0;) {
    const std::string& name = FNames[i];
    std::string equal = fold && i + 1 == keys ? "=" : "";
    bool larger = Forward != FOrder[i].Descending; // toward larger values, ascending
    // NULL sits at the low end of the order where it sorts first, else at
    // the high end: moving toward it, the NULLs follow the values.
    bool towardNulls = larger == FOrder[i].NullsLast;
    if (Key[i].IsNull()) {
      if (!towardNulls) ranges.push_back(with(equalUpTo(i), name + " IS NOT NULL", nullptr));
      continue;
    }
    ranges.push_back(
        with(equalUpTo(i), FCompared[i] + (larger ? " >" : " <") + equal + " ?", &Key[i]));
    if (towardNulls && !FOrder[i].NotNull)
      ranges.push_back(with(equalUpTo(i), name + " IS NULL", nullptr));
  }
  return ranges;
}

// A server seeks a row comparison ((a, b) >= (?, ?)) as one index range,
// where the ranges above take one each. It is the same set of rows where
// the key's columns all ascend and hold no NULL, and the key holds none:
// then the comparison applies each column's own operator in turn, as the
// ranges do. In process the ranges stay: SQLite reads each one well.
bool TKeysetReader::RowRange(const std::vector<TVariant>& Key, size_t Keys, const int64_t* RowId,
                             bool Inclusive, bool Forward, std::vector<TRange>& Ranges) const {
  if (FDb.InProcess() || Keys == 0 || Keys > SeekableColumns()) return false;
  TRange range;
  std::string columns, values;
  for (size_t i = 0; i < Keys; ++i) {
    if (Key[i].IsNull()) return false;
    columns += (i ? ", " : "") + FCompared[i];
    values += i ? ", ?" : "?";
    range.Values.push_back(Key[i]);
  }
  if (RowId) {
    columns += ", " + FDb.RowId();
    values += ", ?";
    range.Values.push_back(TVariant(*RowId));
  }
  range.Where =
      "(" + columns + ")" + (Forward ? " >" : " <") + (Inclusive ? "= (" : " (") + values + ")";
  Ranges.push_back(std::move(range));
  return true;
}

// The range's rows in order; the limit is a parameter after the range's values.
std::string TKeysetReader::RangeSql(const TRange& Range, bool Forward,
                                    const std::string& Columns) const {
  return "SELECT " + Columns + " FROM " + QuoteIdent(FTable) +
         (Range.Where.empty() ? "" : " WHERE " + Range.Where) + FOrderBy[Forward ? 1 : 0] +
         " LIMIT ?";
}

TKeyRow TKeysetReader::KeyRowAt(const TStatement& Stmt, int Column) const {
  TKeyRow row;
  int keys = static_cast<int>(FOrder.size());
  row.Key.reserve(keys);
  for (int i = 0; i < keys; ++i)
    row.Key.push_back(Stmt.Column(Column + i));
  row.RowId = Stmt.ColumnInt64(Column + keys);
  return row;
}

TKeyRow TKeysetReader::FetchedKey(const TStatement& Stmt,
                                  const std::vector<TVariant>& Fields) const {
  if (FKeyFields.empty()) return KeyRowAt(Stmt, 1);
  TKeyRow row;
  row.Key.reserve(FOrder.size());
  for (size_t i = 0; i < FOrder.size(); ++i)
    row.Key.push_back(Fields[FKeyFields[i]]);
  row.RowId = Fields[FKeyFields.back()].AsInteger();
  return row;
}

void TKeysetReader::ReadRange(const TRange& Range, bool Forward, int Limit,
                              std::vector<TKeyRow>& Rows) {
  TStatement& stmt = Statement(RangeSql(Range, Forward, FKeyColumns));
  TResetGuard reset(stmt);
  int index = 1;
  for (const TVariant& value : Range.Values)
    stmt.Bind(index++, value);
  stmt.BindInt64(index, Limit);
  while (stmt.Step())
    Rows.push_back(KeyRowAt(stmt, 0));
}

// The rows from the lower bound up to the upper one are those both in a
// range after the lower bound (Starts) and in one before the upper bound
// (Ends): each pair of such ranges is one index range, and the pairs do not
// overlap, so their counts add up. Both bounds lie a sample apart at most,
// so every count is short.
std::string TKeysetReader::CountSql(const std::vector<TRange>& Starts,
                                    const std::vector<TRange>& Ends,
                                    std::vector<TVariant>& Values) const {
  std::string sum;
  for (const TRange& start : Starts)
    for (const TRange& end : Ends) {
      std::string where =
          start.Where + (start.Where.empty() || end.Where.empty() ? "" : " AND ") + end.Where;
      sum += (sum.empty() ? "(SELECT count(*) FROM " : " + (SELECT count(*) FROM ") +
             QuoteIdent(FTable) + (where.empty() ? "" : " WHERE " + where) + ")";
      Values.insert(Values.end(), start.Values.begin(), start.Values.end());
      Values.insert(Values.end(), end.Values.begin(), end.Values.end());
    }
  return sum.empty() ? "0" : sum;
}

// From the sample before the key (inclusive; the first row when null) up to
// the key, or with Back from the key up to the sample after it.
std::string TKeysetReader::CountSql(const TKeyRow* Sample, bool Back,
                                    const std::vector<TVariant>& Key, const int64_t* RowId,
                                    std::vector<TVariant>& Values) const {
  if (Back)
    return CountSql(RangesAfter(Key, RowId, true, true),
                    RangesAfter(Sample->Key, &Sample->RowId, false, false), Values);
  return CountSql(Sample ? RangesAfter(Sample->Key, &Sample->RowId, true, true)
                         : std::vector<TRange>(1),
                  RangesAfter(Key, RowId, false, false), Values);
}

int64_t TKeysetReader::CountRows(const TAroundCount& Count, const std::vector<TVariant>& Key,
                                 const int64_t* RowId) {
  std::vector<TVariant> values;
  TStatement& stmt = Statement("SELECT " + CountSql(Count.Sample, Count.Back, Key, RowId, values));
  TResetGuard reset(stmt);
  for (size_t i = 0; i < values.size(); ++i)
    stmt.Bind(static_cast<int>(i) + 1, values[i]);
  return stmt.Step() ? stmt.ColumnInt64(0) : 0;
}

// One statement, whose rows hold the count (or 0), the key, the row id and
// the fields: the rows of every range on both sides, each range limited on
// its own. In process, the ranges seek row ids alone in their index and
// the rows are read by row id, as a plain query reads them; the count is
// computed once for the statement. A server adds the count to every row of
// the ranges: with no row on either side the search needs none. The limits
// are parameters, so searches ahead and back share one prepared statement;
// a limit of 0 reads nothing.
std::string TKeysetReader::AroundSql(const std::vector<TVariant>& Key, const int64_t* RowId,
                                     int Before, int After, const TAroundCount& Count,
                                     std::vector<TVariant>& Values) const {
  bool inProcess = FDb.InProcess();
  std::string count = Count.Wanted ? CountSql(Count.Sample, Count.Back, Key, RowId, Values) : "0";
  std::string columns =
      !FKeyFields.empty() ? FFields : FKeyColumns + (FFields.empty() ? "" : ", " + FFields);
  std::string rows;
  int ranges = 0;
  auto side = [&](bool Forward, int Limit) {
    for (const TRange& range : RangesAfter(Key, RowId, Forward, Forward)) {
      rows += (rows.empty() ? "SELECT * FROM (" : " UNION ALL SELECT * FROM (") +
              RangeSql(range, Forward, inProcess ? FDb.RowId() : columns) + ") AS r" +
              std::to_string(ranges++);
      Values.insert(Values.end(), range.Values.begin(), range.Values.end());
      Values.push_back(TVariant(static_cast<int64_t>(std::max(Limit, 0))));
    }
  };
  side(false, Before);
  side(true, After);
  if (inProcess)
    return "SELECT " + count + " AS n, " + columns + " FROM " + QuoteIdent(FTable) + " WHERE " +
           FDb.RowId() + " IN (" + (rows.empty() ? "SELECT NULL" : rows) + ")";
  if (rows.empty()) return "SELECT " + count + " AS n";
  return "SELECT " + count + " AS n, r.* FROM (" + rows + ") AS r";
}

namespace {
// The tags of AroundPlan's placeholders: a key value's index, the count's
// sample's key value's index from kSampleKey on, and four of their own.
constexpr int64_t kSampleKey = int64_t(1) << 20;
constexpr int64_t kRowId = 2 * kSampleKey, kSampleRowId = kRowId + 1, kBefore = kRowId + 2,
                  kAfter = kRowId + 3;

std::vector<TVariant> Placeholders(const std::vector<TVariant>& Values, int64_t First) {
  std::vector<TVariant> tags;
  for (size_t i = 0; i < Values.size(); ++i)
    tags.push_back(Values[i].IsNull() ? TVariant() : TVariant(First + static_cast<int64_t>(i)));
  return tags;
}

void AddShape(std::string& Shape, const std::vector<TVariant>& Values) {
  for (const TVariant& value : Values)
    Shape += value.IsNull() ? 'n' : 'v';
  Shape += '|';
}
} // namespace

// A search's text depends on which of its values are NULL, not on the
// values: it is made once for each such shape, over placeholders that tag
// where each parameter's value comes from, so that a search only binds:
// building the text and finding its statement by it took a tenth of a
// search.
TKeysetReader::TAroundPlan& TKeysetReader::AroundPlan(const std::vector<TVariant>& Key,
                                                      const int64_t* RowId,
                                                      const TAroundCount& Count) {
  std::string shape;
  shape += RowId ? 'r' : '-';
  shape += !Count.Wanted ? '-' : Count.Back ? 'b' : 'c';
  AddShape(shape, Key);
  if (Count.Sample) AddShape(shape, Count.Sample->Key);
  TAroundPlan& plan = FAroundPlans[shape];
  if (plan.Stmt) return plan;
  const int64_t rowId = kRowId;
  TKeyRow sample{Count.Sample ? Placeholders(Count.Sample->Key, kSampleKey)
                              : std::vector<TVariant>{},
                 kSampleRowId};
  TAroundCount tagged = Count;
  if (Count.Sample) tagged.Sample = &sample;
  std::vector<TVariant> tags;
  std::string sql = AroundSql(Placeholders(Key, 0), RowId ? &rowId : nullptr,
                              static_cast<int>(kBefore), static_cast<int>(kAfter), tagged, tags);
  TStatement& stmt = Statement(sql); // the plan stays unmade if this fails
  for (const TVariant& tag : tags)
    plan.Sources.push_back(tag.AsInteger());
  plan.Stmt = &stmt;
  return plan;
}

// The value each of a plan's parameters takes in this search.
TVariant TKeysetReader::TAroundPlan::Value(size_t Parameter, const std::vector<TVariant>& Key,
                                           const int64_t* RowId, int Before, int After,
                                           const TKeyRow* Sample) const {
  const int64_t source = Sources[Parameter];
  if (source < kSampleKey) return Key[static_cast<size_t>(source)];
  if (source < kRowId) return Sample->Key[static_cast<size_t>(source - kSampleKey)];
  if (source == kRowId) return TVariant(*RowId);
  if (source == kSampleRowId) return TVariant(Sample->RowId);
  return TVariant(static_cast<int64_t>(std::max(source == kBefore ? Before : After, 0)));
}

TKeysetReader::TAround TKeysetReader::ReadAround(const std::vector<TVariant>& Key,
                                                 const int64_t* RowId, int Before, int After,
                                                 const TAroundCount& Count) {
  const TAroundPlan& plan = AroundPlan(Key, RowId, Count);
  TStatement& stmt = *plan.Stmt;
  TResetGuard reset(stmt);
  for (size_t i = 0; i < plan.Sources.size(); ++i)
    stmt.Bind(static_cast<int>(i) + 1, plan.Value(i, Key, RowId, Before, After, Count.Sample));
  TAround around;
  // After the count: the key and row id unless the fields hold them, then the fields.
  const int keys = static_cast<int>(FOrder.size());
  const int fieldsFrom = FKeyFields.empty() ? keys + 2 : 1;
  const int fields = stmt.ColumnCount() - fieldsFrom;
  while (stmt.Step()) {
    around.Counted = stmt.ColumnInt64(0);
    if (stmt.ColumnCount() == 1) continue; // no range to read
    TFetched fetched;
    fetched.Fields.reserve(fields);
    for (int i = 0; i < fields; ++i)
      fetched.Fields.push_back(stmt.Column(fieldsFrom + i));
    fetched.Row = FetchedKey(stmt, fetched.Fields);
    bool before = CompareToKey(fetched.Row, Key, RowId) < 0;
    (before ? around.Before : around.After).push_back(std::move(fetched));
  }
  // The rows came in any order: nearest first on each side, then as many
  // as asked for.
  KeepNearest(around.Before, false, Before,
              [](const TFetched& Row) -> const TKeyRow& { return Row.Row; });
  KeepNearest(around.After, true, After,
              [](const TFetched& Row) -> const TKeyRow& { return Row.Row; });
  return around;
}

std::vector<TKeyRow> TKeysetReader::ReadFromEdge(bool Forward, int Limit) {
  std::vector<TKeyRow> rows;
  ReadRange(TRange{}, Forward, Limit, rows);
  return rows;
}

std::vector<TKeyRow> TKeysetReader::ReadFrom(const std::vector<TVariant>& Key, const int64_t* RowId,
                                             bool Inclusive, bool Forward, int Limit) {
  std::vector<TRange> ranges = RangesAfter(Key, RowId, Inclusive, Forward);
  if (!FDb.InProcess() && FComparable && ranges.size() > 1)
    return ReadRanges(ranges, Forward, Limit);
  std::vector<TKeyRow> rows;
  for (const TRange& range : ranges) {
    if (static_cast<int>(rows.size()) >= Limit) break;
    ReadRange(range, Forward, Limit - static_cast<int>(rows.size()), rows);
  }
  return rows;
}

// On a server each statement is a round trip: the ranges are read in one,
// each limited on its own, and the rows nearest the key are kept (which
// takes an order whose collations this system compares). A later
// range may read rows that are not kept; they are keys alone, from the
// index, and cost less than a second round trip.
std::vector<TKeyRow> TKeysetReader::ReadRanges(const std::vector<TRange>& Ranges, bool Forward,
                                               int Limit) {
  std::string sql;
  std::vector<TVariant> values;
  for (size_t i = 0; i < Ranges.size(); ++i) {
    sql += (i ? " UNION ALL SELECT * FROM (" : "SELECT * FROM (") +
           RangeSql(Ranges[i], Forward, FKeyColumns) + ") AS r" + std::to_string(i);
    values.insert(values.end(), Ranges[i].Values.begin(), Ranges[i].Values.end());
    values.push_back(TVariant(static_cast<int64_t>(std::max(Limit, 0))));
  }
  TStatement& stmt = Statement(sql);
  TResetGuard reset(stmt);
  for (size_t i = 0; i < values.size(); ++i)
    stmt.Bind(static_cast<int>(i) + 1, values[i]);
  std::vector<TKeyRow> rows;
  while (stmt.Step())
    rows.push_back(KeyRowAt(stmt, 0));
  KeepNearest(rows, Forward, Limit, [](const TKeyRow& Row) -> const TKeyRow& { return Row; });
  return rows;
}

// The order's columns up to the row id, when they all ascend and never hold
// NULL: then "after a row" is one row comparison, which the server seeks
// in the index. 0 when the order is otherwise.
size_t TKeysetReader::SeekableColumns() const {
  size_t columns = 0;
  for (const TOrderColumn& column : FOrder) {
    if (column.Descending || !(column.NotNull || column.RowId)) return 0;
    ++columns;
    if (column.RowId) return columns;
  }
  return columns;
}

// Spacing is our own figure, not a parameter: a cursor's statement takes
// none. Where the order allows, each sample is sought from the one before
// (an index seek and Spacing steps); else the server numbers every row.
std::string TKeysetReader::SamplesSql(int Spacing) const {
  const size_t seekable = SeekableColumns();
  if (seekable == 0 && !FOrder.empty()) return NumberedSamplesSql(Spacing);
  std::string names, compared, previous;
  for (size_t i = 0; i < FOrder.size(); ++i) {
    std::string name = "lumora_k" + std::to_string(i);
    names += name + ", ";
    if (i >= seekable) continue;
    compared += FCompared[i] + ", ";
    previous += "s." + FDb.OrderedColumn(name, FOrder[i].Collation, FOrder[i].SqlCollation) + ", ";
  }
  bool unique = seekable > 0 && FOrder[seekable - 1].RowId;
  compared = unique ? compared.substr(0, compared.size() - 2) : compared + FDb.RowId();
  previous = unique ? previous.substr(0, previous.size() - 2) : previous + "s.lumora_id";
  const std::string table = QuoteIdent(FTable);
  return "WITH RECURSIVE s(" + names + "lumora_id, lumora_before) AS ((SELECT " + FKeyColumns +
         ", 0::bigint FROM " + table + FOrderBy[1] + " LIMIT 1) UNION ALL (SELECT r.*, " +
         "s.lumora_before + " + std::to_string(Spacing) + " FROM s CROSS JOIN LATERAL (SELECT " +
         FKeyColumns + " FROM " + table + " WHERE (" + compared + ") > (" + previous + ")" +
         FOrderBy[1] + " OFFSET " + std::to_string(Spacing - 1) +
         " LIMIT 1) AS r)) SELECT * FROM s";
}

// Every row numbered in the order, every Spacing-th kept.
std::string TKeysetReader::NumberedSamplesSql(int Spacing) const {
  return "SELECT * FROM (SELECT " + FKeyColumns + ", row_number() OVER (" + FOrderBy[1] +
         " ROWS UNBOUNDED PRECEDING) - 1 AS lumora_before FROM " + QuoteIdent(FTable) +
         ") AS s WHERE lumora_before % " + std::to_string(Spacing) + " = 0 ORDER BY lumora_before";
}

bool TKeysetReader::ReadKey(int64_t RowId, std::vector<TVariant>& Key) {
  TStatement& stmt = Statement("SELECT " + FKeyColumns + " FROM " + QuoteIdent(FTable) + " WHERE " +
                               FDb.RowId() + " = ?");
  TResetGuard reset(stmt);
  stmt.BindInt64(1, RowId);
  if (!stmt.Step()) return false;
  Key.clear();
  for (size_t i = 0; i < FOrder.size(); ++i)
    Key.push_back(stmt.Column(static_cast<int>(i)));
  return true;
}

int TKeysetReader::CompareToKey(const TKeyRow& Row, const std::vector<TVariant>& Key,
                                const int64_t* RowId) const {
  for (size_t i = 0; i < Key.size(); ++i) {
    int c = CompareColumnValues(Row.Key[i], Key[i], FOrder[i]);
    if (c != 0) return FOrder[i].Descending ? -c : c;
  }
  if (!RowId) return 0;
  return Row.RowId < *RowId ? -1 : (Row.RowId > *RowId ? 1 : 0);
}

int TKeysetReader::Compare(const TKeyRow& A, const TKeyRow& B) const {
  for (size_t i = 0; i < FOrder.size(); ++i) {
    int c = CompareColumnValues(A.Key[i], B.Key[i], FOrder[i]);
    if (c != 0) return FOrder[i].Descending ? -c : c;
  }
  return A.RowId < B.RowId ? -1 : (A.RowId > B.RowId ? 1 : 0);
}

} // namespace lumora

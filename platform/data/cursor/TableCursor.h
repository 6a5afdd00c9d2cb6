// TTableCursor: the order of a small table's records (or of an order no
// index holds; large tables in an indexed order use TKeysetCursor) as a
// compact list of row ids, built once per open, index change or refresh (one
// query over the index), then kept in step by positional inserts and
// removals as records are posted and deleted. Field values are not kept
// here; TRecordCache fetches them.
//
// Large tables: reading every row id takes about 100 ms per million rows,
// so above a threshold Build reads only the count and the first and last
// few hundred ids, and a second connection reads the whole list in the
// background. Positions near either end are served at once; anything else
// (a jump into the middle, a search, a post) waits for the list.
//
// The order is a list of columns, each ascending or descending with a
// collation, and always the row id last as the tie-breaker. Comparing keys
// in C++ follows the engine's own ordering exactly (SQLite's null < numbers
// < text < blob with its BINARY, NOCASE and RTRIM collations; a server's
// NULL after every value and its locale's collation), so binary searches
// over the list agree with the order the query produced.
#pragma once

#include "platform/data/engines/Database.h"

#include <cstdint>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace lumora {

struct TOrderColumn {
  int FieldIndex = 0;     // index of the field among the table's fields
  std::string Name;       // column name as the database spells it
  bool Descending = false;
  std::string Collation;  // "BINARY", "NOCASE", "RTRIM" or a locale's name
  std::string SqlCollation{}; // as in TIndexColumn
  bool NotNull = false;   // the column never holds NULL
  bool RowId = false;     // the column is the row id itself
  bool NullsLast = false; // NULL sorts after every value ascending (the engine's rule)
};

// The column as ORDER BY and comparisons name it in this order.
inline std::string OrderedColumn(const TDatabase& Db, const TOrderColumn& Column) {
  return Db.OrderedColumn(Column.Name, Column.Collation, Column.SqlCollation);
}

// The comparison of two stored values under a collation, NULL first: < 0, 0, > 0.
int CompareSqlValues(const TVariant& A, const TVariant& B, const std::string& Collation);
// Whether CompareSqlValues follows this collation (SQLite's own ones, or a
// locale this system has).
bool IsComparableCollation(const std::string& Collation);
// The same, in a column's ascending order (where its NULLs go).
int CompareColumnValues(const TVariant& A, const TVariant& B, const TOrderColumn& Column);
// " ORDER BY …, rowid" for an order.
std::string OrderByClause(const TDatabase& Db, const std::vector<TOrderColumn>& Order);

class TTableCursor {
public:
  // The key values of one row, in order-column order.
  using TKeyFetcher = std::function<std::vector<TVariant>(int64_t RowId)>;

  TTableCursor() = default;
  ~TTableCursor() { Clear(); }
  TTableCursor(const TTableCursor&) = delete;
  TTableCursor& operator=(const TTableCursor&) = delete;

  // Reads the list anew; on a failure the list stays as it was.
  void Build(TDatabase& Db, const std::string& Table, const std::vector<TOrderColumn>& Order);
  void Clear();
  // Tables with more rows than this are completed in the background.
  static void SetBackgroundThreshold(int Rows);

  const std::vector<TOrderColumn>& Order() const { return FOrder; }

  int Count() const { return FCount; }
  int64_t RowId(int Position) const;
  // Whether RowId(Position) answers without waiting for the background read.
  bool Known(int Position) const {
    return !FPending.valid() || Position < static_cast<int>(FHead.size()) ||
           FCount - Position <= static_cast<int>(FTail.size());
  }
  // Whether the whole list is in memory (false while the background read runs).
  bool Complete() const { return !FPending.valid(); }
  // Waits for the background read; rethrows its failure.
  void EnsureComplete() const;
  // The position of a row id, trying Hint first; -1 when absent.
  int Find(int64_t RowId, int Hint) const;
  void Insert(int Position, int64_t RowId);
  void Erase(int Position);

  // The first position whose key, compared on Key's columns only, is not
  // before Key. With a RowId (>= 0 tie-break) the row id counts as the last
  // key column, which gives the place where that row belongs.
  int LowerBound(const std::vector<TVariant>& Key, const TKeyFetcher& Fetch, bool WithRowId = false,
                 int64_t RowId = 0) const;

private:
  int CompareKey(const std::vector<TVariant>& RowKey, int64_t RowRowId, const std::vector<TVariant>& Key,
                 bool WithRowId, int64_t RowId) const;
  static std::string SelectSql(const TDatabase& Db, const std::string& Table,
                               const std::vector<TOrderColumn>& Order);

  std::vector<TOrderColumn> FOrder;
  mutable int FCount = 0;
  mutable std::vector<int64_t> FRowIds; // the whole list once complete
  std::vector<int64_t> FHead, FTail;    // the ends, while the background read runs
  mutable std::future<std::vector<int64_t>> FPending;
  std::shared_ptr<std::atomic<bool>> FCancel;
};

} // namespace lumora

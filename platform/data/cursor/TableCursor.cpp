// Building the row-id list and searching it.
#include "platform/data/cursor/TableCursor.h"

#include <algorithm>
#include <cstring>
#include <locale.h>
#include <map>

namespace lumora {

namespace {

int ClassRank(const TVariant& v) {
  switch (v.Type()) {
  case varNull:
    return 0;
  case varInteger:
  case varFloat:
  case varBoolean:
    return 1;
  case varString:
    return 2;
  case varBlob:
    return 3;
  }
  return 0;
}

int CompareBytes(const std::string& a, const std::string& b) {
  int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  if (c != 0) return c < 0 ? -1 : 1;
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::string FoldAscii(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

std::string TrimTrailingBlanks(const std::string& s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ')
    --n;
  return s.substr(0, n);
}

// A server's text order under a locale's collation: the C library's, with
// the bytes breaking ties as the server's own comparison does. The locales
// are opened once per thread; one the system lacks compares bytes.
class TLocaleCollations {
public:
  ~TLocaleCollations() {
    for (auto& [name, locale] : FLocales)
      if (locale) freelocale(locale);
  }
  locale_t Find(const std::string& name) {
    auto it = FLocales.find(name);
    if (it == FLocales.end())
      it = FLocales.emplace(name, newlocale(LC_COLLATE_MASK, name.c_str(), nullptr)).first;
    return it->second;
  }
  int Compare(const std::string& a, const std::string& b, const std::string& name) {
    locale_t locale = Find(name);
    int c = locale ? strcoll_l(a.c_str(), b.c_str(), locale) : 0;
    if (c != 0) return c < 0 ? -1 : 1;
    return CompareBytes(a, b);
  }

private:
  std::map<std::string, locale_t> FLocales;
};

TLocaleCollations& Collations() {
  thread_local TLocaleCollations collations;
  return collations;
}

// Row ids in ascending order: an LSD radix sort over the bytes that differ,
// several times faster than a comparison sort on a million ids.
void SortRowIds(std::vector<int64_t>& ids) {
  if (std::is_sorted(ids.begin(), ids.end())) return;
  std::vector<uint64_t> keys(ids.size()), scratch(ids.size());
  uint64_t all = ~0ull, any = 0; // a byte is the same in every key where both agree
  for (size_t i = 0; i < ids.size(); ++i) {
    keys[i] = static_cast<uint64_t>(ids[i]) ^ (1ull << 63); // signed order as unsigned
    all &= keys[i];
    any |= keys[i];
  }
  for (int shift = 0; shift < 64; shift += 8) {
    if (((all >> shift) & 0xFF) == ((any >> shift) & 0xFF)) continue; // same byte everywhere
    size_t counts[257] = {};
    for (uint64_t k : keys)
      ++counts[((k >> shift) & 0xFF) + 1];
    for (int b = 0; b < 256; ++b)
      counts[b + 1] += counts[b];
    for (uint64_t k : keys)
      scratch[counts[(k >> shift) & 0xFF]++] = k;
    keys.swap(scratch);
  }
  for (size_t i = 0; i < ids.size(); ++i)
    ids[i] = static_cast<int64_t>(keys[i] ^ (1ull << 63));
}

} // namespace

int CompareSqlValues(const TVariant& A, const TVariant& B, const std::string& Collation) {
  int ra = ClassRank(A), rb = ClassRank(B);
  if (ra != rb) return ra < rb ? -1 : 1;
  switch (ra) {
  case 0:
    return 0;
  case 1: {
    if (A.Type() != varFloat && B.Type() != varFloat) {
      int64_t a = A.AsInteger(), b = B.AsInteger();
      return a < b ? -1 : (a > b ? 1 : 0);
    }
    double a = A.AsFloat(), b = B.AsFloat();
    return a < b ? -1 : (a > b ? 1 : 0);
  }
  case 2:
    if (Collation == "NOCASE") return CompareBytes(FoldAscii(A.Bytes()), FoldAscii(B.Bytes()));
    if (Collation == "RTRIM")
      return CompareBytes(TrimTrailingBlanks(A.Bytes()), TrimTrailingBlanks(B.Bytes()));
    if (Collation == "BINARY" || Collation.empty()) return CompareBytes(A.Bytes(), B.Bytes());
    return Collations().Compare(A.Bytes(), B.Bytes(), Collation);
  default:
    return CompareBytes(A.Bytes(), B.Bytes());
  }
}

bool IsComparableCollation(const std::string& Collation) {
  return Collation == "BINARY" || Collation == "NOCASE" || Collation == "RTRIM" ||
         Collations().Find(Collation);
}

int CompareColumnValues(const TVariant& A, const TVariant& B, const TOrderColumn& Column) {
  if (Column.NullsLast && A.IsNull() != B.IsNull()) return A.IsNull() ? 1 : -1;
  return CompareSqlValues(A, B, Column.Collation);
}

std::string OrderByClause(const TDatabase& Db, const std::vector<TOrderColumn>& Order) {
  std::string sql = " ORDER BY ";
  for (const TOrderColumn& column : Order) {
    sql += OrderedColumn(Db, column);
    sql += column.Descending ? " DESC, " : ", ";
  }
  return sql + Db.RowId();
}

namespace {
int gBackgroundThreshold = 200000;

// All row ids of a query, in its order (sorted when the query has none).
std::vector<int64_t> ReadRowIds(TDatabase& db, const std::string& sql, bool sort, size_t expected,
                                const std::atomic<bool>* cancel) {
  std::vector<int64_t> ids;
  ids.reserve(expected);
  TStatement stmt(db, sql);
  while (stmt.Step()) {
    ids.push_back(stmt.ColumnInt64(0));
    if (cancel && (ids.size() & 0xFFFF) == 0 && cancel->load()) return {};
  }
  if (sort) SortRowIds(ids);
  return ids;
}
} // namespace

void TTableCursor::SetBackgroundThreshold(int Rows) {
  gBackgroundThreshold = Rows;
}

std::string TTableCursor::SelectSql(const TDatabase& Db, const std::string& Table,
                                    const std::vector<TOrderColumn>& Order) {
  // In row-id order SQLite would walk the whole table; any index holds every
  // row id in far fewer pages, so read them unordered and sort them here.
  return "SELECT " + Db.RowId() + " FROM " + QuoteIdent(Table) +
         (Order.empty() ? "" : OrderByClause(Db, Order));
}

// Every read comes first: a failure (a lock, a lost connection) leaves the
// list as it was, so the table keeps its records and its current one.
void TTableCursor::Build(TDatabase& Db, const std::string& Table,
                         const std::vector<TOrderColumn>& Order) {
  TStatement count(Db, "SELECT count(*) FROM " + QuoteIdent(Table));
  int rows = count.Step() ? static_cast<int>(count.ColumnInt64(0)) : 0;
  count.Reset();
  std::vector<int64_t> ids, head, tail;
  std::string select = "SELECT " + Db.RowId() + " FROM " + QuoteIdent(Table);
  bool large = rows > gBackgroundThreshold;
  if (!large) {
    ids = ReadRowIds(Db, SelectSql(Db, Table, Order), Order.empty(), static_cast<size_t>(rows),
                     nullptr);
    rows = static_cast<int>(ids.size());
  } else {
    // Both ends now, through the index, in the order and in its reverse.
    const int ends = 512;
    std::string reverse = " ORDER BY ";
    for (const TOrderColumn& column : Order)
      reverse += OrderedColumn(Db, column) + (column.Descending ? " ASC, " : " DESC, ");
    std::string limit = " LIMIT " + std::to_string(ends);
    head = ReadRowIds(Db, select + OrderByClause(Db, Order) + limit, false, ends, nullptr);
    tail = ReadRowIds(Db, select + reverse + Db.RowId() + " DESC" + limit, false, ends, nullptr);
    std::reverse(tail.begin(), tail.end());
  }
  Clear();
  FOrder = Order;
  FCount = rows;
  FRowIds = std::move(ids);
  FHead = std::move(head);
  FTail = std::move(tail);
  if (!large) return;
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  FCancel = cancel;
  FPending = std::async(std::launch::async,
                        [open = Db.Opener(), sql = SelectSql(Db, Table, Order),
                         sort = FOrder.empty(), expected = static_cast<size_t>(FCount), cancel] {
                          std::unique_ptr<TDatabase> db = open();
                          return ReadRowIds(*db, sql, sort, expected, cancel.get());
                        });
}

void TTableCursor::Clear() {
  if (FPending.valid()) {
    FCancel->store(true);
    try {
      FPending.get();
    } catch (...) {
      // The list is being dropped; a failure to read it no longer matters.
    }
  }
  FRowIds.clear();
  FRowIds.shrink_to_fit();
  FHead.clear();
  FTail.clear();
  FCount = 0;
}

void TTableCursor::EnsureComplete() const {
  if (!FPending.valid()) return;
  std::vector<int64_t> ids = FPending.get(); // rethrows a failure of the background read
  // Another program may have changed the table between the two reads; the
  // background list is then the newer one and wins.
  FRowIds.swap(ids);
  FCount = static_cast<int>(FRowIds.size());
}

int64_t TTableCursor::RowId(int Position) const {
  if (!FPending.valid()) return FRowIds[Position];
  if (Position < static_cast<int>(FHead.size())) return FHead[Position];
  int fromEnd = FCount - Position;
  if (fromEnd >= 1 && fromEnd <= static_cast<int>(FTail.size()))
    return FTail[FTail.size() - fromEnd];
  EnsureComplete();
  return FRowIds[Position];
}

void TTableCursor::Insert(int Position, int64_t RowId) {
  EnsureComplete();
  FRowIds.insert(FRowIds.begin() + Position, RowId);
  ++FCount;
}

void TTableCursor::Erase(int Position) {
  EnsureComplete();
  FRowIds.erase(FRowIds.begin() + Position);
  --FCount;
}

int TTableCursor::Find(int64_t RowId, int Hint) const {
  if (Hint >= 0 && Hint < Count() && this->RowId(Hint) == RowId) return Hint;
  EnsureComplete();
  auto it = std::find(FRowIds.begin(), FRowIds.end(), RowId);
  return it == FRowIds.end() ? -1 : static_cast<int>(it - FRowIds.begin());
}

int TTableCursor::CompareKey(const std::vector<TVariant>& RowKey, int64_t RowRowId,
                             const std::vector<TVariant>& Key, bool WithRowId,
                             int64_t RowId) const {
  for (size_t i = 0; i < Key.size() && i < FOrder.size(); ++i) {
    int c = CompareColumnValues(RowKey[i], Key[i], FOrder[i]);
    if (c != 0) return FOrder[i].Descending ? -c : c;
  }
  if (!WithRowId) return 0;
  return RowRowId < RowId ? -1 : (RowRowId > RowId ? 1 : 0);
}

int TTableCursor::LowerBound(const std::vector<TVariant>& Key, const TKeyFetcher& Fetch,
                             bool WithRowId, int64_t RowId) const {
  EnsureComplete();
  int lo = 0, hi = Count();
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    int64_t id = FRowIds[mid];
    std::vector<TVariant> rowKey = FOrder.empty() ? std::vector<TVariant>() : Fetch(id);
    if (CompareKey(rowKey, id, Key, WithRowId, RowId) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

} // namespace lumora

// Building the row-id list and searching it.
#include "platform/data/TableCursor.h"

#include <algorithm>
#include <cstring>

namespace {

// Follows SQLite's order of storage classes: null, numbers, text, blobs. Integers, floats and
// booleans share a rank, so 2 and 2.5 are compared by value and not by type.
int ClassRank(const TVariant& v) {
  switch (v.Type()) {
  case varNull: return 0;
  case varInteger:
  case varFloat:
  case varBoolean: return 1;
  case varString: return 2;
  case varBlob: return 3;
  }
  return 0;
}

// Bytes compare unsigned; when one string begins the other, the shorter sorts first ("ab" before
// "abc").
int CompareBytes(const std::string& a, const std::string& b) {
  int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  if (c != 0) return c < 0 ? -1 : 1;
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Folds only A to Z, as SQLite's NOCASE does; the bytes of accented UTF-8 letters stay as they
// are.
std::string FoldAscii(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

std::string TrimTrailingBlanks(const std::string& s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

// Row ids in ascending order: an LSD radix sort over the bytes that differ,
// several times faster than a comparison sort on a million ids.
void SortRowIds(std::vector<int64_t>& ids) {
  if (std::is_sorted(ids.begin(), ids.end())) return;
  std::vector<uint64_t> keys(ids.size()), scratch(ids.size());
  uint64_t all = ~0ull, any = 0; // a byte is the same in every key where both agree
  for (size_t i = 0; i < ids.size(); ++i) {
    // Flipping the sign bit puts negative ids below the others: -1 becomes 0x7FFF...FF and 0
    // becomes 0x8000...00.
    keys[i] = static_cast<uint64_t>(ids[i]) ^ (1ull << 63); // signed order as unsigned
    all &= keys[i];
    any |= keys[i];
  }
  for (int shift = 0; shift < 64; shift += 8) {
    // For ids 1 to 1000 only the two lowest bytes vary, so two passes run instead of eight.
    if (((all >> shift) & 0xFF) == ((any >> shift) & 0xFF)) continue; // same byte everywhere
    size_t counts[257] = {};
    // Counting one slot up makes counts[b], once summed, the first place for byte b: bytes 2, 0, 2
    // give 0 place 0 and the 2s places 1 and 2.
    for (uint64_t k : keys) ++counts[((k >> shift) & 0xFF) + 1];
    for (int b = 0; b < 256; ++b) counts[b + 1] += counts[b];
    // Keys with the same byte keep their order, which preserves the work of the earlier,
    // lower-byte passes.
    for (uint64_t k : keys) scratch[counts[(k >> shift) & 0xFF]++] = k;
    keys.swap(scratch);
  }
  for (size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<int64_t>(keys[i] ^ (1ull << 63));
}

} // namespace

// Must agree with the ORDER BY that sorted the list, or the binary search in LowerBound goes
// astray.
int CompareSqlValues(const TVariant& A, const TVariant& B, const std::string& Collation) {
  int ra = ClassRank(A), rb = ClassRank(B);
  if (ra != rb) return ra < rb ? -1 : 1;
  switch (ra) {
  case 0: return 0;
  case 1: {
    // Integers stay integers: a double cannot tell 9007199254740993 from 9007199254740992.
    if (A.Type() != varFloat && B.Type() != varFloat) {
      int64_t a = A.AsInteger(), b = B.AsInteger();
      return a < b ? -1 : (a > b ? 1 : 0);
    }
    double a = A.AsFloat(), b = B.AsFloat();
    return a < b ? -1 : (a > b ? 1 : 0);
  }
  case 2:
    if (Collation == "NOCASE") return CompareBytes(FoldAscii(A.Bytes()), FoldAscii(B.Bytes()));
    if (Collation == "RTRIM") return CompareBytes(TrimTrailingBlanks(A.Bytes()), TrimTrailingBlanks(B.Bytes()));
    return CompareBytes(A.Bytes(), B.Bytes());
  default: return CompareBytes(A.Bytes(), B.Bytes());
  }
}

std::string TTableCursor::OrderByClause() const {
  std::string sql = " ORDER BY ";
  for (const TOrderColumn& column : FOrder) {
    sql += QuoteIdent(column.Name) + " COLLATE " + QuoteIdent(column.Collation);
    sql += column.Descending ? " DESC, " : ", ";
  }
  // The row id ends the order, ascending even after a DESC column, so equal keys have one fixed
  // order; CompareKey breaks ties the same way.
  return sql + "rowid";
}

void TTableCursor::Build(TSqliteDatabase& Db, const std::string& Table, const std::vector<TOrderColumn>& Order) {
  FOrder = Order;
  std::vector<int64_t> ids;
  // In row-id order SQLite would walk the whole table; any index holds every
  // row id in far fewer pages, so read them unordered and sort them here.
  std::string sql = "SELECT rowid FROM " + QuoteIdent(Table) + (FOrder.empty() ? "" : OrderByClause());
  TSqliteStatement count(Db, "SELECT count(*) FROM " + QuoteIdent(Table));
  // The count only sizes the memory; the list's length comes from the rows actually read.
  if (count.Step()) ids.reserve(static_cast<size_t>(count.ColumnInt64(0)));
  TSqliteStatement stmt(Db, sql);
  while (stmt.Step()) ids.push_back(stmt.ColumnInt64(0));
  if (FOrder.empty()) SortRowIds(ids);
  FRowIds.swap(ids);
}

// Tries Hint first, then scans the whole list; -1 when the id is absent.
int TTableCursor::Find(int64_t RowId, int Hint) const {
  if (Hint >= 0 && Hint < Count() && FRowIds[Hint] == RowId) return Hint;
  auto it = std::find(FRowIds.begin(), FRowIds.end(), RowId);
  return it == FRowIds.end() ? -1 : static_cast<int>(it - FRowIds.begin());
}

// A Key shorter than the order compares as a prefix: rows matching its values count as equal
// unless WithRowId is set.
int TTableCursor::CompareKey(const std::vector<TVariant>& RowKey, int64_t RowRowId, const std::vector<TVariant>& Key,
                             bool WithRowId, int64_t RowId) const {
  for (size_t i = 0; i < Key.size() && i < FOrder.size(); ++i) {
    int c = CompareSqlValues(RowKey[i], Key[i], FOrder[i].Collation);
    if (c != 0) return FOrder[i].Descending ? -c : c;
  }
  if (!WithRowId) return 0;
  return RowRowId < RowId ? -1 : (RowRowId > RowId ? 1 : 0);
}

// Halves the range until it holds the first row not before Key, or Count() if there is none. With
// row ids 3, 5, 9 and RowId 6, the probes 5 and 9 lead to position 2.
int TTableCursor::LowerBound(const std::vector<TVariant>& Key, const TKeyFetcher& Fetch, bool WithRowId,
                             int64_t RowId) const {
  int lo = 0, hi = Count();
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    int64_t id = FRowIds[mid];
    // In row-id order the id itself is the key, so no row is fetched.
    std::vector<TVariant> rowKey = FOrder.empty() ? std::vector<TVariant>() : Fetch(id);
    if (CompareKey(rowKey, id, Key, WithRowId, RowId) < 0) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

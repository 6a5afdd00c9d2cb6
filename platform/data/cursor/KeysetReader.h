// TKeysetReader: reads a table's rows in an order a few at a time, by key,
// through the index that holds that order: "the n rows after this key" is
// one index seek and n steps, whatever the table's size.
//
// The rows after a key (k1, k2, …, rowid) in lexicographic order are the
// union of ranges "k1 … k(i-1) equal, ki after": each range is a single
// index seek, and the ranges follow each other in the order, so they are
// read one after the other until enough rows came. Row values
// ((a, b) > (?, ?)) would be shorter but compare wrongly where a column is
// descending or a value is NULL (which sorts at one end of the order, first
// or last as the engine has it); the expanded ranges follow the index's own
// order exactly. Only where every key column ascends and holds no NULL does
// a server get the one row comparison, which it seeks as one range.
// Each read is its own statement, so no read lock outlives a call.
//
// A search reads everything a view needs in one statement (ReadAround): the
// rows before the key and from it on with all their fields, and the count of
// rows from a sample up to it. On a server each statement is a round trip,
// which costs more than the reading itself; on a file each takes and drops
// the file's lock.
#pragma once

#include "platform/data/cursor/TableCursor.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lumora {

// A row's place in the order: its key values (one per order column) and row id.
struct TKeyRow {
  std::vector<TVariant> Key;
  int64_t RowId = 0;
};

class TKeysetReader {
public:
  // Fields, quoted column names, are what ReadAround reads of each row
  // besides its key.
  TKeysetReader(TDatabase& Db, const std::string& Table, const std::vector<TOrderColumn>& Order,
                const std::vector<std::string>& Fields = {});

  // A row ReadAround found, with the values of Fields.
  struct TFetched {
    TKeyRow Row;
    std::vector<TVariant> Fields;
  };
  struct TAround {
    std::vector<TFetched> Before; // nearest first
    std::vector<TFetched> After;  // the first row at or after the key first
    int64_t Counted = 0;          // the rows TAroundCount asked for, when a row came
  };
  // What a search counts: with Wanted, the rows from Sample (inclusive; the
  // first row when null) up to the key, or with Back the rows from the key
  // up to Sample (exclusive), a sample after it.
  struct TAroundCount {
    bool Wanted = false;
    const TKeyRow* Sample = nullptr;
    bool Back = false;
  };

  // Up to Limit rows from the first (Forward) or the last one, nearest first.
  std::vector<TKeyRow> ReadFromEdge(bool Forward, int Limit);
  // Up to Limit rows after (Forward) or before Key, nearest first. Key may
  // hold fewer values than the order has columns (a prefix); RowId, when
  // given, is the last key column. Inclusive also takes rows equal to Key.
  std::vector<TKeyRow> ReadFrom(const std::vector<TVariant>& Key, const int64_t* RowId,
                                bool Inclusive, bool Forward, int Limit);
  // In one statement: up to Before rows before the search key (Key, with
  // RowId as in ReadFrom) and up to After from it on, and what Count asks.
  TAround ReadAround(const std::vector<TVariant>& Key, const int64_t* RowId, int Before, int After,
                     const TAroundCount& Count);
  // The rows Count asks for, alone (it is taken as wanted).
  int64_t CountRows(const TAroundCount& Count, const std::vector<TVariant>& Key,
                    const int64_t* RowId);
  // The rows before the key.
  int64_t CountBefore(const std::vector<TVariant>& Key, const int64_t* RowId) {
    return CountRows({}, Key, RowId);
  }
  // A server's statement over the whole order giving the first row and
  // then every Spacing-th one: key, row id and the rows before it (column
  // "lumora_before", after the row id). The server walks the index; only
  // the samples travel.
  std::string SamplesSql(int Spacing) const;
  // The key and row id in the statement's columns from Column on.
  TKeyRow KeyRowAt(const TStatement& Stmt, int Column) const;
  // The key values of one row; false when the row is gone.
  bool ReadKey(int64_t RowId, std::vector<TVariant>& Key);
  // -1, 0, 1: how A and B are placed in the order (row id last).
  int Compare(const TKeyRow& A, const TKeyRow& B) const;
  // < 0 when Row comes before the search key (Key, with RowId as in ReadFrom).
  int CompareToKey(const TKeyRow& Row, const std::vector<TVariant>& Key,
                   const int64_t* RowId) const;
  const std::vector<TOrderColumn>& Order() const { return FOrder; }

private:
  struct TRange {
    std::string Where;
    std::vector<TVariant> Values;
  };
  std::vector<TRange> RangesAfter(const std::vector<TVariant>& Key, const int64_t* RowId,
                                  bool Inclusive, bool Forward) const;
  bool RowRange(const std::vector<TVariant>& Key, size_t Keys, const int64_t* RowId, bool Inclusive,
                bool Forward, std::vector<TRange>& Ranges) const;
  void ReadRange(const TRange& Range, bool Forward, int Limit, std::vector<TKeyRow>& Rows);
  std::vector<TKeyRow> ReadRanges(const std::vector<TRange>& Ranges, bool Forward, int Limit);
  // Rows that came in any order: nearest first (in the order, or against
  // it), then as many as Limit. Row gives an item's row.
  template <typename T, typename TRowOf>
  void KeepNearest(std::vector<T>& Rows, bool Forward, int Limit, TRowOf Row) const {
    // Compare ends in the row id, so no two rows tie.
    std::sort(Rows.begin(), Rows.end(), [&](const T& A, const T& B) {
      return (Forward ? Compare(Row(A), Row(B)) : Compare(Row(B), Row(A))) < 0;
    });
    if (static_cast<int>(Rows.size()) > Limit) Rows.resize(static_cast<size_t>(std::max(Limit, 0)));
  }
  size_t SeekableColumns() const;
  std::vector<int> FieldsOfKey(const std::vector<std::string>& Fields) const;
  // The key and row id of a row ReadAround read, whose Fields came first.
  TKeyRow FetchedKey(const TStatement& Stmt, const std::vector<TVariant>& Fields) const;
  std::string NumberedSamplesSql(int Spacing) const;
  std::string CountSql(const std::vector<TRange>& Starts, const std::vector<TRange>& Ends,
                       std::vector<TVariant>& Values) const;
  std::string CountSql(const TKeyRow* Sample, bool Back, const std::vector<TVariant>& Key,
                       const int64_t* RowId, std::vector<TVariant>& Values) const;
  std::string RangeSql(const TRange& Range, bool Forward, const std::string& Columns) const;
  std::string AroundSql(const std::vector<TVariant>& Key, const int64_t* RowId, int Before,
                        int After, const TAroundCount& Count, std::vector<TVariant>& Values) const;
  // A search's statement, and which of the search's values each of its
  // parameters takes (a tag, see KeysetReader.cpp).
  struct TAroundPlan {
    TStatement* Stmt = nullptr;
    std::vector<int64_t> Sources;
    TVariant Value(size_t Parameter, const std::vector<TVariant>& Key, const int64_t* RowId,
                   int Before, int After, const TKeyRow* Sample) const;
  };
  TAroundPlan& AroundPlan(const std::vector<TVariant>& Key, const int64_t* RowId,
                          const TAroundCount& Count);
  TStatement& Statement(const std::string& Sql);

  TDatabase& FDb;
  std::string FTable;
  std::vector<TOrderColumn> FOrder;
  std::string FKeyColumns; // "keys…, row id"
  // Each order column quoted, and as comparisons and ORDER BY name it.
  std::vector<std::string> FNames, FCompared;
  bool FComparable = true; // CompareColumnValues follows every column's collation
  std::string FFields;     // what ReadAround reads besides the key
  // Where the key's columns and then the row id are among the fields, the
  // field each is; empty when one is not.
  std::vector<int> FKeyFields;
  std::string FOrderBy[2]; // reverse, forward
  std::map<std::string, std::unique_ptr<TStatement>> FStatements;
  std::map<std::string, TAroundPlan> FAroundPlans; // by which search values are NULL
};

} // namespace lumora

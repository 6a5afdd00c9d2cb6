// Index definitions of a table, read from the database's own indexes: the
// integer primary key first (as the primary index, with an empty name, as
// the table's own order needs no name), then every index in the order the
// database created them. Fields lists the key columns separated by ";"; an
// index over expressions has ixExpression, no Fields and its Expression.
#pragma once

#include "platform/base/Set.h"

#include <string>
#include <vector>

namespace lumora {

class TTable;

enum TIndexOption { ixPrimary, ixUnique, ixDescending, ixCaseInsensitive, ixExpression, ixNonMaintained };
using TIndexOptions = TSet<TIndexOption>;

struct TIndexColumn {
  std::string Name;        // empty for an expression
  bool Descending = false;
  std::string Collation = "BINARY";
  /// The engine's SQL name of the collation, where it is not the column's
  /// own and the engine needs it spelt out; else empty.
  std::string SqlCollation{};
};

class TIndexDef {
public:
  std::string Name;
  std::string Fields;      // "CustNo;OrderNo"
  std::string Expression;  // the key expressions of an expression index
  TIndexOptions Options;
  std::vector<TIndexColumn> Columns;
};

class TIndexDefs {
public:
  explicit TIndexDefs(TTable* Table) : FTable(Table) {}
  /// Reads the list again from the database (opening it when the table is closed).
  void Update();
  int Count() const { return static_cast<int>(FItems.size()); }
  const TIndexDef& Items(int Index) const;
  /// The definition of that name (case-insensitive), or null.
  const TIndexDef* Find(const std::string& Name) const;
  /// The first definition whose fields are exactly these (case-insensitive), or null.
  const TIndexDef* FindByFields(const std::vector<std::string>& Fields) const;
  void Assign(std::vector<TIndexDef> Items) { FItems = std::move(Items); }

private:
  TTable* FTable;
  std::vector<TIndexDef> FItems;
};

} // namespace lumora

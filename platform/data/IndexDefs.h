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

/// What kind of index a definition describes.
enum TIndexOption { ixPrimary, ixUnique, ixDescending, ixCaseInsensitive, ixExpression, ixNonMaintained };
/// A set of TIndexOption.
using TIndexOptions = TSet<TIndexOption>;

/// One key column of an index.
struct TIndexColumn {
  /// The column's name; empty for an expression.
  std::string Name;        // empty for an expression
  /// Whether the column sorts from large to small.
  bool Descending = false;
  /// The collation the column sorts by ("BINARY", "NOCASE" or an engine's own).
  std::string Collation = "BINARY";
  /// The engine's SQL name of the collation, where it is not the column's
  /// own and the engine needs it spelt out; else empty.
  std::string SqlCollation{};
};

/// One index of a table, as the database defines it.
class TIndexDef {
public:
  /// The index's name; empty for the primary key.
  std::string Name;
  /// The key fields separated by ";" ("CustNo;OrderNo"); empty for an expression index.
  std::string Fields;      // "CustNo;OrderNo"
  /// The key expressions of an expression index.
  std::string Expression;  // the key expressions of an expression index
  /// Primary, unique, descending and so on.
  TIndexOptions Options;
  /// The key columns in order.
  std::vector<TIndexColumn> Columns;
};

/// The list of a table's index definitions.
class TIndexDefs {
public:
  /// The list of Table's indexes (not owned); empty until Update.
  explicit TIndexDefs(TTable* Table) : FTable(Table) {}
  /// Takes the table's definitions: an open table's as it read them (again
  /// after a change of the database's schema), a closed one's read from the
  /// database.
  void Update();
  /// The definitions in order, the primary key first; Items throws EListError for a bad index.
  ///@{
  int Count() const { return static_cast<int>(FItems.size()); }
  const TIndexDef& Items(int Index) const;
  ///@}
  /// The definition of that name (case-insensitive), or null.
  const TIndexDef* Find(const std::string& Name) const;
  /// The first definition whose fields are exactly these (case-insensitive), or null.
  const TIndexDef* FindByFields(const std::vector<std::string>& Fields) const;
  /// Replaces the list (the table fills it from ReadIndexDefinitions).
  void Assign(std::vector<TIndexDef> Items) { FItems = std::move(Items); }
  /// The whole list.
  const std::vector<TIndexDef>& List() const { return FItems; }

private:
  TTable* FTable;
  std::vector<TIndexDef> FItems;
};

} // namespace lumora

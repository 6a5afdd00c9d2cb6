// What an SQLite file says of its tables, columns and indexes, read through
// SQLite's pragma functions; every name travels as a bound parameter.
#include "platform/data/engines/SqliteDatabase.h"

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"
#include "platform/data/IndexDefs.h"

#include <sqlite3.h>

namespace lumora {

bool TSqliteDatabase::FindTable(const std::string& Name, std::string& StoredName, bool& IsView) {
  TStatement find(*this, "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?1 "
                         "COLLATE NOCASE");
  find.Bind(1, TVariant(Name));
  if (!find.Step()) return false;
  StoredName = find.ColumnText(0);
  IsView = find.ColumnText(1) == "view";
  return true;
}

std::vector<TColumnInfo> TSqliteDatabase::ReadColumns(const std::string& Table) {
  TStatement columns(*this, "SELECT name, type, pk, hidden FROM pragma_table_xinfo(?1) ORDER BY cid");
  columns.Bind(1, TVariant(Table));
  std::vector<TColumnInfo> result;
  while (columns.Step()) {
    int hidden = static_cast<int>(columns.ColumnInt64(3));
    if (hidden == 1) continue; // hidden columns of virtual tables
    TColumnInfo column;
    column.Name = columns.ColumnText(0);
    column.DeclaredType = columns.ColumnText(1);
    column.PrimaryKey = columns.ColumnInt64(2) > 0;
    column.Generated = hidden >= 2;
    const char* type = nullptr;
    const char* collation = nullptr;
    int notNull = 0, primary = 0, autoInc = 0;
    sqlite3_table_column_metadata(FDb, nullptr, Table.c_str(), column.Name.c_str(), &type, &collation, &notNull,
                                  &primary, &autoInc);
    column.Collation = AnsiUpperCase(collation ? collation : "BINARY");
    column.NotNull = notNull != 0;
    result.push_back(column);
  }
  // Only a single INTEGER PRIMARY KEY column is the row id itself; naming it
  // lets the rows be read by the column the user sees.
  const TColumnInfo* key = nullptr;
  int keys = 0;
  for (const TColumnInfo& column : result)
    if (column.PrimaryKey && ++keys == 1) key = &column;
  std::string stored;
  bool view = false;
  bool isView = FindTable(Table, stored, view) && view;
  SetRowId(keys == 1 && !isView && AnsiUpperCase(key->DeclaredType) == "INTEGER" ? QuoteIdent(key->Name) : "rowid");
  return result;
}

namespace {

// The text between the parentheses after "ON table" in CREATE INDEX.
std::string KeyText(const std::string& sql) {
  size_t open = sql.find('(');
  if (open == std::string::npos) return "";
  int depth = 0;
  for (size_t i = open; i < sql.size(); ++i) {
    if (sql[i] == '(') ++depth;
    if (sql[i] == ')' && --depth == 0) return Trim(sql.substr(open + 1, i - open - 1));
  }
  return "";
}

void ReadColumns(TDatabase& db, TIndexDef& def) {
  TStatement stmt(db, "SELECT cid, name, \"desc\", coll FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno");
  stmt.Bind(1, TVariant(def.Name));
  std::string fields;
  while (stmt.Step()) {
    TIndexColumn column;
    bool expression = stmt.ColumnInt64(0) == -2;
    column.Name = expression ? std::string() : stmt.ColumnText(1);
    column.Descending = stmt.ColumnInt64(2) != 0;
    column.Collation = AnsiUpperCase(stmt.ColumnText(3));
    if (expression) def.Options.Include(ixExpression);
    if (column.Descending) def.Options.Include(ixDescending);
    if (column.Collation == "NOCASE") def.Options.Include(ixCaseInsensitive);
    fields += (fields.empty() ? "" : ";") + column.Name;
    def.Columns.push_back(column);
  }
  if (!def.Options.Contains(ixExpression)) def.Fields = fields;
}

} // namespace

std::vector<TIndexDef> TSqliteDatabase::ReadIndexDefs(const std::string& Table) {
  std::vector<TIndexDef> defs;
  // The integer primary key is the row id itself: no index of its own.
  TStatement keys(*this, "SELECT name, type FROM pragma_table_info(?1) WHERE pk > 0");
  keys.Bind(1, TVariant(Table));
  std::vector<std::pair<std::string, std::string>> keyColumns;
  while (keys.Step()) keyColumns.emplace_back(keys.ColumnText(0), keys.ColumnText(1));
  if (keyColumns.size() == 1 && SameText(keyColumns[0].second, "INTEGER")) {
    TIndexDef primary;
    primary.Fields = keyColumns[0].first;
    primary.Options = {ixPrimary, ixUnique};
    primary.Columns = {TIndexColumn{keyColumns[0].first, false, "BINARY"}};
    defs.push_back(primary);
  }
  // Creation order is the order of the schema table's rows.
  TStatement list(*this, "SELECT il.name, il.\"unique\", il.origin, m.sql FROM pragma_index_list(?1) il "
                         "LEFT JOIN sqlite_master m ON m.type = 'index' AND m.name = il.name ORDER BY m.rowid");
  list.Bind(1, TVariant(Table));
  while (list.Step()) {
    TIndexDef def;
    def.Name = list.ColumnText(0);
    if (list.ColumnInt64(1) != 0) def.Options.Include(ixUnique);
    if (list.ColumnText(2) == "pk") def.Options.Include(ixPrimary);
    defs.push_back(def);
    defs.back().Expression = list.ColumnText(3); // whole statement for now, cut below
  }
  list.Reset();
  for (TIndexDef& def : defs) {
    if (def.Options.Contains(ixPrimary) && def.Name.empty()) continue;
    lumora::ReadColumns(*this, def);
    def.Expression = def.Options.Contains(ixExpression) ? KeyText(def.Expression) : std::string();
  }
  return defs;
}

} // namespace lumora

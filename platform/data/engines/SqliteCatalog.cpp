// What an SQLite file says of its tables, columns and indexes, read through
// SQLite's pragma functions; every name travels as a bound parameter.
#include "platform/data/engines/SqliteDatabase.h"

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"
#include "platform/data/IndexDefs.h"

#include <sqlite3.h>

namespace lumora {

// Prepared once: a table is looked for by its name and then by the name
// without an extension ("ORDERS.DB", then "ORDERS").
bool TSqliteDatabase::FindTable(const std::string& Name, std::string& StoredName, bool& IsView) {
  if (!FFindTable)
    FFindTable = std::make_unique<TStatement>(
        *this, "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?1 "
               "COLLATE NOCASE");
  TStatement& find = *FFindTable;
  TResetGuard reset(find);
  find.Bind(1, TVariant(Name));
  if (!find.Step()) return false;
  StoredName = find.ColumnText(0);
  IsView = find.ColumnText(1) == "view";
  return true;
}

std::vector<TColumnInfo> TSqliteDatabase::ReadColumns(const std::string& Table) {
  // Whether the table is a view comes with the columns, in the same read.
  TStatement columns(
      *this, "SELECT x.name, x.type, x.pk, x.hidden, m.type = 'view' FROM pragma_table_xinfo(?1) x "
             "LEFT JOIN sqlite_master m ON m.type IN ('table', 'view') AND m.name = ?1 "
             "COLLATE NOCASE ORDER BY x.cid");
  columns.Bind(1, TVariant(Table));
  std::vector<TColumnInfo> result;
  bool isView = false;
  while (columns.Step()) {
    isView = columns.ColumnInt64(4) != 0;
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

// One key column of the index read last: its name, order and collation.
void AddColumn(TIndexDef& def, bool expression, const std::string& name, bool descending,
               const std::string& collation) {
  TIndexColumn column;
  column.Name = expression ? std::string() : name;
  column.Descending = descending;
  column.Collation = AnsiUpperCase(collation);
  if (expression) def.Options.Include(ixExpression);
  if (column.Descending) def.Options.Include(ixDescending);
  if (column.Collation == "NOCASE") def.Options.Include(ixCaseInsensitive);
  def.Columns.push_back(column);
}

// Fields and Expression once the index's columns are in; SqlText is its CREATE INDEX.
void FinishIndex(TIndexDef& def, const std::string& SqlText) {
  std::string fields;
  for (const TIndexColumn& column : def.Columns)
    fields += (fields.empty() ? "" : ";") + column.Name;
  if (def.Options.Contains(ixExpression))
    def.Expression = KeyText(SqlText);
  else
    def.Fields = fields;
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
  // Every index with its key columns in one read; creation order is the
  // order of the schema table's rows.
  TStatement list(
      *this,
      "SELECT il.name, il.\"unique\", il.origin, m.sql, x.cid, x.name, x.\"desc\", x.coll "
      "FROM pragma_index_list(?1) il "
      "LEFT JOIN sqlite_master m ON m.type = 'index' AND m.name = il.name "
      "JOIN pragma_index_xinfo(il.name) x WHERE x.key = 1 ORDER BY m.rowid, il.name, x.seqno");
  list.Bind(1, TVariant(Table));
  size_t first = defs.size();
  std::string sqlText;
  while (list.Step()) {
    if (defs.size() == first || defs.back().Name != list.ColumnText(0)) {
      if (defs.size() > first) FinishIndex(defs.back(), sqlText);
      TIndexDef def;
      def.Name = list.ColumnText(0);
      if (list.ColumnInt64(1) != 0) def.Options.Include(ixUnique);
      if (list.ColumnText(2) == "pk") def.Options.Include(ixPrimary);
      sqlText = list.ColumnText(3);
      defs.push_back(def);
    }
    AddColumn(defs.back(), list.ColumnInt64(4) == -2, list.ColumnText(5), list.ColumnInt64(6) != 0,
              list.ColumnText(7));
  }
  if (defs.size() > first) FinishIndex(defs.back(), sqlText);
  return defs;
}

// The file's schema cookie, which every change of a table or index raises.
int64_t TSqliteDatabase::SchemaVersion() {
  if (!FSchemaVersion) FSchemaVersion = Prepare("PRAGMA schema_version");
  try {
    FSchemaVersion->Step();
  } catch (...) {
    FSchemaVersion->Reset();
    throw;
  }
  int64_t version = FSchemaVersion->ColumnInt64(0);
  FSchemaVersion->Reset();
  return version;
}

} // namespace lumora

// Reading index definitions through SQLite's pragma functions; every name
// travels as a bound parameter.
#include "platform/data/IndexDefs.h"

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"
#include "platform/data/Table.h"

namespace {

// The integer primary key, which is the row id itself: no index of its own.
bool ReadRowIdPrimaryKey(TSqliteDatabase& db, const std::string& table, TIndexDef& def) {
  TSqliteStatement stmt(db, "SELECT name, type FROM pragma_table_info(?1) WHERE pk > 0");
  stmt.Bind(1, TVariant(table));
  std::vector<std::pair<std::string, std::string>> keys;
  while (stmt.Step()) keys.emplace_back(stmt.ColumnText(0), stmt.ColumnText(1));
  if (keys.size() != 1 || !SameText(keys[0].second, "INTEGER")) return false;
  def.Name = "";
  def.Fields = keys[0].first;
  def.Options = {ixPrimary, ixUnique};
  def.Columns = {TIndexColumn{keys[0].first, false, "BINARY"}};
  return true;
}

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

void ReadColumns(TSqliteDatabase& db, TIndexDef& def) {
  TSqliteStatement stmt(db, "SELECT cid, name, \"desc\", coll FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno");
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

std::vector<TIndexDef> ReadIndexDefs(TSqliteDatabase& Db, const std::string& Table) {
  std::vector<TIndexDef> defs;
  TIndexDef primary;
  if (ReadRowIdPrimaryKey(Db, Table, primary)) defs.push_back(primary);
  // Creation order is the order of the schema table's rows.
  TSqliteStatement list(Db, "SELECT il.name, il.\"unique\", il.origin, m.sql FROM pragma_index_list(?1) il "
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
    ReadColumns(Db, def);
    def.Expression = def.Options.Contains(ixExpression) ? KeyText(def.Expression) : std::string();
  }
  return defs;
}

void TIndexDefs::Update() { FItems = FTable->ReadIndexDefinitions(); }

const TIndexDef& TIndexDefs::Items(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  return FItems[Index];
}

const TIndexDef* TIndexDefs::Find(const std::string& Name) const {
  for (const TIndexDef& def : FItems)
    if (SameText(def.Name, Name)) return &def;
  return nullptr;
}

const TIndexDef* TIndexDefs::FindByFields(const std::vector<std::string>& Fields) const {
  for (const TIndexDef& def : FItems) {
    if (def.Options.Contains(ixExpression) || def.Columns.size() != Fields.size()) continue;
    bool same = true;
    for (size_t i = 0; i < Fields.size() && same; ++i) same = SameText(def.Columns[i].Name, Fields[i]);
    if (same) return &def;
  }
  return nullptr;
}

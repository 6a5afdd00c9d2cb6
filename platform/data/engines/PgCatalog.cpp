// The catalogue of a server table: tables and views visible on the
// connection's search path, columns, the row id and the indexes. Names
// travel as bound parameters; a table's name as a quoted regclass.
#include "platform/data/engines/PgDatabase.h"

#include "platform/base/TextUtils.h"
#include "platform/data/IndexDefs.h"

namespace lumora {

namespace {

// What orders text under collation "co" (none for a column without one):
// for the C library's collations, its locale, the database's own for the
// default one; "C" for the built-in provider, which orders by code point;
// for another library's (ICU), a name no C library locale has, so that the
// client never takes it for a locale of its own. The database's provider is
// read through to_jsonb, as servers before 15 lack the column.
const char* const kLocale =
    "(SELECT CASE WHEN co.oid IS NULL THEN NULL "
    "ELSE CASE coalesce(nullif(co.collprovider, 'd')::text, pg_catalog.to_jsonb(d) ->> "
    "'datlocprovider', 'c') "
    "WHEN 'c' THEN CASE WHEN co.collprovider = 'd' THEN d.datcollate ELSE co.collcollate END "
    "WHEN 'b' THEN 'C' "
    "ELSE 'icu:' || co.collname END END "
    "FROM pg_catalog.pg_database d WHERE d.datname = pg_catalog.current_database())";

// Columns in declared order. A domain counts as the type it is over.
const std::string kColumnsSql = R"sql(
SELECT a.attname,
       CASE WHEN base.oid = 'bytea'::regtype THEN 'BLOB'
            ELSE pg_catalog.format_type(a.atttypid, a.atttypmod) END,
       EXISTS (SELECT 1 FROM pg_catalog.pg_index i
               WHERE i.indrelid = a.attrelid AND i.indisprimary AND a.attnum = ANY (i.indkey)),
       a.attgenerated <> '' OR a.attidentity = 'a',
       a.attnotnull,
       )sql" + std::string(kLocale) +
                                R"sql(,
       base.oid IN ('int2'::regtype, 'int4'::regtype, 'int8'::regtype)
FROM pg_catalog.pg_attribute a
JOIN pg_catalog.pg_type t ON t.oid = a.atttypid
CROSS JOIN LATERAL (SELECT coalesce(nullif(t.typbasetype, 0), t.oid) AS oid) base
LEFT JOIN pg_catalog.pg_collation co ON co.oid = a.attcollation
WHERE a.attrelid = to_regclass(?1) AND a.attnum > 0 AND NOT a.attisdropped
ORDER BY a.attnum)sql";

// One row per key column (INCLUDE columns are not in the key), the
// primary key first, then the indexes in the order they were created; with
// the column's collation in the index where it is not the column's own.
const std::string kIndexColumnsSql = R"sql(
SELECT i.indexrelid, c.relname, i.indisprimary, i.indisunique, k.attnum, a.attname,
       (k.option & 1) <> 0, pg_catalog.pg_get_indexdef(i.indexrelid, k.n::int, true),
       )sql" + std::string(kLocale) + R"sql(,
       CASE WHEN k.coll <> a.attcollation THEN ns.nspname END, co.collname
FROM pg_catalog.pg_index i
JOIN pg_catalog.pg_class c ON c.oid = i.indexrelid
CROSS JOIN LATERAL unnest(i.indkey::int2[], i.indoption::int2[], i.indcollation::oid[])
  WITH ORDINALITY AS k(attnum, option, coll, n)
LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum AND k.attnum > 0
LEFT JOIN pg_catalog.pg_collation co ON co.oid = k.coll
LEFT JOIN pg_catalog.pg_namespace ns ON ns.oid = co.collnamespace
WHERE i.indrelid = ?1::regclass AND k.n <= i.indnkeyatts
ORDER BY i.indisprimary DESC, i.indexrelid, k.n)sql";

// "BINARY" where bytes decide the order (no collation, or C, POSIX and
// C.UTF-8, which sort by code point); else the locale's name.
std::string CollationName(const std::string& Collate) {
  std::string upper = AnsiUpperCase(Collate);
  bool binary =
      upper.empty() || upper == "C" || upper == "POSIX" || upper == "C.UTF-8" || upper == "C.UTF8";
  return binary ? "BINARY" : Collate;
}

} // namespace

bool TPgDatabase::FindTable(const std::string& Name, std::string& StoredName, bool& IsView) {
  // Names compare here, as everywhere in the data layer, by the layer's own
  // case rules; the exact name comes first.
  TStatement find(
      *this,
      "SELECT c.relname, c.relkind IN ('v', 'm') FROM pg_catalog.pg_class c "
      "WHERE c.relkind IN ('r', 'p', 'v', 'm', 'f') AND pg_catalog.pg_table_is_visible(c.oid) "
      "ORDER BY c.relname = ?1::text DESC, c.oid");
  find.Bind(1, TVariant(Name));
  while (find.Step()) {
    if (!SameText(find.ColumnText(0), Name)) continue;
    StoredName = find.ColumnText(0);
    IsView = find.ColumnInt64(1) != 0;
    return true;
  }
  return false;
}

std::vector<TColumnInfo> TPgDatabase::ReadColumns(const std::string& Table) {
  TStatement read(*this, kColumnsSql);
  read.Bind(1, TVariant(QuoteIdent(Table)));
  std::vector<TColumnInfo> columns;
  std::vector<std::string> integerKeys;
  int keys = 0;
  while (read.Step()) {
    TColumnInfo column;
    column.Name = read.ColumnText(0);
    column.DeclaredType = read.ColumnText(1);
    column.PrimaryKey = read.ColumnInt64(2) != 0;
    column.Generated = read.ColumnInt64(3) != 0;
    column.NotNull = read.ColumnInt64(4) != 0;
    column.Collation = CollationName(read.ColumnText(5));
    if (column.PrimaryKey) {
      ++keys;
      if (read.ColumnInt64(6) != 0) integerKeys.push_back(column.Name);
    }
    columns.push_back(column);
  }
  if (columns.empty()) return columns; // no such table
  if (keys != 1 || integerKeys.size() != 1)
    Fail("Table '" + Table +
         "' has no primary key of one integer column, which tells its records apart on a server");
  SetRowId(QuoteIdent(integerKeys[0]));
  return columns;
}

std::vector<TIndexDef> TPgDatabase::ReadIndexDefs(const std::string& Table) {
  TStatement read(*this, kIndexColumnsSql);
  read.Bind(1, TVariant(QuoteIdent(Table)));
  std::vector<TIndexDef> defs;
  int64_t current = 0;
  std::vector<std::string> keyTexts;
  // Fields and Expression once an index's last column is in.
  auto finish = [&] {
    if (defs.empty()) return;
    TIndexDef& def = defs.back();
    std::string fields, expression;
    for (size_t i = 0; i < def.Columns.size(); ++i) {
      fields += (i ? ";" : "") + def.Columns[i].Name;
      expression += (i ? ", " : "") + keyTexts[i] + (def.Columns[i].Descending ? " DESC" : "");
    }
    if (def.Options.Contains(ixExpression))
      def.Expression = expression;
    else
      def.Fields = fields;
    keyTexts.clear();
  };
  while (read.Step()) {
    if (defs.empty() || read.ColumnInt64(0) != current) {
      finish();
      current = read.ColumnInt64(0);
      TIndexDef def;
      bool primary = read.ColumnInt64(2) != 0;
      if (primary)
        def.Options = {ixPrimary, ixUnique};
      else
        def.Name = read.ColumnText(1);
      if (read.ColumnInt64(3) != 0) def.Options.Include(ixUnique);
      defs.push_back(def);
    }
    TIndexDef& def = defs.back();
    TIndexColumn column;
    column.Name = read.ColumnText(5);
    column.Descending = read.ColumnInt64(6) != 0;
    column.Collation = CollationName(read.ColumnText(8));
    // An index may order a column by another collation than the column's.
    if (!read.ColumnIsNull(9))
      column.SqlCollation = QuoteIdent(read.ColumnText(9)) + "." + QuoteIdent(read.ColumnText(10));
    if (read.ColumnInt64(4) == 0) def.Options.Include(ixExpression);
    if (column.Descending) def.Options.Include(ixDescending);
    def.Columns.push_back(column);
    keyTexts.push_back(read.ColumnText(7));
  }
  finish();
  return defs;
}

} // namespace lumora

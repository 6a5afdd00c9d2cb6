// Statements on a real server: values of every column type written through
// bound parameters and read back, parameter numbering around quotes and
// comments, changed-row counts, RETURNING, transactions and the life of
// prepared statements on the server.
#include "PgEngineSupport.h"

#include "platform/data/engines/PgStatement.h"

#include <cmath>
#include <limits>

namespace lumora::test {

namespace {

struct TRoundTrip {
  const char* Type;
  TVariant Written;
  TVariant Read; // the value and its class as the table hands it out
};

std::string Describe(const TVariant& Value) {
  static const char* const names[] = {"null", "integer", "float", "boolean", "string", "blob"};
  return std::string(names[Value.Type()]) + " '" + Value.AsString() + "'";
}

TEST_F(PgEngineTest, ValuesRoundTripThroughEveryColumnType) {
  Exec("CREATE DOMAIN currency AS numeric(14,2); CREATE DOMAIN memo AS text");
  const std::string bytes("\0\x01\xff'\\x?", 7);
  const TRoundTrip cases[] = {
      {"smallint", TVariant(-32768), TVariant(-32768)},
      {"integer", TVariant(2147483647), TVariant(2147483647)},
      {"bigint", TVariant(std::numeric_limits<int64_t>::min()),
       TVariant(std::numeric_limits<int64_t>::min())},
      {"double precision", TVariant(0.1), TVariant(0.1)},
      {"double precision", TVariant(1e300 / 3), TVariant(1e300 / 3)},
      {"double precision", TVariant(int64_t{42}), TVariant(42.0)},
      {"real", TVariant(0.5), TVariant(0.5)},
      {"numeric", TVariant(1234.5678), TVariant(1234.5678)},
      {"currency", TVariant(19.99), TVariant(19.99)},
      {"currency", TVariant("7.125"), TVariant(7.13)}, // the domain's scale rounds
      {"boolean", TVariant(true), TVariant(int64_t{1})},
      {"boolean", TVariant(false), TVariant(int64_t{0})},
      {"boolean", TVariant(int64_t{1}), TVariant(int64_t{1})},
      {"bytea", TVariant::Blob(bytes), TVariant::Blob(bytes)},
      {"bytea", TVariant::Blob(""), TVariant::Blob("")},
      {"text", TVariant("O'Brien says \"?\" \xc3\xbc\xe2\x82\xac"),
       TVariant("O'Brien says \"?\" \xc3\xbc\xe2\x82\xac")},
      {"text", TVariant(""), TVariant("")},
      {"memo", TVariant("line one\nline two"), TVariant("line one\nline two")},
      {"character varying(20)", TVariant("Kauai Dive Shoppe"), TVariant("Kauai Dive Shoppe")},
      {"date", TVariant("2024-02-29"), TVariant("2024-02-29")},
      {"timestamp", TVariant("1988-04-12 08:30:05"), TVariant("1988-04-12 08:30:05")},
      {"timestamp with time zone", TVariant("1988-04-12 08:30:05.25"),
       TVariant("1988-04-12 08:30:05.25")},
  };
  std::unique_ptr<TPgDatabase> db = Open();
  int row = 0;
  for (const TRoundTrip& c : cases) {
    SCOPED_TRACE(std::string(c.Type) + " from " + Describe(c.Written));
    std::string table = "v" + std::to_string(++row);
    Exec("CREATE TABLE " + table + " (id integer PRIMARY KEY, v " + c.Type + ")");
    TStatement insert(*db, "INSERT INTO " + table + " (id, v) VALUES (?, ?), (?, ?)");
    insert.BindInt64(1, 1);
    insert.Bind(2, c.Written);
    insert.BindInt64(3, 2);
    insert.Bind(4, TVariant());
    EXPECT_FALSE(insert.Step());
    EXPECT_EQ(insert.Changes(), 2);
    TStatement read(*db, "SELECT v FROM " + table + " ORDER BY id");
    ASSERT_TRUE(read.Step());
    TVariant value = read.Column(0);
    EXPECT_EQ(value.Type(), c.Read.Type()) << Describe(value);
    EXPECT_EQ(value, c.Read) << Describe(value);
    EXPECT_FALSE(read.ColumnIsNull(0));
    ASSERT_TRUE(read.Step());
    EXPECT_TRUE(read.ColumnIsNull(0));
    EXPECT_EQ(read.Column(0).Type(), varNull);
    EXPECT_FALSE(read.Step());
  }
}

TEST_F(PgEngineTest, IntegerTextAndSpecialReadings) {
  std::unique_ptr<TPgDatabase> db = Open();
  TStatement read(
      *db, "SELECT 'Infinity'::float8, 'NaN'::numeric, 1e400::numeric, 9::int8, true, 'x'::text");
  EXPECT_EQ(read.ColumnCount(), 6); // known before the first run, as SQLite knows it
  ASSERT_TRUE(read.Step());
  EXPECT_TRUE(std::isinf(read.Column(0).AsFloat()));
  EXPECT_TRUE(std::isnan(read.Column(1).AsFloat()));
  // Beyond a double: the digits stay as they are rather than turn into infinity.
  EXPECT_EQ(read.Column(2).Type(), varString);
  EXPECT_EQ(read.Column(2).AsString(), "1" + std::string(400, '0'));
  EXPECT_EQ(read.ColumnInt64(3), 9);
  EXPECT_EQ(read.ColumnText(3), "9");
  EXPECT_EQ(read.ColumnInt64(4), 1);
  EXPECT_EQ(read.ColumnText(4), "1");
  EXPECT_EQ(read.ColumnText(5), "x");
  EXPECT_EQ(read.ColumnCount(), 6);
  EXPECT_TRUE(read.ColumnIsNull(6)); // no such column: nothing, as SQLite gives
}

TEST(PgParameterSql, NumbersParametersOutsideQuotesAndComments) {
  const struct {
    const char* Sql;
    const char* Server;
    int Count;
  } cases[] = {
      {"SELECT ?, ?", "SELECT $1, $2", 2},
      {"SELECT ?2, ?, ?1", "SELECT $2, $3, $1", 3},
      {"SELECT '?', 'it''s ?', ?", "SELECT '?', 'it''s ?', $1", 1},
      {"SELECT \"a?\", \"b\"\"?\" FROM t WHERE x = ?",
       "SELECT \"a?\", \"b\"\"?\" FROM t WHERE x = $1", 1},
      {"SELECT E'\\'?', e'?', ?", "SELECT E'\\'?', e'?', $1", 1},
      {"SELECT ? -- why?\n, ?", "SELECT $1 -- why?\n, $2", 2},
      {"SELECT /* a /* nested? */ b? */ ?", "SELECT /* a /* nested? */ b? */ $1", 1},
      {"SELECT x FROM t", "SELECT x FROM t", 0},
  };
  for (const auto& c : cases) {
    int count = -1;
    EXPECT_EQ(PgParameterSql(c.Sql, count), c.Server) << c.Sql;
    EXPECT_EQ(count, c.Count) << c.Sql;
  }
}

TEST_F(PgEngineTest, ParametersInsideQuotesStayText) {
  Exec("CREATE TABLE \"Q?\" (id integer PRIMARY KEY, \"what?\" text)");
  std::unique_ptr<TPgDatabase> db = Open();
  TStatement insert(
      *db,
      "INSERT INTO \"Q?\" (id, \"what?\") VALUES (?1, '?' || ?2 || 'it''s ?') RETURNING id + ?1");
  insert.BindInt64(1, 7);
  insert.Bind(2, TVariant("!"));
  ASSERT_TRUE(insert.Step());
  EXPECT_EQ(insert.ColumnInt64(0), 14);
  EXPECT_FALSE(insert.Step());
  EXPECT_EQ(Query("SELECT \"what?\" FROM \"Q?\""), "?!it's ?");
  EXPECT_EQ(ErrorOf([&] { insert.BindInt64(3, 1); }),
            "Database '" + db->Name() + "': No parameter 3 in the statement (it has 2)");
}

TEST_F(PgEngineTest, ResetDropsTheRunAndTheValues) {
  Exec("CREATE TABLE t (id integer PRIMARY KEY, name text); INSERT INTO t VALUES (1, 'a'), (2, "
       "'b'), (3, NULL)");
  std::unique_ptr<TPgDatabase> db = Open();
  TStatement find(*db, "SELECT id FROM t WHERE name IS NOT DISTINCT FROM ? ORDER BY id");
  find.Bind(1, TVariant("b"));
  ASSERT_TRUE(find.Step());
  EXPECT_EQ(find.ColumnInt64(0), 2);
  find.Reset(); // the parameter is NULL again
  ASSERT_TRUE(find.Step());
  EXPECT_EQ(find.ColumnInt64(0), 3);
  EXPECT_FALSE(find.Step());
  find.Reset();
  find.Bind(1, TVariant("a"));
  ASSERT_TRUE(find.Step());
  EXPECT_EQ(find.ColumnInt64(0), 1);
  find.Bind(1, TVariant("b")); // binding starts a new run
  ASSERT_TRUE(find.Step());
  EXPECT_EQ(find.ColumnInt64(0), 2);

  TStatement update(*db, "UPDATE t SET name = upper(name) WHERE id < ?");
  update.BindInt64(1, 3);
  EXPECT_FALSE(update.Step());
  EXPECT_EQ(update.Changes(), 2);
  EXPECT_EQ(update.ColumnCount(), 0);
  EXPECT_EQ(Query("SELECT string_agg(name, ',' ORDER BY id) FROM t"), "A,B");
  find.Reset();
  ASSERT_TRUE(find.Step());
  EXPECT_EQ(find.Changes(), 0); // a query changes nothing
}

TEST_F(PgEngineTest, TextWithNulIsRefused) {
  Exec("CREATE TABLE t (id integer PRIMARY KEY, name text)");
  std::unique_ptr<TPgDatabase> db = Open("t");
  TStatement insert(*db, "INSERT INTO t VALUES (1, ?)");
  EXPECT_EQ(ErrorOf([&] { insert.Bind(1, TVariant(std::string("a\0b", 3))); }),
            "Database '" + db->Name() +
                "', table 't': A text value holds a NUL character, which a server text cannot");
  EXPECT_EQ(Query("SELECT count(*) FROM t"), "0");
}

TEST_F(PgEngineTest, TransactionsCommitAndRollBack) {
  Exec("CREATE TABLE t (id integer PRIMARY KEY)");
  std::unique_ptr<TPgDatabase> db = Open("t");
  TStatement insert(*db, "INSERT INTO t VALUES (?)");
  auto add = [&](int id) {
    TResetGuard reset(insert);
    insert.BindInt64(1, id);
    insert.Step();
  };
  EXPECT_FALSE(db->InTransaction());
  {
    TTransaction transaction(*db);
    EXPECT_TRUE(db->InTransaction());
    add(1);
  } // rolled back
  EXPECT_FALSE(db->InTransaction());
  {
    TTransaction transaction(*db);
    add(2);
    transaction.Commit();
  }
  EXPECT_EQ(Query("SELECT string_agg(id::text, ',') FROM t"), "2");

  // A failed statement breaks the transaction: its commit must not pass for one.
  TTransaction transaction(*db);
  add(3);
  EXPECT_NE(ErrorOf([&] { add(2); }), "<no error>");
  EXPECT_TRUE(db->InTransaction());
  EXPECT_EQ(ErrorOf([&] { transaction.Commit(); }),
            "Database '" + db->Name() +
                "', table 't': The transaction was rolled back, as a statement in it had failed");
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(Query("SELECT string_agg(id::text, ',') FROM t"), "2");
}

TEST_F(PgEngineTest, StatementsAreFreedOnTheServer) {
  Exec("CREATE TABLE t (id integer PRIMARY KEY)");
  std::unique_ptr<TPgDatabase> db = Open("t");
  TStatement count(*db, "SELECT count(*) FROM pg_prepared_statements");
  auto prepared = [&] {
    TResetGuard reset(count);
    count.Step();
    return count.ColumnInt64(0);
  };
  EXPECT_EQ(prepared(), 1);
  { TStatement other(*db, "SELECT 1"); }
  EXPECT_EQ(prepared(), 1);
  {
    // A statement ended inside a failed transaction, which refuses every
    // command, is freed once the transaction is over.
    TTransaction transaction(*db);
    TStatement bad(*db, "INSERT INTO t VALUES (1), (1)");
    EXPECT_NE(ErrorOf([&] { bad.Step(); }), "<no error>");
  }
  EXPECT_EQ(prepared(), 1);
  EXPECT_NE(ErrorOf([&] { TStatement wrong(*db, "SELEC 1"); }), "<no error>");
  EXPECT_EQ(prepared(), 1);
}

} // namespace

} // namespace lumora::test

// lumora-make-orders --postgres: the server table holds the SQLite file's
// rows, types and indexes, and a new run replaces it whole or not at all.
// The program comes from the build as LUMORA_MAKE_ORDERS_PROGRAM.
#include "PgEngineSupport.h"

#include "platform/data/IndexDefs.h"

#include <sqlite3.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace lumora::test {

namespace {

using TRows = std::vector<std::vector<TVariant>>;

#ifdef LUMORA_MAKE_ORDERS_PROGRAM

// Runs the program; its exit code and what it wrote to stderr.
int MakeOrders(const std::string& Arguments, std::string& Errors) {
  // The program path is quoted here, but Arguments goes to the shell as it is, so callers quote
  // their own parts. The redirection sends stderr into the one pipe that popen reads, so Errors
  // also receives whatever the program prints to standard output.
  std::string command = std::string("'") + LUMORA_MAKE_ORDERS_PROGRAM + "' " + Arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[256];
  Errors.clear();
  // Reading goes on until the end of the output before pclose, so a program that writes more than
  // the pipe holds can still finish.
  while (size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
    Errors.append(buffer, got);
  int status = ::pclose(pipe);
  // An end by a signal gives -1, which matches neither the 0 nor the 1 the test expects.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TRows SqliteRows(const std::string& File) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(File.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  // The order by OrderNo is the same as in ServerRows, because the two results are compared row by
  // row.
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT * FROM ORDERS ORDER BY OrderNo", -1, &stmt, nullptr),
            SQLITE_OK);
  TRows rows;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    std::vector<TVariant>& row = rows.emplace_back();
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      // The type is asked for each cell, not for the column, as SQLite stores a type with every
      // value. A NULL falls to the default branch and becomes an empty variant.
      switch (sqlite3_column_type(stmt, i)) {
      case SQLITE_INTEGER:
        row.emplace_back(static_cast<int64_t>(sqlite3_column_int64(stmt, i)));
        break;
      case SQLITE_FLOAT:
        row.emplace_back(sqlite3_column_double(stmt, i));
        break;
      case SQLITE_TEXT:
        row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
        break;
      default:
        row.emplace_back();
        break;
      }
    }
  }
  // The statement goes first, because sqlite3_close refuses to close a connection that still has
  // an unfinalized statement.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

TRows ServerRows(TDatabase& Db) {
  // PostgreSQL folds unquoted names to lower case, so the mixed-case names need the double quotes.
  TStatement read(Db, "SELECT * FROM \"ORDERS\" ORDER BY \"OrderNo\"");
  TRows rows;
  while (read.Step()) {
    std::vector<TVariant>& row = rows.emplace_back();
    for (int i = 0; i < read.ColumnCount(); ++i)
      row.push_back(read.Column(i));
  }
  return rows;
}

TEST_F(PgEngineTest, MakeOrdersWritesTheFilesRowsToTheServer) {
  // The schema name in the file name keeps runs that use different schemas from sharing one file.
  std::string file =
      (std::filesystem::temp_directory_path() / ("lumora-orders-" + FSchema + ".db")).string();
  std::string errors;
  ASSERT_EQ(MakeOrders("'" + file + "' 300", errors), 0) << errors;
  // Both runs ask for 300 rows, and the program has to produce the same ones each time for the
  // comparison to hold. The double quotes let single quotes inside the connection string reach the
  // program.
  ASSERT_EQ(MakeOrders("--postgres \"" + FConnection + "\" 300", errors), 0) << errors;
  TRows expected = SqliteRows(file);
  std::filesystem::remove(file);

  std::unique_ptr<TPgDatabase> db = Open("ORDERS");
  // The count is checked first, so two empty results cannot pass as equal.
  ASSERT_EQ(expected.size(), 300u);
  EXPECT_TRUE(ServerRows(*db) == expected);
  // Vacuumed at once: an index-only read of the new table visits no row in
  // it, whenever autovacuum comes by.
  EXPECT_EQ(Query("SELECT relallvisible > 0 AND relallvisible = relpages FROM pg_class "
                  "WHERE oid = '\"ORDERS\"'::regclass"),
            "t");
  std::vector<std::string> types;
  for (const TColumnInfo& column : db->ReadColumns("ORDERS"))
    types.push_back(column.Name + " " + column.DeclaredType);
  EXPECT_EQ(types, (std::vector<std::string>{"OrderNo integer",
                                             "CustNo integer",
                                             "SaleDate timestamp without time zone",
                                             "ShipDate timestamp without time zone",
                                             "EmpNo integer",
                                             "ShipToContact character varying(20)",
                                             "ShipToAddr1 character varying(30)",
                                             "ShipToCity character varying(15)",
                                             "ShipToState character varying(20)",
                                             "ShipToZip character varying(10)",
                                             "ShipToCountry character varying(20)",
                                             "ShipVIA character varying(7)",
                                             "PO character varying(15)",
                                             "Terms character varying(6)",
                                             "PaymentMethod character varying(7)",
                                             "ItemsTotal currency",
                                             "TaxRate double precision",
                                             "Freight currency",
                                             "AmountPaid currency",
                                             "Notes memo"}));
  std::vector<std::string> indexes;
  for (const TIndexDef& def : db->ReadIndexDefs("ORDERS"))
    indexes.push_back(def.Name + "(" + def.Fields + ")");
  // The index on OrderNo is listed with an empty name, and the fields of an index over several
  // columns are joined by semicolons.
  EXPECT_EQ(indexes,
            (std::vector<std::string>{"(OrderNo)", "CustNo(CustNo)", "CustOrder(CustNo;OrderNo)"}));

  // A second run replaces the table; one that cannot leaves it as it was.
  ASSERT_EQ(MakeOrders("--postgres \"" + FConnection + "\" 40", errors), 0) << errors;
  // 40 and not 340: the new rows take the place of the old ones and are not added to them.
  EXPECT_EQ(Query("SELECT count(*) FROM \"ORDERS\""), "40");
  // The view depends on the table, so the server refuses a plain drop and the next run has to
  // fail.
  Exec("CREATE VIEW holds AS SELECT * FROM \"ORDERS\"");
  EXPECT_EQ(MakeOrders("--postgres \"" + FConnection + "\" 10", errors), 1);
  EXPECT_NE(errors.find("cannot drop table \"ORDERS\" because other objects depend on it"),
            std::string::npos)
      << errors;
  EXPECT_EQ(Query("SELECT count(*) FROM \"ORDERS\""), "40");
  // pg_class lists tables and indexes alike, so a leftover of either kind under such a name would
  // be counted.
  EXPECT_EQ(Query("SELECT count(*) FROM pg_class WHERE relname LIKE 'ORDERS.part%'"), "0");
}

#else

TEST_F(PgEngineTest, MakeOrdersWritesTheFilesRowsToTheServer) {
  // The test keeps its name in this build and is reported as skipped, so its absence does not go
  // unnoticed.
  GTEST_SKIP() << "built without LUMORA_MAKE_ORDERS_PROGRAM, the path of lumora-make-orders";
}

#endif

} // namespace

} // namespace lumora::test

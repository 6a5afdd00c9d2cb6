// The server of the engine tests: LUMORA_PG_TEST, a key/value connection
// string to a scratch database (the tests skip without it). Each test gets a
// schema of its own, first on the search path of its connection string,
// dropped afterwards; setup SQL runs through libpq directly, as another
// program's would.
#pragma once

#include "platform/base/Exception.h"
#include "platform/data/engines/PgDatabase.h"
#include "tests/platform/data/DataTestSupport.h" // ErrorOf

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace lumora::test {

class PgEngineTest : public testing::Test {
protected:
  void SetUp() override {
    const char* server = std::getenv("LUMORA_PG_TEST");
    if (!server || !*server)
      GTEST_SKIP() << "no PostgreSQL server: set LUMORA_PG_TEST to a connection string";
    FServer = server;
    static int counter = 0;
    FSchema = "lumora_engine_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    FConn = PQconnectdb(FServer.c_str());
    ASSERT_EQ(PQstatus(FConn), CONNECTION_OK) << PQerrorMessage(FConn);
    Exec("SET client_min_messages = warning; DROP SCHEMA IF EXISTS " + FSchema +
         " CASCADE; CREATE SCHEMA " + FSchema + "; SET search_path = " + FSchema);
    FConnection = FServer + " options='-csearch_path=" + FSchema + "'";
  }
  void TearDown() override {
    if (PQstatus(FConn) == CONNECTION_OK) Exec("DROP SCHEMA IF EXISTS " + FSchema + " CASCADE");
    PQfinish(FConn);
  }

  // Runs SQL on the test's own connection (search path: the test schema).
  void Exec(const std::string& Sql) {
    PGresult* result = PQexec(FConn, Sql.c_str());
    ExecStatusType status = PQresultStatus(result);
    EXPECT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        << Sql << ": " << PQerrorMessage(FConn);
    PQclear(result);
  }
  // The first value of a query's first row ("<null>" for none).
  std::string Query(const std::string& Sql) {
    PGresult* result = PQexec(FConn, Sql.c_str());
    EXPECT_EQ(PQresultStatus(result), PGRES_TUPLES_OK) << Sql << ": " << PQerrorMessage(FConn);
    std::string value =
        PQntuples(result) > 0 && !PQgetisnull(result, 0, 0) ? PQgetvalue(result, 0, 0) : "<null>";
    PQclear(result);
    return value;
  }
  std::unique_ptr<TPgDatabase> Open(const std::string& Table = "") {
    return std::make_unique<TPgDatabase>(FConnection, Table);
  }

  std::string FServer;     // the scratch database
  std::string FSchema;     // this test's schema
  std::string FConnection; // the scratch database with the schema on its search path

private:
  PGconn* FConn = nullptr;
};

} // namespace lumora::test

// A replicated pair of test servers (scripts/pg-test-pair.sh): the
// connection strings of the pair, of its primary and of its standby, what
// the servers say when asked directly, as another program would, and a
// numbered table made on the primary and replayed by the standby.
#pragma once

#include "platform/data/engines/PgReplicaDatabase.h"
#include "tests/postgres/PgTestServer.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace lumora::test {

struct TPgPair {
  std::string Folder;  // where the pair runs (DIR of pg-test-pair.sh)
  std::string Both;    // both servers, the standby preferred for reads
  std::string Primary; // one server each
  std::string Standby;

  // The pair in Folder; empty connection strings when it holds none.
  static TPgPair In(const std::string& Folder) {
    auto line = [&](const std::string& File) {
      std::ifstream in(Folder + "/" + File);
      std::string text;
      std::getline(in, text);
      return text;
    };
    return {Folder, line("conninfo"), line("primary/conninfo"), line("standby/conninfo")};
  }
  // The pair ctest started for the suite.
  static TPgPair OfSuite() {
    const char* dir = std::getenv("LUMORA_PG_TEST_DIR");
    return In(dir ? dir : "");
  }
};

// The first value of the query's first row on that server ("<error> …" on an error).
inline std::string Ask(const std::string& Server, const std::string& Sql) {
  PGconn* connection = PQconnectdb(Server.c_str());
  PGresult* result = PQexec(connection, Sql.c_str());
  ExecStatusType status = PQresultStatus(result);
  std::string answer = status == PGRES_TUPLES_OK && PQntuples(result) > 0 ? PQgetvalue(result, 0, 0)
                       : status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK
                           ? ""
                           : "<error> " + std::string(PQerrorMessage(connection));
  PQclear(result);
  PQfinish(connection);
  return answer;
}

// Waits until the standby replayed everything the primary wrote so far.
inline void AwaitReplay(const TPgPair& Pair) {
  std::string position = Ask(Pair.Primary, kPgLastRecordEndSql);
  std::string caughtUp = "SELECT pg_last_wal_replay_lsn() >= '" + position + "'";
  for (int wait = 0; wait < 500 && Ask(Pair.Standby, caughtUp) != "t"; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(Ask(Pair.Standby, caughtUp), "t");
}

// A table T_<pid>_<n> of rows N = 1…Count named "R<N>", on both servers.
inline std::string MakeNumberedTable(const TPgPair& Pair, int Count) {
  static int made = 0;
  std::string name = "t_" + std::to_string(::getpid()) + "_" + std::to_string(++made);
  std::string answer =
      Ask(Pair.Primary, "DROP TABLE IF EXISTS " + name + "; CREATE TABLE " + name +
                            " (\"N\" integer PRIMARY KEY, \"Name\" varchar(20)); INSERT INTO " +
                            name + " SELECT n, 'R' || n FROM generate_series(1, " +
                            std::to_string(Count) + ") n");
  EXPECT_EQ(answer, "");
  AwaitReplay(Pair);
  return name;
}

// How many connections of the application the server has.
inline std::string ConnectionsOf(const std::string& Server, const std::string& Application) {
  return Ask(Server, "SELECT count(*) FROM pg_stat_activity WHERE application_name = '" +
                         Application + "'");
}

} // namespace lumora::test

// Faults another program or the server brings on a table that is open: a
// lock on the database (SQLite: a second connection holding an exclusive
// transaction; a server: a second connection holding the table locked,
// with the table's own connection giving up after a short lock timeout)
// and, on a server, the table's connections cut (pg_terminate_backend).
#pragma once

#include "DataTestSupport.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#ifndef LUMORA_TEST_POSTGRES
#include <sqlite3.h>
#endif

namespace lumora::test {

enum class TFault { Lock, LostConnection };

inline const char* FaultName(TFault Fault) {
  return Fault == TFault::Lock ? "lock" : "lost connection";
}

// The faults the engine under test can meet: a file has no connection to lose.
inline std::vector<TFault> EngineFaults() {
  if (TTestEngine::kIsServer) return {TFault::Lock, TFault::LostConnection};
  return {TFault::Lock};
}

// An alias of its own on the test database whose connections the faults reach.
class TFaultTarget {
public:
  explicit TFaultTarget(const TTestDatabase& Db) : FDb(Db), FAlias(Db.Alias() + "_FAULT") {
#ifdef LUMORA_TEST_POSTGRES
    Session().AddAlias(FAlias, Db.Engine().Target("-clock_timeout=300", Application()));
#else
    Session().AddAlias(FAlias, Db.Engine().Target());
#endif
  }
  const std::string& Alias() const {
    return FAlias;
  }

  std::unique_ptr<TTable> Open(const std::string& TableName) const {
    auto table = std::make_unique<TTable>(nullptr);
    table->SetName("Table1");
    table->SetDatabaseName(FAlias);
    table->SetTableName(TableName);
    table->Open();
    return table;
  }

  // Cuts every connection of the alias and waits until the server ended them.
  void CutConnections() const {
    std::string where = "FROM pg_stat_activity WHERE application_name = '" + Application() + "'";
    FDb.Query("SELECT count(pg_terminate_backend(pid)) " + where);
    for (int wait = 0; wait < 250 && FDb.Query("SELECT count(*) " + where) != "0"; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

private:
  std::string Application() const {
    return "lumora_fault_" + std::to_string(::getpid()) + "_" + FAlias;
  }

  const TTestDatabase& FDb;
  std::string FAlias;
};

// The session's lock timeout set for a scope, so that an operation meeting
// a lock fails soon; the former setting comes back at its end.
class TLockTimeout {
public:
  explicit TLockTimeout(int Ms) : FSaved(Session().LockTimeoutMs()) {
    Session().SetLockTimeoutMs(Ms);
  }
  ~TLockTimeout() { Session().SetLockTimeoutMs(FSaved); }
  TLockTimeout(const TLockTimeout&) = delete;
  TLockTimeout& operator=(const TLockTimeout&) = delete;

private:
  int FSaved;
};

// Holds the table locked as another program would, until destroyed.
class THeldLock {
public:
  THeldLock(const TTestDatabase& Db, const std::string& Table) {
#ifdef LUMORA_TEST_POSTGRES
    (void)Db;
    std::string reason;
    FConnection = PQconnectdb(PgTestConnection(reason).c_str());
    Run("SET search_path = " + Db.Engine().Schema() + "; BEGIN; LOCK TABLE " + Table +
        " IN ACCESS EXCLUSIVE MODE");
#else
    (void)Table;
    sqlite3_open(Db.File().c_str(), &FDb);
    EXPECT_EQ(sqlite3_exec(FDb, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
#endif
  }
  ~THeldLock() {
#ifdef LUMORA_TEST_POSTGRES
    PQfinish(FConnection);
#else
    sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(FDb);
#endif
  }
  THeldLock(const THeldLock&) = delete;
  THeldLock& operator=(const THeldLock&) = delete;

private:
#ifdef LUMORA_TEST_POSTGRES
  void Run(const std::string& Sql) {
    PGresult* result = PQexec(FConnection, Sql.c_str());
    EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(FConnection);
    PQclear(result);
  }
  PGconn* FConnection = nullptr;
#else
  sqlite3* FDb = nullptr;
#endif
};

} // namespace lumora::test

// The floor's two engines: SQLite through its C interface, the server
// through libpq.
#include "bench/data/Floor.h"

#include "bench/data/Figures.h"

#include "platform/data/Session.h"
#include "platform/data/engines/Database.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <vector>

namespace lumora::bench {

namespace {

class TSqliteFloor : public TFloor {
public:
  explicit TSqliteFloor(const std::string& File) {
    if (sqlite3_open_v2(File.c_str(), &FDb, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      // SQLite hands out a handle even when opening fails. The message belongs to it, so it is
      // copied before the close, and the close is done here because a constructor that throws runs
      // no destructor.
      std::string reason = sqlite3_errmsg(FDb);
      sqlite3_close(FDb);
      throw std::runtime_error("floor: " + reason);
    }
    // Waits for another program's write as long as a table does.
    sqlite3_busy_timeout(FDb, Session().LockTimeoutMs());
  }
  // Statements go first: sqlite3_close refuses to close a connection that still has some.
  ~TSqliteFloor() override {
    for (auto& [sql, statement] : FStatements)
      sqlite3_finalize(statement);
    sqlite3_close(FDb);
  }

  int64_t Run(const std::string& Sql, std::initializer_list<int64_t> Args,
              const std::function<void()>& EachRow) override {
    sqlite3_stmt* statement = Prepared(Sql);
    // Places count from 1. A reset keeps the bound values, so each run must pass every argument
    // anew.
    int place = 1;
    for (int64_t value : Args)
      sqlite3_bind_int64(statement, place++, value);
    int64_t last = 0;
    const int columns = sqlite3_column_count(statement);
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
      // SQLite converts a column only when asked for it, so every one is read as text to count the
      // work of a full read. The result is the first column of the last row, or 0 without rows.
      for (int c = 0; c < columns; ++c)
        sqlite3_column_text(statement, c);
      last = sqlite3_column_int64(statement, 0);
      if (EachRow) EachRow();
    }
    // Reset comes before the check, so a failed statement also gives up its locks and can run
    // again.
    sqlite3_reset(statement);
    // A statement cut short (a lock held too long, say) measured nothing.
    if (step != SQLITE_DONE)
      throw std::runtime_error("floor: " + std::string(sqlite3_errstr(step)) + " in " + Sql);
    return last;
  }
  const char* LikeAnyCase() const override { return "LIKE"; }
  void Prepare(const std::string& Sql) override { Prepared(Sql); }

private:
  // The reference is the map's own slot: a new text starts as null and is prepared in place. After
  // a failure it stays null, so the next call tries again.
  sqlite3_stmt* Prepared(const std::string& Sql) {
    sqlite3_stmt*& statement = FStatements[Sql];
    if (!statement && sqlite3_prepare_v2(FDb, Sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
      throw std::runtime_error("floor: " + std::string(sqlite3_errmsg(FDb)) + " in " + Sql);
    return statement;
  }

  sqlite3* FDb = nullptr;
  std::map<std::string, sqlite3_stmt*> FStatements;
};

class TServerFloor : public TFloor {
public:
  explicit TServerFloor(const std::string& Connection) : FDb(PQconnectdb(Connection.c_str())) {
    if (PQstatus(FDb) != CONNECTION_OK) {
      std::string reason = PQerrorMessage(FDb);
      PQfinish(FDb);
      throw std::runtime_error("floor: " + reason);
    }
    // One plan per statement, made once, as a prepared statement's least.
    PQclear(PQexec(FDb, "SET plan_cache_mode = force_generic_plan"));
  }
  ~TServerFloor() override { PQfinish(FDb); }

  int64_t Run(const std::string& Sql, std::initializer_list<int64_t> Args,
              const std::function<void()>& EachRow) override {
    // The reference stays good because a std::map never moves its entries.
    const std::string& name = Prepared(Sql);
    std::vector<std::string> texts;
    for (int64_t value : Args)
      texts.push_back(std::to_string(value));
    // The pointers are taken only once texts is complete; while it grows, its strings may move and
    // leave them dangling.
    std::vector<const char*> values;
    for (const std::string& text : texts)
      values.push_back(text.c_str());
    if (!EachRow)
      return ReadRows(PQexecPrepared(FDb, name.c_str(), static_cast<int>(values.size()),
                                     values.data(), nullptr, nullptr, 0),
                      Sql);
    // Single-row mode must be set right after sending, before the first result is fetched. It lets
    // EachRow run as rows arrive instead of after the whole result is in memory.
    if (!PQsendQueryPrepared(FDb, name.c_str(), static_cast<int>(values.size()), values.data(),
                             nullptr, nullptr, 0) ||
        !PQsetSingleRowMode(FDb))
      throw std::runtime_error("floor: " + std::string(PQerrorMessage(FDb)) + " in " + Sql);
    // Three rows come as three single-row results and then an empty one, whose 0 is dropped so
    // that last keeps the third row's value. Results are fetched until null, as the connection
    // takes no new command before that.
    int64_t last = 0;
    while (PGresult* result = PQgetResult(FDb)) {
      if (PQresultStatus(result) != PGRES_SINGLE_TUPLE) {
        ReadRows(result, Sql); // the empty result that ends the rows, or the failure
        continue;
      }
      last = ReadRows(result, Sql);
      EachRow();
    }
    return last;
  }
  const char* LikeAnyCase() const override { return "ILIKE"; }
  void Prepare(const std::string& Sql) override { Prepared(Sql); }

private:
  // Names run floor0, floor1 and so on by the size of the map. The name is stored only after the
  // server accepted the statement, so a failed one is prepared again next time.
  const std::string& Prepared(const std::string& Sql) {
    auto found = FNames.find(Sql);
    if (found != FNames.end()) return found->second;
    std::string name = "floor" + std::to_string(FNames.size());
    ReadRows(PQprepare(FDb, name.c_str(), Sql.c_str(), 0, nullptr), Sql);
    return FNames[Sql] = name;
  }
  // Reads every value of Result and clears it; the first column of its
  // last row. Fails on an error.
  int64_t ReadRows(PGresult* Result, const std::string& Sql) {
    ExecStatusType status = PQresultStatus(Result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_SINGLE_TUPLE) {
      std::string reason = PQresultErrorMessage(Result);
      PQclear(Result);
      throw std::runtime_error("floor: " + reason + " in " + Sql);
    }
    int64_t last = 0;
    const int rows = PQntuples(Result), columns = PQnfields(Result);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c)
        PQgetvalue(Result, r, c);
      // Values arrive as text; a NULL comes as an empty string and counts as 0.
      last = std::strtoll(PQgetvalue(Result, r, 0), nullptr, 10);
    }
    PQclear(Result);
    return last;
  }

  PGconn* FDb;
  std::map<std::string, std::string> FNames;
};

} // namespace

// Preparing stays outside the timed part, so the figure holds one execution and the reading of its
// rows.
double TFloor::Time(const std::string& Sql, std::initializer_list<int64_t> Args) {
  Prepare(Sql);
  return Milliseconds([&] { Run(Sql, Args); });
}

// Each call opens a connection of its own, with no statements prepared yet.
std::unique_ptr<TFloor> TFloor::Open(const std::string& Database) {
  if (IsServerConnection(Database)) return std::make_unique<TServerFloor>(Database);
  return std::make_unique<TSqliteFloor>(Database);
}

} // namespace lumora::bench

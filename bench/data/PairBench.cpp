// post_shown_median_ms and post_shown_worst_ms: a post of one field of a
// record jumped to, until a data link of ten rows shows the record's new
// value, over kPosts records spread through the table. The floor: the same
// update in one statement on the primary, then the row read on the standby
// until it holds the value, through libpq alone.
#include "bench/data/PairBench.h"

#include "bench/data/Figures.h"

#include "platform/data/DataLink.h"
#include "platform/data/DataSource.h"
#include "platform/data/Session.h"
#include "platform/data/Table.h"

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumora::bench {

namespace {

constexpr int kPosts = 101;

struct TFinish {
  void operator()(PGconn* Connection) const { PQfinish(Connection); }
};
using TConnection = std::unique_ptr<PGconn, TFinish>;
struct TClear {
  void operator()(PGresult* Result) const { PQclear(Result); }
};
using TResult = std::unique_ptr<PGresult, TClear>;

TConnection Connect(const std::string& Database, const char* Attrs) {
  const char* const keywords[] = {"dbname", "target_session_attrs", nullptr};
  const char* const values[] = {Database.c_str(), Attrs, nullptr};
  TConnection connection(PQconnectdbParams(keywords, values, 1));
  if (PQstatus(connection.get()) != CONNECTION_OK)
    throw std::runtime_error(PQerrorMessage(connection.get()));
  return connection;
}

// The first value of the first row of Sql run with text parameters.
std::string Ask(PGconn* Connection, const char* Sql, std::vector<std::string> Args = {}) {
  std::vector<const char*> values;
  for (const std::string& arg : Args)
    values.push_back(arg.c_str());
  TResult result(PQexecParams(Connection, Sql, static_cast<int>(values.size()), nullptr,
                              values.data(), nullptr, nullptr, 0));
  ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
    throw std::runtime_error(PQerrorMessage(Connection));
  return status == PGRES_TUPLES_OK && PQntuples(result.get()) > 0 ? PQgetvalue(result.get(), 0, 0)
                                                                  : "";
}

double Median(std::vector<double> Times) {
  std::sort(Times.begin(), Times.end());
  return Times[Times.size() / 2];
}

double Worst(const std::vector<double>& Times) {
  return *std::max_element(Times.begin(), Times.end());
}

// The table's posts: the time of each, and the orders it posted.
std::vector<double> TablePosts(const std::string& Database, std::vector<std::string>& Orders) {
  Session().AddAlias("LUMORABENCH_PAIR", Database);
  TTable table(nullptr);
  table.SetDatabaseName("LUMORABENCH_PAIR");
  table.SetTableName("ORDERS");
  TDataSource source(nullptr);
  source.SetDataSet(&table);
  TDataLink link;
  link.SetBufferCount(10);
  link.SetDataSource(&source);
  table.Open();
  std::vector<double> times;
  const int rows = table.RecordCount();
  for (int i = 0; i < kPosts; ++i) {
    table.SetRecNo(1 + static_cast<int>((int64_t(i) * 7919 * 104729) % rows));
    Orders.push_back(table.FieldByName("OrderNo")->AsString());
    const std::string value = "Posted " + std::to_string(i);
    table.Edit();
    table.FieldByName("ShipToCity")->SetAsString(value);
    times.push_back(Milliseconds([&] {
      table.Post();
      link.SetActiveRecord(link.ActiveRecord()); // the grid's row, as it paints it
      if (table.FieldByName("ShipToCity")->DisplayText() != value)
        throw std::runtime_error("the posted value was not shown");
    }));
  }
  return times;
}

std::vector<double> FloorPosts(const std::string& Database,
                               const std::vector<std::string>& Orders) {
  TConnection primary = Connect(Database, "read-write");
  TConnection standby = Connect(Database, "prefer-standby");
  std::vector<double> times;
  for (size_t i = 0; i < Orders.size(); ++i) {
    const std::string value = "Floor " + std::to_string(i);
    times.push_back(Milliseconds([&] {
      Ask(primary.get(), "UPDATE \"ORDERS\" SET \"ShipToCity\" = $1 WHERE \"OrderNo\" = $2",
          {value, Orders[i]});
      while (Ask(standby.get(), "SELECT \"ShipToCity\" FROM \"ORDERS\" WHERE \"OrderNo\" = $1",
                 {Orders[i]}) != value) {
      }
    }));
  }
  return times;
}

} // namespace

void RunPairFigures(const std::string& Database) {
  {
    TConnection reads = Connect(Database, "prefer-standby");
    std::printf("# reads from %s:%s, %s\n", PQhost(reads.get()), PQport(reads.get()),
                Ask(reads.get(), "SELECT pg_is_in_recovery()") == "t" ? "a standby"
                                                                      : "no standby: the primary");
  }
  std::vector<std::string> orders;
  std::vector<double> table = TablePosts(Database, orders);
  std::vector<double> floor = FloorPosts(Database, orders);
  Report("post_shown_median_ms", "ms", {Median(table), Median(floor)});
  Report("post_shown_worst_ms", "ms", {Worst(table), Worst(floor)});
}

} // namespace lumora::bench

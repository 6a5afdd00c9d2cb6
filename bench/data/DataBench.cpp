// lumora-bench-data DATABASE: how fast a TTable moves over the table ORDERS
// of an SQLite database, printed as "name value unit" lines, each followed
// by floor_<name>: the time SQLite alone needs for the same query through
// its C interface. DATABASE may also be a PostgreSQL connection string
// ("host=/tmp/pg dbname=shop", "postgresql://…"); the one floor printed then
// is floor_find_nearest_us, the server's least for a search: one statement
// through libpq seeking the key and returning ten whole rows. The table needs OrderNo (INTEGER PRIMARY KEY), CustNo,
// PaymentMethod, Terms, AmountPaid, ShipDate, ShipVIA and ShipToCity, and
// indexes on CustNo and on CustNo, OrderNo.
//
// A data link with a buffer count of 10 is attached throughout and reads
// the texts of the rows that come into its window, as a grid painting them
// would. recno_ms jumps later on, recno_after_open_ms (the same as
// recno_middle_after_open_ms) at once after opening. locate_ms searches a text the field never holds, so it is the
// whole-table worst case. find_nearest_us includes reading the ten records
// coming into view (ten leaf pages spread over the file), find_nearest_seek_us
// is the search with no link attached, which reads the found record alone.
#include "platform/data/engines/Database.h"
#include "platform/data/DataLink.h"
#include "platform/data/DataSource.h"
#include "platform/data/Session.h"
#include "platform/data/Table.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

using namespace lumora;

namespace {

const char* const kShownFields[] = {"OrderNo", "CustNo", "PaymentMethod", "Terms",
                                    "AmountPaid", "ShipDate", "ShipVIA", "ShipToCity"};

double Milliseconds(const std::function<void()>& work, int repeat = 1) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < repeat; ++i) work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / repeat;
}

double PeakRssMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// Reads the rows entering its window, as a grid's painter would.
class TPaintingLink : public TDataLink {
public:
  size_t Characters = 0; // keeps the reads from being optimised away
  int Changes = 0;

protected:
  void DataSetChanged() override {
    ++Changes;
    PaintRows(0, RecordCount());
  }
  void DataSetScrolled(int Distance) override {
    if (Distance == 0) return PaintRows(ActiveRecord(), ActiveRecord() + 1);
    int count = std::min(std::abs(Distance), RecordCount());
    if (Distance > 0) PaintRows(RecordCount() - count, RecordCount());
    else PaintRows(0, count);
  }

private:
  void PaintRows(int from, int to) {
    int saved = ActiveRecord();
    for (int row = from; row < to; ++row) {
      SetActiveRecord(row);
      for (const char* name : kShownFields) Characters += DataSet()->FieldByName(name)->DisplayText().size();
    }
    SetActiveRecord(saved);
  }
};

// SQLite alone: one connection, prepared statements, every column read.
class TFloor {
public:
  explicit TFloor(const std::string& file) {
    sqlite3_open_v2(file.c_str(), &FDb, SQLITE_OPEN_READONLY, nullptr);
  }
  ~TFloor() { sqlite3_close(FDb); }
  // Runs a query with integer parameters, reading every column of every row.
  int64_t Run(const std::string& sql, std::initializer_list<int64_t> args = {}) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(FDb, sql.c_str(), -1, &stmt, nullptr);
    int i = 1;
    for (int64_t a : args) sqlite3_bind_int64(stmt, i++, a);
    int64_t last = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        sqlite3_column_text(stmt, c);
        last = sqlite3_column_int64(stmt, 0);
      }
    sqlite3_finalize(stmt);
    return last;
  }
  sqlite3* FDb = nullptr;
};

// The server's least for a search and the ten rows a window shows.
double ServerFindNearestFloorUs(const std::string& connection, int64_t low, int64_t high, int searches) {
  PGconn* db = PQconnectdb(connection.c_str());
  PQclear(PQexec(db, "SET plan_cache_mode = force_generic_plan"));
  PQclear(PQprepare(db, "floor", "SELECT * FROM \"ORDERS\" WHERE \"CustNo\" >= $1 ORDER BY \"CustNo\", \"OrderNo\" LIMIT 10",
                    0, nullptr));
  double total = Milliseconds([&] {
    for (int i = 0; i < searches; ++i) {
      std::string key = std::to_string(low + (high - low) * (2 * i + 1) / (2 * searches));
      const char* values[] = {key.c_str()};
      PQclear(PQexecPrepared(db, "floor", 1, values, nullptr, nullptr, 0));
    }
  });
  PQfinish(db);
  return total * 1000 / searches;
}

void Print(const char* name, double value, const char* unit) { std::printf("%s %.3f %s\n", name, value, unit); }

// count_exact_ms: from opening until RecordCount is exact, polled as a host
// does (UpdateRecordCount), against its floor: the engine's count(*) alone
// on a connection of its own. Goal: under 100 ms at 10^7 rows.
void PrintCountExact(TTable& Table, const std::string& File) {
  double exact = Milliseconds([&] {
    Table.Open();
    while (!Table.RecordCountExact()) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      Table.UpdateRecordCount();
    }
  });
  Table.Close();
  double floor = 0;
  if (IsServerConnection(File)) {
    PGconn* db = PQconnectdb(File.c_str());
    floor = Milliseconds([&] { PQclear(PQexec(db, "SELECT count(*) FROM \"ORDERS\"")); });
    PQfinish(db);
  } else {
    floor = Milliseconds([&] {
      TFloor count(File);
      count.Run("SELECT count(*) FROM ORDERS");
    });
  }
  Print("count_exact_ms", exact, "ms");
  Print("floor_count_exact_ms", floor, "ms");
}

const std::string kColumns = "OrderNo, CustNo, PaymentMethod, Terms, AmountPaid, ShipDate, ShipVIA, ShipToCity";

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DATABASE\n", argv[0]);
    return 2;
  }
  const std::string file = argv[1];
  try {
    Session().AddAlias("LUMORABENCH", file);
    TTable table(nullptr);
    table.SetName("Orders");
    table.SetDatabaseName("LUMORABENCH");
    table.SetTableName("ORDERS");
    TDataSource source(nullptr);
    source.SetDataSet(&table);
    TPaintingLink link;
    link.SetBufferCount(10);
    link.SetDataSource(&source);

    Print("open_ms", Milliseconds([&] { table.Open(); }), "ms");
    int count = table.RecordCount();
    Print("last_ms", Milliseconds([&] { table.Last(); }), "ms");
    table.First();
    table.MoveBy(count / 3);
    double steps = Milliseconds([&] {
      for (int i = 0; i < 5000; ++i) table.MoveBy(1);
      for (int i = 0; i < 5000; ++i) table.MoveBy(-1);
    });
    Print("step_us", steps * 1000 / 10000, "us");
    double pages = Milliseconds([&] {
      for (int i = 0; i < 50; ++i) table.MoveBy(10);
      for (int i = 0; i < 50; ++i) table.MoveBy(-10);
    });
    Print("page_ms", pages / 100, "ms");
    Print("recno_ms", Milliseconds([&] { table.SetRecNo(count / 2); }), "ms");
    Print("index_switch_ms", Milliseconds([&] { table.SetIndexFieldNames("CustNo;OrderNo"); }), "ms");
    int64_t lowCust = table.FieldByName("CustNo")->AsInteger();
    table.Last();
    int64_t highCust = table.FieldByName("CustNo")->AsInteger();
    int searches = 200;
    double nearest = Milliseconds([&] {
      for (int i = 0; i < searches; ++i)
        table.FindNearest({TVariant(lowCust + (highCust - lowCust) * i / searches)});
    });
    Print("find_nearest_us", nearest * 1000 / searches, "us");
    // No link: the search reads only the record it finds.
    link.SetDataSource(nullptr);
    double seek = Milliseconds([&] {
      for (int i = 0; i < searches; ++i)
        table.FindNearest({TVariant(lowCust + (highCust - lowCust) * (2 * i + 1) / (2 * searches))});
    });
    link.SetDataSource(&source);
    Print("find_nearest_seek_us", seek * 1000 / searches, "us");
    table.SetIndexFieldNames("");
    table.First();
    Print("locate_ms", Milliseconds([&] {
            table.Locate("ShipToCity", TVariant("no such city"), {loCaseInsensitive, loPartialKey});
          }),
          "ms");
    table.Close();
    // A jump into the middle at once after opening, before the background
    // count and samples are done (see TKeysetCursor).
    table.Open();
    double middle = Milliseconds([&] { table.SetRecNo(table.RecordCount() / 2); });
    Print("recno_after_open_ms", middle, "ms");
    Print("recno_middle_after_open_ms", middle, "ms");
    table.Close();
    // Single steps at once after opening, then on through a long walk.
    table.Open();
    double firstSteps = 0, steps100k = 0;
    for (int i = 0; i < 100000; ++i) {
      double step = Milliseconds([&] { table.Next(); }) * 1000;
      if (i < 10000) firstSteps = std::max(firstSteps, step);
      steps100k = std::max(steps100k, step);
    }
    Print("first_step_after_open_us", firstSteps, "us");
    Print("max_step_us", steps100k, "us");
    // An index change at once after opening, until the link painted the first page.
    table.Close();
    table.Open();
    Print("index_switch_first_page_ms", Milliseconds([&] { table.SetIndexFieldNames("CustNo;OrderNo"); }), "ms");
    table.Close();
    Print("rss_mb", PeakRssMb(), "MB");
    PrintCountExact(table, file);
    // Until the background count is done the table estimates it from the
    // row-id range; a move takes the exact one over once it is there.
    table.Open();
    // Taking it over renumbers the positions, which links hear as a change.
    int changes = link.Changes;
    double exact = Milliseconds([&] {
      for (int i = 0; i < 600000 && link.Changes == changes; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        table.First();
      }
    });
    Print("count_exact_after_ms", exact, "ms");
    count = table.RecordCount();
    table.Close();
    if (link.Characters == 0) std::fprintf(stderr, "warning: nothing was read\n");
    if (IsServerConnection(file)) {
      Print("floor_find_nearest_us", ServerFindNearestFloorUs(file, lowCust, highCust, searches), "us");
      Print("records", count, "rows");
      return 0;
    }

    // SQLite alone, for the same queries.
    double open = Milliseconds([&] {
      TFloor floor(file);
      floor.Run("SELECT " + kColumns + " FROM ORDERS ORDER BY OrderNo LIMIT 10");
    });
    TFloor floor(file);
    Print("floor_open_ms", open, "ms");
    Print("floor_last_ms", Milliseconds([&] { floor.Run("SELECT " + kColumns + " FROM ORDERS ORDER BY OrderNo DESC LIMIT 10"); }), "ms");
    int64_t key = floor.Run("SELECT OrderNo FROM ORDERS ORDER BY OrderNo LIMIT 1 OFFSET ?1", {count / 3});
    double floorSteps = Milliseconds([&] {
      for (int i = 0; i < 5000; ++i) key = floor.Run("SELECT " + kColumns + " FROM ORDERS WHERE OrderNo > ?1 ORDER BY OrderNo LIMIT 1", {key});
      for (int i = 0; i < 5000; ++i) key = floor.Run("SELECT " + kColumns + " FROM ORDERS WHERE OrderNo < ?1 ORDER BY OrderNo DESC LIMIT 1", {key});
    });
    Print("floor_step_us", floorSteps * 1000 / 10000, "us");
    Print("floor_page_ms", Milliseconds([&] { floor.Run("SELECT " + kColumns + " FROM ORDERS WHERE OrderNo > ?1 ORDER BY OrderNo LIMIT 10", {key}); }, 100), "ms");
    Print("floor_recno_ms", Milliseconds([&] { floor.Run("SELECT " + kColumns + " FROM ORDERS ORDER BY OrderNo LIMIT 10 OFFSET ?1", {count / 2}); }), "ms");
    Print("floor_index_switch_ms", Milliseconds([&] { floor.Run("SELECT rowid FROM ORDERS ORDER BY CustNo, OrderNo"); }), "ms");
    double floorNearest = Milliseconds([&] {
      for (int i = 0; i < searches; ++i)
        floor.Run("SELECT rowid FROM ORDERS WHERE CustNo >= ?1 ORDER BY CustNo, OrderNo LIMIT 1",
                  {lowCust + (highCust - lowCust) * i / searches});
    });
    Print("floor_find_nearest_us", floorNearest * 1000 / searches, "us");
    Print("floor_locate_ms", Milliseconds([&] { floor.Run("SELECT rowid FROM ORDERS WHERE ShipToCity LIKE 'no such city%' ORDER BY OrderNo LIMIT 1"); }), "ms");
    Print("records", count, "rows");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}

// lumora-bench-live [CONNECTION] [ROWS] [IDLE_SECONDS]: a grid on a headless
// form over a live table of ROWS rows (1,000,000 by default) in an SQLite
// file it makes in the temporary folder, or on the PostgreSQL server
// CONNECTION names (a table LUMORA_BENCH_LIVE it makes there anew). Prints
// "name value unit" lines:
//  - latency_median_ms, latency_worst_ms: from another connection's commit
//    of a new text in a row the grid shows to the paint of that cell, over
//    100 commits, with the table's LiveInterval of 200 ms; held against
//    target_latency_ms 500 and against floor_page_read_ms, the engine
//    alone reading the page's rows by key once (what any re-read costs);
//  - idle_cpu_percent: the process's processor time (every thread, from
//    getrusage) over IDLE_SECONDS (60) of the idle loop with the table live
//    and nothing changing, held against target_idle_cpu_percent 1 and
//    floor_idle_cpu_percent, the same loop with the table not live;
//  - on a server, listen_latency_… and listen_idle_cpu_percent: the same
//    once InstallChangeNotifier put its trigger on the table (the server's
//    own processor time is not counted in either).
//
// lumora-bench-live --change-cost FILE…: what one change by another
// connection costs the program, on a copy of each SQLite orders file (as
// lumora-make-orders makes them; the copy is written, the file is not).
// Prints per file, the median of a few changes each, the processor time of
// the user-interface thread (_ui_ms) and of the other threads (_background_ms)
// from the commit until the repaint is done and the background count or
// build was taken over:
//  - change_cost_update_…: a new text in a row the grid shows (the count stays);
//  - change_cost_insert_…: a row added after the last (the count moves: the
//    samples are built again);
//  - refresh_cost_…: Refresh, which builds the whole cursor again;
// held against floor_page_read_ms (the engine reading the page's rows by key)
// and floor_count_ms (the engine counting the rows), the least a re-read and
// a count cost.
// The headless timer clock is driven by the real clock, so a commit waits
// for the next tick as it would in a program.
#include <sqlite3.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "grid/Lumora.h"
#include "platform/data/DataSource.h"
#include "platform/data/Session.h"
#include "platform/data/Table.h"
#include "platform/data/engines/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Timer.h"

using namespace lumora;

namespace {

using TClock = std::chrono::steady_clock;
constexpr const char* kTable = "LUMORA_BENCH_LIVE";
constexpr const char* kAlias = "LUMORABENCHLIVE";
constexpr int kChanges = 100;

double MsSince(TClock::time_point Start) {
  return std::chrono::duration<double, std::milli>(TClock::now() - Start).count();
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The calling thread's processor time.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The table: Id 1..Rows, Name "Row <id>", Qty.
void MakeTable(const std::string& Spec, int Rows, bool Server) {
  if (!Server) {
    std::filesystem::remove(Spec);
    sqlite3* db = nullptr;
    sqlite3_open(Spec.c_str(), &db);
    sqlite3_close(db);
  }
  std::unique_ptr<TDatabase> db = OpenDatabase(Spec);
  const std::string table = QuoteIdent(kTable);
  const std::string rows = std::to_string(Rows);
  db->Exec("DROP TABLE IF EXISTS " + table);
  db->Exec("CREATE TABLE " + table +
           " (\"Id\" INTEGER PRIMARY KEY, \"Name\" VARCHAR(20), \"Qty\" INTEGER)");
  db->Exec(Server ? "INSERT INTO " + table +
                        " SELECT i, 'Row ' || i, i % 100 FROM generate_series(1, " + rows + ") AS i"
                  : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                        rows + ") INSERT INTO " + table + " SELECT i, 'Row ' || i, i % 100 FROM n");
  if (Server) db->Exec("ANALYZE " + table);
}

// The program's idle step: what is due fires by the real clock, then the
// messages it caused are handled and painted.
class TIdleLoop {
public:
  void Step() {
    const auto now = TClock::now();
    AdvanceTime(
        uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now - FLast).count()));
    FLast = now;
    Application()->ProcessMessages();
  }
  // Steps every 5 ms for Seconds.
  void Run(double Seconds) {
    const auto start = TClock::now();
    while (MsSince(start) < Seconds * 1000) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Step();
    }
  }

private:
  TClock::time_point FLast = TClock::now();
};

// A grid of three columns over Table; the second shows Text, the one whose paint is watched.
class TLiveGrid {
public:
  explicit TLiveGrid(const std::string& Table = kTable, const std::string& Key = "Id",
                     const std::string& Text = "Name", const std::string& Third = "Qty") {
    FTable.SetDatabaseName(kAlias);
    FTable.SetTableName(Table);
    FTable.Open();
    FSource.SetDataSet(&FTable);
    FForm.SetBorderStyle(bsNone);
    FForm.SetBounds(0, 0, 480, 420);
    FGrid = new TLumora(&FForm);
    FGrid->SetParent(&FForm);
    FGrid->BeginLoading();
    for (int n = 1; n <= 15; ++n)
      FGrid->Column(n)->SetWidthPercent(n <= 3 ? "33" : "0");
    FGrid->Loaded();
    FGrid->SetDataSource(&FSource);
    FGrid->Column01()->SetDataField1(Key);
    FGrid->Column02()->SetDataField1(Text);
    FGrid->Column03()->SetDataField1(Third);
    FGrid->SetBounds(0, 0, 480, 420);
    FForm.Show();
    Application()->ProcessMessages();
    FTable.SetRecNo(FTable.RecordCount() / 2);
    Application()->ProcessMessages();
    // What a paint draws in the Name column: its text is set just before its colours.
    FGrid->OnCellSetText = [this](TObject*, uint16_t Place, std::string& Text) {
      if (Place == 2) FLastText = Text;
    };
    FGrid->OnCellSetColor = [this](TObject*, uint16_t Place, TColor&, TColor&, TColor&) {
      if (Place == 2 && FLastText == FWanted) FPainted = true;
    };
  }
  ~TLiveGrid() {
    FGrid->SetDataSource(nullptr);
    Application()->ProcessMessages();
  }
  TTable& Table() { return FTable; }
  TLumora& Grid() { return *FGrid; }
  void Expect(const std::string& Text) {
    FWanted = Text;
    FPainted = false;
  }
  bool Painted() const { return FPainted; }

private:
  TTable FTable{nullptr};
  TDataSource FSource{nullptr};
  TForm FForm{nullptr};
  TLumora* FGrid = nullptr; // owned by the form
  std::string FWanted, FLastText;
  bool FPainted = false;
};

double Median(std::vector<double> Values) {
  std::nth_element(Values.begin(), Values.begin() + Values.size() / 2, Values.end());
  return Values[Values.size() / 2];
}

// The engine alone reading the page's rows, every column, by key: the least
// any re-read costs.
double PageReadFloorMs(const std::string& Spec, int64_t FirstId, int Rows,
                       const std::string& Table = kTable, const std::string& Key = "Id") {
  std::unique_ptr<TDatabase> db = OpenDatabase(Spec);
  TStatement page(*db, "SELECT * FROM " + QuoteIdent(Table) + " WHERE " + QuoteIdent(Key) +
                           " >= ?1 ORDER BY " + QuoteIdent(Key) + " LIMIT ?2");
  std::vector<double> times;
  for (int i = 0; i < kChanges; ++i) {
    const auto start = TClock::now();
    page.BindInt64(1, FirstId);
    page.BindInt64(2, Rows);
    while (page.Step())
      page.ColumnText(1);
    page.Reset();
    times.push_back(MsSince(start));
  }
  return Median(times);
}

// Prefix names the way the table hears of changes ("" its default, "listen_" a server's notices).
void MeasureLatency(const std::string& Spec, TLiveGrid& Live, TIdleLoop& Loop,
                    const std::string& Prefix) {
  std::unique_ptr<TDatabase> writer = OpenDatabase(Spec);
  TStatement update(*writer,
                    "UPDATE " + QuoteIdent(kTable) + " SET \"Name\" = ?1 WHERE \"Id\" = ?2");
  const int64_t id = Live.Grid().DataLink()->WindowTop() + 1; // the page's first row (ids from 1)
  std::vector<double> latencies;
  for (int i = 0; i < kChanges; ++i) {
    const std::string text = "Changed " + std::to_string(i);
    Live.Expect(text);
    update.Bind(1, TVariant(text));
    update.BindInt64(2, id);
    update.Step(); // its own transaction: committed when it returns
    update.Reset();
    const auto committed = TClock::now();
    while (!Live.Painted() && MsSince(committed) < 5000) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Loop.Step();
    }
    latencies.push_back(MsSince(committed));
    // Commits land at every phase of the tick.
    std::this_thread::sleep_for(std::chrono::milliseconds(37 * (i % 7)));
    Loop.Step();
  }
  std::printf("%slatency_median_ms %.2f ms\n", Prefix.c_str(), Median(latencies));
  std::printf("%slatency_worst_ms %.2f ms\n", Prefix.c_str(),
              *std::max_element(latencies.begin(), latencies.end()));
  std::printf("target_latency_ms 500.00 ms\n");
  std::printf(
      "floor_page_read_ms %.3f ms\n",
      PageReadFloorMs(Spec, Live.Grid().DataLink()->WindowTop() + 1, Live.Grid().PageRowCount()));
}

// A large table counts its records in the background after it opened or
// re-read them: idle is after that.
void SettleCount(TTable& Table, TIdleLoop& Loop) {
  for (int i = 0; i < 600 && !Table.RecordCountExact(); ++i) {
    Loop.Run(0.1);
    Table.UpdateRecordCount();
  }
  Loop.Run(1);
}

// The processor time of one change, from the commit (made by Commit) until
// Done holds and the table has taken over what it counted or built in the
// background: this thread's, and the other threads'.
struct TCost {
  std::vector<double> Ui, Background;
};
void MeasureCost(TTable& Table, TIdleLoop& Loop, TCost& Cost, const std::function<void()>& Commit,
                 const std::function<bool()>& Done) {
  const double ui = ThreadCpuSeconds(), all = CpuSeconds();
  Commit();
  const auto start = TClock::now();
  while (!(Done() && !Table.BackgroundPending()) && MsSince(start) < 600000) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Loop.Step();
  }
  const double uiMs = 1000 * (ThreadCpuSeconds() - ui);
  Cost.Ui.push_back(uiMs);
  Cost.Background.push_back(1000 * (CpuSeconds() - all) - uiMs);
}

void PrintCost(const std::string& Name, const TCost& Cost) {
  std::printf("%s_ui_ms %.2f ms\n", Name.c_str(), Median(Cost.Ui));
  std::printf("%s_background_ms %.2f ms\n", Name.c_str(), Median(Cost.Background));
}

double CountFloorMs(const std::string& Spec, const std::string& Table) {
  std::unique_ptr<TDatabase> db = OpenDatabase(Spec);
  TStatement count(*db, "SELECT count(*) FROM " + QuoteIdent(Table));
  std::vector<double> times;
  for (int i = 0; i < 5; ++i) {
    const auto start = TClock::now();
    count.Step();
    count.Reset();
    times.push_back(MsSince(start));
  }
  return Median(times);
}

// One orders file: a copy, live, in a grid; updates of a shown row, inserts
// after the last row, and Refresh.
void MeasureChangeCost(const std::string& File, TIdleLoop& Loop) {
  const std::string copy = (std::filesystem::temp_directory_path() /
                            ("lumora-bench-cost-" + std::to_string(getpid()) + ".db"))
                               .string();
  struct TRemoved {
    std::string Path;
    ~TRemoved() {
      std::error_code ignored;
      std::filesystem::remove(Path, ignored);
    }
  } removed{copy};
  std::filesystem::copy_file(File, copy, std::filesystem::copy_options::overwrite_existing);
  Session().AddAlias(kAlias, copy);
  {
    TLiveGrid live("ORDERS", "OrderNo", "ShipToContact", "CustNo");
    TTable& table = live.Table();
    table.SetLiveUpdates(true);
    SettleCount(table, Loop);
    while (table.BackgroundPending())
      Loop.Run(0.1);
    std::printf("file %s, rows %d\n", File.c_str(), table.RecordCount());
    std::unique_ptr<TDatabase> writer = OpenDatabase(copy);
    TStatement update(*writer, "UPDATE ORDERS SET ShipToContact = ?1 WHERE OrderNo = ?2");
    TStatement insert(*writer,
                      "INSERT INTO ORDERS (OrderNo, CustNo) SELECT max(OrderNo) + 1, 1 FROM ORDERS");
    const int64_t shown = table.FieldByName("OrderNo")->AsInteger();
    TCost updates, inserts, refresh;
    for (int i = 0; i < 5; ++i) {
      const std::string text = "Cost " + std::to_string(i);
      live.Expect(text);
      auto commit = [&] {
        update.Bind(1, TVariant(text));
        update.BindInt64(2, shown);
        update.Step();
        update.Reset();
      };
      MeasureCost(table, Loop, updates, commit, [&] { return live.Painted(); });
    }
    for (int i = 0; i < 3; ++i) {
      const int count = table.RecordCount();
      auto commit = [&] {
        insert.Step();
        insert.Reset();
      };
      auto done = [&] { return table.RecordCount() == count + 1 && table.RecordCountExact(); };
      MeasureCost(table, Loop, inserts, commit, done);
    }
    MeasureCost(
        table, Loop, refresh, [&] { table.Refresh(); }, [&] { return table.RecordCountExact(); });
    PrintCost("change_cost_update", updates);
    PrintCost("change_cost_insert", inserts);
    PrintCost("refresh_cost", refresh);
    std::printf("floor_page_read_ms %.3f ms\n",
                PageReadFloorMs(copy, live.Grid().DataLink()->WindowTop() + 1,
                                live.Grid().PageRowCount(), "ORDERS", "OrderNo"));
    std::printf("floor_count_ms %.3f ms\n", CountFloorMs(copy, "ORDERS"));
  }
}

double IdleCpuPercent(TIdleLoop& Loop, double Seconds) {
  const double cpu = CpuSeconds();
  const auto start = TClock::now();
  Loop.Run(Seconds);
  return 100.0 * (CpuSeconds() - cpu) / (MsSince(start) / 1000.0);
}

} // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--change-cost") {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
      TIdleLoop loop;
      for (int i = 2; i < argc; ++i)
        MeasureChangeCost(argv[i], loop);
      return 0;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "lumora-bench-live: %s\n", e.what());
      return 1;
    }
  }
  // An empty CONNECTION is the SQLite file too, so that ROWS can follow.
  const std::string given = argc > 1 ? argv[1] : "";
  const bool server = IsServerConnection(given);
  const std::string database = !given.empty()
                               ? given
                               : (std::filesystem::temp_directory_path() /
                                  ("lumora-bench-live-" + std::to_string(getpid()) + ".db"))
                                     .string();
  const int rows = argc > 2 ? std::stoi(argv[2]) : 1000000;
  const double idleSeconds = argc > 3 ? std::stod(argv[3]) : 60;
  std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure shows as it is measured
  try {
    MakeTable(database, rows, server);
    Session().AddAlias(kAlias, database);
    TIdleLoop loop;
    {
      TLiveGrid live;
      SettleCount(live.Table(), loop);
      std::printf("engine %s, rows %d\n", server ? "PostgreSQL" : "SQLite",
                  live.Table().RecordCount());
      std::printf("floor_idle_cpu_percent %.3f %%\n", IdleCpuPercent(loop, idleSeconds / 6));
      live.Table().SetLiveUpdates(true);
      loop.Run(1); // the table catches up once when it turns live
      MeasureLatency(database, live, loop, "");
      SettleCount(live.Table(), loop);
      std::printf("idle_cpu_percent %.3f %%\n", IdleCpuPercent(loop, idleSeconds));
      std::printf("target_idle_cpu_percent 1.000 %%\n");
      if (server) {
        // The same with the notifying trigger: the watch LISTENs instead of polling.
        live.Table().InstallChangeNotifier();
        SettleCount(live.Table(), loop);
        MeasureLatency(database, live, loop, "listen_");
        SettleCount(live.Table(), loop);
        std::printf("listen_idle_cpu_percent %.3f %%\n", IdleCpuPercent(loop, idleSeconds));
      }
    }
    if (!server) std::filesystem::remove(database);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lumora-bench-live: %s\n", e.what());
    if (!server) std::filesystem::remove(database);
    return 1;
  }
}

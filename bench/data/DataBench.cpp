// lumora-bench-data DATABASE: how fast a TTable moves over the table ORDERS,
// each figure next to its floor: the least the engine itself does for the
// same work (bench/data/Floor.h), measured at once after the figure, over
// the same file and keys, and the ratio of the two. DATABASE is an SQLite
// file or a PostgreSQL connection string ("host=/tmp/pg dbname=shop",
// "postgresql://…"). The table needs OrderNo (the primary key), CustNo,
// PaymentMethod, Terms, AmountPaid, ShipDate, ShipVIA and ShipToCity, and
// indexes on CustNo and on CustNo, OrderNo.
//
// A data link with a buffer count of 10 is attached throughout and reads
// the texts of the rows that come into its window, as a grid painting them
// would. recno_ms jumps later on, recno_after_open_ms (the same as
// recno_middle_after_open_ms) at once after opening. locate_ms searches a
// text the field never holds, so it is the whole-table worst case.
// find_nearest_us includes reading the ten records coming into view,
// find_nearest_seek_us is the search with no link attached, which reads the
// found record alone; each of the two and its floor is the median of 25
// short turns, taken in turns. samples_complete_ms is the time from opening until
// the background samples are taken over, against one read of the order's
// index; samples_bytes is the heap they hold, against their keys packed as
// 64-bit integers, and samples_1e8_mb that memory scaled to 10^8 rows (a
// true figure on a table of 10^8 rows; below, an estimate by the bytes per
// sample, which holds as the samples are trimmed to their size). rss_mb is the
// peak memory, against the process before the table first opened. A walk
// or a search's floor is one statement reading the rows it passes.
//
// A new figure is one Compare: its name, its unit, what the table does and
// what the engine alone does for it.
#include "bench/data/Figures.h"
#include "bench/data/Floor.h"
#include "bench/data/PairBench.h"

#include "platform/data/DataLink.h"
#include "platform/data/DataSource.h"
#include "platform/data/Session.h"
#include "platform/data/Table.h"
#include "platform/data/cursor/KeysetCursor.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace lumora;
using namespace lumora::bench;

namespace {

const char* const kShownFields[] = {"OrderNo",    "CustNo",   "PaymentMethod", "Terms",
                                    "AmountPaid", "ShipDate", "ShipVIA",       "ShipToCity"};
const std::string kRows = "SELECT * FROM \"ORDERS\" ";
const std::string kByOrderNo = " ORDER BY \"OrderNo\" ";
const std::string kByCustOrder = " ORDER BY \"CustNo\", \"OrderNo\" ";

double PeakRssMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// Reads the rows entering its window, as a grid's painter would: through
// the fields it bound once the data set opened.
class TPaintingLink : public TDataLink {
public:
  size_t Characters = 0; // keeps the reads from being optimised away

protected:
  void ActiveChanged() override { FFields.clear(); }
  void LayoutChanged() override {
    FFields.clear();
    DataSetChanged();
  }
  void DataSetChanged() override { PaintRows(0, RecordCount()); }
  void DataSetScrolled(int Distance) override {
    if (Distance == 0) return PaintRows(ActiveRecord(), ActiveRecord() + 1);
    int count = std::min(std::abs(Distance), RecordCount());
    if (Distance > 0)
      PaintRows(RecordCount() - count, RecordCount());
    else
      PaintRows(0, count);
  }

private:
  void PaintRows(int from, int to) {
    if (FFields.empty())
      for (const char* name : kShownFields)
        FFields.push_back(DataSet()->FieldByName(name));
    int saved = ActiveRecord();
    for (int row = from; row < to; ++row) {
      SetActiveRecord(row);
      for (TField* field : FFields)
        Characters += field->DisplayText().size();
    }
    SetActiveRecord(saved);
  }
  std::vector<TField*> FFields;
};

// A machine others share slows the one or the other now and then, for a
// few milliseconds at a time: the figure and its floor take many short
// turns, each turn of the two over the same keys, and each is the median of
// its turns.
TComparison Alternating(int Turns, const std::function<double(int)>& Figure,
                        const std::function<double(int)>& Floor) {
  std::vector<double> figures, floors;
  for (int turn = 0; turn < Turns; ++turn) {
    figures.push_back(Figure(turn));
    floors.push_back(Floor(turn));
  }
  std::nth_element(figures.begin(), figures.begin() + Turns / 2, figures.end());
  std::nth_element(floors.begin(), floors.begin() + Turns / 2, floors.end());
  return {figures[Turns / 2], floors[Turns / 2]};
}

// The longest single step at first and over the whole walk.
struct TLongestSteps {
  double First = 0, All = 0;
  void Note(int Step, double Us) {
    if (Step < 10000) First = std::max(First, Us);
    All = std::max(All, Us);
  }
};

class TDataBench {
public:
  explicit TDataBench(const std::string& Database)
      : FDatabase(Database), FTable(nullptr), FSource(nullptr), FFloor(TFloor::Open(Database)) {
    Session().AddAlias("LUMORABENCH", Database);
    FTable.SetName("Orders");
    FTable.SetDatabaseName("LUMORABENCH");
    FTable.SetTableName("ORDERS");
    FSource.SetDataSet(&FTable);
    FLink.SetBufferCount(10);
    FLink.SetDataSource(&FSource);
  }

  void Run() {
    Moves();
    Searches();
    AfterOpen();
    Samples("", "", kByOrderNo, 0);
    Samples("CustNo;OrderNo", "_cust_order", kByCustOrder, 2);
    Counts();
    if (FLink.Characters == 0) std::fprintf(stderr, "warning: nothing was read\n");
  }

private:
  double Us(double Ms, int Times) const { return Ms * 1000 / Times; }
  int64_t CurrentOrderNo() { return FTable.FieldByName("OrderNo")->AsInteger(); }
  // The I-th of Count keys spread over the customers, the same for figure
  // and floor, Quarters quarters of a step on from the first customer.
  int64_t CustKey(int I, int Count, int Quarters) const {
    return FLowCust + (FHighCust - FLowCust) * (4 * I + Quarters) / (4 * Count);
  }

  void Moves();
  void Searches();
  void AfterOpen();
  void Walk();
  void WaitForSamples(int TakenOverBefore, int StartedBefore);
  void Samples(const std::string& Order, const std::string& Suffix, const std::string& By,
               int KeyColumns);
  void Counts();
  double StepFloor(int64_t& Key, int Rows);

  std::string FDatabase;
  TTable FTable;
  TDataSource FSource;
  TPaintingLink FLink;
  std::unique_ptr<TFloor> FFloor;
  double FRssBeforeOpen = PeakRssMb();
  int64_t FLowCust = 0, FHighCust = 0;
};

// Reads Rows rows on from Key and as many back, each way through one
// statement: the least a walk row by row over them needs.
double TDataBench::StepFloor(int64_t& Key, int Rows) {
  const std::string limit = "LIMIT " + std::to_string(Rows);
  const std::string on = kRows + "WHERE \"OrderNo\" > $1" + kByOrderNo + limit;
  const std::string back = kRows + "WHERE \"OrderNo\" < $1 ORDER BY \"OrderNo\" DESC " + limit;
  FFloor->Prepare(on);
  FFloor->Prepare(back);
  return Milliseconds([&] {
    Key = FFloor->Run(on, {Key});
    Key = FFloor->Run(back, {Key});
  });
}

void TDataBench::Moves() {
  const int before = TKeysetCursor::BuildsTakenOver(), started = TKeysetCursor::BuildsStarted();
  Compare(
      "open_ms", "ms", [&] { return Milliseconds([&] { FTable.Open(); }); },
      [&] {
        return Milliseconds([&] { TFloor::Open(FDatabase)->Run(kRows + kByOrderNo + "LIMIT 10"); });
      });
  Compare(
      "last_ms", "ms", [&] { return Milliseconds([&] { FTable.Last(); }); },
      [&] { return FFloor->Time(kRows + "ORDER BY \"OrderNo\" DESC LIMIT 10"); });
  // The moves below run on exact positions, whatever the machine's speed;
  // AfterOpen measures them before the samples are in.
  WaitForSamples(before, started);
  FTable.First();
  FTable.MoveBy(FTable.RecordCount() / 3);
  int64_t key = CurrentOrderNo();
  Compare(
      "step_us", "us",
      [&] {
        return Us(Milliseconds([&] {
                    for (int i = 0; i < 5000; ++i)
                      FTable.MoveBy(1);
                    for (int i = 0; i < 5000; ++i)
                      FTable.MoveBy(-1);
                  }),
                  10000);
      },
      [&] { return Us(StepFloor(key, 5000), 10000); });
  Compare(
      "page_ms", "ms",
      [&] {
        return Milliseconds([&] {
                 for (int i = 0; i < 50; ++i)
                   FTable.MoveBy(10);
                 for (int i = 0; i < 50; ++i)
                   FTable.MoveBy(-10);
               }) /
               100;
      },
      [&] { return StepFloor(key, 500) / 100; });
  const int middle = FTable.RecordCount() / 2;
  Compare(
      "recno_ms", "ms", [&] { return Milliseconds([&] { FTable.SetRecNo(middle); }); },
      [&] { return FFloor->Time(kRows + kByOrderNo + "LIMIT 10 OFFSET $1", {middle}); });
  Compare(
      "index_switch_ms", "ms",
      [&] { return Milliseconds([&] { FTable.SetIndexFieldNames("CustNo;OrderNo"); }); },
      [&] { return FFloor->Time(kRows + kByCustOrder + "LIMIT 10"); });
}

// The searches run on positions made exact by the samples, so the figure is
// the same however far the background build of the switch before it came.
void TDataBench::Searches() {
  const int before = TKeysetCursor::BuildsTakenOver(), started = TKeysetCursor::BuildsStarted();
  FTable.SetIndexFieldNames("");
  FTable.SetIndexFieldNames("CustNo;OrderNo");
  WaitForSamples(before, started);
  FTable.First();
  FLowCust = FTable.FieldByName("CustNo")->AsInteger();
  FTable.Last();
  FHighCust = FTable.FieldByName("CustNo")->AsInteger();
  // 200 keys spread over the table, in five runs of 40 ascending keys: a
  // turn searches one run, so each run comes five times in 25 turns.
  const int searches = 200, runs = 5, perRun = searches / runs, turns = 25;
  auto search = [&](int Quarters, int Run) {
    return Us(Milliseconds([&] {
                for (int i = Run * perRun; i < (Run + 1) * perRun; ++i)
                  FTable.FindNearest({TVariant(CustKey(i, searches, Quarters))});
              }),
              perRun);
  };
  auto floor = [&](int Quarters, int Limit, int Run) {
    const std::string sql =
        kRows + "WHERE \"CustNo\" >= $1" + kByCustOrder + "LIMIT " + std::to_string(Limit);
    FFloor->Prepare(sql);
    return Us(Milliseconds([&] {
                for (int i = Run * perRun; i < (Run + 1) * perRun; ++i)
                  FFloor->Run(sql, {CustKey(i, searches, Quarters)});
              }),
              perRun);
  };
  // Both connections fill their page caches first, on keys neither figure
  // uses: the floor's is full from its earlier reads, and a cache that
  // grows takes a fresh page of memory for each page it reads.
  for (int run = 0; run < runs; ++run) {
    search(1, run);
    floor(1, 10, run);
  }
  Report("find_nearest_us", "us",
         Alternating(
             turns, [&](int Turn) { return search(0, Turn % runs); },
             [&](int Turn) { return floor(0, 10, Turn % runs); }));
  // No link: the search reads only the record it finds.
  FLink.SetDataSource(nullptr);
  Report("find_nearest_seek_us", "us",
         Alternating(
             turns, [&](int Turn) { return search(2, Turn % runs); },
             [&](int Turn) { return floor(2, 1, Turn % runs); }));
  FLink.SetDataSource(&FSource);
  FTable.SetIndexFieldNames("");
  FTable.First();
  Compare(
      "locate_ms", "ms",
      [&] {
        return Milliseconds([&] {
          FTable.Locate("ShipToCity", TVariant("no such city"), {loCaseInsensitive, loPartialKey});
        });
      },
      [&] {
        return FFloor->Time(kRows + "WHERE \"ShipToCity\" " + FFloor->LikeAnyCase() +
                            " 'no such city%'" + kByOrderNo + "LIMIT 1");
      });
  FTable.Close();
}

// Jumps, steps and an index change at once after opening, before the
// background count and samples are done (see TKeysetCursor).
void TDataBench::AfterOpen() {
  FTable.Open();
  const int middle = FTable.RecordCount() / 2;
  TComparison jump = Compare(
      "recno_after_open_ms", "ms", [&] { return Milliseconds([&] { FTable.SetRecNo(middle); }); },
      [&] { return FFloor->Time(kRows + kByOrderNo + "LIMIT 10 OFFSET $1", {middle}); });
  Report("recno_middle_after_open_ms", "ms", jump);
  FTable.Close();
  Walk();
  FTable.Close();
  FTable.Open();
  Compare(
      "index_switch_first_page_ms", "ms",
      [&] { return Milliseconds([&] { FTable.SetIndexFieldNames("CustNo;OrderNo"); }); },
      [&] { return FFloor->Time(kRows + kByCustOrder + "LIMIT 10"); });
  FTable.Close();
  FTable.SetIndexFieldNames("");
  Report("rss_mb", "MB", {PeakRssMb(), FRssBeforeOpen}, "floor_rss_mb");
}

// Single steps at once after opening, then on through a long walk.
void TDataBench::Walk() {
  const int steps = 100000;
  TLongestSteps table, floor;
  FTable.Open();
  for (int i = 0; i < steps; ++i)
    table.Note(i, Milliseconds([&] { FTable.Next(); }) * 1000);
  const std::string walk = kRows + kByOrderNo + "LIMIT " + std::to_string(steps);
  FFloor->Prepare(walk);
  int step = 0;
  auto last = std::chrono::steady_clock::now();
  FFloor->Run(walk, {}, [&] {
    auto now = std::chrono::steady_clock::now();
    floor.Note(step++, std::chrono::duration<double, std::micro>(now - last).count());
    last = now;
  });
  Report("first_step_after_open_us", "us", {table.First, floor.First});
  Report("max_step_us", "us", {table.All, floor.All});
}

// Until the background samples started since the counts given are taken
// over; a small table has its positions at once, with no samples.
void TDataBench::WaitForSamples(int TakenOverBefore, int StartedBefore) {
  const bool building = TKeysetCursor::BuildsStarted() != StartedBefore;
  for (int i = 0; building && TKeysetCursor::BuildsTakenOver() == TakenOverBefore; ++i) {
    if (i == 6000000) throw std::runtime_error("the samples were never complete");
    std::this_thread::sleep_for(std::chrono::microseconds(100));
    FTable.UpdateRecordCount();
  }
}

// From opening in Order until the background samples are taken over,
// against one read of the order's keys and row ids over its whole index.
void TDataBench::Samples(const std::string& Order, const std::string& Suffix, const std::string& By,
                         int KeyColumns) {
  FTable.SetIndexFieldNames(Order);
  const int before = TKeysetCursor::BuildsTakenOver(), started = TKeysetCursor::BuildsStarted();
  const std::string keys = KeyColumns == 0 ? "\"OrderNo\"" : "\"CustNo\", \"OrderNo\"";
  Compare(
      "samples_complete" + Suffix + "_ms", "ms",
      [&] {
        return Milliseconds([&] {
          FTable.Open();
          WaitForSamples(before, started);
        });
      },
      [&] { return FFloor->Time("SELECT " + keys + " FROM \"ORDERS\"" + By); },
      "floor_index_read" + Suffix + "_ms");
  // Their keys and row ids as bare 64-bit integers, one sample every Spacing rows.
  const int64_t rows = FTable.RecordCount();
  const int64_t samples =
      (rows + TKeysetCursor::Tuning().Spacing - 1) / TKeysetCursor::Tuning().Spacing;
  TComparison bytes{static_cast<double>(TKeysetCursor::SampleBytes()),
                    samples * 8.0 * (KeyColumns + 1)};
  Report("samples_bytes" + Suffix, "bytes", bytes);
  const double scale = rows > 0 ? 1e8 / rows / (1 << 20) : 0;
  Report("samples_1e8" + Suffix + "_mb", "MB", {bytes.Figure * scale, bytes.Floor * scale});
  FTable.Close();
  FTable.SetIndexFieldNames("");
}

// Until the background count is done the table estimates it; the count
// comes first, and a host that polls (UpdateRecordCount) takes it over.
// count_exact_ms runs from opening until RecordCount is exact; its floor is
// the engine's count(*) alone. Goal: under 100 ms at 10^7 rows.
void TDataBench::Counts() {
  Compare(
      "count_exact_ms", "ms",
      [&] {
        return Milliseconds([&] {
          FTable.Open();
          for (int i = 0; i < 3000000 && !FTable.RecordCountExact(); ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            FTable.UpdateRecordCount();
          }
        });
      },
      [&] { return FFloor->Time("SELECT count(*) FROM \"ORDERS\""); });
  Compare(
      "records", "rows", [&] { return double(FTable.RecordCount()); },
      [&] { return double(FFloor->Run("SELECT count(*) FROM \"ORDERS\"")); });
  FTable.Close();
}

} // namespace

int main(int argc, char** argv) {
  // --pair: DATABASE names a primary and its standby (bench/data/PairBench.h).
  const bool pair = argc == 3 && std::string(argv[1]) == "--pair";
  if (argc != 2 && !pair) {
    std::fprintf(stderr, "usage: %s [--pair] DATABASE\n", argv[0]);
    return 2;
  }
  try {
    TDataBench(argv[argc - 1]).Run();
    if (pair) RunPairFigures(argv[argc - 1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}

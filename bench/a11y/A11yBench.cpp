// lumora-bench-a11y DATABASE: the demo's grid (BenchGrid) over the orders
// table of DATABASE, read the way a screen reader reads it, headless (the
// table interface, without the bus in between):
//
//   far_cell_ms        the text of cell (500000, 3), as painted, with nothing
//                      of that row cached (the rows read before push it
//                      out), once the table's positions are exact
//   floor_far_cell_ms  the engine's own read of that one row by its key
//
// Lines read "name value unit"; the goal is far_cell_ms < 5.
#include <cstdio>
#include <exception>
#include <string>
#include <thread>

#include "bench/data/Figures.h"
#include "bench/data/Floor.h"
#include "bench/paint/BenchGrid.h"
#include "bench/paint/BenchTiming.h"
#include "platform/base/Exception.h"
#include "platform/data/cursor/KeysetCursor.h"
#include "platform/ui/HeadlessBackend.h"

using namespace lumora;
using namespace lumora::bench;

namespace {

constexpr int FarRow = 500000;
constexpr int FarColumn = 3;
constexpr int Runs = 31;

// The key of the record at Position, read apart as the table reads it.
int64_t OrderNoAt(TTable& Table, int Position) {
  Table.ShowRecordApart(Position);
  const int64_t orderNo = Table.FieldByName("OrderNo")->AsInteger();
  Table.SetActivePosition(Table.CurrentPosition());
  return orderNo;
}

double FarCellMs(TBenchGrid& Bench) {
  TAccessibleTable* cells = Bench.Grid()->AccessibleTable();
  // Far rows of their own, each with its neighbours, fill the table's
  // cache, so the far cell's row is read from the file every time.
  auto pushOut = [cells] {
    for (int i = 1; i <= 8; ++i)
      cells->CellText(FarRow / 2 + i * 9973, FarColumn);
  };
  auto read = [cells] {
    if (cells->CellText(FarRow, FarColumn).empty()) throw Exception("the far cell reads empty");
  };
  return MedianRunUs({pushOut, read}, Runs) / 1000;
}

double FloorMs(const std::string& Database, int64_t OrderNo) {
  std::unique_ptr<TFloor> floor = TFloor::Open(Database);
  const std::string sql = R"(SELECT * FROM "ORDERS" WHERE "OrderNo" = $1)";
  return MedianRunUs({[] {}, [&] { floor->Run(sql, {OrderNo}); }}, Runs) / 1000;
}

// Until the table took over its background build: the figure is on exact
// positions, whatever the machine's speed.
void WaitForExactPositions(TTable& Table, int TakenOverBefore) {
  for (int i = 0; TKeysetCursor::BuildsTakenOver() == TakenOverBefore; ++i) {
    if (i == 600000) throw Exception("the table's positions never turned exact");
    std::this_thread::sleep_for(std::chrono::microseconds(100));
    Table.UpdateRecordCount();
  }
}

int Run(const std::string& Database) {
  const int takenOver = TKeysetCursor::BuildsTakenOver();
  TBenchGrid bench(Database);
  WaitForExactPositions(*bench.Table(), takenOver);
  if (bench.Table()->RecordCount() <= FarRow || bench.Grid()->ColumnOrder()[0] <= FarColumn)
    throw Exception("the table needs more than 500000 orders and the grid four columns");
  std::printf("records %d rows\n", bench.Table()->RecordCount());
  const int64_t orderNo = OrderNoAt(*bench.Table(), FarRow);
  Compare(
      "far_cell_ms", "ms", [&] { return FarCellMs(bench); },
      [&] { return FloorMs(Database, orderNo); });
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr,
                 "usage: %s DATABASE\n  make one with: lumora-make-orders DATABASE 1000000\n",
                 argv[0]);
    return 2;
  }
  try {
    SetBackend(CreateHeadlessBackend());
    return Run(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
}

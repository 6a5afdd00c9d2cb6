// lumora-bench-input DATABASE: times the demo's grid (480 x 420, six columns
// of two-line rows over the orders table of DATABASE) answering input that
// comes the way a user's does: injected into the window system's queue,
// routed to the grid as messages, and handled until everything it
// invalidated is painted.
//
//   key_down_us        Down on the last page row: one record, the rows scroll
//   page_down_us       Page Down: a page of records
//   ctrl_end_us        Ctrl+End from the first record to the last one
//   click_cell_us      a press on a data cell of another row
//   col_drag_step_us   one mouse move of a column-border drag: the widths,
//                      the layout and the whole grid again
//   row_drag_step_us   one mouse move of a row-height drag
//   and the search, sorting and editing figures of EditSearchBench.cpp
//
// Lines read "name value unit". Goals: key_down_us < 300, page_down_us <
// 1000, ctrl_end_us < 5000, click_cell_us < 500, each drag step < 2000.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "bench/input/EditSearchBench.h"
#include "bench/input/KeySteps.h"
#include "bench/paint/BenchGrid.h"
#include "bench/paint/BenchTiming.h"
#include "platform/base/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"
#include "platform/ui/Input.h"

using namespace lumora;
using namespace lumora::bench;

namespace {

TCase CtrlEnd(TBenchGrid& Bench) {
  TTable* table = Bench.Table();
  return {[] { Stroke(VK_HOME, {ssCtrl}); }, [] { Stroke(VK_END, {ssCtrl}); },
          [table] { Require(table->RecNo() == table->RecordCount(), "reach the last record"); }};
}

// Presses alternately on page rows 2 and 5; each release is untimed.
TCase ClickCell(TBenchGrid& Bench) {
  TLumora* grid = Bench.Grid();
  auto row = std::make_shared<int>(2);
  auto pointOf = [grid](int Row) {
    TRect box, text;
    grid->GetCellRects({3, Row}, box, text);
    return TPoint{(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
  };
  return {[row] { *row = *row == 2 ? 5 : 2; },
          [=] {
            InjectMouseDown(grid, pointOf(*row));
            Handle();
          },
          [=] {
            Require(grid->CurrentCell().Y == *row, "make the pressed row current");
            InjectMouseUp(grid, pointOf(*row));
            Handle();
          }};
}

// Moves of a drag that is held for the whole figure, swinging the pointer
// between two places so that every move changes the size.
TCase DragSteps(TLumora* Grid, TPoint From, TPoint Swing, uint8_t Mode) {
  auto step = std::make_shared<int>(0);
  return {[] {},
          [=] {
            const int sign = ++*step % 2 == 0 ? 1 : -1;
            InjectMouseMove(Grid, {From.X + sign * Swing.X, From.Y + sign * Swing.Y});
            Handle();
          },
          [=] { Require(Grid->ResizeMode() == Mode, "keep the drag going"); }};
}

double TimeDrag(TLumora* Grid, TPoint Border, TPoint Swing, uint8_t Mode) {
  InjectMouseDown(Grid, Border);
  Handle();
  Require(Grid->ResizeMode() == Mode, "start the drag");
  const double us = MedianBatchMeanUs(DragSteps(Grid, Border, Swing, Mode));
  InjectMouseUp(Grid, Border);
  Handle();
  return us;
}

int Run(const std::string& DatabaseFile) {
  TBenchGrid bench(DatabaseFile);
  TLumora* grid = bench.Grid();
  if (grid->PageRowCount() < 5 || grid->ColumnOrder()[0] < 3)
    throw Exception("the grid does not show the demo's pages");
  const int pageRows = grid->PageRowCount();

  const double keyDownUs = MedianBatchMeanUs(KeySteps(bench, VK_DOWN, 1));
  const double pageDownUs = MedianBatchMeanUs(KeySteps(bench, VK_NEXT, pageRows - 1));
  const double ctrlEndUs = MedianBatchMeanUs(CtrlEnd(bench));
  const double clickUs = MedianBatchMeanUs(ClickCell(bench));
  const TLumoraColumn* second = grid->Column(grid->ColumnOrder()[2]);
  const TPoint colBorder{second->CellRight() + 1,
                         (grid->HeaderRect().Top + grid->HeaderRect().Bottom) / 2};
  const double colDragUs = TimeDrag(grid, colBorder, {6, 0}, 2);
  const TPoint rowBorder{5, grid->TableRect().Top + grid->RowPitch()};
  const double rowDragUs = TimeDrag(grid, rowBorder, {0, 3}, 1);

  std::printf("records %d rows\n", bench.Table()->RecordCount());
  std::printf("page_rows %d rows\n", pageRows);
  Print("key_down_us", keyDownUs, "us");
  Print("page_down_us", pageDownUs, "us");
  Print("ctrl_end_us", ctrlEndUs, "us");
  Print("click_cell_us", clickUs, "us");
  Print("col_drag_step_us", colDragUs, "us");
  Print("row_drag_step_us", rowDragUs, "us");
  RunEditSearchFigures(bench);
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
    // Timing what the grid does, not what a real display shows.
    SetBackend(CreateHeadlessBackend());
    return Run(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
}

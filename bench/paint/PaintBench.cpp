// lumora-bench-paint [DATABASE]: times painting the demo's grid (480 x 420,
// six columns of two-line rows over the orders table) through the window
// system's paint cycle, so each figure holds what a user waits for:
// invalidate, then handle messages until everything is painted.
//
//   full_paint_us        the whole grid invalidated and repainted
//   full_paint_offscreen_us  the same through the grid's one-bitmap path
//   row_paint_us         one invalidated row
//   step_us              Table->Next() on the last page row: the table
//                        scrolls one record and the grid repaints
//   floor_fill_blit_us   filling a surface of the grid's size and copying
//                        it once to the form's surface: the least any
//                        repaint of the whole grid can cost
//
// First, before anything opened the table, open_first_paint_ms and its
// floor (OpenPaint.cpp). Goal: under 1.5 ms.
//
// Each figure is the median of batch means after a warm-up. Lines read
// "name value unit"; the ratios divide by the floor. Goals: full_paint_us at
// most 10 times the floor, step_us under 300.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "bench/paint/BenchGrid.h"
#include "bench/paint/BenchTiming.h"
#include "bench/paint/OpenPaint.h"
#include "platform/base/Exception.h"
#include "platform/graphics/GdiHandle.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#ifndef LUMORA_DEMO_DATABASE
#define LUMORA_DEMO_DATABASE "demo/ORDERS.db"
#endif

using namespace lumora;
using namespace lumora::bench;

namespace {

// Runs the paint cycle; a figure whose invalidation left nothing to paint
// would time an idle loop, so that is an error.
void PaintPending(TLumora* Grid) {
  TRegionHandle region(CreateRectRgn(0, 0, 0, 0));
  if (GetUpdateRgn(Grid->Handle(), region, false) == NULLREGION)
    throw Exception("nothing was invalidated: the figure would not include a paint");
  Application()->ProcessMessages();
}

TCase FullPaint(TLumora* Grid) {
  return {[] {},
          [Grid] {
            Grid->Invalidate();
            PaintPending(Grid);
          }};
}

TCase FullPaintOffscreen(TLumora* Grid) {
  return {[] {},
          [Grid] {
            Grid->InvalidateFull();
            PaintPending(Grid);
          }};
}

// A row in the middle of the page, away from the current one.
TCase RowPaint(TLumora* Grid) {
  TRect row;
  Grid->GetRowsRect(uint16_t(Grid->PageRowCount() / 2 + 1), uint16_t(Grid->PageRowCount() / 2 + 1),
                    row);
  return {[] {},
          [Grid, row] {
            InvalidateRect(Grid->Handle(), &row, false);
            PaintPending(Grid);
          }};
}

// Keeps the current record on the last page row, so that every step scrolls,
// and starts again from the top before the end of the table.
class TStepper {
public:
  explicit TStepper(TBenchGrid& Bench)
      : FBench(Bench), FStepsPerRound(Bench.Table()->RecordCount() - Bench.Grid()->PageRowCount()) {
    if (FStepsPerRound < 1) throw Exception("the table has too few records to scroll a page");
  }
  void Prepare() {
    TTable* table = FBench.Table();
    if (FSteps % FStepsPerRound == 0) {
      table->First();
      table->MoveBy(FBench.Grid()->PageRowCount() - 1);
      Application()->ProcessMessages();
    }
    FRecNoBefore = table->RecNo();
  }
  void Step() {
    FBench.Table()->Next();
    PaintPending(FBench.Grid());
  }
  void Verify() {
    ++FSteps;
    if (FBench.Table()->RecNo() != FRecNoBefore + 1 ||
        FBench.Grid()->CurrentCell().Y != FBench.Grid()->PageRowCount())
      throw Exception("the step did not scroll the table by one record");
  }

private:
  TBenchGrid& FBench;
  int FStepsPerRound;
  int FSteps = 0;
  int FRecNoBefore = 0;
};

TCase Step(TStepper& Stepper) {
  return {[&Stepper] { Stepper.Prepare(); }, [&Stepper] { Stepper.Step(); },
          [&Stepper] { Stepper.Verify(); }};
}

// A bitmap of the grid's size filled with one brush and copied to where the
// grid sits on the form's surface.
class TFloor {
public:
  explicit TFloor(TBenchGrid& Bench)
      : FGrid(Bench.Grid()),
        FBitmap(CreateCompatibleBitmap(nullptr, FGrid->Width(), FGrid->Height())),
        FMemory(CreateCompatibleDC(nullptr)), FSelected(FMemory, FBitmap.Get()),
        FBrush(CreateSolidBrush(ColorToRGB(clWindow))),
        FTarget(CreateSurfaceDC(WindowSurface(Bench.Form()->Handle()), {0, 0},
                                TRegion(WindowRectInSurface(Bench.Form()->Handle())))) {}
  void FillAndBlit() {
    const TRect box{0, 0, FGrid->Width(), FGrid->Height()};
    FillRect(FMemory, &box, FBrush);
    BitBlt(FTarget, FGrid->Left(), FGrid->Top(), box.Right, box.Bottom, FMemory, 0, 0, SRCCOPY);
  }

private:
  TLumora* FGrid;
  TBitmapHandle FBitmap;
  TDCHandle FMemory;
  TSelectObject<HBITMAP> FSelected;
  TBrushHandle FBrush;
  TDCHandle FTarget;
};

int Run(const std::string& DatabaseFile) {
  TBenchGrid bench(DatabaseFile);
  TLumora* grid = bench.Grid();
  if (!grid->MultiLineRows() || grid->PageRowCount() < 2)
    throw Exception("the grid does not show pages of two-line rows");

  TFloor floor(bench);
  const double floorUs = MedianBatchMeanUs({[] {}, [&floor] { floor.FillAndBlit(); }});
  Application()->ProcessMessages();
  const double fullUs = MedianBatchMeanUs(FullPaint(grid));
  const double offscreenUs = MedianBatchMeanUs(FullPaintOffscreen(grid));
  const double rowUs = MedianBatchMeanUs(RowPaint(grid));
  TStepper stepper(bench);
  const double stepUs = MedianBatchMeanUs(Step(stepper));

  std::printf("grid_size %dx%d px\n", int(grid->Width()), int(grid->Height()));
  std::printf("page_rows %d rows\n", int(grid->PageRowCount()));
  Print("full_paint_us", fullUs, "us");
  Print("full_paint_offscreen_us", offscreenUs, "us");
  Print("row_paint_us", rowUs, "us");
  Print("step_us", stepUs, "us");
  Print("floor_fill_blit_us", floorUs, "us");
  Print("full_paint_ratio", fullUs / floorUs, "x");
  Print("full_paint_offscreen_ratio", offscreenUs / floorUs, "x");
  Print("row_paint_ratio", rowUs / floorUs, "x");
  Print("step_ratio", stepUs / floorUs, "x");
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: %s [DATABASE]\n  default DATABASE: %s\n", argv[0],
                 LUMORA_DEMO_DATABASE);
    return 2;
  }
  try {
    // Timing what the grid paints, not what a real display shows.
    SetBackend(CreateHeadlessBackend());
    const std::string file = argc == 2 ? argv[1] : LUMORA_DEMO_DATABASE;
    PrintOpenFirstPaint(file);
    return Run(file);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
}

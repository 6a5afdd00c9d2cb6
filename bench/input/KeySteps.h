// Key steps through the window system's input path, shared by the
// benchmarks that time a key: each step is handled until everything it
// invalidated is painted, and starts from the last page row, so every Down
// scrolls the rows.
#pragma once

#include <memory>
#include <string>

#include "bench/input/RecordCheck.h"
#include "bench/paint/BenchGrid.h"
#include "bench/paint/BenchTiming.h"
#include "platform/base/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Input.h"

namespace lumora::bench {

inline void Handle() {
  Application()->ProcessMessages();
}

inline void Stroke(uint16_t Key, TShiftState Shift = {}) {
  InjectKeyStroke(Key, Shift);
  Handle();
}

inline void Require(bool Condition, const char* What) {
  if (!Condition) throw Exception(std::string("the input did not ") + What);
}

// Key steps that start again from the top before the end of the table.
inline TCase KeySteps(TBenchGrid& Bench, uint16_t Key, int Records) {
  TTable* table = Bench.Table();
  const int pageRows = Bench.Grid()->PageRowCount();
  auto before = std::make_shared<TBookmark>();
  return {[=] {
            if (table->RecNo() + Records >= table->RecordCount() || table->RecNo() < pageRows) {
              table->First();
              table->MoveBy(pageRows - 1); // the last page row: every step scrolls
              Handle();
            }
            *before = table->GetBookmark();
          },
          [=] { Stroke(Key); },
          [=] {
            Require(IsRecordsAfter(table, *before, Records), "move by the expected records");
            Handle();
          }};
}

} // namespace lumora::bench

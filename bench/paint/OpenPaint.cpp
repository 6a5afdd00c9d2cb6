// open_first_paint_ms: the demo's grid is shown over its closed table, its
// columns naming their fields; then the table opens and the messages are
// handled until the grid is painted: the first opening and the first paint
// of rows in a process. A single first opening is one sample of a cold
// start, so each is timed in a process of its own, and the figures are the
// medians of Runs such processes.
//
//   open_ms                Table->Open() alone
//   first_paint_ms         the paint that follows it
//   open_first_paint_ms    both together
//   later_paint_us         a later paint of the whole grid (median of batches)
//   floor_open_page_ms     SQLite opening the file and reading every column
//                          of the rows the page shows, one statement, as the
//                          first opening of a process of its own
//   floor_open_first_paint_ms  floor_open_page_ms plus later_paint_us
//
// Every process starts SQLite's library on a database in memory first, and
// the grid's reads the session's alias file, as a program has done before
// it opens its first table; the file is the same for all.
#include "bench/paint/OpenPaint.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <vector>

#include "bench/paint/BenchGrid.h"
#include "bench/paint/BenchTiming.h"
#include "platform/base/Exception.h"
#include "platform/data/Session.h"
#include "platform/ui/Application.h"

namespace lumora::bench {

namespace {

constexpr int Runs = 9;

double Ms(TClock::time_point Start, TClock::time_point End) {
  return std::chrono::duration<double, std::milli>(End - Start).count();
}

// Opens and closes a database in memory: the library's own start-up.
void StartSqlite() {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, "SELECT 1", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// SQLite alone: open the file, read every column of the first Rows rows.
double FloorOpenPageMs(const std::string& DatabaseFile, int Rows) {
  const auto start = TClock::now();
  sqlite3* db = nullptr;
  sqlite3_open_v2(DatabaseFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM ORDERS ORDER BY OrderNo LIMIT ?1", -1, &stmt, nullptr);
  sqlite3_bind_int(stmt, 1, Rows);
  while (sqlite3_step(stmt) == SQLITE_ROW)
    for (int c = 0; c < sqlite3_column_count(stmt); ++c)
      sqlite3_column_text(stmt, c);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return Ms(start, TClock::now());
}

// What one process of the grid measures.
struct TFirstOpen {
  double OpenMs = 0;
  double PaintMs = 0;
  int PageRows = 0;
};

TFirstOpen FirstOpen(const std::string& DatabaseFile) {
  StartSqlite();
  TBenchGrid bench(DatabaseFile, false);
  Session().AliasFileName();
  TLumora* grid = bench.Grid();
  const auto start = TClock::now();
  bench.Table()->Open();
  const auto opened = TClock::now();
  Application()->ProcessMessages();
  const auto painted = TClock::now();
  if (grid->DataLink()->RecordCount() < grid->PageRowCount())
    throw Exception("the first paint after opening showed no full page of rows");
  return {Ms(start, opened), Ms(opened, painted), grid->PageRowCount()};
}

// Work's result from a child process of its own (a plain value, sent
// through a pipe).
template <class T>
T InChildProcess(const std::function<T()>& Work) {
  int ends[2];
  if (pipe(ends) != 0) throw Exception("cannot make a pipe for a measuring process");
  const pid_t child = fork();
  if (child < 0) throw Exception("cannot start a measuring process");
  if (child == 0) {
    close(ends[0]);
    bool sent = false;
    try {
      const T result = Work();
      sent = write(ends[1], &result, sizeof result) == sizeof result;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what()); // the parent fails on the missing result
    }
    _exit(sent ? 0 : 1);
  }
  close(ends[1]);
  T result{};
  const bool got = read(ends[0], &result, sizeof result) == sizeof result;
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!got || status != 0) throw Exception("a measuring process gave no result");
  return result;
}

double Median(std::vector<double> Values) {
  std::nth_element(Values.begin(), Values.begin() + Values.size() / 2, Values.end());
  return Values[Values.size() / 2];
}

} // namespace

void PrintOpenFirstPaint(const std::string& DatabaseFile) {
  std::vector<double> open, paint, both, floorPage;
  int pageRows = 0;
  for (int run = 0; run < Runs; ++run) {
    const TFirstOpen first =
        InChildProcess<TFirstOpen>([&DatabaseFile] { return FirstOpen(DatabaseFile); });
    open.push_back(first.OpenMs);
    paint.push_back(first.PaintMs);
    both.push_back(first.OpenMs + first.PaintMs);
    pageRows = first.PageRows;
    floorPage.push_back(InChildProcess<double>([&DatabaseFile, pageRows] {
      StartSqlite();
      return FloorOpenPageMs(DatabaseFile, pageRows);
    }));
  }
  TBenchGrid bench(DatabaseFile);
  TLumora* grid = bench.Grid();
  const double laterUs = MedianBatchMeanUs({[] {},
                                            [grid] {
                                              grid->Invalidate();
                                              Application()->ProcessMessages();
                                            }});
  const double firstMs = Median(both);
  const double floorPageMs = Median(floorPage);
  const double floorMs = floorPageMs + laterUs / 1000;
  Print("open_ms", Median(open), "ms");
  Print("first_paint_ms", Median(paint), "ms");
  Print("later_paint_us", laterUs, "us");
  Print("open_first_paint_ms", firstMs, "ms");
  Print("floor_open_page_ms", floorPageMs, "ms");
  Print("floor_open_first_paint_ms", floorMs, "ms");
  Print("open_first_paint_ratio", firstMs / floorMs, "x");
}

} // namespace lumora::bench

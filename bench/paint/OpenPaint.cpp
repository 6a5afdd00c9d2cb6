// open_first_paint_ms: the demo's grid is shown over its closed table, its
// columns naming their fields; then the table opens and the messages are
// handled until the grid is painted: the first opening and the first paint
// of rows in the process.
//
//   open_ms                Table->Open() alone
//   first_paint_ms         the paint that follows it
//   later_paint_us         a later paint of the whole grid (median)
//   floor_open_page_ms     SQLite opening the file and reading every column
//                          of the rows the page shows, one statement, as
//                          the first opening of a process of its own
//   floor_open_first_paint_ms  floor_open_page_ms plus later_paint_us
//
// Both processes start SQLite's library on a database in memory first, and
// this one reads the session's alias file, as a program has done before it
// opens its first table; the file is the same for both.
#include "bench/paint/OpenPaint.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "bench/paint/BenchGrid.h"
#include "bench/paint/BenchTiming.h"
#include "platform/base/Exception.h"
#include "platform/data/Session.h"
#include "platform/ui/Application.h"

namespace lumora::bench {

namespace {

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

// FloorOpenPageMs in a child process, so that it is its first opening too.
double FloorOpenPageMsApart(const std::string& DatabaseFile, int Rows) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw Exception("cannot make a pipe for the floor's process");
  const pid_t child = fork();
  if (child < 0) throw Exception("cannot start the floor's process");
  if (child == 0) {
    StartSqlite();
    const double ms = FloorOpenPageMs(DatabaseFile, Rows);
    _exit(write(pipeEnds[1], &ms, sizeof ms) == sizeof ms ? 0 : 1);
  }
  close(pipeEnds[1]);
  double ms = -1;
  const bool read = ::read(pipeEnds[0], &ms, sizeof ms) == sizeof ms;
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!read || status != 0) throw Exception("the floor's process gave no time");
  return ms;
}

} // namespace

void PrintOpenFirstPaint(const std::string& DatabaseFile) {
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
  const double laterUs = MedianBatchMeanUs({[] {},
                                            [grid] {
                                              grid->Invalidate();
                                              Application()->ProcessMessages();
                                            }});
  const double floorPageMs = FloorOpenPageMsApart(DatabaseFile, grid->PageRowCount());
  const double floorMs = floorPageMs + laterUs / 1000;
  Print("open_ms", Ms(start, opened), "ms");
  Print("first_paint_ms", Ms(opened, painted), "ms");
  Print("later_paint_us", laterUs, "us");
  Print("open_first_paint_ms", Ms(start, painted), "ms");
  Print("floor_open_page_ms", floorPageMs, "ms");
  Print("floor_open_first_paint_ms", floorMs, "ms");
  Print("open_first_paint_ratio", Ms(start, painted) / floorMs, "x");
}

} // namespace lumora::bench

// lumora-bench-demo DATABASE: starts the demo's real main window on the
// headless screen over DATABASE (through the alias DBDEMOS) and presses Go:
// the loop moves to the next record and handles the window's messages, so
// the grid scrolls and repaints once per record, until the last record.
//
//   scroll_all_records_s     the whole loop, first to last record
//   records_per_s            records passed per second with the repaint
//   rss_after_1000_kb        resident memory after the first thousand records
//   peak_rss_kb              the highest resident memory seen during the loop
//   rss_growth_percent       peak over the first-thousand mark, in percent
//   vm_hwm_before_loop_kb, vm_hwm_after_1000_kb, vm_hwm_after_loop_kb
//                            the process's high-water mark before the loop,
//                            after the first thousand records and at the end
//
// Memory is sampled every thousand records (the loop's idle turns) from /proc/self/statm. Goals:
// records_per_s at least 5000, rss_growth_percent at most 10.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "demo/Form1.h"
#include "platform/base/Exception.h"
#include "platform/data/Session.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace lumora;
using namespace lumora::demo;

namespace {

// The highest resident memory of the process so far (VmHWM).
long PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

long ResidentKb() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

struct TMemoryWatch {
  int Records = 0;
  long AfterFirstThousandKb = 0;
  long HighWaterAfterFirstThousandKb = 0;
  long PeakKb = 0;

  void RecordPassed() {
    if (++Records % 1000 != 0) return;
    const long now = ResidentKb();
    if (Records == 1000) {
      AfterFirstThousandKb = now;
      HighWaterAfterFirstThousandKb = PeakResidentKb();
    }
    PeakKb = std::max(PeakKb, now);
  }
};

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DATABASE\n", argv[0]);
    return 2;
  }
  try {
    SetBackend(CreateHeadlessBackend());
    Session().AddAlias("DBDEMOS", argv[1]);
    TForm1* form = Application()->CreateForm<TForm1>();
    form->Show();
    Application()->ProcessMessages();

    const long peakBeforeKb = PeakResidentKb();
    TMemoryWatch watch;
    // The loop handles the messages once per record, and ends with an idle turn each time.
    Application()->OnIdle = [&](TObject*) { watch.RecordPassed(); };
    const auto start = std::chrono::steady_clock::now();
    form->SpeedButtonGoClick(nullptr);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!form->Table1->Eof()) throw Exception("the loop ended before the last record");

    std::printf("records %d\n", watch.Records);
    std::printf("scroll_all_records_s %.2f s\n", seconds);
    std::printf("records_per_s %.0f 1/s\n", watch.Records / seconds);
    std::printf("rss_after_1000_kb %ld kB\n", watch.AfterFirstThousandKb);
    std::printf("peak_rss_kb %ld kB\n", watch.PeakKb);
    // The process's own high-water mark before and after the loop: a peak
    // between two samples would show here.
    std::printf("vm_hwm_before_loop_kb %ld kB\n", peakBeforeKb);
    std::printf("vm_hwm_after_1000_kb %ld kB\n", watch.HighWaterAfterFirstThousandKb);
    std::printf("vm_hwm_after_loop_kb %ld kB\n", PeakResidentKb());
    if (watch.AfterFirstThousandKb > 0)
      std::printf("rss_growth_percent %.1f %%\n",
                  100.0 * (watch.PeakKb - watch.AfterFirstThousandKb) / watch.AfterFirstThousandKb);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lumora-bench-demo: %s\n", e.what());
    return 1;
  }
}

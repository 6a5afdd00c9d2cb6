// lumora-bench-a11y-keys DATABASE CLIENT: what exposing the grid to a screen
// reader costs per key step. The demo's grid (BenchGrid) over the orders of
// DATABASE in a real SDL2 window, with the bridge to the accessibility bus
// started; run it on a display with a session bus (run_with_client.sh). It
// times Down on the last page row (every step scrolls the rows and moves the
// current cell) twice:
//
//   floor_key_down_listened_us  before any client asked for the grid: the
//                               bridge drops the grid's reports
//   key_down_listened_us        with CLIENT (a11y_client.py) reading the grid
//                               and listening to its events, which it counts
//
// The client is started between the two and tells it listens by creating
// a file; its own figures (a far cell read over the bus) come first.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "bench/data/Figures.h"
#include "bench/input/KeySteps.h"
#include "platform/ui/accessibility/Accessible.h"

extern char** environ;

using namespace lumora;
using namespace lumora::bench;

namespace {

// The client process: started with the file it creates once it listens,
// stopped on every way out.
class TClient {
public:
  TClient(const std::string& Script, const std::string& ReadyFile) {
    std::vector<std::string> args{"/usr/bin/python3", Script, ReadyFile};
    std::vector<char*> argv;
    for (std::string& arg : args)
      argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&FPid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
      throw Exception("the client could not be started");
  }
  ~TClient() {
    kill(FPid, SIGTERM);
    waitpid(FPid, nullptr, 0);
  }
  TClient(const TClient&) = delete;
  TClient& operator=(const TClient&) = delete;

private:
  pid_t FPid = 0;
};

// Answers the client until it says it listens.
void WaitForClient(const std::string& ReadyFile) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!std::filesystem::exists(ReadyFile)) {
    if (std::chrono::steady_clock::now() > end) throw Exception("no client came to listen");
    Application()->HandleMessage();
  }
}

int Run(const std::string& Database, const std::string& ClientScript) {
  if (!StartAccessibility()) throw Exception("no accessibility bus: run it under a session bus");
  Application()->SetTitle("lumora-bench-a11y-keys");
  TBenchGrid bench(Database);
  const TCase steps = KeySteps(bench, VK_DOWN, 1);
  const double floorUs = MedianBatchMeanUs(steps);
  const std::string ready =
      (std::filesystem::temp_directory_path() / ("lumora-a11y-client-" + std::to_string(getpid())))
          .string();
  TClient client(ClientScript, ready);
  WaitForClient(ready);
  std::filesystem::remove(ready);
  Report("key_down_listened_us", "us", {MedianBatchMeanUs(steps), floorUs});
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DATABASE CLIENT_SCRIPT (see run_with_client.sh)\n", argv[0]);
    return 2;
  }
  try {
    return Run(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
}

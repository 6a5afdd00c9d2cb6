// Starting and stopping the tests' window manager (see WindowManager.h).
#include "WindowManager.h"

#include "platform/ui/Sdl2FrameHints.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lumora::test {

TWindowManager::TWindowManager() {
  Display* x = XOpenDisplay(nullptr);
  if (!x) return;
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  char name[] = "openbox";
  char* argv[] = {name, nullptr};
  if (posix_spawnp(&FPid, name, &quiet, nullptr, argv, environ) != 0) FPid = 0;
  posix_spawn_file_actions_destroy(&quiet);
  for (int i = 0; FPid && i < 100 && !FRunning; ++i) {
    FRunning = WindowManagerRuns(x);
    if (!FRunning) usleep(50 * 1000);
  }
  XCloseDisplay(x);
}

TWindowManager::~TWindowManager() {
  if (!FPid) return;
  kill(FPid, SIGTERM);
  waitpid(FPid, nullptr, 0);
}

} // namespace lumora::test

// A real window manager on the test's X display, for the SDL2 tests whose
// windows must get a title bar and a border as on a desktop: Xvfb alone
// draws no frames. Openbox (installed by scripts/setup.sh) is started for
// the test's life and stopped after it. It takes over the display a moment
// after the start; a test waits for the frame of its first window
// (SDL_GetWindowBordersSize) before it relies on frames.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

class TWindowManager {
public:
  TWindowManager() {
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    char name[] = "openbox";
    char* argv[] = {name, nullptr};
    if (posix_spawnp(&FPid, name, &quiet, nullptr, argv, environ) != 0) FPid = 0;
    posix_spawn_file_actions_destroy(&quiet);
  }
  ~TWindowManager() {
    if (!FPid) return;
    kill(FPid, SIGTERM);
    waitpid(FPid, nullptr, 0);
  }
  TWindowManager(const TWindowManager&) = delete;
  TWindowManager& operator=(const TWindowManager&) = delete;

  bool Started() const { return FPid != 0; }

private:
  pid_t FPid = 0;
};

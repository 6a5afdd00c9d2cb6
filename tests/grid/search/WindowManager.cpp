// Starting and stopping the tests' window manager (see WindowManager.h).
#include "WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lumora::test {

namespace {

// A window manager announces itself on the root window once it runs.
bool Announced(Display* X) {
  // The property holds one window id. If it is absent, the call still succeeds but returns no
  // items, so the count has to be checked too.
  const Atom check = XInternAtom(X, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(X, DefaultRootWindow(X), check, 0, 1, False, XA_WINDOW,
                                        &type, &format, &count, &after, &data) == Success &&
                     count == 1;
  if (data) XFree(data);
  return found;
}

} // namespace

TWindowManager::TWindowManager() {
  Display* x = XOpenDisplay(nullptr);
  if (!x) return;
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  char name[] = "openbox";
  char* argv[] = {name, nullptr};
  // The process id is unspecified after a failed spawn, so it is reset to 0, which skips the wait
  // and tells the destructor there is nothing to stop.
  if (posix_spawnp(&FPid, name, &quiet, nullptr, argv, environ) != 0) FPid = 0;
  posix_spawn_file_actions_destroy(&quiet);
  // 100 tries of 50 ms make the five seconds. On a timeout FRunning stays false but FPid is kept,
  // so the process is still ended.
  for (int i = 0; FPid && i < 100 && !FRunning; ++i) {
    FRunning = Announced(x);
    if (!FRunning) usleep(50 * 1000);
  }
  XCloseDisplay(x);
}

TWindowManager::~TWindowManager() {
  if (!FPid) return;
  kill(FPid, SIGTERM);
  // Waits for the exit, which also reaps the child, so no zombie remains.
  waitpid(FPid, nullptr, 0);
}

} // namespace lumora::test

// A real window manager on the test's X display, for the SDL2 tests whose
// windows must get a title bar and a border as on a desktop: Xvfb alone
// draws no frames. Openbox (installed by scripts/setup.sh) is started for
// the test's life and stopped after it.
#pragma once

#include <sys/types.h>

namespace lumora::test {

class TWindowManager {
public:
  // Starts it and waits (five seconds at most) until it has taken over the
  // display, so that no window is shown while it is still starting.
  TWindowManager();
  ~TWindowManager();
  TWindowManager(const TWindowManager&) = delete;
  TWindowManager& operator=(const TWindowManager&) = delete;

  bool Running() const { return FRunning; }

private:
  pid_t FPid = 0;
  bool FRunning = false;
};

} // namespace lumora::test

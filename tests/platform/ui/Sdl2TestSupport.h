// Shared pieces of the tests that run in real SDL2 windows: the backend,
// made only when the test run asks for it (LUMORA_SDL_TEST=1, as the Xvfb
// wrapper sets it) and SDL2 can open the display, the SDL window of a
// form found by its title, SDL events pushed as a user's would come, and
// the switch back to the headless backend at the end of a test.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"

namespace lumora::test {

// The SDL2 backend, or nullptr with the reason to skip in Why.
inline std::unique_ptr<TBackend> Sdl2BackendForTest(std::string& Why) {
  const char* enabled = std::getenv("LUMORA_SDL_TEST");
  if (!enabled || std::strcmp(enabled, "1") != 0) {
    Why = "needs LUMORA_SDL_TEST=1 and a display";
    return nullptr;
  }
  return CreateSdl2Backend(&Why);
}

inline SDL_Window* WindowTitled(const char* Title) {
  for (uint32_t id = 1; id < 64; ++id) {
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w && std::strcmp(SDL_GetWindowTitle(w), Title) == 0) return w;
  }
  return nullptr;
}

// Back to the headless backend. SDL stays initialised until the process
// ends, as in a program: shutting it down would only unload the system
// libraries under it, so every SDL backend a test made is kept.
inline void KeepSdlAndUseHeadless() {
  static std::vector<std::unique_ptr<TBackend>> kept;
  kept.push_back(SetBackend(CreateHeadlessBackend()));
}

// A test in a real SDL2 window, on top of Base's set-up: skipped unless the
// SDL2 backend can run, which is then the backend until the test ends.
template <class Base = ::testing::Test>
class TSdl2Test : public Base {
protected:
  void SetUp() override {
    Base::SetUp();
    std::string why;
    std::unique_ptr<TBackend> sdl = Sdl2BackendForTest(why);
    if (!sdl) GTEST_SKIP() << why;
    SetBackend(std::move(sdl));
    FSdl = true;
  }
  void TearDown() override {
    Base::TearDown();
    if (FSdl) KeepSdlAndUseHeadless();
  }

private:
  bool FSdl = false;
};

// Lets the backend deliver what was pushed and paints.
inline void SettleSdl(int Rounds = 5) {
  for (int i = 0; i < Rounds; ++i) {
    Application()->ProcessMessages();
    Application()->WaitForInput(20);
  }
  Application()->ProcessMessages();
}

inline void PushSdlMouse(SDL_Window* W, uint32_t Type, int X, int Y) {
  SDL_Event e{};
  e.type = Type;
  e.button.windowID = SDL_GetWindowID(W);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = Type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = X;
  e.button.y = Y;
  e.button.timestamp = SDL_GetTicks();
  SDL_PushEvent(&e);
}

inline void PushSdlKey(SDL_Window* W, uint32_t Type, SDL_Keycode Key, uint16_t Mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = Type;
  e.key.windowID = SDL_GetWindowID(W);
  e.key.state = Type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = Key;
  e.key.keysym.mod = Mod;
  e.key.timestamp = SDL_GetTicks();
  SDL_PushEvent(&e);
}

// A left click: the button pressed and released at one point.
inline void PushSdlClick(SDL_Window* W, TPoint P) {
  PushSdlMouse(W, SDL_MOUSEBUTTONDOWN, P.X, P.Y);
  PushSdlMouse(W, SDL_MOUSEBUTTONUP, P.X, P.Y);
}

// A key pressed and released.
inline void PushSdlKeyPress(SDL_Window* W, SDL_Keycode Key, uint16_t Mod = KMOD_NONE) {
  PushSdlKey(W, SDL_KEYDOWN, Key, Mod);
  PushSdlKey(W, SDL_KEYUP, Key, Mod);
}

// Text as SDL's text input delivers it (UTF-8, one event).
inline void PushSdlText(SDL_Window* W, const char* Utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = SDL_GetWindowID(W);
  std::strncpy(e.text.text, Utf8, sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

} // namespace lumora::test

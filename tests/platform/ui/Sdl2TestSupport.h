// Shared pieces of the tests that run in real SDL2 windows: the backend,
// made only when the test run asks for it (LUMORA_SDL_TEST=1, as the Xvfb
// wrapper sets it) and SDL2 can open the display, and the SDL window of a
// form found by its title.
#pragma once

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/ui/Backend.h"

// The SDL2 backend, or nullptr with the reason to skip in Why.
inline std::unique_ptr<TBackend> Sdl2BackendForTest(std::string& Why) {
  const char* enabled = std::getenv("LUMORA_SDL_TEST");
  if (!enabled || std::strcmp(enabled, "1") != 0) {
    Why = "needs LUMORA_SDL_TEST=1 and a display";
    return nullptr;
  }
  std::unique_ptr<TBackend> sdl = CreateSdl2Backend();
  if (!sdl) Why = "SDL2 cannot open a display";
  return sdl;
}

inline SDL_Window* WindowTitled(const char* Title) {
  for (uint32_t id = 1; id < 64; ++id) {
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w && std::strcmp(SDL_GetWindowTitle(w), Title) == 0) return w;
  }
  return nullptr;
}

// Shared pieces of the tests that run in real SDL2 windows: the backend,
// made only when the test run asks for it (LUMORA_SDL_TEST=1, as the Xvfb
// wrapper sets it) and SDL2 can open the display, the SDL window of a form
// found by its title, letting the backend hand SDL's events over, and SDL
// mouse and key events pushed as a user's input would come.
#pragma once

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/ui/Application.h"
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

// Handles what the backend brings in, a few rounds, until it is quiet.
inline void Settle() {
  for (int i = 0; i < 5; ++i) {
    Application()->ProcessMessages();
    Application()->WaitForInput(20);
  }
  Application()->ProcessMessages();
}

// A left button event at the window point; type is SDL_MOUSEBUTTONDOWN or UP.
inline void PushMouse(SDL_Window* w, uint32_t type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = SDL_GetWindowID(w);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  e.button.timestamp = SDL_GetTicks();
  SDL_PushEvent(&e);
}

inline void PushClick(SDL_Window* w, TPoint at) {
  PushMouse(w, SDL_MOUSEBUTTONDOWN, at.X, at.Y);
  PushMouse(w, SDL_MOUSEBUTTONUP, at.X, at.Y);
}

// A key event; type is SDL_KEYDOWN or SDL_KEYUP.
inline void PushKey(SDL_Window* w, uint32_t type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.windowID = SDL_GetWindowID(w);
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.timestamp = SDL_GetTicks();
  SDL_PushEvent(&e);
}

// A key pressed and released, with the modifiers SDL reports for it.
inline void PushKeyStroke(SDL_Window* w, SDL_Keycode key, uint16_t mod = KMOD_NONE) {
  for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(w);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }
}

// Typed text, as SDL's text input delivers it.
inline void PushText(SDL_Window* w, const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = SDL_GetWindowID(w);
  std::strcpy(e.text.text, utf8);
  SDL_PushEvent(&e);
}

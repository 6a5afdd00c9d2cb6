// Choosing the backend at start: SDL2 when a display is there, headless
// otherwise or when LUMORA_HEADLESS=1. An X display that does not answer
// counts as none (SDL2 would wait for it without end) and is remembered as
// the display problem, as is the reason SDL2 gives when it cannot open one.
#include "platform/ui/Backend.h"

#include <cstdlib>
#include <cstring>

#include "platform/ui/DisplayProbe.h"
#include "platform/ui/HeadlessBackend.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace lumora {

namespace {

std::unique_ptr<TBackend>& Slot() {
  static std::unique_ptr<TBackend>* slot = new std::unique_ptr<TBackend>;
  return *slot;
}

bool WantsHeadless() {
  const char* forced = std::getenv("LUMORA_HEADLESS");
  if (forced && std::strcmp(forced, "1") == 0) return true;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return !(x && *x) && !(wayland && *wayland);
}

std::string& Problem() {
  static std::string* problem = new std::string;
  return *problem;
}

// False, with the problem noted, for an X display that does not answer in time.
bool DisplayAnswers() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((wayland && *wayland) || !(x && *x)) return true;
  const int timeoutMs = 3000;
  if (XDisplayAnswers(x, timeoutMs)) return true;
  Problem() = std::string("the display '") + x + "' does not answer";
  return false;
}

} // namespace

TRect THeadlessBackend::FrameExtents(HWND wnd) const {
  // As the SDL2 backend's windows get it: a window with either caption bit
  // is framed, and has a title bar when it has both.
  if (!FFramed || !IsWindow(wnd) || wnd->Parent || !(wnd->Style & WS_CAPTION)) return {};
  const int32_t border = GetSystemMetrics(SM_CXBORDER);
  const int32_t title =
      (wnd->Style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
  return {border, border + title, border, border};
}

const std::string& DisplayProblem() {
  return Problem();
}

std::unique_ptr<TBackend> CreateHeadlessBackend() {
  return std::make_unique<THeadlessBackend>();
}

TBackend* CurrentBackend() {
  std::unique_ptr<TBackend>& slot = Slot();
  if (!slot) {
    if (!WantsHeadless() && DisplayAnswers()) slot = CreateSdl2Backend(&Problem());
    if (!slot) slot = CreateHeadlessBackend();
  }
  return slot.get();
}

std::unique_ptr<TBackend> SetBackend(std::unique_ptr<TBackend> backend) {
  std::unique_ptr<TBackend> old = std::move(Slot());
  Slot() = std::move(backend);
  return old;
}

} // namespace lumora

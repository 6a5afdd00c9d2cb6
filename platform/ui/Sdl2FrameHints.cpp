// The Motif window-manager hints of a top-level window, set through Xlib on
// the window SDL2 made: which functions the frame offers (move, resize,
// minimise, maximise, close) and which decorations it draws for them.
#include "platform/ui/Sdl2FrameHints.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/ui/Window.h"

namespace lumora {

namespace {

// The property's layout and bits, as every Motif-aware window manager reads them.
struct TMotifHints {
  unsigned long Flags;
  unsigned long Functions;
  unsigned long Decorations;
  long InputMode;
  unsigned long State;
};
enum : unsigned long { MwmHintsFunctions = 1, MwmHintsDecorations = 2 };
enum : unsigned long {
  MwmFuncResize = 2,
  MwmFuncMove = 4,
  MwmFuncMinimize = 8,
  MwmFuncMaximize = 16,
  MwmFuncClose = 32,
};
enum : unsigned long {
  MwmDecorBorder = 2,
  MwmDecorResizeH = 4,
  MwmDecorTitle = 8,
  MwmDecorMenu = 16,
  MwmDecorMinimize = 32,
  MwmDecorMaximize = 64,
};

TMotifHints HintsFor(uint32_t Style) {
  TMotifHints hints{MwmHintsFunctions | MwmHintsDecorations, MwmFuncMove, MwmDecorBorder, 0, 0};
  const bool resizable = Style & WS_THICKFRAME;
  if ((Style & WS_CAPTION) == WS_CAPTION) hints.Decorations |= MwmDecorTitle;
  if (resizable) {
    hints.Functions |= MwmFuncResize;
    hints.Decorations |= MwmDecorResizeH;
  }
  if (Style & WS_SYSMENU) {
    hints.Functions |= MwmFuncClose;
    hints.Decorations |= MwmDecorMenu;
  }
  if (Style & WS_MINIMIZEBOX) {
    hints.Functions |= MwmFuncMinimize;
    hints.Decorations |= MwmDecorMinimize;
  }
  if (resizable && (Style & WS_MAXIMIZEBOX)) {
    hints.Functions |= MwmFuncMaximize;
    hints.Decorations |= MwmDecorMaximize;
  }
  return hints;
}

} // namespace

void ApplyFrameHints(SDL_Window* Window, uint32_t Style) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(Window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const Atom property = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  const TMotifHints hints = HintsFor(Style);
  XChangeProperty(display, info.info.x11.window, property, property, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&hints), 5);
  XFlush(display);
}

} // namespace lumora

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

// The window's _NET_FRAME_EXTENTS (left, right, top, bottom), if it has one.
bool ReadFrameExtents(Display* X, Window Client, TRect& Extents) {
  const Atom property = XInternAtom(X, "_NET_FRAME_EXTENTS", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(X, Client, property, 0, 4, False, XA_CARDINAL, &type,
                                        &format, &count, &after, &data) == Success &&
                     format == 32 && count == 4;
  if (found) {
    const auto* v = reinterpret_cast<const long*>(data);
    Extents = {int32_t(v[0]), int32_t(v[2]), int32_t(v[1]), int32_t(v[3])};
  }
  if (data) XFree(data);
  return found;
}

// Asks the window manager to set the extents of the frame it would draw.
void RequestFrameExtents(Display* X, Window Client) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = Client;
  event.xclient.message_type = XInternAtom(X, "_NET_REQUEST_FRAME_EXTENTS", False);
  event.xclient.format = 32;
  XSendEvent(X, DefaultRootWindow(X), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
}

} // namespace

// A window manager announces itself on the root window once it runs.
bool WindowManagerRuns(Display* X) {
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

TRect WindowFrameExtents(SDL_Window* Window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(Window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  Display* display = info.info.x11.display;
  const ::Window client = info.info.x11.window;
  TRect extents;
  if (ReadFrameExtents(display, client, extents)) return extents;
  if (!WindowManagerRuns(display)) return {};
  RequestFrameExtents(display, client);
  // The answer comes as a property; a window manager that does not give it
  // within a tenth of a second is taken to draw no frame.
  for (int i = 0; i < 20; ++i) {
    XSync(display, False);
    if (ReadFrameExtents(display, client, extents)) return extents;
    SDL_Delay(5);
  }
  return {};
}

int WindowConnectionFd(SDL_Window* Window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(Window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
  return ConnectionNumber(info.info.x11.display);
}

} // namespace lumora

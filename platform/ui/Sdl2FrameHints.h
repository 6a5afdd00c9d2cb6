// The frame a top-level window asks the window manager for, and the one it
// gets. SDL2 only knows "resizable or not"; the window's border icons
// (system menu, minimise, maximise) are told to X11 window managers through
// the Motif hints, which they all read, so a dialog frame gets no maximise
// button that does nothing.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

#include "platform/base/Geometry.h"

typedef struct _XDisplay Display; // as Xlib declares it

namespace lumora {

// Sets the frame's functions and decorations from a window's WS_ style bits.
// Does nothing when the window is not on X11 (Wayland, no display).
void ApplyFrameHints(SDL_Window* Window, uint32_t Style);

// How far the window manager's frame reaches out of the window on each side
// (its _NET_FRAME_EXTENTS), asked of the window manager for a window it has
// not framed yet; zero without a window manager or one that does not say.
TRect WindowFrameExtents(SDL_Window* Window);

// The file descriptor of the X connection the window is shown on; -1 when
// it is not on X11.
int WindowConnectionFd(SDL_Window* Window);

// True once a window manager runs on the display (it has announced itself
// on the root window).
bool WindowManagerRuns(Display* X);

} // namespace lumora

// Xlib behind TXDisplay.
#include "XDisplay.h"

#include <X11/Xlib.h>


namespace lumora::test {

namespace {

// Sends a few X requests over one connection, which the constructor opens, the destructor closes
// and each request casts back from void*; Open() must be true before a request is made.
Display* AsDisplay(void* D) {
  return static_cast<Display*>(D);
}

} // namespace

TXDisplay::TXDisplay() : FDisplay(XOpenDisplay(nullptr)) {}

TXDisplay::~TXDisplay() {
  if (FDisplay) XCloseDisplay(AsDisplay(FDisplay));
}

TPoint TXDisplay::Origin(unsigned long Window) const {
  Display* d = AsDisplay(FDisplay);
  int x = 0, y = 0;
  ::Window child;
  // The window's own (0, 0) in root coordinates is its place on the screen.
  XTranslateCoordinates(d, Window, DefaultRootWindow(d), 0, 0, &x, &y, &child);
  return {x, y};
}

std::pair<unsigned long, unsigned long> TXDisplay::FrameHints(unsigned long Window) const {
  Display* d = AsDisplay(FDisplay);
  const Atom hints = XInternAtom(d, "_MOTIF_WM_HINTS", False);
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(d, Window, hints, 0, 5, False, hints, &type, &format, &count, &after, &data);
  std::pair<unsigned long, unsigned long> result{0, 0};
  if (data && count >= 3) {
    // Xlib hands over format-32 items as longs, even where a long has 64 bits; the flags come
    // first, so decorations need a third item.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    result = {values[1], values[2]};
  }
  if (data) XFree(data);
  return result;
}

void TXDisplay::RequestClose(unsigned long Window) const {
  Display* d = AsDisplay(FDisplay);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = Window;
  event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, Window, False, NoEventMask, &event);
  // XSendEvent only queues the event; unflushed, it could wait in the buffer while the caller
  // waits for the program to exit.
  XFlush(d);
}

} // namespace lumora::test

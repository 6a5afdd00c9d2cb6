// The few X11 requests the scripted session makes itself, kept apart from
// Xlib's macros: where a window's client area is on the screen, the frame
// hints it gave the window manager, and the window manager's close request.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/base/Geometry.h"

namespace lumora::test {

class TXDisplay {
public:
  TXDisplay();  // opens the display of $DISPLAY
  ~TXDisplay(); // closes it
  TXDisplay(const TXDisplay&) = delete;
  TXDisplay& operator=(const TXDisplay&) = delete;

  bool Open() const { return FDisplay != nullptr; }
  // The top-left corner of the window's client area on the screen.
  TPoint Origin(unsigned long Window) const;
  // The Motif hints' functions and decorations; {0, 0} when there are none.
  std::pair<unsigned long, unsigned long> FrameHints(unsigned long Window) const;
  // What a window manager sends when the frame's close button is pressed.
  void RequestClose(unsigned long Window) const;

private:
  void* FDisplay = nullptr;
};

} // namespace lumora::test

// The headless backend: a screen in memory. Forms paint into their surfaces
// as usual; nothing is shown, and input comes only from the Inject*
// functions of Input.h. Tests read pixels with CaptureForm (Form.h).
#pragma once

#include "platform/ui/Backend.h"

namespace lumora {

class THeadlessBackend : public TBackend {
public:
  explicit THeadlessBackend(TSize screen = {1024, 768}) : FScreen(screen) {}
  const char* Name() const override { return "headless"; }
  bool IsHeadless() const override { return true; }
  TSize ScreenSize() const override { return FScreen; }
  // A desktop's frame, as the window manager of the SDL2 tests draws it: a
  // one-pixel border, and a title bar above for a captioned window. Without
  // frames (SetFramed(false)) it is the screen of an X server that runs no
  // window manager.
  TRect FrameExtents(HWND wnd) const override;
  void SetFramed(bool framed) { FFramed = framed; }
  void SetScreenSize(TSize s) { FScreen = s; }
  void SetCursor(int cursor) override { FCursor = cursor; }
  int ShownCursor() const { return FCursor; }
  bool PumpInput(bool, int) override { return false; }

private:
  TSize FScreen;
  bool FFramed = true;
  int FCursor = 0;
};

} // namespace lumora

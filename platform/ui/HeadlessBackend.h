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
  void SetScreenSize(TSize s) { FScreen = s; }
  void SetCursor(int cursor) override { FCursor = cursor; }
  int ShownCursor() const { return FCursor; }
  bool PumpInput(bool, int) override { return false; }

private:
  TSize FScreen;
  int FCursor = 0;
};

} // namespace lumora

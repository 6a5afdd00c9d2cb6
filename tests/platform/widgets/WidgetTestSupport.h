// Shared pieces of the widget tests: the window-system fixture with a form,
// a way to put a control on it, and pixel reading with system colours
// resolved.
#pragma once

#include "tests/platform/ui/UiTestSupport.h"

class WidgetTest : public UiTest {
protected:
  template <class T>
  T* Add(int32_t x, int32_t y, int32_t w, int32_t h, TWinControl* parent = nullptr) {
    auto* c = new T(Form);
    c->SetBounds(x, y, w, h);
    c->SetParent(parent ? parent : Form);
    return c;
  }
  // The painted colour at a client point of the control, after painting what is pending.
  TColor ColorAt(TControl* c, int32_t x, int32_t y) {
    Application()->ProcessMessages();
    return PixelAt(c, x, y);
  }
  // Whether some pixel of the client rectangle is nearly white (light text,
  // anti-aliased, on a dark background).
  bool HasLightPixel(TControl* c, TRect r) {
    Application()->ProcessMessages();
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x) {
        TColor p = PixelAt(c, x, y);
        if (GetRValue(p) > 0xE0 && GetGValue(p) > 0xE0 && GetBValue(p) > 0xE0) return true;
      }
    return false;
  }
  static TColor Rgb(TColor c) { return ColorToRGB(c); }
};

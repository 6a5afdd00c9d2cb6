// Shared pieces of the widget tests: the window-system fixture with a shown
// form, input helpers that run the queue, scripted key sequences, putting a
// control on the form, and pixel reading with system colours resolved.
#pragma once

#include <string>
#include <vector>

#include "../ui/UiTestSupport.h"
#include "platform/ui/Timer.h"

namespace lumora::test {

// One step of a scripted session: a key stroke (with shift state) or typed text.
struct TStep {
  uint16_t Key = 0;
  TShiftState Shift;
  std::string Text;
};
inline TStep K(uint16_t key, TShiftState shift = {}) {
  return {key, shift, {}};
}
inline TStep T(std::string text) {
  return {0, {}, std::move(text)};
}

class WidgetTest : public UiTest {
protected:
  void Run(const std::vector<TStep>& steps) {
    for (const TStep& s : steps) {
      if (s.Key)
        InjectKeyStroke(s.Key, s.Shift);
      else
        InjectText(s.Text.c_str());
      Application()->ProcessMessages();
    }
  }
  void Click(TControl* c, TPoint p, uint32_t time = 0) {
    InjectClick(c, p, mbLeft, time);
    Application()->ProcessMessages();
  }
  // `Count` clicks in a row at one place, 100 ms apart: 2 a double click, 3 a triple click.
  void ClickRow(TControl* c, TPoint p, int Count) {
    uint32_t t = NextInputTime();
    for (int i = 0; i < Count; ++i)
      InjectClick(c, p, mbLeft, t + uint32_t(i) * 100);
    Application()->ProcessMessages();
  }
  void Pump() { Application()->ProcessMessages(); }
  // The form's pixels relative to a control's client area.
  TColor At(TControl* c, int32_t x, int32_t y) { return PixelAt(c, x, y); }
  template <class Pred>
  bool AnyPixelIf(TControl* c, const TRect& r, Pred pred) {
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x)
        if (pred(At(c, x, y))) return true;
    return false;
  }
  bool AnyPixel(TControl* c, const TRect& r, TColor color) {
    return AnyPixelIf(c, r, [color](TColor p) { return p == ColorToRGB(color); });
  }
  // Text is smoothed: its ink shows as dark pixels, its embossed highlight as light ones.
  bool AnyDark(TControl* c, const TRect& r) {
    return AnyPixelIf(c, r, [](TColor p) {
      return GetRValue(p) < 0x50 && GetGValue(p) < 0x50 && GetBValue(p) < 0x50;
    });
  }
  bool AnyLight(TControl* c, const TRect& r) {
    return AnyPixelIf(c, r, [](TColor p) {
      return GetRValue(p) > 0xE0 && GetGValue(p) > 0xE0 && GetBValue(p) > 0xE0;
    });
  }
  template <class T>
  T* Add(int32_t x, int32_t y, int32_t w, int32_t h, TWinControl* parent = nullptr) {
    auto* c = new T(Form);
    c->SetBounds(x, y, w, h);
    c->SetParent(parent ? parent : Form);
    return c;
  }
  // The painted colour at a client point of the control, after painting what is pending.
  TColor ColorAt(TControl* c, int32_t x, int32_t y) {
    Pump();
    return PixelAt(c, x, y);
  }
  static TColor Rgb(TColor c) { return ColorToRGB(c); }
};

} // namespace lumora::test

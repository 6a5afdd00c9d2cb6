// Shared pieces of the window-system tests: a fixture with a shown form on
// the headless backend, and a probe control that records its messages and
// paints one colour.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/ui/Application.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/HeadlessBackend.h"
#include "platform/ui/HintWindow.h"
#include "platform/ui/Input.h"
#include "platform/ui/Window.h"

namespace lumora::test {

// A windowed control that logs what it receives.
class TProbe : public TCustomControl {
public:
  explicit TProbe(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }

  // Copies taken on arrival, before any handler runs, so a Result set later does not show up here.
  std::vector<TMessage> Messages;
  std::vector<std::string> Log; // "paint", "erase", and what hooks add
  std::function<void(TMessage&)> BeforeMessage;
  TColor PaintColor = clRed;
  uint32_t DlgCode = 0;
  uint32_t ExtraStyle = 0;
  int CreateWndCount = 0;

  int Count(uint32_t msg) const {
    int n = 0;
    for (const TMessage& m : Messages)
      n += m.Msg == msg;
    return n;
  }
  // Newest match first, nullptr if there is none. The pointer goes into Messages, so the next
  // message received may leave it dangling.
  const TMessage* Last(uint32_t msg) const {
    for (auto it = Messages.rbegin(); it != Messages.rend(); ++it)
      if (it->Msg == msg) return &*it;
    return nullptr;
  }
  void WndProc(TMessage& m) override {
    Messages.push_back(m);
    if (m.Msg == WM_ERASEBKGND) Log.push_back("erase");
    // Marks the arrival of the message; "paint" is added by Paint() itself, so Log shows the order
    // of the two.
    if (m.Msg == WM_PAINT) Log.push_back("WM_PAINT");
    // Runs after recording and before the normal handling, on the same object, so a hook can
    // change what the control then sees.
    if (BeforeMessage) BeforeMessage(m);
    TCustomControl::WndProc(m);
  }
  using TCustomControl::RecreateWnd;

protected:
  void Paint() override {
    Log.push_back("paint");
    Canvas()->Brush()->SetColor(PaintColor);
    Canvas()->FillRect(ClientRect());
  }
  // The base is not called: DlgCode is the whole answer, 0 unless a test sets it.
  void WMGetDlgCode(TWMGetDlgCode& m) override { m.Result = DlgCode; }
  void CreateParams(TCreateParams& p) override {
    TCustomControl::CreateParams(p);
    // Added after the base has filled in the parameters. ExtraStyle counts only when a window is
    // created, so set it earlier or call RecreateWnd.
    p.Style |= ExtraStyle;
  }
  void CreateWnd() override {
    TCustomControl::CreateWnd();
    ++CreateWndCount;
  }
};

// A headless screen with a clock the test moves.
struct TClockBackend : THeadlessBackend {
  uint32_t Now = 1000;
  uint32_t Ticks() const override { return Now; }
};

// A message dialog as the user sees it: its form shown and painted (call
// from a dialog hook), its client pixels copied, the form hidden again.
inline TSurface DialogPicture(const TDialogInfo& Info) {
  Info.Form->Show();
  Application()->ProcessMessages();
  const TSurface* window = WindowSurface(Info.Form->Handle());
  const TPoint origin = ClientOriginInSurface(Info.Form->Handle());
  TSurface picture(Info.Form->ClientWidth(), Info.Form->ClientHeight());
  for (int32_t y = 0; y < picture.Height(); ++y)
    for (int32_t x = 0; x < picture.Width(); ++x)
      picture.SetPixel(x, y, window->Pixel(origin.X + x, origin.Y + y));
  Info.Form->Hide();
  return picture;
}

// How many pixels of the area have a colour the predicate accepts.
template <class Pred>
int CountPixels(const TSurface& Picture, const TRect& Area, Pred Accept) {
  int n = 0;
  for (int32_t y = Area.Top; y < Area.Bottom; ++y)
    for (int32_t x = Area.Left; x < Area.Right; ++x)
      n += Accept(Picture.PixelColor(x, y)) ? 1 : 0;
  return n;
}

class UiTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The application, screen, input and dialog state outlive a test, so they are reset here
    // before the form is made.
    SetBackend(CreateHeadlessBackend());
    ResetInputState();
    Application()->ResetTerminated();
    ClearRecordedDialogs();
    SetDialogHook(nullptr);
    Screen()->SetPixelsPerInch(96);
    Form = new TForm(nullptr);
    Form->AfterConstruction();
    Form->SetBounds(100, 50, 400, 300);
    Form->SetCaption("Probe form");
  }
  void TearDown() override {
    delete Form;
    // Pumped once the form is gone, so messages still queued do not reach the next test.
    Application()->ProcessMessages();
    SetDialogHook(nullptr);
  }

  TProbe* AddProbe(int32_t x, int32_t y, int32_t w, int32_t h) {
    auto* p = new TProbe(Form);
    p->SetBounds(x, y, w, h);
    p->SetParent(Form);
    return p;
  }
  void ShowAndPaint() {
    Form->Show();
    Application()->ProcessMessages();
  }
  TColor PixelAt(TControl* c, int32_t x, int32_t y) {
    // The surface read is the form's, so the point goes through screen coordinates: (5, 5) in a
    // child at (10, 10) is read at (15, 15).
    TPoint p = Form->ScreenToClient(c->ClientToScreen({x, y}));
    return WindowSurface(Form->Handle())->PixelColor(p.X, p.Y);
  }

  TForm* Form = nullptr;
};

} // namespace lumora::test

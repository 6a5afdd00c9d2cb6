// The SDL2 backend on a real (virtual) display: the caption is the window
// title, SDL's mouse, key and text events become the same window messages
// as headless input, and the window shows exactly the painted pixels.
// Runs only when LUMORA_SDL_TEST=1 and a display is there; the examples'
// ctest runs it under Xvfb.
#include "Sdl2TestSupport.h"
#include "UiTestSupport.h"

namespace lumora::test {

namespace {

using Sdl2BackendTest = TSdl2Test<>;

TEST_F(Sdl2BackendTest, SdlEventsBecomeWindowMessagesAndTheWindowShowsThePaintedPixels) {
  TForm form(nullptr);
  form.AfterConstruction();
  form.SetCaption("SDL probe");
  form.SetBounds(50, 60, 300, 200);
  auto* a = new TProbe(&form);
  a->SetBounds(10, 10, 100, 50);
  a->SetParent(&form);
  a->DlgCode = DLGC_WANTCHARS;
  auto* b = new TProbe(&form);
  b->SetBounds(10, 100, 100, 50);
  b->SetParent(&form);
  b->PaintColor = clBlue;
  form.Show();
  a->SetFocus();
  SettleSdl();

  SDL_Window* w = WindowTitled("SDL probe");
  ASSERT_NE(w, nullptr) << "the caption is the window title";
  form.SetCaption("SDL probe 2");
  EXPECT_STREQ(SDL_GetWindowTitle(w), "SDL probe 2");

  PushSdlClick(w, {30, 25});
  PushSdlKey(w, SDL_KEYDOWN, SDLK_a);
  PushSdlText(w, "\xC3\xA4"); // a-umlaut
  PushSdlKey(w, SDL_KEYUP, SDLK_a);
  PushSdlKeyPress(w, SDLK_TAB);
  SettleSdl();

  const TMessage* down = a->Last(WM_LBUTTONDOWN);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(LParamToPoint(down->LParam), (TPoint{20, 15}));
  ASSERT_NE(a->Last(WM_KEYDOWN), nullptr);
  EXPECT_EQ(a->Last(WM_KEYDOWN)->WParam, WPARAM('A'));
  ASSERT_NE(a->Last(WM_CHAR), nullptr);
  EXPECT_EQ(a->Last(WM_CHAR)->WParam, WPARAM(0xE4));
  EXPECT_EQ(a->Count(WM_CHAR), 1) << "the letter came as text input only";
  EXPECT_TRUE(b->Focused()) << "Tab moved the focus";

  TSurface shown;
  ASSERT_TRUE(CurrentBackend()->ReadPresentedPixels(form.Handle(), shown));
  TBitmap painted;
  CaptureForm(&form, painted);
  EXPECT_TRUE(shown == painted.Surface());
  EXPECT_EQ(shown.PixelColor(60, 120), clBlue);
}

} // namespace

} // namespace lumora::test

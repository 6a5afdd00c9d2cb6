// The widgets in a real SDL2 window: a click on a tab switches the page, a
// click and Space toggle a check box, all through SDL's own events, and the
// window shows the painted pixels (saved as widgets-sdl2.png for a look).
// Runs only when LUMORA_SDL_TEST=1 and a display is there; the examples'
// ctest runs it under Xvfb.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "WidgetTestSupport.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/PageControl.h"

namespace {

SDL_Window* WindowTitled(const char* title) {
  for (uint32_t id = 1; id < 64; ++id) {
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w && std::strcmp(SDL_GetWindowTitle(w), title) == 0) return w;
  }
  return nullptr;
}

void Settle() {
  for (int i = 0; i < 5; ++i) {
    Application()->ProcessMessages();
    Application()->WaitForInput(20);
  }
  Application()->ProcessMessages();
}

void PushClick(SDL_Window* w, TPoint at) {
  for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(w);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = at.X;
    e.button.y = at.Y;
    e.button.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }
}

void PushKey(SDL_Window* w, SDL_Keycode key) {
  for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(w);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }
}

// A client point of a control as a point of its form's window.
TPoint InForm(TForm& form, TControl* c, TPoint p) {
  return form.ScreenToClient(c->ClientToScreen(p));
}

TEST(WidgetsSdl2Test, ATabClickSwitchesThePageAndTheCheckBoxToggles) {
  const char* enabled = std::getenv("LUMORA_SDL_TEST");
  if (!enabled || std::strcmp(enabled, "1") != 0)
    GTEST_SKIP() << "needs LUMORA_SDL_TEST=1 and a display";
  std::unique_ptr<TBackend> sdl = CreateSdl2Backend();
  if (!sdl) GTEST_SKIP() << "SDL2 cannot open a display";
  SetBackend(std::move(sdl));
  {
    TForm form(nullptr);
    form.AfterConstruction();
    form.SetCaption("SDL widgets");
    form.SetBounds(40, 40, 260, 180);
    auto* pages = new TPageControl(&form);
    pages->SetBounds(8, 8, 240, 160);
    pages->SetParent(&form);
    std::vector<TTabSheet*> sheets;
    for (const char* caption : {"First", "Second"}) {
      auto* sheet = new TTabSheet(&form);
      sheet->SetCaption(caption);
      sheet->SetPageControl(pages);
      sheets.push_back(sheet);
    }
    auto* box = new TCheckBox(&form);
    box->SetCaption("Framed");
    box->SetBounds(12, 12, 120, 17);
    box->SetParent(sheets[1]);
    int changes = 0, clicks = 0;
    pages->OnChange = [&](TObject*) { ++changes; };
    box->OnClick = [&](TObject*) { ++clicks; };
    form.Show();
    Settle();
    SDL_Window* w = WindowTitled("SDL widgets");
    ASSERT_NE(w, nullptr);

    TRect tab = pages->Layout().Tabs[1];
    PushClick(w, InForm(form, pages, {(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2}));
    Settle();
    EXPECT_EQ(pages->ActivePageIndex(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(box->Showing());

    PushClick(w, InForm(form, box, {5, 8}));
    Settle();
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(box->Focused());
    PushKey(w, SDLK_SPACE);
    Settle();
    EXPECT_FALSE(box->Checked());
    PushKey(w, SDLK_SPACE);
    Settle();
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(clicks, 3);

    TSurface shown;
    ASSERT_TRUE(CurrentBackend()->ReadPresentedPixels(form.Handle(), shown));
    TBitmap painted;
    CaptureForm(&form, painted);
    EXPECT_TRUE(shown == painted.Surface()) << "the window shows what was painted";
    painted.SaveToPNG("widgets-sdl2.png");
  }
  // SDL stays initialised until the process ends, as in a program.
  static std::unique_ptr<TBackend> keep;
  keep = SetBackend(CreateHeadlessBackend());
}

} // namespace

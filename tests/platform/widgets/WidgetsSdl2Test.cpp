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
#include "tests/platform/ui/Sdl2TestSupport.h"

namespace {

// A client point of a control as a point of its form's window.
TPoint InForm(TForm& form, TControl* c, TPoint p) {
  return form.ScreenToClient(c->ClientToScreen(p));
}

TEST(WidgetsSdl2Test, ATabClickSwitchesThePageAndTheCheckBoxToggles) {
  std::string why;
  std::unique_ptr<TBackend> sdl = Sdl2BackendForTest(why);
  if (!sdl) GTEST_SKIP() << why;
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
    PushKeyStroke(w, SDLK_SPACE);
    Settle();
    EXPECT_FALSE(box->Checked());
    PushKeyStroke(w, SDLK_SPACE);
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

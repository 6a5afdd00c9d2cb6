// An edit box and a button in a real SDL2 window: a click focuses the box,
// SDL text input types into it, Backspace and Ctrl+A / Ctrl+C work through
// SDL's keys and clipboard, and a click on the button clicks it. Runs only
// when LUMORA_SDL_TEST=1 (tests/CMakeLists.txt runs it under Xvfb); it saves
// what the screen showed as widgets-sdl2.png in the working folder. Also a
// click on a tab switches the page, and a click and Space toggle a check box
// (pages-sdl2.png); quick clicks select a word and the whole text.
#include "../ui/Sdl2TestSupport.h"
#include "WidgetTestSupport.h"
#include "platform/graphics/Png.h"
#include "platform/ui/Clipboard.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/TextMeasure.h"

namespace lumora::test {

namespace {

using Sdl2WidgetTest = TSdl2Test<>;

// Ctrl held around a letter, as a keyboard sends it.
void PushCtrlLetter(SDL_Window* w, SDL_Keycode letter) {
  PushSdlKey(w, SDL_KEYDOWN, SDLK_LCTRL);
  PushSdlKeyPress(w, letter, KMOD_LCTRL);
  PushSdlKey(w, SDL_KEYUP, SDLK_LCTRL);
}

TEST_F(Sdl2WidgetTest, TypeIntoAnEditAndClickAButton) {
  TForm form(nullptr);
  form.AfterConstruction();
  form.SetCaption("SDL widgets");
  form.SetBounds(40, 40, 260, 110);
  auto* edit = new TEdit(&form);
  edit->SetBounds(10, 10, 150, 21);
  edit->SetParent(&form);
  auto* button = new TButton(&form);
  button->SetBounds(10, 50, 75, 25);
  button->SetCaption("&Apply");
  button->SetParent(&form);
  int clicks = 0;
  std::string textAtClick;
  button->OnClick = [&](TObject*) {
    ++clicks;
    textAtClick = edit->Text();
  };
  form.Show();
  SettleSdl();
  SDL_Window* w = WindowTitled("SDL widgets");
  ASSERT_NE(w, nullptr);

  PushSdlClick(w, {20, 20});
  PushSdlText(w, "Gr\xC3\xBC\xC3\x9F"); // "Grüß"
  PushSdlText(w, "e!");
  PushSdlKeyPress(w, SDLK_BACKSPACE);
  SettleSdl();
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(edit->Text(), "Grüße");
  EXPECT_EQ(edit->SelStart(), 5);

  PushCtrlLetter(w, SDLK_a);
  PushCtrlLetter(w, SDLK_c);
  SettleSdl();
  EXPECT_EQ(edit->SelLength(), 5);
  char* clip = SDL_GetClipboardText();
  EXPECT_STREQ(clip, "Grüße") << "copied to the desktop's clipboard";
  SDL_free(clip);
  EXPECT_EQ(Clipboard()->AsText(), "Grüße");
  PushSdlKeyPress(w, SDLK_END);
  SettleSdl();
  // The caret blinks on the real clock.
  bool caret = edit->EditLook().CaretShown;
  uint32_t start = SDL_GetTicks();
  while (edit->EditLook().CaretShown == caret && SDL_GetTicks() - start < 2000) {
    Application()->WaitForInput(20);
    Application()->ProcessMessages();
  }
  EXPECT_NE(edit->EditLook().CaretShown, caret);

  PushSdlClick(w, {40, 62});
  SettleSdl();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(textAtClick, "Grüße");
  EXPECT_TRUE(button->Focused());

  TSurface shown;
  ASSERT_TRUE(CurrentBackend()->ReadPresentedPixels(form.Handle(), shown));
  TBitmap painted;
  CaptureForm(&form, painted);
  EXPECT_TRUE(shown == painted.Surface()) << "the screen shows the painted pixels";
  SaveSurfaceToPNG(shown, "widgets-sdl2.png");
}

// A client point of a control as a point of its form's window.
TPoint InForm(TForm& form, TControl* c, TPoint p) {
  return form.ScreenToClient(c->ClientToScreen(p));
}

// SDL's button events, quick and at one place, count as a double click (the
// word under the pointer, here on the right half of its last letter) and a
// triple click (the whole text).
TEST_F(Sdl2WidgetTest, DoubleAndTripleClicksSelectTheWordAndTheText) {
  TForm form(nullptr);
  form.AfterConstruction();
  form.SetCaption("SDL widgets");
  form.SetBounds(40, 40, 260, 60);
  auto* edit = new TEdit(&form);
  edit->SetBounds(10, 10, 200, 21);
  edit->SetParent(&form);
  edit->SetText("alpha beta, gamma");
  form.Show();
  SettleSdl();
  SDL_Window* w = WindowTitled("SDL widgets");
  ASSERT_NE(w, nullptr);
  const TPoint at = InForm(form, edit, {1 + TTextMeasure(edit->Font()).Width("alpha beta") - 1, 8});
  for (int presses : {2, 3}) {
    for (int i = 0; i < presses; ++i)
      PushSdlClick(w, at);
    SettleSdl();
    EXPECT_EQ(edit->SelText(), presses == 2 ? "beta" : "alpha beta, gamma");
    SDL_Delay(GetDoubleClickTime() + 50); // the next row of clicks starts afresh
  }
}

TEST_F(Sdl2WidgetTest, ATabClickSwitchesThePageAndTheCheckBoxToggles) {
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
  SettleSdl();
  SDL_Window* w = WindowTitled("SDL widgets");
  ASSERT_NE(w, nullptr);

  TRect tab = pages->Layout().Tabs[1];
  PushSdlClick(w, InForm(form, pages, {(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2}));
  SettleSdl();
  EXPECT_EQ(pages->ActivePageIndex(), 1);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(box->Showing());

  PushSdlClick(w, InForm(form, box, {5, 8}));
  SettleSdl();
  EXPECT_TRUE(box->Checked());
  EXPECT_TRUE(box->Focused());
  PushSdlKeyPress(w, SDLK_SPACE);
  SettleSdl();
  EXPECT_FALSE(box->Checked());
  PushSdlKeyPress(w, SDLK_SPACE);
  SettleSdl();
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(clicks, 3);

  TSurface shown;
  ASSERT_TRUE(CurrentBackend()->ReadPresentedPixels(form.Handle(), shown));
  TBitmap painted;
  CaptureForm(&form, painted);
  EXPECT_TRUE(shown == painted.Surface()) << "the window shows what was painted";
  painted.SaveToPNG("pages-sdl2.png");
}

} // namespace

} // namespace lumora::test

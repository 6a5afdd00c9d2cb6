// The search pop-up in real SDL2 windows: digits typed on the grid (SDL key
// and text events) open the pop-up as a second window below the grid and
// move the record; Enter closes it, and so does a click into the grid's
// window. A picture of the screen with both windows is written beside the
// test (search-popup-sdl2.png). Runs only when LUMORA_SDL_TEST=1 and a
// display is there; ctest runs it under Xvfb.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/widgets/Edit.h"
#include "tests/grid/OrdersGridFixture.h"

namespace {

SDL_Window* WindowTitled(const char* Title) {
  for (uint32_t id = 1; id < 64; ++id) {
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w && std::strcmp(SDL_GetWindowTitle(w), Title) == 0) return w;
  }
  return nullptr;
}

bool Shown(SDL_Window* W) {
  return W && (SDL_GetWindowFlags(W) & SDL_WINDOW_SHOWN) != 0;
}

void Settle() {
  for (int i = 0; i < 10; ++i) {
    Application()->ProcessMessages();
    Application()->WaitForInput(20);
  }
  Application()->ProcessMessages();
}

void PushKey(SDL_Window* W, SDL_Keycode Key, const char* Text = nullptr) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = SDL_GetWindowID(W);
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = Key;
  e.key.timestamp = SDL_GetTicks();
  SDL_PushEvent(&e);
  if (Text) {
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    t.text.windowID = SDL_GetWindowID(W);
    std::strcpy(t.text.text, Text);
    SDL_PushEvent(&t);
  }
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

void PushClick(SDL_Window* W, TPoint P) {
  SDL_Event e{};
  e.button.windowID = SDL_GetWindowID(W);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = P.X;
  e.button.y = P.Y;
  for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    e.type = type;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }
}

// What the screen shows: every shown window's presented pixels at its place.
void SaveScreen(const std::vector<TForm*>& Forms, const std::string& Path) {
  TBitmap screen;
  const TSize size = CurrentBackend()->ScreenSize();
  screen.SetSize(size.cx, size.cy);
  screen.Canvas()->Brush()->SetColor(clGray);
  screen.Canvas()->FillRect({0, 0, size.cx, size.cy});
  for (TForm* form : Forms) {
    TSurface shown;
    if (!form->Showing() || !CurrentBackend()->ReadPresentedPixels(form->Handle(), shown)) continue;
    CopySurfaceRect(screen.Surface(), form->Left(), form->Top(), shown, 0, 0, shown.Width(),
                    shown.Height(), screen.Surface().BoundsRect());
  }
  screen.SaveToPNG(Path);
}

TEST(SearchSdl2Test, DigitsTypedOnTheGridOpenThePopUpWindowAndEnterClosesIt) {
  const char* enabled = std::getenv("LUMORA_SDL_TEST");
  if (!enabled || std::strcmp(enabled, "1") != 0)
    GTEST_SKIP() << "needs LUMORA_SDL_TEST=1 and a display";
  std::unique_ptr<TBackend> sdl = CreateSdl2Backend();
  if (!sdl) GTEST_SKIP() << "SDL2 cannot open a display";
  SetBackend(std::move(sdl));
  {
    TTestDatabase db(OrdersSql);
    std::unique_ptr<TTable> table = db.OpenTable("ORDERS");
    TDataSource source(nullptr);
    source.SetDataSet(table.get());
    TForm form(nullptr);
    form.AfterConstruction();
    form.SetCaption("Lumora search");
    form.SetBounds(100, 80, 420, 300);
    auto* grid = new TLumora(&form);
    grid->SetParent(&form);
    grid->SetBounds(10, 10, 400, 280);
    grid->Column01()->SetDataField1("OrderNo");
    grid->Column02()->SetDataField1("CustNo");
    grid->Column03()->SetDataField1("Company");
    grid->SetDataSource(&source);
    form.SetActiveControl(grid);
    form.Show();
    Settle();
    SDL_Window* main = WindowTitled("Lumora search");
    ASSERT_NE(main, nullptr);
    table->Last();
    Settle();

    PushKey(main, SDLK_1, "1");
    PushKey(main, SDLK_2, "2");
    Settle();
    SDL_Window* popUpWindow = WindowTitled("Looking for:");
    ASSERT_TRUE(Shown(popUpWindow)) << "a second real window";
    TLumoraSearchForm* popUp = grid->SearchBox()->SearchForm();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->SearchEdit()->Text(), "12");
    EXPECT_EQ(table->FieldByName("OrderNo")->DisplayText(), "12");
    int x = 0, y = 0;
    SDL_GetWindowPosition(popUpWindow, &x, &y);
    TRect onScreen;
    GetWindowRect(grid->Handle(), &onScreen);
    EXPECT_EQ(x, onScreen.Left + grid->Width() / 2 - popUp->Width() / 2);
    EXPECT_EQ(y, onScreen.Bottom - 2) << "below the grid, overlapping it by 2 pixels";
    SaveScreen({&form, popUp}, "search-popup-sdl2.png");

    PushKey(popUpWindow, SDLK_RETURN);
    Settle();
    EXPECT_FALSE(Shown(popUpWindow));
    EXPECT_TRUE(grid->Focused());
    EXPECT_EQ(table->FieldByName("OrderNo")->DisplayText(), "12");
    SaveScreen({&form, popUp}, "search-popup-sdl2-closed.png");

    // Open again; a click into the grid's window closes it.
    PushKey(main, SDLK_3, "3");
    Settle();
    ASSERT_TRUE(Shown(popUpWindow));
    EXPECT_EQ(table->FieldByName("OrderNo")->DisplayText(), "3");
    PushClick(main, {60, 120});
    Settle();
    EXPECT_FALSE(Shown(popUpWindow));
    EXPECT_EQ(popUp->SearchEdit()->Text(), "");
    grid->SetDataSource(nullptr);
  }
  // SDL stays initialised until the process ends, as in a program.
  static std::unique_ptr<TBackend> keep;
  keep = SetBackend(CreateHeadlessBackend());
}

} // namespace

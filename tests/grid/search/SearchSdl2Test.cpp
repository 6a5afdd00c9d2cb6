// The search pop-up in real SDL2 windows: digits typed on the grid (SDL key
// and text events) open the pop-up as a second window below the grid and
// move the record; Enter closes it, and so does a click into the grid's
// window. A picture of the screen with both windows is written beside the
// test (search-popup-sdl2.png). Runs only when LUMORA_SDL_TEST=1 and a
// display is there; ctest runs it under Xvfb.
#include "platform/widgets/Edit.h"
#include "tests/grid/OrdersGridFixture.h"
#include "tests/platform/ui/Sdl2TestSupport.h"

namespace lumora::test {

namespace {

using SearchSdl2Test = TSdl2Test<>;

bool Shown(SDL_Window* W) {
  return W && (SDL_GetWindowFlags(W) & SDL_WINDOW_SHOWN) != 0;
}

void Settle() {
  SettleSdl(10);
}

// A key pressed and released, with the text it types between the two.
void PushKey(SDL_Window* W, SDL_Keycode Key, const char* Text = nullptr) {
  PushSdlKey(W, SDL_KEYDOWN, Key);
  if (Text) PushSdlText(W, Text);
  PushSdlKey(W, SDL_KEYUP, Key);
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

TEST_F(SearchSdl2Test, DigitsTypedOnTheGridOpenThePopUpWindowAndEnterClosesIt) {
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
  // Without a window manager, too, the keyboard is the grid window's again.
  EXPECT_EQ(SDL_GetKeyboardFocus(), main);
  EXPECT_EQ(table->FieldByName("OrderNo")->DisplayText(), "12");
  SaveScreen({&form, popUp}, "search-popup-sdl2-closed.png");

  // Open again; a click into the grid's window closes it.
  PushKey(main, SDLK_3, "3");
  Settle();
  ASSERT_TRUE(Shown(popUpWindow));
  EXPECT_EQ(table->FieldByName("OrderNo")->DisplayText(), "3");
  PushSdlClick(main, {60, 120});
  Settle();
  EXPECT_FALSE(Shown(popUpWindow));
  EXPECT_EQ(popUp->SearchEdit()->Text(), "");
  grid->SetDataSource(nullptr);
}

} // namespace

} // namespace lumora::test

// The search pop-up in real SDL2 windows: digits typed on the grid (SDL key
// and text events) open the pop-up as a second window below the grid and
// move the record; Enter closes it, and so does a click into the grid's
// window. Under a window manager, near the screen's bottom, its frame ends
// at the screen's bottom edge and its text is drawn in the grid's font. A
// picture of the screen with both windows is written beside the test
// (search-popup-sdl2.png). Runs only when LUMORA_SDL_TEST=1 and a display
// is there; ctest runs it under Xvfb.
#include "WindowManager.h"
#include "platform/widgets/Edit.h"
#include "tests/grid/Sdl2GridWindow.h"

namespace lumora::test {

namespace {

using SearchSdl2Test = TSdl2Test<>;

bool Shown(SDL_Window* W) {
  return W && (SDL_GetWindowFlags(W) & SDL_WINDOW_SHOWN) != 0;
}

void Settle() {
  SettleSdl(10);
}

// The height of the title bar a window manager gave the window, once it
// has (within five seconds).
int WaitForTitleBar(SDL_Window* W) {
  int top = 0;
  for (const uint32_t end = SDL_GetTicks() + 5000; top == 0 && SDL_GetTicks() < end;) {
    SettleSdl(1);
    SDL_GetWindowBordersSize(W, &top, nullptr, nullptr, nullptr);
  }
  return top;
}

void PushKey(SDL_Window* W, SDL_Keycode Key, const char* Text = nullptr) {
  PushSdlTypedKey(W, Key, Text);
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
  SaveSdlScreen({&form, popUp}, "search-popup-sdl2.png");

  PushKey(popUpWindow, SDLK_RETURN);
  Settle();
  EXPECT_FALSE(Shown(popUpWindow));
  EXPECT_TRUE(grid->Focused());
  // Without a window manager, too, the keyboard is the grid window's again.
  EXPECT_EQ(SDL_GetKeyboardFocus(), main);
  EXPECT_EQ(table->FieldByName("OrderNo")->DisplayText(), "12");
  SaveSdlScreen({&form, popUp}, "search-popup-sdl2-closed.png");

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

TEST_F(SearchSdl2Test, NearTheScreensBottomTheFramedPopUpStaysOnItInTheGridsFont) {
  TWindowManager manager;
  ASSERT_TRUE(manager.Running()) << "openbox, which scripts/setup.sh installs";
  const int32_t screenHeight = CurrentBackend()->ScreenSize().cy;
  TSdl2GridWindow window("Lumora search near the bottom",
                         {100, screenHeight - 310, 520, screenHeight - 10});
  TLumora* grid = window.Grid;
  grid->Font()->SetHeight(-17);
  grid->SearchBox()->SetFontLikeTable(true);
  SDL_Window* main = window.Show();
  ASSERT_NE(main, nullptr);
  ASSERT_GT(WaitForTitleBar(main), 0) << "the window manager framed the grid's window";
  // Moved (from wherever the window manager put it first) so that the
  // grid's bottom edge is 20 pixels above the screen's.
  const int32_t formTop = screenHeight - 20 - grid->Top() - grid->Height();
  window.Form.SetTop(formTop);
  Settle();
  int mainY = 0;
  SDL_GetWindowPosition(main, nullptr, &mainY);
  ASSERT_EQ(mainY, formTop);
  SDL_RaiseWindow(main);
  for (const uint32_t end = SDL_GetTicks() + 5000;
       !(SDL_GetWindowFlags(main) & SDL_WINDOW_INPUT_FOCUS) && SDL_GetTicks() < end;)
    SettleSdl(1);
  grid->SetFocus();
  PushKey(main, SDLK_1, "1");
  PushKey(main, SDLK_2, "2");
  Settle();
  SDL_Window* popUpWindow = WindowTitled("Looking for:");
  TLumoraSearchForm* popUp = grid->SearchBox()->SearchForm();
  ASSERT_NE(popUp, nullptr);
  ASSERT_GT(WaitForTitleBar(popUpWindow), 0);
  ASSERT_TRUE(Shown(popUpWindow));
  ASSERT_EQ(popUp->SearchEdit()->Text(), "12");
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(popUpWindow, &top, &left, &bottom, &right);
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(popUpWindow, &x, &y);
  SDL_GetWindowSize(popUpWindow, &width, &height);
  EXPECT_EQ(y + height + bottom, screenHeight) << "the frame's bottom edge is the screen's";
  EXPECT_EQ(y, popUp->Top()) << "the client area stands where the pop-up put it";
  const TSurface typed = PresentedPixels(*popUp);

  // Down closes the pop-up and moves on: the cell of 12 is drawn unselected.
  PushKey(popUpWindow, SDLK_DOWN);
  Settle();
  ASSERT_FALSE(Shown(popUpWindow));
  ASSERT_EQ(window.Table->FieldByName("OrderNo")->AsInteger(), 15);
  TRect cell, text;
  grid->GetCellRects({1, grid->CurrentCell().Y - 1}, cell, text); // the row above, of 12
  OffsetRect(text, grid->Left(), grid->Top());
  const std::vector<int32_t> inCell = InkFromFirst(PresentedPixels(window.Form), text);
  ASSERT_GT(inCell.size(), 8u) << "12 in the cell";

  // Inside the edit box's border, from its first ink as wide as the
  // cell's: the caret after the text stays out.
  const TEdit* edit = popUp->SearchEdit();
  const TRect inside{edit->Left() + 3, edit->Top() + 3, edit->Left() + edit->Width() - 3,
                     edit->Top() + edit->Height() - 3};
  const std::vector<int32_t> inEdit = InkColumns(typed, inside);
  ASSERT_FALSE(inEdit.empty());
  const TRect inked{inEdit.front(), inside.Top, inEdit.front() + inCell.back() + 1, inside.Bottom};
  EXPECT_EQ(InkFromFirst(typed, inked), inCell);
}

} // namespace

} // namespace lumora::test

// The grid over the orders table in a real SDL2 window, for the tests that
// must see what a person sees: keys and text pushed as SDL events, the
// presented pixels read back, and the ink of a text in them. Used with
// TSdl2Test (tests/platform/ui/Sdl2TestSupport.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Surface.h"
#include "tests/grid/OrdersGridFixture.h"
#include "tests/platform/ui/Sdl2TestSupport.h"

namespace lumora::test {

// A form titled Title with the bounds (left, top, right, bottom) given and
// a grid of OrderNo, CustNo and Company over ORDERS, 10 pixels in from the
// form's corner and filling the rest.
struct TSdl2GridWindow {
  TSdl2GridWindow(const char* Title, const TRect& Bounds) : Db(OrdersSql) {
    Table = Db.OpenTable("ORDERS");
    Source.SetDataSet(Table.get());
    Form.AfterConstruction();
    Form.SetCaption(Title);
    Form.SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    Grid = new TLumora(&Form);
    Grid->SetParent(&Form);
    Grid->SetBounds(10, 10, Bounds.Width() - 20, Bounds.Height() - 20);
    Grid->Column01()->SetDataField1("OrderNo");
    Grid->Column02()->SetDataField1("CustNo");
    Grid->Column03()->SetDataField1("Company");
  }
  ~TSdl2GridWindow() { Grid->SetDataSource(nullptr); }

  // Binds the grid, shows the form and waits for its SDL window.
  SDL_Window* Show() {
    Grid->SetDataSource(&Source);
    Form.SetActiveControl(Grid);
    Form.Show();
    SettleSdl(10);
    return WindowTitled(Form.Caption().c_str());
  }

  TTestDatabase Db;
  std::unique_ptr<TTable> Table;
  TDataSource Source{nullptr};
  TForm Form{nullptr};
  TLumora* Grid = nullptr;
};

// A key pressed and released, with the text it types between the two.
inline void PushSdlTypedKey(SDL_Window* W, SDL_Keycode Key, const char* Text = nullptr) {
  PushSdlKey(W, SDL_KEYDOWN, Key);
  if (Text) PushSdlText(W, Text);
  PushSdlKey(W, SDL_KEYUP, Key);
}

// What the screen shows of a top-level window: its presented framebuffer.
inline TSurface PresentedPixels(TForm& Form) {
  TSurface shown;
  EXPECT_TRUE(CurrentBackend()->ReadPresentedPixels(Form.Handle(), shown));
  return shown;
}

// The columns of Area that hold ink of dark text. A pixel is ink where it
// is less than half as bright as the area's top-left pixel, the background:
// for black text that is where the glyph covers more than half the pixel,
// whatever the background's colour, so the same text in the same font has
// the same ink on white and on grey.
inline std::vector<int32_t> InkColumns(const TSurface& S, const TRect& Area) {
  const TColor background = S.PixelColor(Area.Left, Area.Top);
  auto brightness = [](TColor P) { return (P & 0xFF) + ((P >> 8) & 0xFF) + ((P >> 16) & 0xFF); };
  std::vector<int32_t> columns;
  for (int32_t x = Area.Left; x < Area.Right; ++x)
    for (int32_t y = Area.Top; y < Area.Bottom; ++y)
      if (2 * brightness(S.PixelColor(x, y)) < brightness(background)) {
        columns.push_back(x);
        break;
      }
  return columns;
}

// The same columns counted from the first: where the glyphs stand and how
// far they advance, wherever the text begins.
inline std::vector<int32_t> InkFromFirst(const TSurface& S, const TRect& Area) {
  std::vector<int32_t> columns = InkColumns(S, Area);
  const int32_t first = columns.empty() ? 0 : columns.front();
  for (int32_t& x : columns)
    x -= first;
  return columns;
}

// What the screen shows: every shown form's presented pixels at its place
// on a grey desktop, written as a PNG beside the test.
inline void SaveSdlScreen(const std::vector<TForm*>& Forms, const std::string& Path) {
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

} // namespace lumora::test

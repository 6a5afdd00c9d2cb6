// A form on the headless screen with one grid on it, and helpers to read
// the grid's pending update region.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "grid/Lumora.h"
#include "platform/graphics/GdiHandle.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace lumora::test {

class GridFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, 640, 480);
    Grid = new TLumora(Form.get());
    Grid->SetParent(Form.get());
  }
  void TearDown() override {
    Form.reset();
    Application()->ProcessMessages();
  }

  // Shows the form, which makes the grid's window and sizes it.
  void ShowGrid() {
    Form->Show();
    Flush();
  }
  // Handles everything queued and paints, so no update region is left.
  void Flush() { Application()->ProcessMessages(); }

  TRegion UpdateRegion() const {
    TRegionHandle region(CreateRectRgn(0, 0, 0, 0));
    GetUpdateRgn(Grid->Handle(), region, false);
    return RegionOf(region);
  }

  // Column widths as a form file would set them: stored while loading, then
  // normalised once by the end of loading.
  void LoadWidths(std::initializer_list<std::pair<int, const char*>> Widths) {
    Grid->BeginLoading();
    for (int n = 1; n <= 15; ++n)
      Grid->Column(n)->SetWidthPercent("0");
    for (auto [column, text] : Widths)
      Grid->Column(column)->SetWidthPercent(text);
    Grid->Loaded();
  }

  std::unique_ptr<TForm> Form;
  TLumora* Grid = nullptr; // owned by the form
};

// Regions and rectangles print as their rectangles in failure messages.
inline void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}
inline void PrintTo(const TRegion& region, std::ostream* os) {
  *os << "{";
  for (const TRect& r : region.Rects())
    PrintTo(r, os);
  *os << "}";
}

inline TRegion RegionOfRects(std::initializer_list<TRect> Rects) {
  TRegion region;
  for (const TRect& r : Rects)
    region.Union(r);
  return region;
}

} // namespace lumora::test

// The in-place editor in a real SDL2 window: a click on a cell, F2 and typed
// text arrive as SDL events, and the text in the editor is drawn in the
// grid's own font, glyph for glyph as the cell draws it once the record is
// left. The picture is written beside the test (editor-sdl2.png). Runs only
// when LUMORA_SDL_TEST=1 and a display is there; ctest runs it under Xvfb.
#include "platform/widgets/Edit.h"
#include "tests/grid/Sdl2GridWindow.h"

namespace lumora::test {

namespace {

using EditorSdl2Test = TSdl2Test<>;

TEST_F(EditorSdl2Test, TypedTextHasTheCellsGlyphsAndAdvancesInALargerFont) {
  TSdl2GridWindow window("Lumora editor", {100, 80, 520, 300});
  TLumora* grid = window.Grid;
  grid->Font()->SetHeight(-17); // not the edit box's default font
  SDL_Window* main = window.Show();
  ASSERT_NE(main, nullptr);
  TRect cell, text;
  grid->GetCellRects({3, 1}, cell, text);
  OffsetRect(text, grid->Left(), grid->Top());

  PushSdlClick(main, {text.Left + 5, text.Top + 5});
  PushSdlKeyPress(main, SDLK_F2);
  for (size_t i = 0; i < std::string("Zeta Diving").size(); ++i)
    PushSdlKeyPress(main, SDLK_BACKSPACE);
  PushSdlText(main, "Boat");
  SettleSdl(10);
  ASSERT_TRUE(grid->EditorShown());
  ASSERT_EQ(grid->InplaceEditor()->Text(), "Boat");
  const TSurface editing = PresentedPixels(window.Form);
  SaveSdlScreen({&window.Form}, "editor-sdl2.png");

  // Down posts the record and leaves the cell unselected, in black on grey.
  PushSdlKeyPress(main, SDLK_DOWN);
  SettleSdl(10);
  ASSERT_FALSE(grid->EditorShown());
  ASSERT_EQ(window.Table->FieldByName("OrderNo")->AsInteger(), 1);
  const std::vector<int32_t> inCell = InkFromFirst(PresentedPixels(window.Form), text);
  ASSERT_GT(inCell.size(), 20u) << "the posted text is drawn in the cell";

  // The editor's text from its first ink as wide as the cell's: the caret
  // after it stays out.
  const std::vector<int32_t> inEditor = InkColumns(editing, text);
  ASSERT_FALSE(inEditor.empty());
  const TRect inked{inEditor.front(), text.Top, inEditor.front() + inCell.back() + 1, text.Bottom};
  EXPECT_EQ(InkFromFirst(editing, inked), inCell);
}

} // namespace

} // namespace lumora::test

// Page 3: each area of the grid takes the colour chosen in the list or in
// the colour dialog, and the lists' selection follows the rules of the page.
#include "DemoFixture.h"

#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/ListBox.h"

using namespace lumora::demo;

namespace lumora::test {

namespace {

// Chooses an item as the user does, raising the list's handler.
void Choose(TListBox* List, int Index) {
  List->SetItemIndex(Index);
  List->OnClick(List);
}

TEST_F(DemoTest, EachAreaTakesTheChosenColour) {
  StartWithOrders();
  TLumora* g = Form->Lumora1;
  struct Case {
    int Area;
    std::function<TColor()> Setting;
  };
  const Case cases[] = {
      {0, [&] { return g->Header()->Color(); }},
      {1, [&] { return g->Header()->Font()->Color(); }},
      {2, [&] { return g->Color(); }},
      {3, [&] { return g->Font()->Color(); }},
      {4, [&] { return g->ColorSel(); }},
      {5, [&] { return g->ColorSelText(); }},
      {6, [&] { return g->SelField()->Color(); }},
      {7, [&] { return g->SelField()->Font()->Color(); }},
      {8, [&] { return g->Separation()->ColorLine1(); }},
      {9, [&] { return g->Separation()->ColorLine2(); }},
  };
  constexpr int Teal = 6, Lime = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(Form->ListBoxAreas->Items()->Get(c.Area));
    Choose(Form->ListBoxAreas, c.Area);
    const std::vector<TColor> picture = GridPixels(g->ClientRect());
    Choose(Form->ListBoxColors, c.Area % 2 ? Teal : Lime);
    Application()->ProcessMessages();
    EXPECT_EQ(c.Setting(), c.Area % 2 ? clTeal : clLime);
    EXPECT_NE(GridPixels(g->ClientRect()), picture) << "the grid shows the new colour";
    // Choosing the area again selects its colour in the list.
    Form->ListBoxColors->SetItemIndex(-1);
    Choose(Form->ListBoxAreas, c.Area);
    EXPECT_EQ(Form->ListBoxColors->ItemIndex(), c.Area % 2 ? Teal : Lime);
  }
}

TEST_F(DemoTest, ColourListSelectionRules) {
  StartWithOrders();
  constexpr int HeaderBg = 0, SelectionBg = 4, Red = 9, Highlight = 16;
  // Scaled from 120 to 96 pixels per inch with the window: every colour in sight.
  EXPECT_EQ(Form->ListBoxColors->ItemHeight(), 13);

  // A colour before any area: the list's selection is cleared, nothing changes.
  const TColor header = Form->Lumora1->Header()->Color();
  Choose(Form->ListBoxColors, Red);
  EXPECT_EQ(Form->ListBoxColors->ItemIndex(), -1);
  EXPECT_EQ(Form->Lumora1->Header()->Color(), header);

  // The header's system colour is not in the list: the selection stays.
  Form->ListBoxColors->SetItemIndex(Red);
  Choose(Form->ListBoxAreas, HeaderBg);
  EXPECT_EQ(Form->ListBoxColors->ItemIndex(), Red);
  EXPECT_EQ(Form->Lumora1->Header()->Color(), header);

  // The selection's stored clHighlight is the list's last item.
  Choose(Form->ListBoxAreas, SelectionBg);
  EXPECT_EQ(Form->ListBoxColors->ItemIndex(), Highlight);
}

TEST_F(DemoTest, ColourDialogAnswerIsWrittenAndClearsTheList) {
  StartWithOrders();
  constexpr int TableBg = 2, Red = 9;
  Choose(Form->ListBoxAreas, TableBg);
  Choose(Form->ListBoxColors, Red);
  ASSERT_EQ(Form->Lumora1->Color(), clRed);

  Answer = [](const TDialogInfo&) { return int(mrCancel); };
  Form->ButtonColorClick(nullptr);
  EXPECT_EQ(Form->Lumora1->Color(), clRed);
  EXPECT_EQ(Form->ListBoxColors->ItemIndex(), Red);

  const TColor chosen = 0x336699;
  Answer = [&](const TDialogInfo& Info) {
    EXPECT_EQ(Info.Caption, "Color");
    auto* dialog = dynamic_cast<TColorDialogForm*>(Info.Form);
    if (!dialog) return int(mrCancel);
    dialog->SetSelectedColor(chosen);
    return int(mrOk);
  };
  const int components = Form->ComponentCount();
  Form->ButtonColorClick(nullptr);
  EXPECT_EQ(Form->Lumora1->Color(), chosen);
  EXPECT_EQ(Form->ListBoxColors->ItemIndex(), -1);
  Application()->ProcessMessages();
  const TRect cell = CellBox(2, 2);
  EXPECT_GT(CountPixels(cell, chosen), cell.Width() * cell.Height() / 2) << "the cells' background";
  EXPECT_EQ(Form->ComponentCount(), components) << "the dialog was freed";
}

} // namespace

} // namespace lumora::test

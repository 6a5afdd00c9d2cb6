// The context menu through the input path a person uses: a right click or
// the context-menu key opens it, the keys and the pointer move over its
// items and sub-menus, a release or Enter or an accelerator runs one,
// Escape and a press outside close it, and the control underneath sees none
// of that input. Also its painting, a control asking its parent's menu, and
// a form file with a menu read and written back.
#include "UiTestSupport.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/streaming/Reader.h"
#include "platform/streaming/Writer.h"
#include "platform/ui/MenuLoop.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/Menus.h"
#include "platform/ui/UiRegistration.h"

namespace lumora::test {

namespace {

// Index: 0 Copy, 1 separator, 2 Disabled, 3 Rows (checked), 4 More > First, Second.
class PopupMenuTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    Probe = AddProbe(10, 10, 200, 150);
    Menu = new TPopupMenu(Form);
    AddItem(Menu->Items(), "&Copy", "Ctrl+C");
    AddItem(Menu->Items(), "-");
    AddItem(Menu->Items(), "&Disabled")->SetEnabled(false);
    AddItem(Menu->Items(), "&Rows")->SetChecked(true);
    TMenuItem* more = AddItem(Menu->Items(), "&More");
    AddItem(more, "&First");
    AddItem(more, "&Second");
    Probe->SetPopupMenu(Menu);
    ShowAndPaint();
    // Keystrokes go to the focused control, so the probe needs the focus for the menu key to reach
    // it.
    Probe->SetFocus();
    Application()->ProcessMessages();
    // Drops the messages from showing and focusing, so later counts cover only what a test
    // injects.
    Probe->Messages.clear();
  }
  void TearDown() override {
    // Several tests end with a menu still open; it is closed before the base class cleans up.
    CloseMenus();
    UiTest::TearDown();
  }

  // The form owns the item, while Parent decides its place in the menu. The handler keeps its own
  // copy of the caption, since the argument is gone by the time the item runs.
  TMenuItem* AddItem(TMenuItem* Parent, const std::string& Caption, const std::string& Keys = "") {
    auto* item = new TMenuItem(Form);
    item->SetCaption(Caption);
    item->SetShortCut(Keys);
    item->OnClick = [this, Caption](TObject*) { Ran.push_back(Caption); };
    Parent->Add(item);
    return item;
  }
  void RightClick(TPoint P) {
    InjectClick(Probe, P, mbRight);
    Application()->ProcessMessages();
  }
  void Key(uint16_t K, TShiftState Shift = {}) {
    InjectKeyStroke(K, Shift);
    Application()->ProcessMessages();
  }
  // The result is in the client coordinates of that level's window, so it must be injected into
  // the same window. The level has to be open, because its window is used without a check.
  TPoint ItemCentre(int Level, int Index) {
    TMenuWindow* w = MenuLevel(Level);
    TRect r = w->ItemRect(Index);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  void ClickItem(int Level, int Index) {
    InjectClick(MenuLevel(Level), ItemCentre(Level, Index));
    Application()->ProcessMessages();
  }

  TProbe* Probe = nullptr;
  TPopupMenu* Menu = nullptr;
  std::vector<std::string> Ran; // captions of the items run, in order
};

TEST_F(PopupMenuTest, RightClickOpensAtThePointerAndAClickOnAnItemRunsIt) {
  RightClick({20, 30});
  ASSERT_EQ(MenuLevelCount(), 1);
  // The first level's top left corner sits exactly at the click, converted to the screen.
  EXPECT_EQ(MenuLevel(0)->BoundsRect().TopLeft(), Probe->ClientToScreen({20, 30}));
  EXPECT_TRUE(IsWindowVisible(MenuLevel(0)->Handle()));
  EXPECT_EQ(Menu->PopupComponent(), Probe);
  EXPECT_EQ(GetActiveWindow(), Form->Handle()) << "a menu never takes the activation";
  EXPECT_TRUE(Probe->Focused());

  ClickItem(0, 0);
  EXPECT_EQ(Ran, std::vector<std::string>{"&Copy"});
  EXPECT_EQ(MenuLevelCount(), 0);
  EXPECT_EQ(Probe->Count(WM_LBUTTONDOWN), 0) << "the click on the menu is the menu's";
}

TEST_F(PopupMenuTest, KeysMoveOverChoosableItemsOpenSubMenusAndRunItems) {
  struct Case {
    const char* What;
    std::vector<uint16_t> Keys;
    std::vector<std::string> Ran;
    int LevelsLeft;
  };
  // The menu opens with no row chosen. Down therefore lands on row 0, and a second Down skips 1
  // and 2 to reach 3; Up from none lands on row 4. Enter on More opens its sub-menu and runs
  // nothing, although that item has a click handler too. In the last case S is looked up in the
  // sub-menu that M opened.
  const Case cases[] = {
      {"Down to the first item, Enter", {VK_DOWN, VK_RETURN}, {"&Copy"}, 0},
      {"Down skips the separator and the disabled item",
       {VK_DOWN, VK_DOWN, VK_RETURN},
       {"&Rows"},
       0},
      {"Up from none wraps to the last item; Enter opens its sub-menu", {VK_UP, VK_RETURN}, {}, 2},
      {"Right opens the sub-menu on its first item", {VK_UP, VK_RIGHT, VK_RETURN}, {"&First"}, 0},
      {"Down in the sub-menu", {VK_END, VK_RIGHT, VK_DOWN, VK_RETURN}, {"&Second"}, 0},
      {"Left closes the sub-menu only", {VK_UP, VK_RIGHT, VK_LEFT}, {}, 1},
      {"Escape closes one level", {VK_UP, VK_RIGHT, VK_ESCAPE}, {}, 1},
      {"Escape on the first level closes the menu", {VK_ESCAPE}, {}, 0},
      {"Right on an item without sub-items does nothing", {VK_HOME, VK_RIGHT}, {}, 1},
      {"an accelerator runs its item", {'R'}, {"&Rows"}, 0},
      {"a disabled item's accelerator does nothing", {'D'}, {}, 1},
      {"an accelerator opens a sub-menu, the next runs in it", {'M', 'S'}, {"&Second"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Ran.clear();
    Key(VK_APPS);
    ASSERT_EQ(MenuLevelCount(), 1);
    // Opened by key, the menu appears at the control's client corner, wherever the pointer is.
    EXPECT_EQ(MenuLevel(0)->BoundsRect().TopLeft(), Probe->ClientToScreen({0, 0}));
    for (uint16_t k : c.Keys)
      Key(k);
    EXPECT_EQ(Ran, c.Ran);
    EXPECT_EQ(MenuLevelCount(), c.LevelsLeft);
    // Some cases leave one or two levels open; without this the next menu key would go to the old
    // menu instead of opening a new one.
    CloseMenus();
  }
  EXPECT_EQ(Probe->Count(WM_CHAR), 0) << "keys of an open menu never reach the control";
  // The menu key itself reaches the probe and opens the menu. That it is still the last key press
  // seen proves the later ones were taken by the menu.
  EXPECT_EQ(Probe->Last(WM_KEYDOWN)->WParam, WPARAM(VK_APPS));
}

TEST_F(PopupMenuTest, ShiftF10OpensTheMenuAsTheMenuKeyDoes) {
  // F10 without Shift must open nothing.
  Key(VK_F10);
  EXPECT_EQ(MenuLevelCount(), 0);
  Key(VK_F10, {ssShift});
  EXPECT_EQ(MenuLevelCount(), 1);
}

TEST_F(PopupMenuTest, ThePointerOpensSubMenusAndAPressOutsideClosesAll) {
  RightClick({20, 30});
  InjectMouseMove(MenuLevel(0), ItemCentre(0, 4));
  Application()->ProcessMessages();
  ASSERT_EQ(MenuLevelCount(), 2) << "resting on More opens its sub-menu";
  EXPECT_EQ(MenuLevel(0)->HotIndex(), 4);
  // The sub-menu starts at the right edge of the first level and may overlap it by up to 3 pixels.
  EXPECT_GE(MenuLevel(1)->Left(), MenuLevel(0)->Left() + MenuLevel(0)->Width() - 3);

  InjectMouseMove(MenuLevel(0), ItemCentre(0, 3));
  Application()->ProcessMessages();
  EXPECT_EQ(MenuLevelCount(), 1) << "another item of the first level closes the sub-menu";

  // The move before this closed the sub-menu, so it has to be opened again before its second item
  // can be clicked.
  InjectMouseMove(MenuLevel(0), ItemCentre(0, 4));
  Application()->ProcessMessages();
  ClickItem(1, 1);
  EXPECT_EQ(Ran, std::vector<std::string>{"&Second"});

  RightClick({20, 30});
  ClickItem(0, 2);
  EXPECT_EQ(MenuLevelCount(), 1) << "a disabled item runs nothing and keeps the menu";
  ClickItem(0, 1);
  EXPECT_EQ(MenuLevelCount(), 1) << "so does a separator";
  // Clears what earlier clicks left behind, so the count below concerns just the press that closes
  // the menu.
  Probe->Messages.clear();
  InjectClick(Probe, {150, 120});
  Application()->ProcessMessages();
  EXPECT_EQ(MenuLevelCount(), 0);
  EXPECT_EQ(Probe->Count(WM_LBUTTONDOWN), 0) << "the press that closes the menu goes no further";
  // Unchanged since the sub-menu click: the disabled item, the separator and the press outside
  // added nothing.
  EXPECT_EQ(Ran, std::vector<std::string>{"&Second"});
}

TEST_F(PopupMenuTest, PaintsTheChosenRowTheTickAndTheSeparator) {
  Key(VK_APPS);
  // Chooses the first row, which gives one highlighted row to compare with the plain row 3.
  Key(VK_DOWN);
  TMenuWindow* w = MenuLevel(0);
  TSurface* s = WindowSurface(w->Handle());
  const TRect copy = w->ItemRect(0), line = w->ItemRect(1), rows = w->ItemRect(3);
  EXPECT_EQ(s->PixelColor(copy.Left + 2, copy.Top + 1), ColorToRGB(clHighlight));
  EXPECT_EQ(s->PixelColor(rows.Left + 2, rows.Top + 1), ColorToRGB(clMenu));
  // The separator is two lines that meet at the middle of its row: a shadow line just above it and
  // a highlight line on it.
  const int32_t mid = line.Top + line.Height() / 2;
  EXPECT_EQ(s->PixelColor(line.Left + 4, mid - 1), ColorToRGB(clBtnShadow));
  EXPECT_EQ(s->PixelColor(line.Left + 4, mid), ColorToRGB(clBtnHighlight));
  // The tick's lowest pixel: column 2 of the seven, three rows below its top.
  const int32_t tickTop = rows.Top + rows.Height() / 2 - 3;
  EXPECT_EQ(s->PixelColor(rows.Left + 5 + 2, tickTop + 4 + 2), ColorToRGB(clMenuText));
  // Reads the same offset as in the checked row: in a row 20 pixels high, both look 20 / 2 - 3 + 6
  // = 13 below the top. Here the highlight must show through.
  EXPECT_EQ(s->PixelColor(copy.Left + 5 + 2, copy.Top + copy.Height() / 2 - 3 + 6),
            ColorToRGB(clHighlight))
      << "an unchecked item has no tick";
}

TEST_F(PopupMenuTest, AControlWithoutAMenuOffersTheClickToItsParent) {
  Probe->SetPopupMenu(nullptr);
  Form->SetPopupMenu(Menu);
  RightClick({20, 30});
  ASSERT_EQ(MenuLevelCount(), 1);
  // The menu reports the form, whose menu was used, and not the probe that was clicked.
  EXPECT_EQ(Menu->PopupComponent(), Form);

  CloseMenus();
  // With no menu on the control or its parent, the click opens nothing.
  Form->SetPopupMenu(nullptr);
  RightClick({20, 30});
  EXPECT_EQ(MenuLevelCount(), 0);
}

TEST_F(PopupMenuTest, ARemovedMenuIsForgottenAndAnOpenOneCloses) {
  RightClick({20, 30});
  ASSERT_EQ(MenuLevelCount(), 1);
  // Deleted while its window is open. The member keeps the old address, so nothing after this may
  // use it; the probe must have dropped its own reference, or the next right click would reach a
  // deleted menu.
  delete Menu;
  EXPECT_EQ(MenuLevelCount(), 0);
  EXPECT_EQ(Probe->PopupMenu(), nullptr);
  RightClick({20, 30});
  EXPECT_EQ(MenuLevelCount(), 0);
}

// Panel names Menu1 before Menu1 is declared, so the reference can be filled in only once the menu
// has been read. Indentation and property order count, because the test compares the part from
// Menu1 onwards with the written text character by character.
const char* const MenuForm = R"(object Main: TForm
  Left = 0
  Top = 0
  Caption = 'Menus'
  ClientHeight = 200
  ClientWidth = 300
  PixelsPerInch = 96
  object Panel: TWinControl
    Left = 10
    Top = 10
    Width = 100
    Height = 80
    PopupMenu = Menu1
    TabOrder = 0
  end
  object Menu1: TPopupMenu
    object Copy1: TMenuItem
      Caption = '&Copy'
      ShortCut = 'Ctrl+C'
    end
    object Line1: TMenuItem
      Caption = '-'
    end
    object Lines1: TMenuItem
      Caption = 'Row &lines'
      Checked = True
    end
    object More1: TMenuItem
      Caption = '&More'
      object Gone1: TMenuItem
        Caption = 'Gone'
        Enabled = False
      end
    end
  end
end
)";

TEST_F(PopupMenuTest, AFormFileKeepsTheMenuItsItemsAndTheControlsReference) {
  // The reader finds classes by name, so they have to be registered first.
  RegisterUiClasses();
  // The root owns the components read with it, so the plain pointers below are valid as long as it
  // lives.
  std::unique_ptr<TComponent> root = ReadNewComponent(MenuForm);
  auto* panel = dynamic_cast<TControl*>(root->FindComponent("Panel"));
  auto* menu = dynamic_cast<TPopupMenu*>(root->FindComponent("Menu1"));
  ASSERT_TRUE(panel && menu);
  EXPECT_EQ(panel->PopupMenu(), menu);
  ASSERT_EQ(menu->Items()->Count(), 4);
  EXPECT_EQ(menu->Items()->Items(0)->ShortCut(), "Ctrl+C");
  // The caption "-" alone makes an item a separator.
  EXPECT_TRUE(menu->Items()->Items(1)->IsLine());
  EXPECT_TRUE(menu->Items()->Items(2)->Checked());
  // The letter after the ampersand is a small l, and the accelerator is reported as a capital.
  EXPECT_EQ(menu->Items()->Items(2)->Accelerator(), U'L');
  TMenuItem* more = menu->Items()->Items(3);
  ASSERT_EQ(more->Count(), 1);
  EXPECT_FALSE(more->Items(0)->Enabled());
  // An item inside a sub-menu still reports the popup menu at the top, not the item that holds it.
  EXPECT_EQ(more->Items(0)->Menu(), menu);

  // Written, the menu comes out as it went in, and reads back the same.
  const std::string text = WriteComponent(*root);
  const std::string form = MenuForm;
  // The panel's reference is checked as a single line, which leaves open what else is written for
  // the panel.
  EXPECT_NE(text.find("    PopupMenu = Menu1\n"), std::string::npos) << text;
  EXPECT_NE(text.find(form.substr(form.find("  object Menu1"))), std::string::npos) << text;
  // Reading the written text and writing it once more must give the same text, so a second round
  // changes nothing.
  EXPECT_EQ(WriteComponent(*ReadNewComponent(text)), text);
}

TEST_F(PopupMenuTest, AMenuItemOutsideAMenuIsRefusedWithItsName) {
  RegisterUiClasses();
  // The item sits directly in a control, where no menu or menu item can hold it.
  const std::string text = "object Main: TForm\n  object Panel: TWinControl\n"
                           "    object Stray: TMenuItem\n    end\n  end\nend\n";
  try {
    ReadNewComponent(text);
    // Reached only when no exception was thrown, so a silently accepted item fails the test.
    FAIL() << "the item was read";
  } catch (const Exception& e) {
    // The message has to name both the item and the place that refused it. Searching for the
    // phrase allows other text around it.
    EXPECT_NE(std::string(e.what()).find("Menu item Stray cannot be placed in Panel"),
              std::string::npos)
        << e.what();
  }
}

} // namespace

} // namespace lumora::test

// The record navigator over a real SQLite table: the buttons' enabling
// through a walk first -> last, edit and post (clicked with the mouse), the
// delete confirmation answered both ways, the visible buttons' layout, the
// standard hints (gone over the delete confirmation), the look of
// enabled and disabled buttons, and the keyboard: the focus mark on the
// focused button, the keys that move it and the ones that press it. The same tests run over the
// table's records in memory (lumora-tests-widgets-memory).
#include "platform/widgets/DBNavigator.h"

#include "WidgetTestSupport.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Edit.h"
#include "tests/platform/data/DataTestSupport.h"

namespace lumora::test {

namespace {

class DBNavigatorTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Db = std::make_unique<TTestDatabase>(
        "CREATE TABLE ORDERS (OrderNo INTEGER PRIMARY KEY, Terms TEXT);"
        "INSERT INTO ORDERS VALUES (1001, 'Net 30'), (1002, 'COD'), (1003, 'Net 60');");
    Table = Db->OpenTable("ORDERS");
    Source = new TDataSource(Form);
    Source->SetDataSet(Table.get());
    Nav = Add<TDBNavigator>(10, 10, 240, 25);
    Nav->SetDataSource(Source);
    ShowAndPaint();
  }
  void TearDown() override {
    // The navigator lets go of the source while form, source and table all still exist. Table and
    // Db are members and are destroyed only after TearDown, the table first because it is declared
    // last.
    Nav->SetDataSource(nullptr);
    WidgetTest::TearDown();
  }
  // One letter per button, first to refresh: E enabled, - disabled.
  std::string Enabling() const {
    // The letters stand in the order of TNavigateBtn, so a position in the string is the button's
    // number: 0 is nbFirst, 7 nbPost and 9 nbRefresh.
    std::string s;
    for (int i = 0; i < NavigateButtonCount; ++i)
      s += Nav->Buttons(TNavigateBtn(i))->Enabled() ? 'E' : '-';
    return s;
  }
  void Press(TNavigateBtn b) {
    TNavButton* button = Nav->Buttons(b);
    // The click goes to the middle of the button, wherever the layout has put it.
    InjectClick(button, {button->Width() / 2, button->Height() / 2});
    Application()->ProcessMessages();
  }

  // One letter per button: F where the dotted focus mark runs along the top
  // of its face (two pixels inside the face's edge), . where the face is plain
  // (or the button is hidden).
  std::string Marks() {
    Pump();
    std::string s;
    for (int i = 0; i < NavigateButtonCount; ++i) {
      TNavButton* button = Nav->Buttons(TNavigateBtn(i));
      if (!button->Visible()) {
        s += '.';
        continue;
      }
      TRect face = button->BoundsRect();
      InflateRect(face, -4, -4); // the button's edge, then the mark's distance inside it
      TRect row{face.Left, face.Top, face.Right, face.Top + 1};
      s += AnyPixelIf(Nav, row, [](TColor c) { return c != Rgb(clBtnFace); }) ? 'F' : '.';
    }
    return s;
  }

  std::unique_ptr<TTestDatabase> Db;
  std::unique_ptr<TTestTable> Table;
  TDataSource* Source = nullptr;
  TDBNavigator* Nav = nullptr;
};

TEST_F(DBNavigatorTest, ButtonsFollowTheDataSetThroughAWalkAnEditAndAPost) {
  //                         F P N L I D E P C R
  EXPECT_EQ(Enabling(), "--EEEEE--E") << "at the first record";
  // The steps build on each other: each one starts at the record where the step before it stopped,
  // so their order cannot be changed freely. The last one leaves the table in edit state for the
  // post that follows.
  struct TStep {
    TNavigateBtn Button;
    int RecNo;
    const char* Enabling;
  } steps[] = {
      {nbNext, 2, "EEEEEEE--E"},  {nbLast, 3, "EE--EEE--E"}, {nbPrior, 2, "EEEEEEE--E"},
      {nbFirst, 1, "--EEEEE--E"}, {nbLast, 3, "EE--EEE--E"}, {nbEdit, 3, "EE--EE-EE-"},
  };
  for (const TStep& s : steps) {
    Press(s.Button);
    EXPECT_EQ(Table->RecNo(), s.RecNo) << "button " << s.Button;
    EXPECT_EQ(Enabling(), s.Enabling) << "button " << s.Button;
  }
  EXPECT_EQ(Table->State(), dsEdit);
  Table->FieldByName("Terms")->SetAsString("Net 90");
  Press(nbPost);
  EXPECT_EQ(Table->State(), dsBrowse);
  // Posting reads the record again: the data set no longer knows it is at the end.
  EXPECT_EQ(Enabling(), "EEEEEEE--E");
  EXPECT_EQ(Db->Query("SELECT Terms FROM ORDERS WHERE OrderNo = 1003"), "Net 90");
  Press(nbInsert);
  EXPECT_EQ(Table->State(), dsInsert);
  // Positions 7 to 9 are post, cancel and refresh. Refresh is off while a record is being
  // inserted.
  EXPECT_EQ(Enabling().substr(7, 3), "EE-") << "post and cancel while inserting";
  Press(nbCancel);
  EXPECT_EQ(Db->Query("SELECT COUNT(*) FROM ORDERS"), "3");
  Table->Close();
  EXPECT_EQ(Enabling(), "----------") << "a closed data set";
}

TEST_F(DBNavigatorTest, DeleteAsksFirstUnlessConfirmDeleteIsOff) {
  std::vector<std::string> asked;
  // The hook holds a reference to this variable, so setting it to mrOk further down changes the
  // next reply without a new hook.
  int answer = mrCancel;
  SetDialogHook([&](const TDialogInfo& info) {
    asked.push_back(info.Text + " [" + info.Buttons[0] + "/" + info.Buttons[1] + "]");
    return answer;
  });
  Press(nbDelete);
  EXPECT_EQ(asked, std::vector<std::string>{"Delete record? [OK/Cancel]"});
  EXPECT_EQ(Db->Query("SELECT COUNT(*) FROM ORDERS"), "3") << "Cancel keeps the record";
  answer = mrOk;
  Press(nbDelete);
  // The cursor has stood on the first record since the table was opened, so 1001 is the one
  // deleted.
  EXPECT_EQ(Db->Query("SELECT COUNT(*) FROM ORDERS WHERE OrderNo = 1001"), "0");
  EXPECT_EQ(asked.size(), 2u);
  Nav->SetConfirmDelete(false);
  Press(nbDelete);
  EXPECT_EQ(asked.size(), 2u) << "no question";
  // Three rows less the confirmed delete and the unasked one leave one.
  EXPECT_EQ(Db->Query("SELECT COUNT(*) FROM ORDERS"), "1");
}

TEST_F(DBNavigatorTest, VisibleButtonsShareTheWidthAndCarryTheStandardHints) {
  Nav->SetBounds(10, 10, 52, 29);
  Nav->SetVisibleButtons({nbFirst, nbLast});
  EXPECT_FALSE(Nav->Buttons(nbNext)->Visible());
  // Two visible buttons share 52 pixels, 26 each, and hidden ones take no room.
  EXPECT_EQ(Nav->Buttons(nbFirst)->BoundsRect(), (TRect{0, 0, 26, 29}));
  EXPECT_EQ(Nav->Buttons(nbLast)->BoundsRect(), (TRect{26, 0, 52, 29}));
  Nav->SetVisibleButtons({nbPrior, nbNext, nbRefresh});
  // 52 pixels over three buttons give 17 each with 1 left over, so the widths are 18, 17 and 17
  // and the third button starts at 35.
  EXPECT_EQ(Nav->Buttons(nbPrior)->Width(), 18) << "the spare pixel goes to the first";
  EXPECT_EQ(Nav->Buttons(nbRefresh)->BoundsRect(), (TRect{35, 0, 52, 29}));
  const char* hints[] = {"First record",  "Prior record",  "Next record", "Last record",
                         "Insert record", "Delete record", "Edit record", "Post edit",
                         "Cancel edit",   "Refresh data"};
  // The hidden buttons carry their hints too, so the loop covers all ten.
  for (int i = 0; i < NavigateButtonCount; ++i)
    EXPECT_EQ(Nav->Buttons(TNavigateBtn(i))->Hint(), hints[i]);
  // The lines of Hints go to the buttons in order. One line replaces the first hint only, and the
  // buttons without a line of their own keep the standard text.
  Nav->Hints()->SetText("Go to the top\n");
  EXPECT_EQ(Nav->Buttons(nbFirst)->Hint(), "Go to the top");
  EXPECT_EQ(Nav->Buttons(nbPrior)->Hint(), "Prior record");
}

TEST_F(DBNavigatorTest, HintOfTheButtonUnderThePointer) {
  Nav->SetShowHint(true);
  TNavButton* last = Nav->Buttons(nbLast);
  InjectMouseMove(last, {5, 5});
  Application()->ProcessMessages();
  // Asking for the hint directly spares the test the wait for the hint delay.
  Application()->ActivateHint(last->ClientToScreen({5, 5}));
  ASSERT_NE(Application()->HintWindow(), nullptr);
  EXPECT_EQ(Application()->HintWindow()->Text(), "Last record");
}

// A person rests on the delete button until its hint shows, presses it for
// a moment and lets go: the hint goes with the press and is not there when
// the confirmation opens (with its question picture), nor after it while
// the pointer rests on.
TEST_F(DBNavigatorTest, TheDeleteHintGoesWithThePressAndStaysAwayOverTheConfirmation) {
  auto owned = std::make_unique<TClockBackend>();
  TClockBackend* clock = owned.get();
  SetBackend(std::move(owned));
  Nav->SetShowHint(true);
  auto rest = [&](TControl* on) {
    InjectMouseMove(on, {5, 5});
    Pump();
    clock->Now += Application()->HintPause;
    Pump();
  };
  std::string asked;
  bool hintAtDialog = false;
  TSurface picture;
  SetDialogHook([&](const TDialogInfo& Info) {
    asked = Info.Text;
    hintAtDialog = Application()->HintWindow() != nullptr;
    picture = DialogPicture(Info);
    return int(mrCancel);
  });
  TNavButton* del = Nav->Buttons(nbDelete);
  rest(del);
  ASSERT_NE(Application()->HintWindow(), nullptr);
  EXPECT_EQ(Application()->HintWindow()->Text(), "Delete record");
  InjectMouseDown(del, {5, 5});
  Pump();
  clock->Now += 150; // held a moment, as a hand holds it
  Pump();
  EXPECT_EQ(Application()->HintWindow(), nullptr) << "while the button is held";
  InjectMouseUp(del, {5, 5});
  Pump();
  EXPECT_EQ(asked, "Delete record?");
  EXPECT_FALSE(hintAtDialog);
  const auto blue = [](TColor c) { return GetBValue(c) > 150 && GetRValue(c) < 80; };
  EXPECT_GT(CountPixels(picture, {12, 12, 44, 44}, blue), 150) << "the question's picture";
  clock->Now += 2 * Application()->HintPause;
  Pump();
  EXPECT_EQ(Application()->HintWindow(), nullptr) << "resting on after the dialog";
  rest(Nav->Buttons(nbRefresh));
  ASSERT_NE(Application()->HintWindow(), nullptr) << "another button shows its hint";
  EXPECT_EQ(Application()->HintWindow()->Text(), "Refresh data");
}

TEST_F(DBNavigatorTest, LookOfEnabledAndDisabledGlyphs) {
  // The prior button's triangle: its tip column at x 2 of the 11 x 11 glyph.
  auto tip = [&](TNavigateBtn b) {
    TNavButton* button = Nav->Buttons(b);
    TRect r = button->BoundsRect();
    // The glyph is centred inside a 2-pixel edge. With 240 pixels over ten buttons each is 24 wide
    // and 25 high, so gx is Left + 2 + 4 and gy is Top + 2 + 5; row 5 is the middle one of the 11.
    int32_t gx = r.Left + 2 + (r.Width() - 4 - 11) / 2, gy = r.Top + 2 + (r.Height() - 4 - 11) / 2;
    return ColorAt(Nav, gx + 2, gy + 5);
  };
  EXPECT_EQ(tip(nbPrior), Rgb(clBtnShadow)) << "disabled at the first record: embossed";
  Table->Next();
  EXPECT_EQ(tip(nbPrior), Rgb(clBtnText));
}

// The mark follows the keys among the shown, enabled buttons (First and
// Prior are off at the first record), goes with the focus and does not come
// with a click of the mouse.
TEST_F(DBNavigatorTest, FocusMarkOnTheFocusedButtonFollowsTheArrowsHomeAndEnd) {
  auto* edit = Add<TEdit>(10, 50, 100, 22);
  Nav->SetTabStop(true);
  edit->SetFocus();
  Click(Nav->Buttons(nbLast), {5, 5});
  EXPECT_EQ(Table->RecNo(), 3);
  EXPECT_TRUE(edit->Focused()) << "a click leaves the focus where it was";
  EXPECT_EQ(Marks(), "..........") << "nor does it leave a mark";
  Click(Nav->Buttons(nbFirst), {5, 5});
  Nav->SetFocus();
  //                 F P N L I D E P C R
  EXPECT_EQ(Marks(), "..F.......") << "First went off with its click: the next usable one";
  struct TKeyStep {
    uint16_t Key;
    const char* Marks;
  } steps[] = {
      {VK_RIGHT, "...F......"}, {VK_END, ".........F"},  {VK_LEFT, "......F..."},
      {VK_HOME, "..F......."},  {VK_LEFT, "..F......."}, {VK_RIGHT, "...F......"},
  };
  for (const TKeyStep& s : steps) {
    Run({K(s.Key)});
    EXPECT_EQ(Marks(), s.Marks) << "key " << s.Key;
  }
  EXPECT_EQ(Nav->FocusedButton(), nbLast);
  EXPECT_EQ(Table->RecNo(), 1) << "moving the focus presses nothing";
  Nav->SetVisibleButtons({nbFirst, nbPrior, nbNext, nbRefresh});
  EXPECT_EQ(Nav->FocusedButton(), nbNext) << "a hidden button hands the focus on";
  Run({K(VK_TAB)});
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(Marks(), "..........");
}

// Space and Enter take the path of a click: the action and its events, the
// delete question, the hint put away; Enter is the navigator's, not the
// form's default button's, while it has a button to press. A button that
// its own press turns off hands the focus to its neighbour before it.
TEST_F(DBNavigatorTest, SpaceAndEnterPressTheFocusedButtonAsAClickDoes) {
  auto* ok = Add<TButton>(10, 50, 75, 25);
  ok->SetDefault(true);
  int defaultPressed = 0;
  ok->OnClick = [&](TObject*) { ++defaultPressed; };
  std::vector<TNavigateBtn> clicked;
  Nav->OnClick = [&](TObject*, TNavigateBtn b) { clicked.push_back(b); };
  std::vector<std::string> asked;
  SetDialogHook([&](const TDialogInfo& info) {
    asked.push_back(info.Text);
    return int(mrCancel);
  });
  Nav->SetTabStop(true);
  Nav->SetShowHint(true);
  Nav->SetFocus();
  ASSERT_EQ(Nav->FocusedButton(), nbNext);
  InjectKeyDown(VK_SPACE);
  Pump();
  EXPECT_TRUE(Nav->Buttons(nbNext)->Pressed()) << "held down by the space bar";
  EXPECT_EQ(Table->RecNo(), 1) << "until it comes up";
  InjectKeyUp(VK_SPACE);
  Pump();
  EXPECT_FALSE(Nav->Buttons(nbNext)->Pressed());
  EXPECT_EQ(Table->RecNo(), 2);
  Run({K(VK_RIGHT)});
  Application()->ActivateHint(Nav->Buttons(nbLast)->ClientToScreen({5, 5}));
  ASSERT_NE(Application()->HintWindow(), nullptr);
  Run({K(VK_RETURN)});
  EXPECT_EQ(Application()->HintWindow(), nullptr) << "the hint goes with the press";
  EXPECT_EQ(Table->RecNo(), 3);
  //                 F P N L I D E P C R
  EXPECT_EQ(Marks(), ".F........") << "Last and Next are off at the end";
  Run({K(VK_RIGHT), K(VK_RIGHT), K(VK_RETURN)});
  EXPECT_EQ(Nav->FocusedButton(), nbDelete);
  EXPECT_EQ(asked, std::vector<std::string>{"Delete record?"});
  EXPECT_EQ(Db->Query("SELECT COUNT(*) FROM ORDERS"), "3") << "answered Cancel";
  EXPECT_EQ(clicked, (std::vector<TNavigateBtn>{nbNext, nbLast, nbDelete}));
  EXPECT_EQ(defaultPressed, 0) << "Enter pressed the form's default button";
  Table->Close();
  Run({K(VK_RETURN)});
  EXPECT_EQ(defaultPressed, 1) << "with no button to press, Enter is the form's";
}

} // namespace

} // namespace lumora::test

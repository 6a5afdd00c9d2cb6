// Focus messages, CM_ENTER / CM_EXIT, Tab handling, WM_NEXTDLGCTL and the
// Alt+character dialog message.
#include "UiTestSupport.h"

#include "platform/base/Exception.h"

namespace lumora::test {

namespace {

// Checks how the focus moves between controls and which of them a key finally reaches. The fixture
// creates three probes in tab order, names them for comparison and gives A the focus, so each test
// starts from there. Direct SetFocus calls take effect before they return, while injected keys and
// posted messages need ProcessMessages first. The probes log the messages they get, and their
// DlgCode decides which keys they claim from the form's navigation.
class FocusKeyboardTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    A = AddProbe(10, 10, 50, 20);
    B = AddProbe(10, 40, 50, 20);
    C = AddProbe(10, 70, 50, 20);
    A->SetName("A");
    B->SetName("B");
    C->SetName("C");
    ShowAndPaint();
    A->SetFocus();
    Application()->ProcessMessages();
  }
  TProbe* A = nullptr;
  TProbe* B = nullptr;
  TProbe* C = nullptr;
};

TEST_F(FocusKeyboardTest, FocusMessagesCarryTheOtherWindow) {
  ASSERT_TRUE(A->Focused());
  B->SetFocus();
  ASSERT_TRUE(B->Focused());
  // Both messages have arrived by the time SetFocus returns, so nothing is pumped here. The
  // assertion guards the dereference on the next line.
  ASSERT_NE(A->Last(WM_KILLFOCUS), nullptr);
  EXPECT_EQ(A->Last(WM_KILLFOCUS)->WParam, WPARAM(B->Handle()));
  ASSERT_NE(B->Last(WM_SETFOCUS), nullptr);
  EXPECT_EQ(B->Last(WM_SETFOCUS)->WParam, WPARAM(A->Handle()));
  EXPECT_EQ(Form->ActiveControl(), B);
  EXPECT_EQ(Screen()->FocusedControl(), B);
}

TEST_F(FocusKeyboardTest, ExitComesBeforeEnter) {
  std::vector<std::string> order;
  A->OnExit = [&](TObject*) { order.push_back("exit A"); };
  B->OnEnter = [&](TObject*) { order.push_back("enter B"); };
  B->SetFocus();
  EXPECT_EQ(order, (std::vector<std::string>{"exit A", "enter B"}));
}

TEST_F(FocusKeyboardTest, ARaisingExitHandlerKeepsTheFocus) {
  A->OnExit = [](TObject*) { throw EDatabaseError("Field 'X' must have a value"); };
  bool entered = false;
  B->OnEnter = [&](TObject*) { entered = true; };
  // The exception does not reach this caller: it ends up in an error dialog, and A keeps the focus
  // as if B had never been asked.
  B->SetFocus();
  EXPECT_TRUE(A->Focused());
  EXPECT_FALSE(B->Focused());
  EXPECT_FALSE(entered);
  EXPECT_EQ(Form->ActiveControl(), A);
  ASSERT_EQ(RecordedDialogs().size(), 1u);
  // The dialog adds the full stop that the exception's text lacks.
  EXPECT_EQ(RecordedDialogs()[0].Text, "Field 'X' must have a value.");
  EXPECT_EQ(RecordedDialogs()[0].DlgType, mtError);
}

TEST_F(FocusKeyboardTest, CanFocusNeedsAVisibleEnabledChain) {
  EXPECT_TRUE(B->CanFocus());
  B->SetEnabled(false);
  EXPECT_FALSE(B->CanFocus());
  // Focusing a control that cannot take it throws instead of being ignored, so callers have to ask
  // CanFocus first.
  EXPECT_THROW(B->SetFocus(), EInvalidOperation);
  B->SetEnabled(true);
  B->SetVisible(false);
  EXPECT_FALSE(B->CanFocus());
}

TEST_F(FocusKeyboardTest, TabMovesTheFocusOnlyWhenTheControlDoesNotWantTabs) {
  // Tab goes from A to B, and Shift+Tab wraps from the first control to the last, C. Only
  // DLGC_WANTTAB keeps the key in A, with Shift too; DLGC_WANTARROWS alone makes no difference.
  const struct {
    uint32_t DlgCode;
    TShiftState Shift;
    const char* Expected;
    bool KeyReachesA;
  } cases[] = {
      {0, {}, "B", false},
      {0, {ssShift}, "C", false},
      {DLGC_WANTARROWS, {}, "B", false},
      {DLGC_WANTTAB, {}, "A", true},
      {DLGC_WANTTAB | DLGC_WANTARROWS | DLGC_WANTCHARS, {ssShift}, "A", true},
  };
  for (const auto& c : cases) {
    // Earlier rounds may have moved the focus to B or C.
    A->SetFocus();
    A->DlgCode = c.DlgCode;
    // Without this the last case could pass on the Tab logged by the case before it.
    A->Messages.clear();
    InjectKeyStroke(VK_TAB, c.Shift);
    Application()->ProcessMessages();
    EXPECT_EQ(Screen()->FocusedControl()->Name(), c.Expected) << c.DlgCode;
    const TMessage* key = A->Last(WM_KEYDOWN);
    // A null key means that the navigation used up Tab before A saw a key press.
    EXPECT_EQ(key && key->WParam == VK_TAB, c.KeyReachesA) << c.DlgCode;
  }
}

TEST_F(FocusKeyboardTest, TabSkipsControlsWithoutTabStop) {
  B->SetTabStop(false);
  InjectKeyStroke(VK_TAB);
  Application()->ProcessMessages();
  EXPECT_TRUE(C->Focused());
}

TEST_F(FocusKeyboardTest, ADeletedControlLeavesTheTabOrder) {
  delete B;
  B = nullptr;
  InjectKeyStroke(VK_TAB);
  Application()->ProcessMessages();
  // Without B, the control after A is C.
  EXPECT_TRUE(C->Focused());
}

TEST_F(FocusKeyboardTest, NextDlgCtlMovesBothWaysOrToAHandle) {
  struct TCase {
    WPARAM W;
    LPARAM L;
    const char* Expected;
  };
  B->SetFocus();
  // With L zero, W is a direction: 0 for next, otherwise previous. With L nonzero, W is the window
  // handle to focus. Each case starts where the last one ended, so the focus runs B, C, B, A, C
  // and the order of the rows matters.
  const TCase cases[] = {
      {0, 0, "C"},                   // next after B
      {1, 0, "B"},                   // previous after C
      {WPARAM(A->Handle()), 1, "A"}, // this window
      {1, 0, "C"},                   // previous after A wraps to the last
  };
  for (const TCase& c : cases) {
    PostMessage(Form->Handle(), WM_NEXTDLGCTL, c.W, c.L);
    Application()->ProcessMessages();
    EXPECT_EQ(Screen()->FocusedControl()->Name(), c.Expected);
  }
}

TEST_F(FocusKeyboardTest, AltLetterReachesTheFormsControlsAsDialogChar) {
  // Asking for characters does not turn Alt+S into a WM_CHAR, as the last check shows.
  A->DlgCode = DLGC_WANTCHARS;
  InjectKeyStroke('S', {ssAlt});
  Application()->ProcessMessages();
  // No probe sets a result, so the message is offered to all three.
  for (TProbe* p : {A, B, C}) {
    const TMessage* m = p->Last(CM_DIALOGCHAR);
    ASSERT_NE(m, nullptr) << p->Name();
    // The key was injected as a capital S without Shift, and the character arrives in lower case.
    EXPECT_EQ(m->WParam, WPARAM('s'));
    EXPECT_NE(m->LParam & (LPARAM(1) << 29), 0) << "bit 29: Alt";
  }
  EXPECT_EQ(A->Count(WM_CHAR), 0);
}

TEST_F(FocusKeyboardTest, DialogCharStopsAtTheFirstControlThatTakesIt) {
  B->BeforeMessage = [](TMessage& m) {
    // A nonzero result means taken and ends the search, so C, which comes after B, is not asked.
    if (m.Msg == CM_DIALOGCHAR) m.Result = 1;
  };
  A->DlgCode = DLGC_WANTCHARS;
  InjectKeyStroke('X', {ssAlt});
  Application()->ProcessMessages();
  EXPECT_EQ(C->Count(CM_DIALOGCHAR), 0);
}

TEST_F(FocusKeyboardTest, KeysReachTheFocusedControlWithShiftStateHostFirst) {
  A->DlgCode = DLGC_WANTCHARS | DLGC_WANTARROWS;
  std::vector<std::string> seen;
  A->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState shift) {
    seen.push_back("down " + std::to_string(key) + (shift.Contains(ssShift) ? " shift" : ""));
  };
  A->OnKeyPress = [&](TObject*, char32_t& key) {
    seen.push_back(std::string("press ") + char(key));
  };
  A->OnKeyUp = [&](TObject*, uint16_t& key, TShiftState) {
    // Limited to Q, so the releases of Shift and of the arrow key stay out of the list.
    if (key == 'Q') seen.push_back("up");
  };
  InjectKeyStroke('Q', {ssShift});
  InjectKeyStroke(VK_DOWN);
  Application()->ProcessMessages();
  // 16 is Shift itself, whose own key-down already carries ssShift, 81 is Q and 40 is the down
  // arrow, which gives no press because it has no character.
  EXPECT_EQ(seen, (std::vector<std::string>{"down 16 shift", "down 81 shift", "press Q", "up",
                                            "down 40"}));
}

TEST_F(FocusKeyboardTest, ClearingTheKeyInTheHostHandlerStopsTheControl) {
  struct TKeyProbe : TProbe {
    using TProbe::TProbe;
    int Seen = 0;
    void KeyDown(uint16_t& Key, TShiftState Shift) override {
      // The inherited method runs OnKeyDown, which may set Key to zero through the reference, so
      // Key is tested only afterwards. F2 is cleared and F3 is not, hence a count of 1.
      TProbe::KeyDown(Key, Shift);
      if (Key != 0) ++Seen;
    }
  };
  auto* k = new TKeyProbe(Form);
  k->SetBounds(100, 10, 50, 20);
  k->SetParent(Form);
  k->SetFocus();
  k->OnKeyDown = [](TObject*, uint16_t& key, TShiftState) {
    if (key == VK_F2) key = 0;
  };
  InjectKeyStroke(VK_F2);
  InjectKeyStroke(VK_F3);
  Application()->ProcessMessages();
  EXPECT_EQ(k->Seen, 1);
}

TEST_F(FocusKeyboardTest, ActivatingAnotherFormDeactivatesAndRestoresTheActiveControl) {
  TForm other(nullptr);
  other.SetBounds(600, 400, 200, 100);
  std::vector<std::string> events;
  // Attached after SetUp has shown the form, so its first activation is not in the list.
  Form->OnDeactivate = [&](TObject*) { events.push_back("deactivate"); };
  Form->OnActivate = [&](TObject*) { events.push_back("activate"); };
  B->SetFocus();
  other.Show();
  Application()->ProcessMessages();
  EXPECT_EQ(GetActiveWindow(), other.Handle());
  EXPECT_FALSE(B->Focused());
  // Clicks A although B was active, to show that the click does not choose the focused control.
  InjectClick(A, {5, 5});
  Application()->ProcessMessages();
  EXPECT_EQ(GetActiveWindow(), Form->Handle());
  EXPECT_TRUE(B->Focused()) << "a click only activates; the form restores its active control";
  EXPECT_EQ(events, (std::vector<std::string>{"deactivate", "activate"}));
}

} // namespace

} // namespace lumora::test

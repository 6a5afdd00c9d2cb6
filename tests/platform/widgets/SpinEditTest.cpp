// The spin edit: the range rule as a table, a held arrow button repeating
// under advanced headless time (with the pointer leaving and coming back),
// OnChange only for a new value, typing refused without EditorEnabled, the
// arrows working while OnEnter sends the focus elsewhere, a step's selection
// following AutoSelect, and the look of a pressed button.
#include "platform/widgets/SpinEdit.h"

#include "WidgetTestSupport.h"

namespace lumora::test {

namespace {

// Drives one spin edit on a shown form with injected mouse and key input and checks the value,
// text, selection and painted pixels that result. SetUp hooks OnChange to append the new value to
// Changes, so a test can compare a whole run of events at once. Injected input takes effect when
// Pump, Run, Click or ColorAt processes the queue, and a held arrow repeats as AdvanceTime moves
// the headless clock.
class SpinEditTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Spin = Add<TSpinEdit>(10, 10, 56, 26);
    Spin->OnChange = [this](TObject*) { Changes.push_back(Spin->Value()); };
    ShowAndPaint();
  }
  TPoint UpCenter() {
    TRect r = Spin->UpButtonRect();
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  TSpinEdit* Spin = nullptr;
  std::vector<int32_t> Changes;
};

// One control goes through the rows in turn, so a row starts from the range and value the row
// before it left. Results are compared after the three setters have run, not in between.
TEST_F(SpinEditTest, ValueIsKeptInTheRangeUnlessBothEndsAreZero) {
  struct TCase {
    int32_t Min, Max, Set, Value;
    const char* Text;
  } cases[] = {
      {0, 0, -50, -50, "-50"}, // no range
      {1, 20, 0, 1, "1"},      //
      {1, 20, 25, 20, "20"},   //
      {1, 20, 7, 7, "7"},      //
      {0, 100, -1, 0, "0"},    // one end 0 is still a range
      {5, 3, 9, 5, "5"},       // a maximum below the minimum keeps the minimum
  };
  for (const TCase& c : cases) {
    Spin->SetMinValue(c.Min);
    Spin->SetMaxValue(c.Max);
    Spin->SetValue(c.Set);
    EXPECT_EQ(Spin->Value(), c.Value) << c.Min << ".." << c.Max << " set " << c.Set;
    EXPECT_EQ(Spin->Text(), c.Text) << c.Min << ".." << c.Max << " set " << c.Set;
  }
  Spin->SetMinValue(1);
  Spin->SetMaxValue(20);
  Spin->SetText("abc");
  EXPECT_EQ(Spin->Value(), 1) << "no number counts as the minimum";
  Spin->SetFocus();
  // End puts the caret behind abc, x is refused, 9 and - go in, and Backspace takes the - away
  // again, which leaves abc9.
  Run({K(VK_END), T("x9-"), K(VK_BACK)});
  EXPECT_EQ(Spin->Text(), "abc9") << "only digits and the minus sign are typed";
  Spin->SetText("35");
  Form->SetFocus();
  Pump();
  EXPECT_EQ(Spin->Text(), "20") << "leaving writes the kept value";
}

TEST_F(SpinEditTest, AHeldArrowRepeatsUnderAdvancedTime) {
  Spin->SetMinValue(1);
  Spin->SetMaxValue(8);
  Spin->SetValue(1);
  // Setting the range and the value may already have raised OnChange, so the list is emptied to
  // start with the press.
  Changes.clear();
  InjectMouseDown(Spin, UpCenter());
  Pump();
  EXPECT_EQ(Spin->Value(), 2) << "the press steps at once";
  AdvanceTime(TSpinEdit::RepeatDelay - 1);
  EXPECT_EQ(Spin->Value(), 2);
  AdvanceTime(1);
  EXPECT_EQ(Spin->Value(), 3) << "after the delay";
  AdvanceTime(3 * TSpinEdit::RepeatInterval);
  EXPECT_EQ(Spin->Value(), 6);
  InjectMouseMove(Spin, {5, 5});
  Pump();
  AdvanceTime(5 * TSpinEdit::RepeatInterval);
  EXPECT_EQ(Spin->Value(), 6) << "not while the pointer is off the button";
  InjectMouseMove(Spin, UpCenter());
  Pump();
  // Ten intervals from 6 would reach 16 without a limit, so the stop at 8 comes from the maximum.
  AdvanceTime(10 * TSpinEdit::RepeatInterval);
  EXPECT_EQ(Spin->Value(), 8) << "stops at the maximum";
  InjectMouseUp(Spin, UpCenter());
  Pump();
  // At 8 the maximum would hide a repeat that still runs. The Down key first takes the value to 7,
  // where a leftover upward step would show.
  InjectKeyStroke(VK_DOWN);
  Pump();
  AdvanceTime(10 * TSpinEdit::RepeatInterval);
  EXPECT_EQ(Spin->Value(), 7) << "released: no more repeats";
  EXPECT_EQ(Changes, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 7}))
      << "one OnChange per new value";
}

TEST_F(SpinEditTest, WithoutEditorEnabledOnlyTheArrowsAndKeysChangeIt) {
  Spin->SetEditorEnabled(false);
  Spin->SetIncrement(5);
  Spin->SetFocus();
  // With the caret at the end, Backspace would remove the 0 if editing were allowed.
  Run({K(VK_END), T("7"), K(VK_BACK), K(VK_DELETE)});
  EXPECT_EQ(Spin->Text(), "0");
  Run({K(VK_UP), K(VK_UP), K(VK_DOWN)});
  EXPECT_EQ(Spin->Value(), 5);
  Click(Spin, {Spin->DownButtonRect().Left + 5, Spin->DownButtonRect().Top + 4});
  EXPECT_EQ(Spin->Value(), 0);
  EXPECT_EQ(Changes, (std::vector<int32_t>{5, 10, 5, 0}));
  Spin->SetValue(0);
  EXPECT_EQ(Changes.size(), 4u) << "the same value raises nothing";
}

// A step shows its new value selected only when entering the box selects.
TEST_F(SpinEditTest, AStepSelectsTheValueOnlyWithAutoSelect) {
  // This control takes the focus before each round, so the click that follows enters the spin edit
  // anew.
  auto* other = AddProbe(100, 10, 50, 20);
  for (bool autoSelect : {false, true}) {
    for (bool byKey : {false, true}) {
      SCOPED_TRACE(std::string(autoSelect ? "AutoSelect" : "no AutoSelect") +
                   (byKey ? ", Up key" : ", arrow click"));
      Spin->SetAutoSelect(autoSelect);
      // 41 steps to 42, two digits, so a full selection has length 2.
      Spin->SetValue(41);
      other->SetFocus();
      Pump();
      if (byKey) {
        Click(Spin, {4, 4});
        InjectKeyStroke(VK_UP);
        Pump();
      } else {
        Click(Spin, UpCenter());
      }
      EXPECT_EQ(Spin->Value(), 42);
      EXPECT_EQ(Spin->SelLength(), autoSelect ? 2 : 0);
      EXPECT_EQ(Spin->EditLook().SelectionShown, autoSelect);
    }
  }
}

TEST_F(SpinEditTest, OnEnterMayMoveTheFocusAwayAndTheArrowsStillWork) {
  auto* other = AddProbe(100, 10, 50, 20);
  // The focus starts on the other control, so the click really enters the spin edit and raises
  // OnEnter.
  Form->SetActiveControl(other);
  Spin->OnEnter = [other](TObject*) { other->SetFocus(); };
  Click(Spin, UpCenter());
  EXPECT_EQ(Spin->Value(), 1);
  EXPECT_TRUE(other->Focused());
}

TEST_F(SpinEditTest, LookOfTheArrowButtons) {
  TRect up = Spin->UpButtonRect();
  EXPECT_EQ(up.Right, Spin->ClientWidth());
  EXPECT_EQ(ColorAt(Spin, up.Left, up.Top + 3), Rgb(clSystemColor | COLOR_3DLIGHT)) << "raised";
  TPoint tip{(up.Left + up.Right) / 2, (up.Top + up.Bottom) / 2};
  bool arrow = false;
  // The arrow need not cross the exact middle row, so five rows around the centre are looked at.
  for (int32_t dy = -2; dy <= 2; ++dy)
    arrow |= ColorAt(Spin, tip.X, tip.Y + dy) == Rgb(clBtnText);
  EXPECT_TRUE(arrow) << "the arrow";
  // The press needs no Pump of its own, because ColorAt processes the queue before it reads the
  // pixel.
  InjectMouseDown(Spin, UpCenter());
  EXPECT_NE(ColorAt(Spin, up.Left, up.Top + 3), Rgb(clSystemColor | COLOR_3DLIGHT)) << "pressed";
  InjectMouseUp(Spin, UpCenter());
  Pump();
}

} // namespace

} // namespace lumora::test

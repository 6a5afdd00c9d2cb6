// The check box: state changes by code, click, Space and Alt+letter as a
// table with the OnClick each raises, a press released outside, and the look
// in its main states.
#include "platform/widgets/CheckBox.h"

#include "WidgetTestSupport.h"

namespace lumora::test {

namespace {

class CheckBoxTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Box = Add<TCheckBox>(10, 10, 120, 17);
    Box->SetCaption("&Framed");
    Box->OnClick = [this](TObject*) { Log += Box->Checked() ? "C" : "u"; };
    ShowAndPaint();
    Box->SetFocus();
  }
  TCheckBox* Box = nullptr;
  std::string Log; // one letter per OnClick: the state it saw
};

TEST_F(CheckBoxTest, EveryChangeOfStateRaisesOnClickOnceAndNoChangeNothing) {
  enum TAction { SetOn, SetOff, Click, Space, AltLetter, SetGray };
  struct TStep {
    TAction Action;
    bool AllowGrayed;
    TCheckBoxState After;
    const char* Log;
  } steps[] = {
      {SetOff, false, cbUnchecked, ""},  // the same state: nothing
      {SetOn, false, cbChecked, "C"},    // in code, as the demo's start does
      {SetOn, false, cbChecked, "C"},    //
      {Click, false, cbUnchecked, "Cu"}, //
      {Space, false, cbChecked, "CuC"},  //
      {Click, true, cbGrayed, "CuCu"},   // grayed is not Checked
      {Click, true, cbUnchecked, "CuCuu"},  {AltLetter, true, cbChecked, "CuCuuC"},
      {SetGray, true, cbGrayed, "CuCuuCu"}, {SetOff, true, cbUnchecked, "CuCuuCuu"},
  };
  for (const TStep& s : steps) {
    Box->SetAllowGrayed(s.AllowGrayed);
    switch (s.Action) {
    case SetOn:
      Box->SetChecked(true);
      break;
    case SetOff:
      Box->SetChecked(false);
      break;
    case SetGray:
      Box->SetState(cbGrayed);
      break;
    case Click:
      InjectClick(Box, {60, 8});
      break;
    case Space:
      InjectKeyStroke(VK_SPACE);
      break;
    case AltLetter:
      InjectKeyStroke('F', {ssAlt});
      break;
    }
    Application()->ProcessMessages();
    EXPECT_EQ(Box->State(), s.After) << "step " << &s - steps;
    EXPECT_EQ(Log, s.Log) << "step " << &s - steps;
  }
}

TEST_F(CheckBoxTest, APressReleasedOutsideChangesNothing) {
  InjectMouseDown(Box, {5, 8});
  InjectMouseMove(Box, {5, 40});
  Application()->ProcessMessages();
  EXPECT_FALSE(Box->Look().Pressed) << "the pressed look goes with the pointer";
  InjectMouseUp(Box, {5, 40});
  Application()->ProcessMessages();
  EXPECT_FALSE(Box->Checked());
  EXPECT_EQ(Log, "");
  EXPECT_TRUE(Box->Focused()) << "the press took the focus";
}

} // namespace

namespace {

class CheckBoxLookTest : public CheckBoxTest {};

// The box's inside (white, or face while pressed), the tick, the caption's
// focus dots, the caption on the left with taLeftJustify, and the disabled tick.
TEST_F(CheckBoxLookTest, BoxTickFocusAndAlignment) {
  TRect box = Box->BoxRect();
  TPoint mid{box.Left + 6, box.Top + 7}; // on the tick's low middle
  TPoint corner{box.Left + 3, box.Top + 2};
  EXPECT_EQ(ColorAt(Box, corner.X, corner.Y), Rgb(clWindow));
  EXPECT_EQ(ColorAt(Box, mid.X, mid.Y), Rgb(clWindow)) << "unchecked: no tick";
  Box->SetChecked(true);
  EXPECT_EQ(ColorAt(Box, mid.X, mid.Y), Rgb(clWindowText));
  InjectMouseDown(Box, {40, 8});
  EXPECT_EQ(ColorAt(Box, corner.X, corner.Y), Rgb(clBtnFace)) << "pressed";
  InjectMouseUp(Box, {40, 8});
  Application()->ProcessMessages();
  EXPECT_FALSE(Box->Checked());
  TRect text = Box->CaptionRect();
  EXPECT_GT(text.Left, box.Right);
  EXPECT_NE(ColorAt(Box, text.Left - 1, text.Top), Rgb(clBtnFace)) << "focus rectangle";
  Box->SetAlignment(taLeftJustify);
  EXPECT_EQ(Box->BoxRect().Right, Box->ClientWidth());
  EXPECT_LT(Box->CaptionRect().Right, Box->BoxRect().Left);
  Box->SetAllowGrayed(true);
  Box->SetState(cbGrayed);
  Box->SetEnabled(false);
  box = Box->BoxRect();
  EXPECT_EQ(ColorAt(Box, box.Left + 6, box.Top + 7), Rgb(clBtnShadow)) << "disabled tick";
  EXPECT_EQ(ColorAt(Box, box.Left + 3, box.Top + 2), Rgb(clBtnFace)) << "disabled inside";
}

} // namespace

} // namespace lumora::test

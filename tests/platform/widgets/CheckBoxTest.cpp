// The check box: state changes by code, click, Space and Alt+letter as a
// table with the OnClick each raises, a press released outside, and the look
// in its main states.
#include "platform/widgets/CheckBox.h"

#include "WidgetTestSupport.h"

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

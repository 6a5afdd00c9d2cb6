// The page control: switches by tab clicks, Ctrl+Tab, Ctrl+Shift+Tab, arrows
// and accelerators with OnChanging (which may refuse) and OnChange, none for
// switches in code; pages' controls hidden with their page, the focus
// leaving a hidden page, the tab layout by TabWidth, and the look.
#include "platform/widgets/PageControl.h"

#include "WidgetTestSupport.h"

namespace lumora::test {

namespace {

// The tests drive a three-page control on a shown form, each page holding one probe, and check the
// active page, the focus, the tab rectangles and painted pixels. The two handlers append the
// event's name and the active index to Log, and the changing handler answers with Allow. A test
// that checks events therefore sets Allow, clears Log, acts, lets the messages run and compares
// the whole string.
class PageControlTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Pages = Add<TPageControl>(10, 10, 300, 200);
    for (const char* caption : {"&One", "Two", "Three"}) {
      auto* sheet = new TTabSheet(Form);
      sheet->SetCaption(caption);
      sheet->SetPageControl(Pages);
      auto* probe = new TProbe(Form);
      probe->SetBounds(10, 10, 40, 20);
      probe->SetParent(sheet);
      Probes.push_back(probe);
    }
    // Attached after the pages are added, so nothing raised while building the control reaches
    // Log. The index read here is still the old page and in OnChange the new one, hence "changing0
    // change1 " for a switch from 0 to 1.
    Pages->OnChanging = [this](TObject*, bool& allow) {
      Log += "changing" + std::to_string(Pages->ActivePageIndex()) + " ";
      allow = Allow;
    };
    Pages->OnChange = [this](TObject*) {
      Log += "change" + std::to_string(Pages->ActivePageIndex()) + " ";
    };
    ShowAndPaint();
  }
  // Reads the layout at the time of the call, because the active tab's rectangle differs from the
  // others and moves with each switch.
  TPoint TabCenter(int i) {
    TRect r = Pages->Layout().Tabs[size_t(i)];
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }

  TPageControl* Pages = nullptr;
  std::vector<TProbe*> Probes;
  std::string Log;
  bool Allow = true;
};

TEST_F(PageControlTest, UserSwitchesRaiseTheirEventsAndCodeSwitchesNone) {
  enum TAction { ClickTab, CtrlTab, CtrlShiftTab, RightKey, AltO, InCode };
  struct TStep {
    TAction Action;
    int Arg; // the tab or page
    bool Allow;
    int Active;
    // The rows are one sequence: each starts on the page the row before left active, the first on
    // page 0, so inserting or reordering rows changes the logs expected after them.
    const char* Log;
  } steps[] = {
      {ClickTab, 1, true, 1, "changing0 change1 "},
      {ClickTab, 1, true, 1, ""}, // the active tab: nothing
      {ClickTab, 2, false, 1, "changing1 "},
      {CtrlTab, 0, true, 2, "changing1 change2 "},
      {CtrlTab, 0, true, 0, "changing2 change0 "}, // wraps
      {CtrlShiftTab, 0, true, 2, "changing0 change2 "},
      {CtrlShiftTab, 0, false, 2, "changing2 "},
      {RightKey, 0, true, 0, "changing2 change0 "},
      {InCode, 2, true, 2, ""},
      {AltO, 0, true, 0, "changing2 change0 "},
  };
  // Iterating by reference matters: &s - steps in the messages gives the row's index only while s
  // is the array's own element.
  for (const TStep& s : steps) {
    Allow = s.Allow;
    Log.clear();
    switch (s.Action) {
    case ClickTab:
      InjectClick(Pages, TabCenter(s.Arg));
      break;
    case CtrlTab:
      InjectKeyStroke(VK_TAB, {ssCtrl});
      break;
    case CtrlShiftTab:
      InjectKeyStroke(VK_TAB, {ssCtrl, ssShift});
      break;
    case RightKey:
      InjectKeyStroke(VK_RIGHT);
      break;
    case AltO:
      InjectKeyStroke('O', {ssAlt});
      break;
    case InCode:
      Pages->SetActivePageIndex(s.Arg);
      break;
    }
    Application()->ProcessMessages();
    EXPECT_EQ(Pages->ActivePageIndex(), s.Active) << "step " << &s - steps;
    EXPECT_EQ(Log, s.Log) << "step " << &s - steps;
    // The focus stays on the tabs because the switch began there; begun inside a page, it moves
    // into the new page, as the next test shows.
    EXPECT_TRUE(Pages->Focused()) << "step " << &s - steps;
  }
}

TEST_F(PageControlTest, PagesControlsHideWithTheirPageAndTheFocusLeavesIt) {
  EXPECT_TRUE(Probes[0]->Showing());
  EXPECT_FALSE(Probes[1]->Showing());
  Probes[0]->SetFocus();
  Application()->ProcessMessages();
  InjectKeyStroke(VK_TAB, {ssCtrl}); // Ctrl+Tab from a control inside the page
  Application()->ProcessMessages();
  EXPECT_EQ(Pages->ActivePageIndex(), 1);
  EXPECT_FALSE(Probes[0]->Showing());
  EXPECT_TRUE(Probes[1]->Showing());
  EXPECT_TRUE(Probes[1]->Focused()) << "the focus went to the new page's first control";
  // With its probe out of the tab order, page 2 has nothing to take the focus from Probes[1],
  // which is about to be hidden.
  Probes[2]->SetTabStop(false);
  Pages->SetActivePageIndex(2);
  EXPECT_TRUE(Pages->Focused()) << "nothing to focus on the new page: the page control";
  EXPECT_EQ(Pages->Pages(2)->BoundsRect(), Pages->DisplayRect());
  EXPECT_EQ(ColorAt(Probes[2], 5, 5), clRed) << "the shown page's control is painted";
}

TEST_F(PageControlTest, TabsAreTabWidthWideOrAsWideAsTheirCaptions) {
  TPageControlLayout byCaption = Pages->Layout();
  EXPECT_GT(byCaption.Tabs[2].Width(), byCaption.Tabs[1].Width()) << "'Three' is wider";
  Pages->SetTabWidth(20);
  TPageControlLayout L = Pages->Layout();
  // Slots of 20 start at x = 2, giving 2..22, 22..42 and 42..62. The active tab grows by 2 on each
  // side and at top and bottom, so it spans 0..24.
  EXPECT_EQ(L.Tabs[0], (TRect{0, 0, 24, L.TabHeight + 2})) << "active: raised and widened";
  EXPECT_EQ(L.Tabs[1], (TRect{22, 2, 42, L.TabHeight}));
  EXPECT_EQ(L.Tabs[2], (TRect{42, 2, 62, L.TabHeight}));
  // x = 23 lies in both tab 0 (0..24) and tab 1 (22..42), and the active one wins; 70 is past the
  // last tab's end at 62.
  EXPECT_EQ(Pages->PageAtPos({23, 5}), Pages->Pages(0)) << "the active tab overlaps";
  EXPECT_EQ(Pages->PageAtPos({70, 5}), nullptr);
  delete Pages->Pages(0);
  EXPECT_EQ(Pages->PageCount(), 2);
  EXPECT_EQ(Pages->ActivePageIndex(), 0) << "the next page became active";
  EXPECT_EQ(Pages->ActivePage()->Caption(), "Two");
}

} // namespace

namespace {

// The raised frame, the active tab joined to the page (no frame line under
// it), an inactive tab's top edge two pixels lower, and the page's face.
TEST_F(PageControlTest, LookOfTabsAndFrame) {
  // With 40-pixel tabs, x = 20 falls in the active tab, 60 in the second, and 150 to the right of
  // the last one, where the frame's top is uncovered.
  Pages->SetTabWidth(40);
  TPageControlLayout L = Pages->Layout();
  int32_t frameTop = L.Frame.Top;
  EXPECT_EQ(ColorAt(Pages, 150, frameTop), Rgb(clSystemColor | COLOR_3DLIGHT)) << "frame's top";
  EXPECT_EQ(ColorAt(Pages, 150, frameTop + 1), Rgb(clBtnHighlight));
  EXPECT_EQ(ColorAt(Pages, 20, frameTop), Rgb(clBtnFace)) << "open under the active tab";
  EXPECT_EQ(ColorAt(Pages, 20, frameTop + 1), Rgb(clBtnFace));
  EXPECT_EQ(ColorAt(Pages, 20, 0), Rgb(clBtnHighlight)) << "the active tab's top edge";
  EXPECT_EQ(ColorAt(Pages, 60, 2), Rgb(clBtnHighlight)) << "an inactive tab's top edge";
  EXPECT_EQ(ColorAt(Pages, 60, 1), Rgb(clBtnFace));
  EXPECT_EQ(ColorAt(Pages, 150, 100), Rgb(clBtnFace)) << "the page";
  Pages->SetFocus();
}

} // namespace

} // namespace lumora::test

// Forms: showing, closing, release, modal loops, position and scaling.
#include "UiTestSupport.h"

#include "platform/base/Exception.h"

namespace lumora::test {

namespace {

// Takes forms through showing, closing, modal loops, layout, scaling and frame styles. Most tests
// use the fixture's form as the main window and build further forms on the stack or the heap to
// act against it. Work that a form defers, such as its release after closing, happens only when
// messages are pumped, so the tests check both before and after ProcessMessages where that
// matters. Modal tests prepare their answer in OnShow, which runs once ShowModal has been entered.
class FormTest : public UiTest {};

TEST_F(FormTest, ShowRaisesOnShowActivatesAndPaints) {
  std::vector<std::string> events;
  Form->OnShow = [&](TObject*) { events.push_back("show"); };
  Form->OnActivate = [&](TObject*) { events.push_back("activate"); };
  ShowAndPaint();
  EXPECT_EQ(events, (std::vector<std::string>{"show", "activate"}));
  EXPECT_EQ(Screen()->ActiveForm(), Form);
  EXPECT_EQ(GetWindowText(Form->Handle()), "Probe form");
  TBitmap shot;
  CaptureForm(Form, shot);
  EXPECT_EQ(shot.Width(), 400);
  // Samples the middle of the form. clBtnFace names a system colour, so it is turned into RGB
  // before it is compared with a pixel.
  EXPECT_EQ(shot.Surface().PixelColor(200, 150), ColorToRGB(clBtnFace));
}

TEST_F(FormTest, CloseHidesOrReleasesByTheCloseAction) {
  struct TCase {
    TCloseAction Action;
    bool Visible, Deleted;
  };
  const TCase cases[] = {{caHide, false, false}, {caNone, true, false}, {caFree, false, true}};
  for (const TCase& c : cases) {
    auto* f = new TForm(nullptr);
    f->SetBounds(10, 10, 100, 100);
    bool deleted = false;
    // Registered through FreeNotification, this component hears of the form's destruction, so the
    // test learns of it without touching a pointer that may already be dangling.
    struct TWatch : TComponent {
      bool* Flag;
      TWatch(bool* flag) : TComponent(nullptr), Flag(flag) {}
      void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        if (op == opRemove) *Flag = true;
      }
    } watch(&deleted);
    f->FreeNotification(&watch);
    // Close obeys whatever the handler leaves in the reference: caHide hides the form, caNone
    // keeps it on screen, caFree releases it.
    f->OnClose = [&](TObject*, TCloseAction& a) { a = c.Action; };
    f->Show();
    Application()->ProcessMessages();
    f->Close();
    // Deferring the release lets a form call Close from one of its own handlers and still return
    // through it.
    EXPECT_FALSE(deleted) << "released only after pending messages";
    Application()->ProcessMessages();
    EXPECT_EQ(deleted, c.Deleted);
    if (!deleted) {
      EXPECT_EQ(f->Visible(), c.Visible);
      // Deleted while watch and its flag are still in scope, because the destruction notifies
      // them.
      delete f;
    }
  }
}

TEST_F(FormTest, ShowModalRunsUntilAModalResult) {
  TForm dialog(nullptr);
  dialog.SetBounds(0, 0, 200, 100);
  auto* ok = new TProbe(&dialog);
  ok->SetBounds(10, 10, 60, 20);
  ok->SetParent(&dialog);
  // Setting a nonzero modal result is what ends the loop and becomes the return value of
  // ShowModal.
  ok->OnClick = [&](TObject*) { dialog.SetModalResult(mrOk); };
  // Starts as true, so that false afterwards proves both that OnShow ran and that the main form
  // was disabled.
  bool mainEnabledDuring = true;
  dialog.OnShow = [&](TObject*) {
    mainEnabledDuring = IsWindowEnabled(Form->Handle());
    InjectClick(ok, {5, 5});
  };
  ShowAndPaint();
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_FALSE(mainEnabledDuring);
  // The modal loop undoes its own effects: the main form accepts input again and is the active
  // form.
  EXPECT_TRUE(IsWindowEnabled(Form->Handle()));
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(Screen()->ActiveForm(), Form);
}

TEST_F(FormTest, ModalCloseGivesCancelAndAnEmptyHeadlessLoopEnds) {
  TForm dialog(nullptr);
  dialog.SetBounds(0, 0, 200, 100);
  // Posted, so it waits in the queue until the modal loop fetches it.
  dialog.OnShow = [&](TObject*) { PostMessage(dialog.Handle(), WM_CLOSE, 0, 0); };
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  // Without the handler no close request is queued, so the second loop finds nothing to do and has
  // to end by itself.
  dialog.OnShow = nullptr;
  EXPECT_EQ(dialog.ShowModal(), mrCancel) << "nobody can answer a headless loop";
}

// A pop-up owned by a control of the form closes itself when a click on the
// form deactivates it, through a posted close request.
TEST_F(FormTest, ADeactivatedPopupClosesThroughAPostedRequest) {
  struct TPopup : TForm {
    using TForm::TForm;
    std::vector<std::string> Log;
    void WMActivate(TWMActivate& m) override {
      TForm::WMActivate(m);
      // The same message also reports activation, and closing on that would take the pop-up away
      // as it appears.
      if (m.Active() != WA_INACTIVE) return;
      Log.push_back(Visible() ? "deactivated while shown" : "deactivated");
      // Posting lets the change of activation finish first; the close is handled on a later pass
      // through the queue.
      PostMessage(Handle(), WM_CLOSE, 0, 0);
    }
  };
  TProbe* host = AddProbe(10, 10, 100, 50);
  ShowAndPaint();
  auto* popup = new TPopup(host);
  popup->SetBorderStyle(bsSingle);
  popup->SetBorderIcons({});
  popup->SetBounds(300, 300, 150, 60);
  popup->Show();
  Application()->ProcessMessages();
  EXPECT_EQ(Screen()->ActiveForm(), popup);
  // The pop-up was created with a control as owner, but its window is owned by the window of the
  // form holding that control.
  EXPECT_EQ(popup->Handle()->Owner, Form->Handle());
  InjectClick(host, {5, 5});
  Application()->ProcessMessages();
  // A single entry: hiding the pop-up afterwards does not deactivate it a second time.
  EXPECT_EQ(popup->Log, (std::vector<std::string>{"deactivated while shown"}));
  EXPECT_FALSE(popup->Visible()) << "closed: hidden, not destroyed";
  EXPECT_EQ(Screen()->ActiveForm(), Form);
  // A hidden pop-up is shown again where it was.
  popup->Show();
  EXPECT_EQ(popup->BoundsRect(), Bounds(300, 300, 150, 60));
}

TEST_F(FormTest, ScreenCenterPlacesTheFormAtTheFirstShowing) {
  TForm f(nullptr);
  f.SetPosition(poScreenCenter);
  f.SetBounds(0, 0, 300, 200);
  f.Show();
  // On a screen of 1024 by 768 this gives 362 and 284, replacing the 0, 0 set before showing.
  EXPECT_EQ(f.Left(), (1024 - 300) / 2);
  EXPECT_EQ(f.Top(), (768 - 200) / 2);
  TRect w;
  GetWindowRect(f.Handle(), &w);
  EXPECT_EQ(w, Bounds(362, 284, 300, 200));
}

TEST_F(FormTest, FormsDesignedAtAnotherResolutionAreScaledOnCreation) {
  // Its constructor stands for a form laid out at 120 pixels per inch; the sizes below it are all
  // in that resolution.
  struct TDesigned : TForm {
    TProbe* Child;
    explicit TDesigned(TComponent* owner) : TForm(owner) {
      SetPixelsPerInch(120);
      SetClientWidth(600);
      SetClientHeight(300);
      Font()->SetHeight(-16);
      Child = new TProbe(this);
      Child->SetBounds(120, 60, 240, 30);
      // The child stops following the form's font, so its own height of -17 has to be scaled
      // separately.
      Child->SetParentFont(false);
      Child->Font()->SetHeight(-17);
      Child->SetParent(this);
    }
  };
  struct TCase {
    int32_t ScreenPpi;
    TRect Child;
    int32_t ClientWidth, FontHeight, ChildFont;
  };
  // Sizes are multiplied by screen resolution over 120 and rounded to the nearest. At 96 the
  // factor is 0.8, so a width of 240 becomes 192 and a font of -16 goes through -12.8 to -13; at
  // 144 it is 1.2, and -17 goes through -20.4 to -20.
  const TCase cases[] = {{96, Bounds(96, 48, 192, 24), 480, -13, -14},
                         {120, Bounds(120, 60, 240, 30), 600, -16, -17},
                         {144, Bounds(144, 72, 288, 36), 720, -19, -20}};
  for (const TCase& c : cases) {
    Screen()->SetPixelsPerInch(c.ScreenPpi);
    int created = 0;
    auto* f = new TDesigned(nullptr);
    f->OnCreate = [&](TObject*) { ++created; };
    // C++ does not call this by itself after the constructor. Calling it by hand leaves room to
    // attach OnCreate first.
    f->AfterConstruction();
    EXPECT_EQ(f->Child->BoundsRect(), c.Child) << c.ScreenPpi;
    EXPECT_EQ(f->ClientWidth(), c.ClientWidth);
    EXPECT_EQ(f->Font()->Height(), c.FontHeight);
    EXPECT_EQ(f->Child->Font()->Height(), c.ChildFont);
    // The form takes over the screen's resolution, in which its sizes are now expressed.
    EXPECT_EQ(f->PixelsPerInch(), c.ScreenPpi);
    EXPECT_EQ(created, 1);
    delete f;
  }
}

TEST_F(FormTest, AFailingOnCreateIsReportedAndTheFormGoesOn) {
  auto* f = new TForm(nullptr);
  f->OnCreate = [](TObject*) { throw EDatabaseError("Table does not exist"); };
  // The handler's exception does not escape from here; it becomes a dialog, and the form stays
  // usable.
  f->AfterConstruction();
  ASSERT_EQ(RecordedDialogs().size(), 1u);
  EXPECT_EQ(RecordedDialogs()[0].Text, "Table does not exist.");
  f->Show();
  EXPECT_TRUE(f->Showing());
  delete f;
}

TEST_F(FormTest, AlignPlacesChildrenAndFollowsResize) {
  TProbe* top = AddProbe(0, 0, 10, 30);
  TProbe* left = AddProbe(0, 0, 50, 10);
  TProbe* client = AddProbe(0, 0, 10, 10);
  top->SetAlign(alTop);
  left->SetAlign(alLeft);
  client->SetAlign(alClient);
  // The top control takes the full width, the left one the 270 pixels of height that remain of
  // 300, and the client control what is left: 400 - 50 by 300 - 30.
  EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, 400, 30));
  EXPECT_EQ(left->BoundsRect(), Bounds(0, 30, 50, 270));
  EXPECT_EQ(client->BoundsRect(), Bounds(50, 30, 350, 270));
  ShowAndPaint();
  int resized = 0;
  client->OnResize = [&](TObject*) { ++resized; };
  Form->SetBounds(100, 50, 500, 200);
  EXPECT_EQ(client->BoundsRect(), Bounds(50, 30, 450, 170));
  // One change of the form's bounds gives one resize, with no intermediate size reported.
  EXPECT_EQ(resized, 1);
  const TMessage* size = client->Last(WM_SIZE);
  ASSERT_NE(size, nullptr);
  // WM_SIZE packs the width into the low word and the height into the high word.
  EXPECT_EQ(size->LParam, LPARAM(MakeLong(450, 170)));
}

TEST_F(FormTest, WindowShrunkToNothingAndBackPaintsAgain) {
  ShowAndPaint();
  // No width, no height and neither: painting has to cope with an empty area in each case.
  for (TRect bounds : {Bounds(100, 50, 0, 200), Bounds(100, 50, 300, 0), Bounds(100, 50, 0, 0)}) {
    Form->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    ShowAndPaint();
    EXPECT_EQ(Form->Width(), bounds.Width());
  }
  Form->SetBounds(100, 50, 300, 200);
  ShowAndPaint();
  TBitmap shot;
  CaptureForm(Form, shot);
  EXPECT_EQ(shot.Width(), 300);
  // The middle pixel shows that the form really painted at its new size after having had none.
  EXPECT_EQ(shot.Surface().PixelColor(150, 100), ColorToRGB(clBtnFace));
}

TEST_F(FormTest, ColorAndFontReachChildrenThatFollowTheirParent) {
  TProbe* follower = AddProbe(0, 0, 10, 10);
  TProbe* own = AddProbe(0, 0, 10, 10);
  // Setting a colour of its own stops this probe from following the form.
  own->SetColor(clYellow);
  Form->SetColor(clAqua);
  EXPECT_EQ(follower->Color(), clAqua);
  EXPECT_EQ(own->Color(), clYellow);
  EXPECT_EQ(follower->Count(CM_PARENTCOLORCHANGED), 2); // on insertion and now
  Form->Font()->SetHeight(-20);
  EXPECT_EQ(follower->Font()->Height(), -20);
  EXPECT_TRUE(follower->ParentFont());
  // Unlike the colour notice, this one was not sent on insertion; the single count comes from the
  // change of height.
  EXPECT_EQ(follower->Count(CM_FONTCHANGED), 1);
  // A colour carried by the notice itself wins over the parent's.
  follower->Perform(CM_PARENTCOLORCHANGED, 1, LPARAM(clNavy));
  EXPECT_EQ(follower->Color(), clNavy);
  // A colour received this way does not end the following, as SetColor does.
  EXPECT_TRUE(follower->ParentColor());
}

} // namespace

namespace {

TEST(ApplicationTest, ExeNameIsTheProgramsFile) {
  const std::string& name = Application()->ExeName();
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(name.front(), '/');
  // Tied to the file name of the test program, so renaming that program means changing this text.
  EXPECT_NE(name.find("lumora-tests-ui"), std::string::npos);
}

TEST_F(FormTest, BorderStyleAndIconsGiveTheFramesStyleBits) {
  struct Case {
    const char* What;
    TFormBorderStyle Border;
    TBorderIcons Icons;
    // Bits that must all be set and bits that must all be clear; a bit named in neither is not
    // checked.
    uint32_t Present, Absent;
  };
  // A dialog border drops the maximise box even when it is asked for, and no border drops the
  // caption and every icon.
  const Case cases[] = {
      {"dialog with system menu and minimise",
       bsDialog,
       {biSystemMenu, biMinimize},
       WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
       WS_THICKFRAME | WS_MAXIMIZEBOX},
      {"dialog with a system menu only",
       bsDialog,
       {biSystemMenu},
       WS_CAPTION | WS_SYSMENU,
       WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX},
      {"dialog asking for maximise too",
       bsDialog,
       {biSystemMenu, biMinimize, biMaximize},
       WS_MINIMIZEBOX,
       WS_THICKFRAME | WS_MAXIMIZEBOX},
      {"sizeable with all icons",
       bsSizeable,
       {biSystemMenu, biMinimize, biMaximize},
       WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
       0},
      {"no border",
       bsNone,
       {biSystemMenu, biMinimize, biMaximize},
       0,
       WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TForm form(nullptr);
    form.SetBorderStyle(c.Border);
    form.SetBorderIcons(c.Icons);
    const uint32_t style = GetWindowStyle(form.Handle());
    // Compared with the whole mask, since a test for nonzero would pass with a single bit set;
    // WS_CAPTION alone consists of two.
    EXPECT_EQ(style & c.Present, c.Present);
    EXPECT_EQ(style & c.Absent, 0u);
  }
}

} // namespace

} // namespace lumora::test

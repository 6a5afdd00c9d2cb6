// Message dialogs through the test hook and the headless record, the
// pictures of their kinds, and drag and drop between controls.
#include "UiTestSupport.h"

#include "platform/ui/DragDrop.h"

namespace lumora::test {

namespace {

// Drives message dialogs and drags between controls with injected input, so that no test waits for
// a person. The dialog tests either install a hook, whose return value becomes the answer of the
// dialog call, or leave it out and read the headless record. The drag tests share a fixture whose
// handlers write what they receive into its members. Those tests pump the queue with
// ProcessMessages after injecting input and only then compare the members with what they expect.
class DialogTest : public UiTest {};

TEST_F(DialogTest, TheHookSeesKindCaptionTextAndButtons) {
  struct TCase {
    std::function<int()> Show;
    TMsgDlgType Kind;
    std::string Caption, Text;
    std::vector<std::string> Buttons;
    // Result code of the default button, not its position: {mbNo, mbCancel} gives mrNo.
    int Default;
  };
  // MessageDlg gets its caption from the kind, while MessageBox keeps the caption it is given and
  // gets its kind from the icon flag: MB_ICONQUESTION arrives as mtConfirmation.
  const TCase cases[] = {
      {[] {
         return MessageDlg("Delete record?", mtConfirmation, {mbYes, mbNo}, 0);
       },
       mtConfirmation,
       "Confirm",
       "Delete record?",
       {"&Yes", "&No"},
       mrYes},
      {[] {
         return MessageDlg("Disk full", mtError, {mbOK, mbCancel}, 0);
       },
       mtError,
       "Error",
       "Disk full",
       {"OK", "Cancel"},
       mrOk},
      // Without OK or Yes the first button is the default: never one not shown.
      {[] {
         return MessageDlg("Lock held", mtWarning, {mbAbort, mbIgnore}, 0);
       },
       mtWarning,
       "Warning",
       "Lock held",
       {"&Abort", "&Ignore"},
       mrAbort},
      {[] {
         return MessageDlg("Keep changes?", mtConfirmation, {mbNo, mbCancel}, 0);
       },
       mtConfirmation,
       "Confirm",
       "Keep changes?",
       {"&No", "Cancel"},
       mrNo},
      {[] { return MessageBox(nullptr, "Alias missing", "Lumora", MB_OK | MB_ICONWARNING); },
       mtWarning,
       "Lumora",
       "Alias missing",
       {"OK"},
       IDOK},
      {[] {
         // MB_DEFBUTTON2 picks the second of Yes, No and Cancel, so the default is IDNO although a
         // Yes button is present.
         return MessageBox(nullptr, "Save?", "Q", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
       },
       mtConfirmation,
       "Q",
       "Save?",
       {"&Yes", "&No", "Cancel"},
       IDNO},
  };
  ShowAndPaint();
  for (const TCase& c : cases) {
    TDialogInfo seen;
    SetDialogHook([&](const TDialogInfo& info) {
      // Copied out because the comparisons run after the call has returned; the form pointer is
      // checked here, while the dialog is still up.
      seen = info;
      EXPECT_NE(info.Form, nullptr);
      // No case has 42 as its default, so getting it back from Show proves that the hook's value
      // is passed through.
      return 42;
    });
    EXPECT_EQ(c.Show(), 42);
    EXPECT_EQ(seen.DlgType, c.Kind);
    EXPECT_EQ(seen.Caption, c.Caption);
    EXPECT_EQ(seen.Text, c.Text);
    EXPECT_EQ(seen.Buttons, c.Buttons);
    EXPECT_EQ(seen.DefaultResult, c.Default);
    // Neither function is given an owner, MessageBox even gets nullptr, yet the dialog belongs to
    // the form shown before the loop.
    EXPECT_EQ(seen.Owner, Form->Handle());
  }
  // A dialog answered by the hook leaves no entry in the headless record.
  EXPECT_TRUE(RecordedDialogs().empty());
}

TEST_F(DialogTest, WithoutAHookTheHeadlessBackendAnswersTheDefaultAndRecords) {
  EXPECT_EQ(MessageDlg("Sure?", mtConfirmation, {mbYes, mbNo}, 0), mrYes);
  // The second of OK and Cancel is the default here, so a backend that answered OK every time
  // would fail.
  EXPECT_EQ(MessageBox(nullptr, "x", "y", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
  ASSERT_EQ(RecordedDialogs().size(), 2u);
  EXPECT_EQ(RecordedDialogs()[0].Text, "Sure?");
  EXPECT_TRUE(RecordedDialogs()[1].IsMessageBox);
}

TEST_F(DialogTest, TheDialogFormShowsItsTextAndButtonsAndAnswersClicks) {
  // Run the real modal loop: the hook shows the form and clicks "&No".
  SetDialogHook([](const TDialogInfo& info) {
    TForm* f = info.Form;
    TControl* no = nullptr;
    for (int i = 0; i < f->ControlCount(); ++i)
      if (f->Controls(i)->Text() == "&No") no = f->Controls(i);
    // The click has to come from OnShow: ShowModal returns only once the dialog is answered, so a
    // later statement could not press the button.
    f->OnShow = [no](TObject*) { InjectClick(no, {10, 10}); };
    int result = f->ShowModal();
    return result;
  });
  EXPECT_EQ(MessageDlg("Delete?", mtConfirmation, {mbYes, mbNo}, 0), mrNo);
}

// Each kind's picture stands left of the text: a question mark or an "i"
// in white on a blue disc, a black exclamation mark on a yellow triangle, a
// white cross on a red disc; a dialog of no kind has none.
TEST_F(DialogTest, EachKindShowsItsPictureLeftOfTheText) {
  using TPred = bool (*)(TColor);
  // Bodies are matched by channel ranges, so slightly blended pixels still count, while white and
  // black must match exactly. The lambdas capture nothing and so convert to plain function
  // pointers.
  const TPred blue = [](TColor c) { return GetBValue(c) > 150 && GetRValue(c) < 80; };
  const TPred red = [](TColor c) { return GetRValue(c) > 160 && GetGValue(c) < 80; };
  const TPred yellow = [](TColor c) {
    return GetRValue(c) > 200 && GetGValue(c) > 160 && GetBValue(c) < 90;
  };
  const TPred white = [](TColor c) { return c == clWhite; };
  const TPred black = [](TColor c) { return c == clBlack; };
  const struct {
    std::function<void()> Show;
    // A null Body marks the dialog without a kind, for which none of the three body colours may
    // appear anywhere.
    TPred Body, Mark;
  } cases[] = {
      {[] {
         MessageDlg("Delete record?", mtConfirmation, {mbOK, mbCancel}, 0);
       },
       blue, white},
      {[] { MessageDlg("Sorted.", mtInformation, {mbOK}, 0); }, blue, white},
      {[] { MessageBox(nullptr, "No alias", "Lumora", MB_OK | MB_ICONWARNING); }, yellow, black},
      {[] { MessageBox(nullptr, "Bad width", "Error", MB_OK | MB_ICONERROR); }, red, white},
      {[] { ShowMessage("Plain"); }, nullptr, nullptr},
  };
  ShowAndPaint();
  std::vector<TSurface> icons;
  for (const auto& c : cases) {
    TSurface picture;
    SetDialogHook([&](const TDialogInfo& Info) {
      picture = DialogPicture(Info);
      // Answering with the default ends the call without running a modal loop.
      return Info.DefaultResult;
    });
    c.Show();
    ASSERT_FALSE(picture.IsEmpty());
    // The icon square is 32 pixels wide, from 12 to 44; the text area starts at 50, leaving a gap
    // of 6 pixels.
    const TRect icon{12, 12, 44, 44}, beside{50, 0, picture.Width(), picture.Height()};
    EXPECT_GT(CountPixels(picture, beside, black), 10) << "the text right of the picture";
    if (!c.Body) {
      for (TPred body : {blue, red, yellow})
        EXPECT_EQ(CountPixels(picture, picture.BoundsRect(), body), 0);
      continue;
    }
    EXPECT_GT(CountPixels(picture, icon, c.Body), 150);
    EXPECT_GT(CountPixels(picture, icon, c.Mark), 40);
    EXPECT_EQ(CountPixels(picture, beside, c.Body), 0) << "nothing of it beside the text";
    TSurface one(32, 32);
    // Cuts out the icon alone, so that the differing texts cannot make two surfaces unequal.
    CopySurfaceRect(one, 0, 0, picture, 12, 12, 32, 32, one.BoundsRect());
    icons.push_back(one);
  }
  // Five cases less the plain message, which leaves the loop body early.
  ASSERT_EQ(icons.size(), 4u);
  // Both are white marks on blue, so the pixel counts above cannot tell them apart; only the whole
  // surfaces can.
  EXPECT_NE(icons[0], icons[1]) << "the question and the information differ";
}

class DragTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    Source = AddProbe(10, 10, 80, 40);
    Target = AddProbe(200, 10, 80, 40);
    Source->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
      // With false the press alone starts nothing: DragObject stays null until the pointer has
      // moved far enough, so a plain click remains possible.
      Source->BeginDrag(false);
    };
    Target->OnDragOver = [this](TObject*, TObject* src, int32_t, int32_t, TDragState s,
                                bool& accept) {
      accept = src == Source && Accepting;
      States.push_back(s);
    };
    Target->OnDragDrop = [this](TObject*, TObject* src, int32_t x, int32_t y) {
      DroppedFrom = src;
      Drop = {x, y};
    };
    Source->OnEndDrag = [this](TObject*, TObject* target, int32_t, int32_t) {
      Ended = true;
      EndTarget = target;
    };
    ShowAndPaint();
  }
  TProbe* Source = nullptr;
  TProbe* Target = nullptr;
  bool Accepting = true;
  std::vector<TDragState> States;
  TObject* DroppedFrom = nullptr;
  TPoint Drop{-1, -1};
  bool Ended = false;
  // Starts as an address no object has, so a null found later must have been written by an
  // end-drag handler. It is only compared, not dereferenced.
  TObject* EndTarget = reinterpret_cast<TObject*>(1);
};

TEST_F(DragTest, ADragStartsAfterTheThresholdAndDropsOnATargetThatAccepts) {
  InjectMouseDown(Source, {5, 5});
  InjectMouseMove(Source, {8, 7}); // below the 5-pixel threshold
  Application()->ProcessMessages();
  EXPECT_EQ(DragObject(), nullptr);
  EXPECT_EQ(Source->Count(WM_MOUSEMOVE), 1);
  // Distance counts from the press at x 5: x 11 is 6 pixels away, while the move before went only
  // 3 across and 2 down.
  InjectMouseMove(Source, {11, 5});
  Application()->ProcessMessages();
  ASSERT_NE(DragObject(), nullptr);
  EXPECT_EQ(DragObject()->Control(), Source);
  EXPECT_EQ(Screen()->CurrentCursor(), crNoDrop) << "over the source, which refuses";
  InjectMouseMove(Target, {20, 15});
  Application()->ProcessMessages();
  EXPECT_EQ(Screen()->CurrentCursor(), crDrag);
  InjectMouseMove(Target, {25, 15});
  InjectMouseUp(Target, {30, 20});
  Application()->ProcessMessages();
  EXPECT_EQ(DroppedFrom, Source);
  // The point is in the target's own coordinates; in the form's it would be (230, 30).
  EXPECT_EQ(Drop, (TPoint{30, 20}));
  EXPECT_TRUE(Ended);
  EXPECT_EQ(EndTarget, Target);
  // One enter, then moves, and no leave: a drop ends the drag without one.
  EXPECT_EQ(States, (std::vector<TDragState>{dsDragEnter, dsDragMove, dsDragMove}));
  EXPECT_EQ(Source->Count(WM_LBUTTONUP), 0) << "the drag kept the pointer";
  EXPECT_FALSE(Source->Dragging());
}

TEST_F(DragTest, AReleaseBeforeTheThresholdIsAnOrdinaryClick) {
  int clicks = 0;
  Source->OnClick = [&](TObject*) { ++clicks; };
  InjectMouseDown(Source, {5, 5});
  InjectMouseMove(Source, {7, 5});
  InjectMouseUp(Source, {7, 5});
  Application()->ProcessMessages();
  EXPECT_EQ(clicks, 1);
  // A drag that never began raises no OnEndDrag, and its waiting source is forgotten.
  EXPECT_FALSE(Ended);
  EXPECT_EQ(DragSource(), nullptr);
}

TEST_F(DragTest, ADragEndingOnNothingOrEscapeIsCanceled) {
  struct TCase {
    bool Escape;
    bool Accepting;
  };
  // First a release over a target that refuses, then Escape over one that accepts, where only the
  // key can explain the missing drop.
  const TCase cases[] = {{false, false}, {true, true}};
  for (const TCase& c : cases) {
    struct TCancelProbe : TProbe {
      using TProbe::TProbe;
      int Canceled = 0;
      void DragCanceled() override { ++Canceled; }
    };
    auto* src = new TCancelProbe(Form);
    src->SetBounds(10, 100, 50, 30);
    src->SetParent(Form);
    // The fixture's members outlive a round, so they are set again for each case.
    Accepting = c.Accepting;
    Ended = false;
    // The fixture wires OnEndDrag only for Source, so this probe needs its own handler.
    src->OnEndDrag = [this](TObject*, TObject* target, int32_t, int32_t) {
      Ended = true;
      EndTarget = target;
    };
    Application()->ProcessMessages();
    InjectMouseDown(src, {5, 5});
    Application()->ProcessMessages();
    // This probe has no OnMouseDown handler to begin the drag, so the test does it once the press
    // has been delivered.
    src->BeginDrag(true);
    InjectMouseMove(Target, {10, 10});
    if (c.Escape) InjectKeyStroke(VK_ESCAPE);
    // Released in both cases; after Escape the drag is already over, and the release must neither
    // drop nor cancel a second time.
    InjectMouseUp(Target, {10, 10});
    Application()->ProcessMessages();
    EXPECT_EQ(src->Canceled, 1);
    EXPECT_TRUE(Ended);
    EXPECT_EQ(EndTarget, nullptr);
    EXPECT_EQ(DroppedFrom, nullptr);
    delete src;
  }
}

} // namespace

} // namespace lumora::test

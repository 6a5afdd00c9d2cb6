// The colour dialog: answered by the dialog hook like a message box, and by
// real clicks and keys in its modal loop (a cell, OK; Escape; closing the
// window); the entries following each other; custom colours kept after OK;
// and the look of the preview and the cells.
#include "platform/widgets/ColorDialog.h"

#include "WidgetTestSupport.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ColorSpace.h"
#include "platform/widgets/ColorSwatches.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/SpinEdit.h"

namespace lumora::test {

namespace {

// Execute hands its form to the dialog hook, and the hook's result decides whether the chosen
// colour reaches Dialog. Some hooks set the colour and return an answer at once; those made by
// AnswerWithInput inject clicks and keys and let the form's own modal loop reach the result. After
// Execute the tests check what Dialog kept. The look test needs neither and reads pixels from a
// form it shows itself.
class ColorDialogTest : public WidgetTest {
protected:
  // Answers the dialog by running `steps` as real input inside its modal loop.
  void AnswerWithInput(std::function<void(TColorDialogForm*)> steps) {
    // The steps are copied into the hook because it runs later, during Execute, when this function
    // has returned.
    SetDialogHook([steps](const TDialogInfo& info) {
      auto* form = dynamic_cast<TColorDialogForm*>(info.Form);
      form->Show(); // placed on the screen, so the input lands where it aims
      Application()->ProcessMessages();
      steps(form);
      form->Hide();
      // Input still queued by the steps is handled in this loop. Each set of steps ends with
      // something that closes the dialog (OK, Escape, WM_CLOSE or Enter), which is what lets
      // ShowModal return.
      return form->ShowModal();
    });
  }
  static TPoint CellCenter(TColorSwatches* cells, int i) {
    TRect r = cells->CellRect(i);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  TColorDialog Dialog{nullptr};
};

TEST_F(ColorDialogTest, TheHookSeesTheDialogAndAnswersIt) {
  Dialog.SetColor(clNavy);
  std::vector<std::string> seen;
  int answer = mrOk;
  // Captured by reference, so changing answer between the two Execute calls changes what the same
  // hook returns.
  SetDialogHook([&](const TDialogInfo& info) {
    auto* form = dynamic_cast<TColorDialogForm*>(info.Form);
    EXPECT_NE(form, nullptr);
    seen.push_back(info.Caption + " " + info.Buttons[0] + "/" + info.Buttons[1]);
    EXPECT_EQ(form->SelectedColor(), Dialog.Color()) << "the dialog starts at Color";
    // Teal is chosen on both runs, but only the mrOk run may pass it on; after mrCancel the dialog
    // must still hold red.
    form->SetSelectedColor(clTeal);
    return answer;
  });
  EXPECT_TRUE(Dialog.Execute());
  EXPECT_EQ(Dialog.Color(), clTeal);
  answer = mrCancel;
  Dialog.SetColor(clRed);
  EXPECT_FALSE(Dialog.Execute());
  EXPECT_EQ(Dialog.Color(), clRed) << "cancelled: unchanged";
  EXPECT_EQ(seen, (std::vector<std::string>{"Color OK/Cancel", "Color OK/Cancel"}));
  SetDialogHook(nullptr);
  EXPECT_TRUE(Dialog.Execute()) << "headless without a hook: OK";
  EXPECT_EQ(RecordedDialogs().back().Caption, "Color");
}

TEST_F(ColorDialogTest, RealClicksPickACellAndPressOk) {
  // The cell is looked up by colour, so the test does not depend on the order of the table.
  int red =
      int(std::find(BasicColors().begin(), BasicColors().end(), clRed) - BasicColors().begin());
  AnswerWithInput([red](TColorDialogForm* form) {
    InjectClick(form->BasicCells(), CellCenter(form->BasicCells(), red));
    TButton* ok = form->OkButton();
    InjectClick(ok, {ok->Width() / 2, ok->Height() / 2});
  });
  EXPECT_TRUE(Dialog.Execute());
  EXPECT_EQ(Dialog.Color(), clRed);
}

TEST_F(ColorDialogTest, EscapeAndClosingTheWindowCancel) {
  for (int way = 0; way < 2; ++way) {
    Dialog.SetColor(clWhite);
    AnswerWithInput([way](TColorDialogForm* form) {
      // Picking a cell first gives the cancel something to discard: cell 0 is a light tint, not
      // the white set above.
      InjectClick(form->BasicCells(), CellCenter(form->BasicCells(), 0));
      if (way == 0)
        InjectKeyStroke(VK_ESCAPE);
      else
        PostMessage(form->Handle(), WM_CLOSE, 0, 0);
    });
    EXPECT_FALSE(Dialog.Execute()) << way;
    EXPECT_EQ(Dialog.Color(), clWhite) << way;
  }
}

TEST_F(ColorDialogTest, EntriesFollowEachOtherAndCustomColoursAreKept) {
  AnswerWithInput([](TColorDialogForm* form) {
    // Entries are reached by index: 0 is red, 2 blue, 3 hue and 5 luminance.
    TSpinEdit* red = form->Entry(0);
    InjectClick(red, {5, 5});
    // Ctrl+A selects the old number, so the typed digits replace it instead of joining it.
    InjectKeyStroke('A', {ssCtrl});
    InjectText("128");
    Application()->ProcessMessages();
    EXPECT_EQ(form->SelectedColor(), RGB(128, 0, 0));
    EXPECT_EQ(form->Entry(3)->Value(), 0);
    // Luminance is half the sum of the largest and smallest channel: (128 + 0) / 2 of 255 is 25.1
    // percent, shown as 25.
    EXPECT_EQ(form->Entry(5)->Value(), 25) << "luminance follows red";
    TSpinEdit* hue = form->Entry(3);
    InjectClick(hue, {5, 5});
    InjectKeyStroke('A', {ssCtrl});
    InjectText("240");
    Application()->ProcessMessages();
    EXPECT_EQ(form->SelectedColor(), clNavy) << "hue 240 at 100 / 25 is navy";
    // At full saturation and luminance 25 the blue channel is half of 255, 127.5, which rounds to
    // 128.
    EXPECT_EQ(form->Entry(2)->Value(), 128);
    TButton* add = form->AddCustomButton();
    InjectClick(add, {5, 5});
    // The focus goes back to an entry because a focused button acts as the default one, and Enter
    // would then press the add button instead of OK.
    InjectClick(hue, {5, 5});
    InjectKeyStroke(VK_RETURN); // in an entry, Enter is the default button's
  });
  EXPECT_TRUE(Dialog.Execute());
  EXPECT_EQ(Dialog.Color(), clNavy);
  EXPECT_EQ(Dialog.CustomColors()[0], clNavy);
  EXPECT_EQ(Dialog.CustomColors()[1], clWhite);
}

TEST_F(ColorDialogTest, LookOfThePreviewAndTheCells) {
  TColorDialogForm form(nullptr);
  form.AfterConstruction();
  form.SetSelectedColor(clFuchsia);
  form.Show();
  Pump();
  auto pixel = [&](TControl* c, int32_t x, int32_t y) {
    // The surface belongs to the whole form, so the control's point goes through screen
    // coordinates to the form's; this holds however deeply the control is nested.
    TPoint p = form.ScreenToClient(c->ClientToScreen({x, y}));
    return WindowSurface(form.Handle())->PixelColor(p.X, p.Y);
  };
  EXPECT_EQ(pixel(form.Preview(), 100, 30), clFuchsia);
  int index = form.BasicCells()->Selected();
  ASSERT_GE(index, 0) << "the basic cell of the colour is selected";
  TPoint c = CellCenter(form.BasicCells(), index);
  EXPECT_EQ(pixel(form.BasicCells(), c.X, c.Y), clFuchsia);
  TRect cell = form.BasicCells()->CellRect(index);
  // The ring lies at the cell's edge, so one pixel in from the left shows it while the centre
  // keeps the cell's colour.
  EXPECT_EQ(pixel(form.BasicCells(), cell.Left + 1, c.Y), Rgb(clWindowText)) << "selection ring";
}

} // namespace

} // namespace lumora::test

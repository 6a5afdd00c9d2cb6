// The edit box: editing sequences through real key input, the clipboard,
// MaxLength over multi-byte text, the edit messages, OnChange, the mouse,
// scrolling, focus, the caret's blink and the look in its states.
#include "platform/widgets/Edit.h"

#include "WidgetTestSupport.h"
#include "platform/ui/Clipboard.h"
#include "platform/widgets/TextMeasure.h"

namespace lumora::test {

namespace {

// Drives one focused edit box with injected keys, mouse and clipboard, and checks its text
// together with the caret and anchor of its model. Both are counted in characters, and the
// selection is what lies between them, whichever comes first. The tests set their own starting
// text, since every key acts on the caret and selection left by the one before. Changes counts the
// calls of OnChange, and Pump lets queued messages and painting happen before pixels or posted
// effects are read.
class EditTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Edit = new TEdit(Form);
    Edit->SetBounds(10, 10, 150, 21);
    Edit->SetParent(Form);
    Edit->OnChange = [this](TObject*) { ++Changes; };
    ShowAndPaint();
    // Injected keys go to the focused control, so the box takes the focus once the form is
    // showing.
    Edit->SetFocus();
    Pump();
  }
  // The client x of a caret place while the text is not scrolled.
  int32_t CaretX(int32_t pos) {
    // The stops are indexed by character, from 0 up to and including the text's length; the 1 is
    // the gap between the client edge and the text.
    return 1 + TTextMeasure(Edit->Font()).CaretStops(Edit->Text())[size_t(pos)];
  }
  TEdit* Edit = nullptr;
  int Changes = 0;
};

TEST_F(EditTest, EditingSequences) {
  const TShiftState shift{ssShift}, ctrl{ssCtrl}, ctrlShift{ssCtrl, ssShift};
  struct TCase {
    const char* Start;
    std::vector<TStep> Steps;
    const char* Text;
    int32_t Caret, Anchor;
  };
  // In the "help!" case End puts caret and anchor at 5 and two Shift+Left move the caret to 3, so
  // the p replaces "lo" and the exclamation mark follows it. A plain Left or Right with a
  // selection goes to its start or end instead of moving a character further. In the last case the
  // caret ends at 5, though the text is 11 bytes long in UTF-8.
  const TCase cases[] = {
      {"", {T("hello")}, "hello", 5, 5},
      {"hello", {K(VK_END), K(VK_LEFT, shift), K(VK_LEFT, shift), T("p!")}, "help!", 5, 5},
      {"hello", {K(VK_HOME), K(VK_DELETE)}, "ello", 0, 0},
      {"hello", {K(VK_END), K(VK_BACK), K(VK_BACK)}, "hel", 3, 3},
      {"a€b", {K(VK_END), K(VK_LEFT), K(VK_BACK)}, "ab", 1, 1},
      {"a€b", {K(VK_HOME), K(VK_RIGHT), K(VK_RIGHT, shift)}, "a€b", 2, 1},
      {"one two three", {K(VK_END), K(VK_LEFT, ctrl)}, "one two three", 8, 8},
      {"one two three",
       {K(VK_END), K(VK_LEFT, ctrl), K(VK_LEFT, ctrlShift)},
       "one two three",
       4,
       8},
      {"one two", {K(VK_HOME), K(VK_RIGHT, ctrl)}, "one two", 4, 4},
      {"abc", {K('A', ctrl), T("x")}, "x", 1, 1},
      {"abc", {K(VK_END), K(VK_HOME, shift)}, "abc", 0, 3},
      {"abc", {K('A', ctrl), K(VK_LEFT)}, "abc", 0, 0},
      {"abc", {K('A', ctrl), K(VK_RIGHT)}, "abc", 3, 3},
      {"abc", {K('A', ctrl), K(VK_DELETE)}, "", 0, 0},
      {"abc", {K(VK_HOME), K(VK_BACK)}, "abc", 0, 0},
      {"ab", {K(VK_END), T("ß€😀")}, "abß€😀", 5, 5},
  };
  for (const TCase& c : cases) {
    Edit->SetText(c.Start);
    // Gives each case the same start, caret at 0 and nothing selected, whatever the case before it
    // left.
    Edit->SetSelStart(0);
    Run(c.Steps);
    EXPECT_EQ(Edit->Text(), c.Text) << c.Start;
    EXPECT_EQ(Edit->Model().Caret(), c.Caret) << c.Start;
    EXPECT_EQ(Edit->Model().Anchor(), c.Anchor) << c.Start;
  }
}

TEST_F(EditTest, ClipboardRoundTrip) {
  Edit->SetText("Grüße Welt");
  // A word move stops at the start of the next word, so the copied text includes the space.
  Run({K(VK_HOME), K(VK_RIGHT, {ssCtrl, ssShift}), K('C', {ssCtrl})});
  EXPECT_EQ(Clipboard()->AsText(), "Grüße ");
  // End drops the selection first; otherwise the paste would replace the copied word.
  Run({K(VK_END), K('V', {ssCtrl})});
  EXPECT_EQ(Edit->Text(), "Grüße WeltGrüße ");
  // The caret stands at the end after the paste, so Shift+Home selects the whole text.
  Run({K(VK_HOME, {ssShift}), K('X', {ssCtrl})});
  EXPECT_EQ(Edit->Text(), "");
  EXPECT_EQ(Clipboard()->AsText(), "Grüße WeltGrüße ");
  // A paste takes the first line only; Shift+Insert pastes, Ctrl+Insert copies.
  Clipboard()->SetAsText("first\r\nsecond");
  Run({K(VK_INSERT, {ssShift})});
  EXPECT_EQ(Edit->Text(), "first");
  Run({K('A', {ssCtrl}), K(VK_INSERT, {ssCtrl})});
  EXPECT_EQ(Clipboard()->AsText(), "first");
  // A password is never copied out.
  Edit->SetPasswordChar(U'*');
  Clipboard()->SetAsText("kept");
  // Cut is refused as a whole on a password: the clipboard keeps its old text and the box is not
  // emptied either.
  Run({K('A', {ssCtrl}), K('C', {ssCtrl}), K('X', {ssCtrl})});
  EXPECT_EQ(Clipboard()->AsText(), "kept");
  EXPECT_EQ(Edit->Text(), "first");
}

TEST_F(EditTest, MaxLengthCountsCharactersNotBytes) {
  Edit->SetMaxLength(4);
  Run({T("äöüßx")});
  EXPECT_EQ(Edit->Text(), "äöüß");
  EXPECT_EQ(Edit->Model().Length(), 4);
  // A paste is cut to what fits; replacing a selection frees its room.
  Edit->SetText("ab");
  // Two of the four places are taken, so two of the three pasted characters fit.
  Edit->SetSelStart(2);
  Clipboard()->SetAsText("€€€");
  Run({K('V', {ssCtrl})});
  EXPECT_EQ(Edit->Text(), "ab€€");
  // Selecting the last character leaves three that count, so the emoji fits and the x is refused.
  Run({K(VK_LEFT, {ssShift}), T("😀x")});
  EXPECT_EQ(Edit->Text(), "ab€😀");
  // Code may set a longer text.
  Edit->SetText("longer than four");
  EXPECT_EQ(Edit->Text(), "longer than four");
}

TEST_F(EditTest, SetSelMessageAsWin32) {
  struct TCase {
    intptr_t Start, End;
    int32_t Anchor, Caret;
  };
  // Start becomes the anchor and End the caret, so {3, 1} keeps the caret in front. An End of -1
  // or one past the text, such as 99, stops at the length of "hello", 5.
  const TCase cases[] = {
      {-2, -2, 5, 5}, // caret after the last character, nothing selected
      {0, -1, 0, 5},  // everything
      {1, 3, 1, 3},   {3, 1, 3, 1}, {2, 99, 2, 5},
  };
  for (const TCase& c : cases) {
    Edit->SetText("hello");
    Edit->Perform(EM_SETSEL, WPARAM(c.Start), LPARAM(c.End));
    EXPECT_EQ(Edit->Model().Anchor(), c.Anchor) << c.Start << "," << c.End;
    EXPECT_EQ(Edit->Model().Caret(), c.Caret) << c.Start << "," << c.End;
  }
  Edit->Perform(EM_SETSEL, 1, 4);
  Edit->Perform(EM_SETSEL, WPARAM(-1), 0); // drops the selection, the caret stays
  EXPECT_EQ(Edit->SelLength(), 0);
  EXPECT_EQ(Edit->SelStart(), 4);
  uint32_t start = 0, end = 0;
  Edit->Perform(EM_SETSEL, 1, 3);
  // The positions come back twice, through the two pointers and packed into the result with the
  // start in the low word.
  LRESULT r = Edit->Perform(EM_GETSEL, WPARAM(&start), LPARAM(&end));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 3u);
  EXPECT_EQ(r, LRESULT(MakeLong(1, 3)));
  // EM_SETSEL posted, as the grid's editor does, acts when the queue runs.
  PostMessage(Edit->Handle(), EM_SETSEL, WPARAM(-2), LPARAM(-2));
  Edit->SelectAll();
  Pump();
  EXPECT_EQ(Edit->SelLength(), 0);
  EXPECT_EQ(Edit->SelStart(), 5);
}

TEST_F(EditTest, OnChangeOnEveryTextChange) {
  struct TCase {
    std::vector<TStep> Steps;
    int Expected;
  };
  Edit->SetText("");
  // The handler also counts texts set in code, so the count starts over here.
  Changes = 0;
  Run({T("abc")});
  // Typing reports each character by itself: three keys, three calls.
  EXPECT_EQ(Changes, 3);
  Run({K(VK_HOME), K(VK_BACK), K(VK_LEFT), K(VK_END), K(VK_DELETE)});
  EXPECT_EQ(Changes, 3); // nothing to delete, moves change nothing
  Edit->SetText("set in code");
  EXPECT_EQ(Changes, 4);
  EXPECT_FALSE(Edit->Modified());
  // Setting the text it already has is no change and does not call the handler.
  Edit->SetText("set in code");
  EXPECT_EQ(Changes, 4);
  Run({K(VK_END), K(VK_BACK)});
  EXPECT_EQ(Changes, 5);
  EXPECT_TRUE(Edit->Modified());
  Edit->SetReadOnly(true);
  // Typing, Backspace, cut with Shift+Delete and paste all have to leave a read-only box alone.
  Run({T("x"), K(VK_BACK), K(VK_DELETE, {ssShift}), K('V', {ssCtrl})});
  EXPECT_EQ(Changes, 5);
  EXPECT_EQ(Edit->Text(), "set in cod");
  Run({K('A', {ssCtrl}), K('C', {ssCtrl})}); // a read-only box still copies
  EXPECT_EQ(Clipboard()->AsText(), "set in cod");
}

TEST_F(EditTest, HostKeyHandlersComeFirstAndMayStopTheKey) {
  // The key arrives by reference: zero swallows it and another value is typed in its place. From
  // "axb" that leaves "Ab", and the Delete stopped in OnKeyDown cannot take the A.
  Edit->OnKeyPress = [](TObject*, char32_t& key) {
    if (key == U'x') key = 0;
    if (key == U'a') key = U'A';
  };
  Edit->OnKeyDown = [](TObject*, uint16_t& key, TShiftState) {
    if (key == VK_DELETE) key = 0;
  };
  Edit->SetText("");
  Run({T("axb"), K(VK_HOME), K(VK_DELETE)});
  EXPECT_EQ(Edit->Text(), "Ab");
}

TEST_F(EditTest, MousePlacesTheCaretDragsAndDoubleClickSelectsAWord) {
  Edit->SetText("alpha beta gamma");
  // The places before and after "beta" are measured with the box's font, so the test does not
  // depend on a certain character width.
  int32_t x6 = CaretX(6), x10 = CaretX(10);
  ASSERT_GT(x6, 0);
  ASSERT_GT(x10, x6);
  Click(Edit, {x6, 8});
  EXPECT_EQ(Edit->SelStart(), 6);
  EXPECT_EQ(Edit->SelLength(), 0);
  InjectMouseDown(Edit, {x6, 8});
  InjectMouseMove(Edit, {x10, 8});
  InjectMouseUp(Edit, {x10, 8});
  Pump();
  EXPECT_EQ(Edit->SelText(), "beta");
  EXPECT_EQ(Edit->Model().Caret(), 10);
  // Shift+click extends from the anchor.
  InjectKeyDown(VK_SHIFT);
  // Where this click lands inside "gamma" depends on the font, so only the anchor is checked: it
  // stays at 6, where the drag began.
  InjectClick(Edit, {x10 + 20, 8});
  InjectKeyUp(VK_SHIFT);
  Pump();
  EXPECT_EQ(Edit->Model().Anchor(), 6);
  // Explicit times 100 ms apart make the two clicks a double click however slowly the test runs.
  uint32_t t = NextInputTime();
  InjectClick(Edit, {x6 + 3, 8}, mbLeft, t);
  InjectClick(Edit, {x6 + 3, 8}, mbLeft, t + 100);
  Pump();
  EXPECT_EQ(Edit->SelText(), "beta");
}

// A double click selects the word of the character under the pointer (not
// the one after the nearest caret place), a triple click the whole text,
// and a fourth press starts over with a caret.
TEST_F(EditTest, DoubleAndTripleClicksSelectTheWordUnderThePointerAndTheLine) {
  Edit->SetText("alpha beta, gamma");
  Pump();
  struct TCase {
    int32_t X; // client x
    int Clicks;
    const char* Selected;
  };
  const TCase cases[] = {
      {CaretX(6) + 1, 2, "beta"},    // left half of its first character
      {CaretX(10) - 1, 2, "beta"},   // right half of its last, before ","
      {CaretX(5) - 1, 2, "alpha"},   // right half of its last, before a space
      {CaretX(11) - 1, 2, ","},      // the punctuation itself
      {CaretX(17) + 20, 2, "gamma"}, // past the end of the text
      {CaretX(3), 3, "alpha beta, gamma"},
      {CaretX(3), 4, ""},
  };
  for (const TCase& c : cases) {
    ClickRow(Edit, {c.X, 8}, c.Clicks);
    EXPECT_EQ(Edit->SelText(), c.Selected) << c.X << " x" << c.Clicks;
  }
  // Dragging on from a triple click keeps the line whole.
  uint32_t t = NextInputTime();
  InjectClick(Edit, {CaretX(8), 8}, mbLeft, t);
  InjectClick(Edit, {CaretX(8), 8}, mbLeft, t + 100);
  InjectMouseDown(Edit, {CaretX(8), 8}, mbLeft, t + 200);
  InjectMouseMove(Edit, {CaretX(2), 8}, t + 250);
  InjectMouseUp(Edit, {CaretX(2), 8}, mbLeft, t + 300);
  Pump();
  EXPECT_EQ(Edit->SelText(), "alpha beta, gamma");
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretInView) {
  Edit->SetWidth(60);
  Edit->SetText("a rather long text that does not fit");
  Pump();
  EXPECT_EQ(Edit->ScrollX(), 0);
  Run({K(VK_END)});
  EXPECT_GT(Edit->ScrollX(), 0);
  // CaretX ignores scrolling, so the scroll offset is taken off to get the place on screen, which
  // must lie inside the client area.
  int32_t x = CaretX(Edit->Model().Length()) - Edit->ScrollX();
  EXPECT_GE(x, 0);
  EXPECT_LT(x, Edit->ClientWidth());
  Run({K(VK_HOME)});
  EXPECT_EQ(Edit->ScrollX(), 0);
  // Typing at the end keeps the end in view; deleting all scrolls back.
  Run({K(VK_END), T("!!")});
  EXPECT_GT(Edit->ScrollX(), 0);
  Run({K('A', {ssCtrl}), K(VK_BACK)});
  EXPECT_EQ(Edit->ScrollX(), 0);
}

TEST_F(EditTest, AutoSelectOnKeyboardFocusOnlyAndAutoSizeFollowsTheFont) {
  auto* other = new TEdit(Form);
  other->SetBounds(10, 40, 100, 21);
  other->SetParent(Form);
  other->SetText("other text");
  Pump();
  Run({K(VK_TAB)});
  ASSERT_TRUE(other->Focused());
  EXPECT_EQ(other->SelLength(), 10);
  Edit->SetText("clicked");
  Click(Edit, {2, 8});
  EXPECT_EQ(Edit->SelLength(), 0);
  other->SetAutoSelect(false);
  // Drops the selection left by the first Tab, so a length of 0 afterwards shows that the second
  // one selected nothing.
  other->SetSelStart(0);
  Run({K(VK_TAB)});
  ASSERT_TRUE(other->Focused());
  EXPECT_EQ(other->SelLength(), 0);

  int32_t h = Edit->Height();
  Edit->Font()->SetSize(20);
  EXPECT_GT(Edit->Height(), h + 8);
  // Without AutoSize the height set by hand survives the next font change; with it the box would
  // follow the font again.
  Edit->SetAutoSize(false);
  Edit->SetHeight(30);
  Edit->Font()->SetSize(8);
  EXPECT_EQ(Edit->Height(), 30);
}

TEST_F(EditTest, CaretBlinksWhileFocused) {
  // With no text the only dark pixels at the left edge are the caret's own.
  Edit->SetText("");
  Pump();
  EXPECT_TRUE(Edit->EditLook().CaretShown);
  int32_t x = 1, y = Edit->ClientHeight() / 2;
  EXPECT_EQ(At(Edit, x, y), clBlack);
  AdvanceTime(CaretBlinkTime);
  Pump();
  EXPECT_FALSE(Edit->EditLook().CaretShown);
  EXPECT_EQ(At(Edit, x, y), clWhite);
  AdvanceTime(CaretBlinkTime);
  Pump();
  EXPECT_EQ(At(Edit, x, y), clBlack);
  // A key shows the caret at once and starts the blink again.
  AdvanceTime(CaretBlinkTime);
  Run({T("i")});
  EXPECT_TRUE(Edit->EditLook().CaretShown);
  Form->SetActiveControl(nullptr);
  Form->SetFocus();
  Pump();
  EXPECT_FALSE(Edit->EditLook().CaretShown);
}

TEST_F(EditTest, LookInItsStates) {
  Edit->SetText("Wide text");
  Pump();
  // The sunken two-pixel border outside the client area.
  EXPECT_EQ(At(Edit, -2, 5), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(Edit, -1, 5), ColorToRGB(cl3DDkShadow));
  TRect text{0, 0, 60, Edit->ClientHeight()};
  EXPECT_TRUE(AnyPixel(Edit, text, clBlack));
  // Focused with a selection: highlighted; it hides when the focus goes.
  Edit->SelectAll();
  Pump();
  EXPECT_TRUE(AnyPixel(Edit, text, clHighlight));
  Form->SetActiveControl(nullptr);
  Form->SetFocus();
  Pump();
  EXPECT_FALSE(AnyPixel(Edit, text, clHighlight));
  Edit->SetHideSelection(false);
  Pump();
  EXPECT_TRUE(AnyPixel(Edit, text, clHighlight));
  // Takes the highlight away again, so the disabled look is checked on plain text.
  Edit->SetHideSelection(true);
  // Disabled: grey text.
  Edit->SetEnabled(false);
  Pump();
  EXPECT_FALSE(AnyPixel(Edit, text, clBlack));
  EXPECT_TRUE(AnyPixel(Edit, text, clGrayText));
  // Password characters in place of the text; no border with bsNone.
  Edit->SetEnabled(true);
  Edit->SetPasswordChar(U'*');
  Edit->SetBorderStyle(bsNone);
  Pump();
  EXPECT_EQ(Edit->ClientWidth(), Edit->Width());
  Edit->SetCtl3D(false);
  Edit->SetBorderStyle(bsSingle);
  Pump();
  // Without Ctl3D the single border is a flat frame in one colour, which lies right beside the
  // client area.
  EXPECT_EQ(At(Edit, -1, 5), ColorToRGB(clWindowFrame));
}

TEST(TextEditModelTest, LinesAndWords) {
  TTextEditModel m;
  m.SetText("first line\nsecond\n\nlast");
  EXPECT_EQ(m.LineCount(), 4);
  EXPECT_EQ(m.LineStart(1), 11);
  EXPECT_EQ(m.LineLength(1), 6);
  EXPECT_EQ(m.LineText(3), "last");
  EXPECT_EQ(m.LineOf(11), 1);
  EXPECT_EQ(m.LineOf(18), 2);
  m.MoveCaret(9, false); // "first lin|e"
  m.Move(cmLineDown, false);
  EXPECT_EQ(m.Caret(), 17); // end of "second"
  m.Move(cmLineDown, false);
  EXPECT_EQ(m.Caret(), 18); // the empty line
  m.Move(cmLineUp, true);
  EXPECT_EQ(m.SelText(), "second\n");
  m.SelectWordAt(13);
  EXPECT_EQ(m.SelText(), "second");
  m.SelectWordAt(5);
  EXPECT_EQ(m.SelText(), " ");
  m.SelectLineAt(13);
  EXPECT_EQ(m.SelText(), "second");
  m.SelectLineAt(18);
  EXPECT_EQ(m.SelText(), "");
  EXPECT_EQ(m.Caret(), 18);
  m.SelectLineAt(99);
  EXPECT_EQ(m.SelText(), "last");
}

} // namespace

} // namespace lumora::test

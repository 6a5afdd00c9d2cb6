// The memo: Lines in step with the text, rows and word wrap, caret and
// selection across lines, Enter and Tab, the real scroll bars, and its look.
#include "platform/widgets/Memo.h"

#include "WidgetTestSupport.h"
#include "platform/base/Exception.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/TextMeasure.h"

namespace lumora::test {

namespace {

// Holds one focused memo of 160 x 80 on the form, wide enough for a few words only, so wrapping
// and scrolling start with short texts. Changes counts every OnChange since the set-up, so a test
// that checks it must reset it first.
class MemoTest : public WidgetTest {
protected:
  // The base set-up comes first because the memo needs Form as owner and parent. The focus is set
  // only after the form is shown, and from then on the key strokes that Run injects go to the
  // memo.
  void SetUp() override {
    WidgetTest::SetUp();
    Memo = new TMemo(Form);
    Memo->SetBounds(10, 10, 160, 80);
    Memo->SetParent(Form);
    Memo->OnChange = [this](TObject*) { ++Changes; };
    ShowAndPaint();
    Memo->SetFocus();
    Pump();
  }
  TMemo* Memo = nullptr;
  int Changes = 0;
};

TEST_F(MemoTest, LinesFollowTheTextAndChangeIt) {
  Memo->SetText("one\ntwo\nthree");
  TStrings* lines = Memo->Lines();
  ASSERT_EQ(lines->Count(), 3);
  EXPECT_EQ(lines->Get(1), "two");
  // Each call works on the indexes the one before it left: after Add and Insert the lines are
  // zero, one, TWO, three, four, so Delete(2) removes TWO.
  lines->Put(1, "TWO");
  lines->Add("four");
  lines->Insert(0, "zero");
  lines->Delete(2);
  EXPECT_EQ(Memo->Text(), "zero\none\nthree\nfour");
  // The two texts differ at the end: Lines closes every line with a line feed, while the memo's
  // own text has none after the last line.
  EXPECT_EQ(lines->Text(), "zero\none\nthree\nfour\n");
  EXPECT_THROW(lines->Get(9), EListError);
  // Carriage returns are dropped, and the final line break ends the line b instead of opening an
  // empty third line.
  lines->SetText("a\r\nb\r\n");
  EXPECT_EQ(Memo->Text(), "a\nb");
  Changes = 0;
  lines->Clear();
  EXPECT_EQ(lines->Count(), 0);
  // Clearing two lines counts as one change, not one for each line.
  EXPECT_EQ(Changes, 1);
  Run({T("typed"), K(VK_RETURN), T("more")});
  EXPECT_EQ(lines->Count(), 2);
  EXPECT_EQ(lines->Get(1), "more");
}

// Every case starts with the caret at offset 0 and nothing selected, plays its keys and compares
// the text and both ends of the selection. In the second case End goes to offset 3, and Down lands
// at 5, because the row "d" starts at 4 and is only one character long.
TEST_F(MemoTest, EditingAcrossLines) {
  const TShiftState shift{ssShift}, ctrl{ssCtrl};
  struct TCase {
    const char* Start;
    std::vector<TStep> Steps;
    const char* Text;
    // Offsets into the whole text, in which a line feed counts as one. They are equal when nothing
    // is selected; Shift+Down from 0 in "abc\ndef" moves only the caret, giving 4 and 0.
    int32_t Caret, Anchor;
  };
  const TCase cases[] = {
      {"abc\ndef", {K(VK_END, ctrl), K(VK_UP)}, "abc\ndef", 3, 3},
      {"abc\nd", {K(VK_HOME, ctrl), K(VK_END), K(VK_DOWN)}, "abc\nd", 5, 5},
      {"abc\ndef", {K(VK_DOWN, shift)}, "abc\ndef", 4, 0},
      {"abc\ndef", {K(VK_END), K(VK_DELETE)}, "abcdef", 3, 3},
      {"abc\ndef", {K(VK_DOWN), K(VK_BACK)}, "abcdef", 3, 3},
      {"ab", {K(VK_END), K(VK_RETURN), T("c")}, "ab\nc", 4, 4},
      {"x\ny\nz", {K(VK_END, {ssCtrl, ssShift}), T("!")}, "!", 1, 1},
      {"ab", {K(VK_TAB)}, "ab", 0, 0}, // WantTabs is off: Tab moves the focus
  };
  for (const TCase& c : cases) {
    Memo->SetText(c.Start);
    Memo->SetFocus();
    // Puts the caret at the start and drops any selection, since the expected offsets are counted
    // from there.
    Memo->SetSelStart(0);
    Run(c.Steps);
    EXPECT_EQ(Memo->Text(), c.Text) << c.Start;
    EXPECT_EQ(Memo->Model().Caret(), c.Caret) << c.Start;
    EXPECT_EQ(Memo->Model().Anchor(), c.Anchor) << c.Start;
  }
  Memo->SetWantTabs(true);
  Memo->SetText("");
  // The last case sent the focus away with Tab, so the memo has to take it back before it can
  // receive keys.
  Memo->SetFocus();
  Run({K(VK_TAB), T("x")});
  EXPECT_EQ(Memo->Text(), "\tx");
}

// The same key is sent twice with only WantReturns changed between. The first Enter adds a line
// feed and no click; the second leaves the text at one line feed and clicks the button.
TEST_F(MemoTest, EnterGoesToTheDefaultButtonWithoutWantReturns) {
  auto* ok = new TButton(Form);
  ok->SetBounds(200, 10, 75, 25);
  ok->SetParent(Form);
  ok->SetDefault(true);
  int clicks = 0;
  ok->OnClick = [&](TObject*) { ++clicks; };
  Memo->SetText("");
  Run({K(VK_RETURN)});
  EXPECT_EQ(Memo->Text(), "\n");
  EXPECT_EQ(clicks, 0);
  Memo->SetWantReturns(false);
  Run({K(VK_RETURN)});
  EXPECT_EQ(Memo->Text(), "\n");
  EXPECT_EQ(clicks, 1);
}

TEST_F(MemoTest, WordWrapBreaksAtSpacesAndTheCaretFollowsRows) {
  Memo->SetText("the quick brown fox jumps over the lazy dog again and again");
  const auto& rows = Memo->Rows();
  // The checks below read rows[1] and need at least one row that wraps, so the test stops here if
  // the text did not break.
  ASSERT_GT(rows.size(), 2u);
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    EXPECT_FALSE(rows[i].EndsLine);
    // The space at which a row breaks belongs to that row as its last character, so no character
    // is lost between two rows.
    EXPECT_EQ(Memo->Model().Range(rows[i].Start + rows[i].Length - 1, 1), " ");
  }
  EXPECT_TRUE(rows.back().EndsLine);
  Run({K(VK_HOME, {ssCtrl}), K(VK_DOWN)});
  EXPECT_EQ(Memo->CaretRow(), 1);
  Run({K(VK_END)});
  EXPECT_EQ(Memo->CaretRow(), 1); // the end of a wrapped row stays on it
  // End stops before the trailing space. A row that starts at 10 with length 10 puts the caret at
  // 19, because offset 20 is already the start of the next row.
  EXPECT_EQ(Memo->Model().Caret(), rows[1].Start + rows[1].Length - 1);
  Memo->SetWordWrap(false);
  EXPECT_EQ(Memo->Rows().size(), 1u);
}

TEST_F(MemoTest, ScrollBarsAreRealAndScrollByRowsAndPixels) {
  Memo->SetScrollBars(ssBoth);
  Memo->SetWordWrap(false);
  std::string text;
  for (int i = 0; i < 30; ++i)
    text += "line " + std::to_string(i) +
            (i == 3 ? " that is much longer than the box is wide" : "") + "\n";
  Memo->SetText(text);
  Pump();
  ASSERT_TRUE(GetWindowStyle(Memo->Handle()) & WS_VSCROLL);
  ASSERT_TRUE(GetWindowStyle(Memo->Handle()) & WS_HSCROLL);
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  GetScrollInfo(Memo->Handle(), SB_VERT, &si);
  EXPECT_EQ(si.nMax, 30); // 31 rows: the empty one after the last line feed
  EXPECT_EQ(int32_t(si.nPage), Memo->VisibleRows());
  // A click on the down arrow scrolls one row; Ctrl+End shows the last row.
  TScrollBarLayout l = GetScrollBarLayout(Memo->Handle(), SB_VERT);
  // The bar's layout is relative to the window's corner, but the mouse is injected in screen
  // coordinates, so the window's position is added.
  TRect w;
  GetWindowRect(Memo->Handle(), &w);
  InjectScreenMouse(TInputEvent::ikMouseDown,
                    {w.Left + l.DownArrow.Left + 5, w.Top + l.DownArrow.Top + 5});
  InjectScreenMouse(TInputEvent::ikMouseUp,
                    {w.Left + l.DownArrow.Left + 5, w.Top + l.DownArrow.Top + 5});
  Pump();
  EXPECT_EQ(Memo->TopRow(), 1);
  Run({K(VK_END, {ssCtrl})});
  // The last row sits at the bottom: with 5 visible rows the top row would be 26, showing rows 26
  // to 30.
  EXPECT_EQ(Memo->TopRow(), 31 - Memo->VisibleRows());
  GetScrollInfo(Memo->Handle(), SB_VERT, &si);
  EXPECT_EQ(si.nPos, Memo->TopRow());
  // The horizontal bar moves the text by pixels.
  Memo->Perform(WM_HSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(Memo->ScrollX(), 8);
  // Three pages are more than the widest row needs, so the position is held at the end of the
  // range. With nMax 299 and a page of 100 that is 200.
  Memo->Perform(WM_HSCROLL, SB_PAGEDOWN, 0);
  Memo->Perform(WM_HSCROLL, SB_PAGEDOWN, 0);
  Memo->Perform(WM_HSCROLL, SB_PAGEDOWN, 0);
  GetScrollInfo(Memo->Handle(), SB_HORZ, &si);
  EXPECT_EQ(si.nPos, Memo->ScrollX());
  EXPECT_EQ(si.nPos, si.nMax - int32_t(si.nPage) + 1); // as far as the widest row goes
  // The wheel scrolls three rows.
  Memo->Perform(WM_VSCROLL, SB_TOP, 0);
  // The wheel delta is the high word of WPARAM; going through int16_t keeps the bits of the
  // negative value, which scrolls down. The bar was sent to the top first, so the result is
  // counted from row 0.
  Memo->Perform(WM_MOUSEWHEEL, WPARAM(MakeLong(0, uint16_t(int16_t(-120)))), 0);
  EXPECT_EQ(Memo->TopRow(), 3);
}

TEST_F(MemoTest, LookWithSelectionAcrossRows) {
  Memo->SetText("first\nsecond\nthird");
  Pump();
  int32_t h = Memo->ClientHeight();
  EXPECT_TRUE(AnyDark(Memo, {0, 0, 60, h / 3}));
  Memo->Perform(EM_SETSEL, 2, 9); // "rst\nsec"
  Pump();
  int32_t row = 0;
  // Scans the client area one pixel line at a time, so that row ends as the lowest line with the
  // highlight colour in it.
  for (int32_t y = 0; y < h; ++y)
    if (AnyPixel(Memo, {0, y, 80, y + 1}, clHighlight)) row = y;
  EXPECT_GT(row, 10); // the highlight reaches the second row
  EXPECT_FALSE(AnyPixel(Memo, {0, row + 6, 80, h}, clHighlight));
  Memo->SetEnabled(false);
  Pump();
  // A disabled memo draws its text in a lighter colour, and the highlight is not dark either.
  EXPECT_FALSE(AnyDark(Memo, {0, 0, 60, h}));
}

} // namespace

namespace {

// Uses the same set-up under a suite name of its own.
class MemoMouseTest : public MemoTest {};

TEST_F(MemoMouseTest, DragSelectsAcrossRowsAndTheCaretBlinks) {
  Memo->SetText("alpha\nbeta\ngamma");
  Pump();
  // Measured with the memo's own font, so the points below hit the intended rows and characters
  // whatever the font's size is.
  int32_t h = TTextMeasure(Memo->Font()).LineHeight();
  // From the start of the first row to the middle of the third.
  InjectMouseDown(Memo, {2, 1 + h / 2});
  // A stop on the second row, far to the right of its text. Only the last point decides the
  // selection, so nothing of this one may remain in it.
  InjectMouseMove(Memo, {200, 1 + h + h / 2});
  // The width of "ga" puts the pointer on the border between the second and third letters of
  // gamma, and two and a half line heights down is the middle of the third row.
  InjectMouseMove(Memo, {1 + TTextMeasure(Memo->Font()).Width("ga"), 1 + 2 * h + h / 2});
  InjectMouseUp(Memo, {1 + TTextMeasure(Memo->Font()).Width("ga"), 1 + 2 * h + h / 2});
  Pump();
  EXPECT_EQ(Memo->SelText(), "alpha\nbeta\nga");
  // Shift+Up pulls the selection's end a row back.
  Run({K(VK_UP, {ssShift})});
  // The anchor stays at 0 while the caret goes up to the nearest place in "beta", which is after
  // "be".
  EXPECT_EQ(Memo->SelText(), "alpha\nbe");
  EXPECT_TRUE(Memo->EditLook().CaretShown);
  // The caret is shown right after a key, and one blink period later it is off.
  AdvanceTime(CaretBlinkTime);
  EXPECT_FALSE(Memo->EditLook().CaretShown);
}

// In rows: a double click past a line's end takes its last word, not the
// line feed; a triple click takes the line under the pointer.
TEST_F(MemoMouseTest, DoubleAndTripleClicksSelectTheWordAndTheLineUnderThePointer) {
  Memo->SetText("first line\nsecond words here");
  Pump();
  TTextMeasure measure(Memo->Font());
  int32_t h = measure.LineHeight(), row1 = 1 + h + h / 2;
  struct TCase {
    TPoint At;
    int Clicks;
    const char* Selected;
  };
  const TCase cases[] = {
      {{measure.Width("second"), row1}, 2, "second"}, // right half of its "d"
      {{120, 1 + h / 2}, 2, "line"},
      {{measure.Width("sec"), row1}, 3, "second words here"},
      {{4, 1 + h / 2}, 3, "first line"},
  };
  for (const TCase& c : cases) {
    ClickRow(Memo, c.At, c.Clicks);
    EXPECT_EQ(Memo->SelText(), c.Selected) << c.At.X << "," << c.At.Y << " x" << c.Clicks;
  }
}

} // namespace

} // namespace lumora::test

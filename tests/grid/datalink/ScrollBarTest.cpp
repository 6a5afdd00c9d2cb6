// The vertical scroll bar: its two models, the position kept while
// inserting, every scroll code (the thumb drag deferred through the queue),
// and no setting of equal values.
#include "DataLinkFixture.h"

#include <functional>

#include "platform/ui/Input.h"

namespace lumora::test {

namespace {

class GridScrollBar : public DataLinkFixture {
protected:
  void ShowScrolling(int Count, int PageRows, bool Sequenced = true) {
    ShowTable(Count, PageRows, LumoraDefaultOptions + lmScrollBarV, Sequenced);
  }
  // A screen point on the bar, Y in the grid's window coordinates.
  TPoint BarPoint(int32_t Y) {
    TRect w;
    GetWindowRect(Grid->Handle(), &w);
    return {w.Right - 8, w.Top + Y};
  }
  // Handles queued messages one at a time until Done holds (or a limit).
  void HandleUntil(const std::function<bool()>& Done) {
    for (int i = 0; i < 20 && !Done(); ++i)
      Application()->HandleMessage();
  }
};

TEST_F(GridScrollBar, SequencedDataSetGetsAProportionalBar) {
  ShowScrolling(100, 10);
  SCROLLINFO bar = Bar();
  EXPECT_EQ(bar.nMin, 1);
  EXPECT_EQ(bar.nMax, 109);
  EXPECT_EQ(bar.nPage, 10u);
  EXPECT_EQ(bar.nPos, 1);
  EXPECT_TRUE(GetScrollBarLayout(Grid->Handle()).Enabled);
  Table->Last();
  EXPECT_EQ(Bar().nPos, 100);
  Table->SetRecNo(37);
  EXPECT_EQ(Bar().nPos, 37);
  SetPageRows(7);
  EXPECT_EQ(Bar().nMax, 106);
  EXPECT_EQ(Bar().nPage, 7u);
}

TEST_F(GridScrollBar, PositionStaysWhileARecordIsInserted) {
  ShowScrolling(100, 10);
  Table->SetRecNo(50);
  ASSERT_EQ(Bar().nPos, 50);
  Table->Insert();
  EXPECT_EQ(Bar().nPos, 50);
  Table->FieldByName("Name")->SetAsString("new");
  Table->Post();
  EXPECT_EQ(Bar().nMax, 110) << "one record more";
  EXPECT_EQ(Bar().nPos, Table->RecNo());
}

TEST_F(GridScrollBar, DataSetWithoutRecordNumbersGetsFiveSteps) {
  ShowScrolling(40, 5, false);
  EXPECT_EQ(Bar().nMin, 0);
  EXPECT_EQ(Bar().nMax, 4);
  EXPECT_EQ(Bar().nPage, 0u);
  EXPECT_EQ(Bar().nPos, 0);
  Table->Next();
  EXPECT_EQ(Bar().nPos, 2);
  Table->Last();
  EXPECT_EQ(Bar().nPos, 4);

  // Releasing the thumb: 0 first, 1 a page back, 2 nothing, 3 a page on, 4 last.
  struct TCase {
    int StartRecNo;
    int16_t Pos;
    int ExpectedRecNo;
  };
  const TCase cases[] = {{20, 0, 1},  {20, 1, 15}, {20, 2, 20},
                         {20, 3, 25}, {20, 4, 40}, {20, 7, 20}};
  for (const TCase& c : cases) {
    Table->SetRecNo(c.StartRecNo);
    SendScroll(SB_THUMBPOSITION, c.Pos);
    EXPECT_EQ(Table->RecNo(), c.ExpectedRecNo) << "released at " << c.Pos;
  }
  // The drag itself does nothing for such a data set.
  SendScroll(SB_THUMBTRACK, 1);
  Flush();
  EXPECT_EQ(Table->RecNo(), 20);
}

TEST_F(GridScrollBar, ScrollCodesMoveTheDataSet) {
  ShowScrolling(100, 10);
  struct TCase {
    const char* Name;
    int StartRecNo, StartRow; // record and its page row before the request
    uint16_t Code;
    int16_t Pos;
    int ExpectedRecNo;
  };
  const TCase cases[] = {
      {"line up from row 3", 30, 3, SB_LINEUP, 0, 27},
      {"line down from row 3", 30, 3, SB_LINEDOWN, 0, 38},
      {"line down on the last row", 37, 10, SB_LINEDOWN, 0, 38},
      {"page up", 30, 3, SB_PAGEUP, 0, 20},
      {"page down", 30, 3, SB_PAGEDOWN, 0, 40},
      {"thumb released (sequenced)", 30, 3, SB_THUMBPOSITION, 80, 30},
      {"top", 30, 3, SB_TOP, 0, 1},
      {"bottom", 30, 3, SB_BOTTOM, 0, 100},
      {"end of scrolling", 30, 3, SB_ENDSCROLL, 0, 30},
      {"unknown code", 30, 3, 77, 0, 30},
  };
  for (const TCase& c : cases) {
    // The page's last record first, so that the window ends there.
    Table->First();
    Table->SetRecNo(c.StartRecNo - c.StartRow + 10);
    Table->SetRecNo(c.StartRecNo);
    ASSERT_EQ(Grid->CurrentCell().Y, c.StartRow) << c.Name;
    SendScroll(c.Code, c.Pos);
    EXPECT_EQ(Table->RecNo(), c.ExpectedRecNo) << c.Name;
    EXPECT_EQ(Bar().nPos, c.ExpectedRecNo) << c.Name;
    EXPECT_EQ(Grid->CheckInvariants(), "") << c.Name;
  }
  EXPECT_TRUE(Grid->Focused()) << "a scroll request focuses the grid";
}

TEST_F(GridScrollBar, ThumbDragMovesThroughTheDeferredRequestAndRepaintsInFull) {
  ShowScrolling(100, 10);
  TScrollBarLayout layout = GetScrollBarLayout(Grid->Handle());
  const int32_t grab = layout.Thumb.Top + 3;
  const int32_t travel = layout.Track.Height() - layout.Thumb.Height();
  InjectScreenMouse(TInputEvent::ikMouseDown, BarPoint(grab));
  InjectScreenMouse(TInputEvent::ikMouseMove, BarPoint(grab + travel / 2));
  // Handled one by one: after the drag step the thumb moved but the data
  // set did not; the deferred request then moves it.
  bool sawDeferred = false;
  for (int i = 0; i < 20 && Table->RecNo() == 1; ++i) {
    Application()->HandleMessage();
    if (Grid->Handle()->VScroll.TrackPos > 1 && Table->RecNo() == 1) sawDeferred = true;
  }
  EXPECT_TRUE(sawDeferred);
  const int32_t track = Grid->Handle()->VScroll.TrackPos;
  EXPECT_GT(track, 1);
  EXPECT_LT(track, 100);
  EXPECT_EQ(Table->RecNo(), track);
  EXPECT_TRUE(Grid->FullRepaintPending());

  // To the very bottom and back to the very top: at once, with no request.
  InjectScreenMouse(TInputEvent::ikMouseMove, BarPoint(grab + travel + 40));
  HandleUntil([&] { return Table->RecNo() == 100; });
  EXPECT_EQ(Table->RecNo(), 100);
  InjectScreenMouse(TInputEvent::ikMouseMove, BarPoint(grab - 40));
  HandleUntil([&] { return Table->RecNo() == 1; });
  EXPECT_EQ(Table->RecNo(), 1);
  InjectScreenMouse(TInputEvent::ikMouseUp, BarPoint(grab - 40));
  Flush();
  EXPECT_EQ(Table->RecNo(), 1);
  EXPECT_EQ(Bar().nPos, 1);
}

TEST_F(GridScrollBar, EqualValuesAreNotSetAgain) {
  ShowScrolling(100, 10);
  Table->SetRecNo(5);
  Flush();
  ASSERT_FALSE(BarSetSinceLastPaint());
  Grid->UpdateScrollBar();
  EXPECT_FALSE(BarSetSinceLastPaint());
  Table->Refresh(); // a change as a whole that leaves the bar as it is
  EXPECT_FALSE(BarSetSinceLastPaint());
  Table->Next(); // inside the window: a new position
  EXPECT_TRUE(BarSetSinceLastPaint());
  EXPECT_EQ(Bar().nPos, 6);
}

TEST_F(GridScrollBar, InactiveLinkDisablesTheBarAndIgnoresRequests) {
  ShowScrolling(100, 10);
  Table->SetRecNo(30);
  Table->Close();
  SCROLLINFO bar = Bar();
  EXPECT_EQ(bar.nMin, 0);
  EXPECT_EQ(bar.nMax, 0);
  EXPECT_EQ(bar.nPos, 0);
  EXPECT_FALSE(GetScrollBarLayout(Grid->Handle()).Enabled);
  for (uint16_t code :
       {uint16_t(SB_LINEDOWN), uint16_t(SB_PAGEDOWN), uint16_t(SB_BOTTOM), uint16_t(32000)})
    SendScroll(code, 3);
  Flush();
  EXPECT_FALSE(Table->Active());
  Table->Open();
  EXPECT_EQ(Bar().nMax, 109);
  EXPECT_EQ(Bar().nPos, 1);
}

TEST_F(GridScrollBar, WithoutTheOptionThereIsNoBar) {
  ShowTable(100, 10);
  EXPECT_FALSE(GetWindowStyle(Grid->Handle()) & WS_VSCROLL);
  Grid->SetOptions(LumoraDefaultOptions + lmScrollBarV); // a new window with the bar
  Flush();
  EXPECT_TRUE(GetWindowStyle(Grid->Handle()) & WS_VSCROLL);
  EXPECT_EQ(Bar().nMax, 100 + Grid->PageRowCount() - 1);
}

} // namespace

namespace {

TEST_F(GridScrollBar, RequestIsIgnoredWhenAnotherControlKeepsTheFocus) {
  ShowScrolling(100, 10);
  auto* other = new TLumora(Form.get());
  other->SetBounds(400, 0, 100, 100);
  other->SetParent(Form.get());
  Flush();
  other->SetFocus();
  ASSERT_TRUE(other->Focused());
  other->OnExit = [](TObject*) { throw EAbort(); };
  SendScroll(SB_PAGEDOWN);
  EXPECT_TRUE(other->Focused());
  EXPECT_EQ(Table->RecNo(), 1);
  other->OnExit = nullptr;
}

} // namespace

} // namespace lumora::test

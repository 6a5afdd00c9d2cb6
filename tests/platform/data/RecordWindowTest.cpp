// The record window each data link sees and the distances of its
// DataSetScrolled notices, for one link and for two links side by side.
#include "DataTestSupport.h"

namespace lumora::test {

namespace {

enum TOp { opMoveBy, opFirst, opLast, opRecNo, opBufferCount };

struct TStep {
  TOp Op;
  int Arg;
  std::vector<int> Scrolls; // notices of the (first) link
  int ActiveRecord;
  int Top;
  int RecordCount;
};

void RunOp(TDataSet& dataSet, TRecordingLink& link, TOp op, int arg) {
  switch (op) {
  case opMoveBy: dataSet.MoveBy(arg); break;
  case opFirst: dataSet.First(); break;
  case opLast: dataSet.Last(); break;
  case opRecNo: dataSet.SetRecNo(arg); break;
  case opBufferCount: link.SetBufferCount(arg); break;
  }
}

TEST(RecordWindow, OneLinkMovesJustFarEnough) {
  TTestDatabase db(NumberedTable(20));
  auto table = db.OpenTable("T");
  TLinked linked(table.get(), {5});
  TRecordingLink& link = linked[0];
  const TStep steps[] = {
      {opMoveBy, 2, {0}, 2, 0, 5},          // inside the window
      {opMoveBy, 2, {0}, 4, 0, 5},          // onto its last row
      {opMoveBy, 1, {1}, 4, 1, 5},          // past its end by one
      {opMoveBy, -3, {0}, 1, 1, 5},         // back inside
      {opMoveBy, -2, {-1}, 0, 0, 5},        // past its start
      {opMoveBy, 12, {8}, 4, 8, 5},         // a jump beyond the window's size
      {opMoveBy, -9, {-5}, 0, 3, 5},        // a jump back: current becomes the first row
      {opLast, 0, {12}, 4, 15, 5},          // Last: the last record on the last row
      {opMoveBy, 5, {}, 4, 15, 5},          // cannot move: no notice
      {opFirst, 0, {-15}, 0, 0, 5},         // First
      {opBufferCount, 10, {}, 0, 0, 10},    // growing at the top keeps the window
      {opRecNo, 15, {5}, 9, 5, 10},         // RecNo as a dragged thumb sets it
      {opBufferCount, 3, {}, 2, 12, 3},     // shrinking moves the window to keep the record
      {opMoveBy, -1, {0}, 1, 12, 3},
      {opLast, 0, {5}, 2, 17, 3},
      {opBufferCount, 30, {}, 19, 0, 20},   // larger than the data: the window holds it all
      {opBufferCount, 4, {}, 3, 16, 4},
      {opBufferCount, 0, {}, 0, 19, 0},     // a grid before its first layout: no rows shown
      {opBufferCount, 5, {}, 4, 15, 5},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE("step " + std::to_string(&step - steps));
    RunOp(*table, link, step.Op, step.Arg);
    EXPECT_EQ(link.TakeScrolls(), step.Scrolls);
    EXPECT_EQ(link.ActiveRecord(), step.ActiveRecord);
    EXPECT_EQ(link.WindowTop(), step.Top);
    EXPECT_EQ(link.RecordCount(), step.RecordCount);
    EXPECT_EQ(table->RecNo(), step.Top + step.ActiveRecord + 1);
    EXPECT_EQ(table->CheckInvariants(), "");
  }
  EXPECT_EQ(table->RecordCount(), 20);
  EXPECT_TRUE(table->IsSequenced());
}

TEST(RecordWindow, TwoLinksEachKeepTheirOwnWindow) {
  TTestDatabase db(NumberedTable(30));
  auto table = db.OpenTable("T");
  TLinked linked(table.get(), {10, 1});
  struct TPair {
    TOp Op;
    int Arg;
    int Scroll10, Active10;
    int Scroll1;
  };
  const TPair steps[] = {
      {opMoveBy, 1, 0, 1, 1},    {opMoveBy, 8, 0, 9, 8},    {opMoveBy, 1, 1, 9, 1},
      {opMoveBy, -1, 0, 8, -1},  {opMoveBy, -9, -1, 0, -9}, {opMoveBy, 25, 16, 9, 25},
      {opMoveBy, -10, -1, 0, -10}, {opFirst, 0, -15, 0, -15}, {opLast, 0, 20, 9, 29},
      {opRecNo, 11, -10, 0, -19},
  };
  for (const TPair& step : steps) {
    SCOPED_TRACE("step " + std::to_string(&step - steps));
    RunOp(*table, linked[0], step.Op, step.Arg);
    EXPECT_EQ(linked[0].TakeScrolls(), std::vector<int>{step.Scroll10});
    EXPECT_EQ(linked[0].ActiveRecord(), step.Active10);
    EXPECT_EQ(linked[1].TakeScrolls(), std::vector<int>{step.Scroll1});
    EXPECT_EQ(linked[1].ActiveRecord(), 0);
    EXPECT_EQ(linked[1].RecordCount(), 1);
    EXPECT_EQ(table->CheckInvariants(), "");
  }
  EXPECT_EQ(table->BufferCount(), 10);
  // A buffer count change of one link leaves the other link's window alone.
  linked[0].SetBufferCount(3);
  EXPECT_EQ(linked[0].ActiveRecord(), 0);
  EXPECT_EQ(linked[0].WindowTop(), 10);
  EXPECT_EQ(linked[1].WindowTop(), 10);
  EXPECT_EQ(table->BufferCount(), 3);
  EXPECT_TRUE(linked[1].Events.empty());
}

TEST(RecordWindow, PainterSwitchesTheActiveRecordWithoutMovingTheCursor) {
  TTestDatabase db(NumberedTable(12));
  auto table = db.OpenTable("T");
  TLinked linked(table.get(), {4});
  table->MoveBy(6); // window rows 3..6
  EXPECT_EQ(WindowTexts(linked[0], "Name"), (std::vector<std::string>{"R4", "R5", "R6", "R7"}));
  EXPECT_EQ(linked[0].ActiveRecord(), 3);
  EXPECT_EQ(table->RecNo(), 7);
  EXPECT_EQ(table->FieldByName("Name")->AsString(), "R7");
  // A move after a switch without restoring starts from the cursor, not the switched row.
  linked[0].SetActiveRecord(0);
  EXPECT_EQ(table->FieldByName("N")->AsInteger(), 4);
  table->Next();
  EXPECT_EQ(table->FieldByName("N")->AsInteger(), 8);
}

TEST(RecordWindow, BofAndEofRules) {
  TTestDatabase db(NumberedTable(5) + R"(CREATE TABLE E ("N" {serial});)");
  auto empty = db.OpenTable("E");
  EXPECT_TRUE(empty->Bof() && empty->Eof() && empty->IsEmpty());
  EXPECT_EQ(empty->MoveBy(3), 0);
  empty->Last();
  EXPECT_TRUE(empty->Bof() && empty->Eof());
  EXPECT_EQ(empty->RecNo(), 0);

  auto table = db.OpenTable("T");
  struct TCase {
    const char* What;
    std::function<int()> Act;
    int Moved, RecNo;
    bool Bof, Eof;
  };
  TTestTable& t = *table;
  const TCase cases[] = {
      {"open", [] { return 0; }, 0, 1, true, false},
      {"Next", [&] { return t.MoveBy(1); }, 1, 2, false, false},
      {"Last", [&] { t.Last(); return 0; }, 0, 5, false, true},
      {"Next at the end", [&] { return t.MoveBy(1); }, 0, 5, false, true},
      {"Prior", [&] { return t.MoveBy(-1); }, -1, 4, false, false},
      {"MoveBy past the end", [&] { return t.MoveBy(7); }, 1, 5, false, true},
      {"First", [&] { t.First(); return 0; }, 0, 1, true, false},
      {"Prior at the start", [&] { return t.MoveBy(-1); }, 0, 1, true, false},
      {"MoveBy(2)", [&] { return t.MoveBy(2); }, 2, 3, false, false},
      {"MoveBy past the start", [&] { return t.MoveBy(-9); }, -2, 1, true, false},
      {"RecNo", [&] { t.SetRecNo(4); return 0; }, 0, 4, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(c.Act(), c.Moved);
    EXPECT_EQ(t.RecNo(), c.RecNo);
    EXPECT_EQ(t.Bof(), c.Bof);
    EXPECT_EQ(t.Eof(), c.Eof);
    EXPECT_EQ(t.CheckInvariants(), "");
  }
}

TEST(RecordWindow, DisabledControlsHearOneChangeAtTheEnd) {
  TTestDatabase db(NumberedTable(40));
  auto table = db.OpenTable("T");
  TLinked linked(table.get(), {5});
  table->DisableControls();
  table->MoveBy(3);
  table->MoveBy(20);
  EXPECT_TRUE(linked[0].Events.empty());
  table->EnableControls();
  EXPECT_EQ(linked[0].Events, std::vector<std::string>{"changed"});
  // The window holds the record again, on the row it had (row 0).
  EXPECT_EQ(linked[0].WindowTop(), 23);
  EXPECT_EQ(linked[0].ActiveRecord(), 0);
}

TEST(RecordWindow, SourceEventsAndEnabled) {
  TTestDatabase db(NumberedTable(3));
  auto table = db.OpenTable("T");
  TLinked linked(table.get(), {2});
  std::vector<std::string> seen;
  linked.Source.OnStateChange = [&](TObject*) { seen.push_back("state " + std::to_string(linked.Source.State())); };
  linked.Source.OnDataChange = [&](TObject*, TField* f) { seen.push_back(f ? "data " + f->FieldName() : "data"); };
  table->Next();
  table->Edit();
  table->FieldByName("Name")->SetAsString("x");
  table->Cancel();
  EXPECT_EQ(seen, (std::vector<std::string>{"data", "state 2", "data Name", "state 1", "data"}));
  EXPECT_EQ(linked[0].Events,
            (std::vector<std::string>{"scrolled 0", "editing", "record Name", "not editing", "changed"}));
  linked[0].Events.clear();
  linked.Source.SetEnabled(false);
  EXPECT_FALSE(linked[0].Active());
  EXPECT_EQ(linked.Source.State(), dsInactive);
  table->Next();
  EXPECT_EQ(linked[0].Events, std::vector<std::string>{"inactive"});
  table->Close();
  linked.Source.SetEnabled(true);
  EXPECT_FALSE(linked[0].Active());
  table->Open();
  EXPECT_TRUE(linked[0].Active());
  EXPECT_EQ(linked[0].ActiveRecord(), 0);
}

} // namespace

} // namespace lumora::test

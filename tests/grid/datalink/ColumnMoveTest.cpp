// Moving the current column: places that cannot be entered, the host's
// OnColExit and OnColEnter redirecting or cancelling the move, OnColArrived,
// and the re-entry flags.
#include "DataLinkFixture.h"

#include <functional>
#include <stdexcept>
#include <vector>

namespace lumora::test {

namespace {

// Records the grid's three move events as text, in the order they come, so a test can compare the
// whole sequence. ExitHandler and EnterHandler are optional and let a test change the new column
// or throw from inside the event.
class ColumnMove : public GridFixture {
protected:
  void SetUp() override {
    GridFixture::SetUp();
    LoadWidths({{1, "25"}, {2, "25"}, {3, "25"}, {4, "25"}});
    ShowGrid();
    // Element 0 holds the number of shown columns. The expected landings count on four, with place
    // n showing column n.
    ASSERT_EQ(Grid->ColumnOrder()[0], 4);
    Grid->OnColExit = [this](TObject*, uint16_t Last, uint16_t& New) {
      // Written before the handler runs, so the text shows the column the grid proposed, not the
      // one the handler put in its place.
      Events.push_back("exit " + std::to_string(Last) + ">" + std::to_string(New));
      if (ExitHandler) ExitHandler(New);
    };
    Grid->OnColEnter = [this](TObject*, uint16_t Last, uint16_t& New) {
      Events.push_back("enter " + std::to_string(Last) + ">" + std::to_string(New));
      if (EnterHandler) EnterHandler(New);
    };
    Grid->OnColArrived = [this](TObject*) { Events.push_back("arrived"); };
  }
  // Puts the current column at Place without events.
  void StartAt(int32_t Place) {
    // The grid's own handlers are put aside and given back after the move, so Events gains nothing
    // from the preparation.
    auto exitHandler = Grid->OnColExit, enterHandler = Grid->OnColEnter;
    auto arrived = Grid->OnColArrived;
    Grid->OnColExit = Grid->OnColEnter = nullptr;
    Grid->OnColArrived = nullptr;
    Grid->MoveToColumn(Place);
    ASSERT_EQ(Grid->CurrentCell().X, Place);
    Grid->OnColExit = exitHandler;
    Grid->OnColEnter = enterHandler;
    Grid->OnColArrived = arrived;
  }

  std::vector<std::string> Events;
  std::function<void(uint16_t&)> ExitHandler, EnterHandler;
};

using TEvents = std::vector<std::string>;

TEST_F(ColumnMove, SkipsPlacesThatCannotBeEntered) {
  struct TCase {
    const char* Name;
    std::vector<int> Closed; // columns with CanEnter false
    int32_t From, To, Lands;
    TEvents Expected;
  };
  // The search goes on in the direction of the move, then turns back toward the old place. From 1
  // to 3 with 3 and 4 closed, it finds nothing beyond and lands on 2. From 2 it comes back to 2
  // itself: the exit event is raised with 2>2 and the move ends there. Place 9 counts as the last
  // place, 4, while place 0 and the current place raise no event.
  const TCase cases[] = {
      {"free move", {}, 1, 3, 3, {"exit 1>3", "enter 1>3", "arrived"}},
      {"over a closed place", {3}, 2, 3, 4, {"exit 2>4", "enter 2>4", "arrived"}},
      {"nothing beyond: stays", {3, 4}, 2, 3, 2, {"exit 2>2"}},
      {"nothing beyond: back toward the old place",
       {3, 4},
       1,
       3,
       2,
       {"exit 1>2", "enter 1>2", "arrived"}},
      {"down over a closed place", {2}, 4, 2, 1, {"exit 4>1", "enter 4>1", "arrived"}},
      {"down, nothing below: up toward the old place",
       {1, 2},
       4,
       2,
       3,
       {"exit 4>3", "enter 4>3", "arrived"}},
      {"beyond the shown columns", {}, 2, 9, 4, {"exit 2>4", "enter 2>4", "arrived"}},
      {"to the same place", {}, 2, 2, 2, {}},
      {"place 0", {}, 2, 0, 2, {}},
  };
  for (const TCase& c : cases) {
    // Opens what the case before closed, since StartAt could not land on a closed place.
    for (int n = 1; n <= 4; ++n)
      Grid->Column(n)->SetCanEnter(true);
    StartAt(c.From);
    for (int n : c.Closed)
      Grid->Column(n)->SetCanEnter(false);
    Events.clear();
    Grid->MoveToColumn(c.To);
    EXPECT_EQ(Grid->CurrentCell().X, c.Lands) << c.Name;
    EXPECT_EQ(Events, c.Expected) << c.Name;
  }
}

TEST_F(ColumnMove, HandlersRedirectOrCancelTheMove) {
  struct TCase {
    const char* Name;
    std::function<void(uint16_t&)> OnExit, OnEnter;
    int32_t Lands;
    TEvents Expected;
  };
  // Exit answering with the old column ends the move before the enter event. With 0 the enter
  // event still comes, but no arrival. A column set by exit is what enter is told: 1>4. What enter
  // sets is not held against CanEnter, so column 2 is reached although closed; 16 leaves the
  // column at 1, yet the arrival is raised.
  const TCase cases[] = {
      {"exit sets NewCol to LastCol", [](uint16_t& n) { n = 1; }, nullptr, 1, {"exit 1>3"}},
      {"exit sets NewCol to 0", [](uint16_t& n) { n = 0; }, nullptr, 1, {"exit 1>3", "enter 1>0"}},
      {"enter sends it beyond the shown columns",
       nullptr,
       [](uint16_t& n) { n = 16; },
       1,
       {"exit 1>3", "enter 1>3", "arrived"}},
      {"exit sends it elsewhere",
       [](uint16_t& n) { n = 4; },
       nullptr,
       4,
       {"exit 1>3", "enter 1>4", "arrived"}},
      {"enter sends it to a closed place",
       nullptr,
       [](uint16_t& n) { n = 2; },
       2,
       {"exit 1>3", "enter 1>3", "arrived"}},
  };
  for (const TCase& c : cases) {
    ExitHandler = EnterHandler = nullptr;
    StartAt(1);
    Grid->Column02()->SetCanEnter(false);
    ExitHandler = c.OnExit;
    EnterHandler = c.OnEnter;
    Events.clear();
    Grid->MoveToColumn(3);
    EXPECT_EQ(Grid->CurrentCell().X, c.Lands) << c.Name;
    EXPECT_EQ(Events, c.Expected) << c.Name;
    Grid->Column02()->SetCanEnter(true);
  }
}

TEST_F(ColumnMove, FailingHandlerClearsTheFlagsAndKeepsTheColumn) {
  // The throw from enter comes after exit has returned normally, so both stages of the move are
  // covered.
  for (bool inExit : {true, false}) {
    ExitHandler = EnterHandler = nullptr;
    StartAt(1);
    auto raise = [](uint16_t&) { throw std::runtime_error("refused"); };
    (inExit ? ExitHandler : EnterHandler) = raise;
    EXPECT_THROW(Grid->MoveToColumn(3), std::runtime_error);
    // The current column changes only after both handlers have returned, so a throw from either
    // leaves it at 1.
    EXPECT_EQ(Grid->CurrentCell().X, 1);
    EXPECT_FALSE(Grid->InColExit());
    EXPECT_FALSE(Grid->InColEnter());
  }
  // The flags left nothing behind: the next move raises its events again.
  ExitHandler = EnterHandler = nullptr;
  // The refused moves recorded their events before throwing; these must not mix with those of the
  // next move.
  Events.clear();
  Grid->MoveToColumn(2);
  EXPECT_EQ(Events, (TEvents{"exit 1>2", "enter 1>2", "arrived"}));
}

TEST_F(ColumnMove, MoveFromAHandlerRaisesNoEventsAgain) {
  StartAt(1);
  // The nested move has already reached 4, but the outer one still carries its own target of 2, so
  // the handler must set n to 4 as well. The enter event then reads 1>4: the last column is still
  // the one the outer move started from.
  ExitHandler = [this](uint16_t& n) {
    EXPECT_TRUE(Grid->InColExit());
    Grid->MoveToColumn(4); // the nested move goes through without events
    n = 4;
  };
  Events.clear();
  Grid->MoveToColumn(2);
  // The nested move arrives at 4 at once; the outer one goes on with the handler's NewCol.
  EXPECT_EQ(Events, (TEvents{"exit 1>2", "arrived", "enter 1>4", "arrived"}));
  EXPECT_EQ(Grid->CurrentCell().X, 4);
  EXPECT_FALSE(Grid->InColExit());
}

TEST_F(ColumnMove, MoveRepaintsTheOldAndTheNewCell) {
  // The selection field's text is repainted by each move too and would add to the region. Flush
  // then empties what is pending, so only the move's own repaint is compared.
  Grid->SelField()->SetShow(false);
  Flush();
  Grid->MoveToColumn(3);
  TRect oldBox, newBox, text;
  Grid->GetCellRects({1, Grid->CurrentCell().Y}, oldBox, text);
  Grid->GetCellRects({3, Grid->CurrentCell().Y}, newBox, text);
  // Compared for equality, so a repaint of anything besides the two cells fails as well.
  EXPECT_EQ(UpdateRegion(), RegionOfRects({oldBox, newBox}));
}

TEST_F(ColumnMove, OneShownColumnNeverMoves) {
  // Column 2 is now the only one shown and stands at place 1; place 2 lies beyond the shown
  // columns.
  LoadWidths({{2, "100"}});
  Flush();
  // Settles the current column on the one place there is, before the events are cleared and the
  // real attempt is made.
  Grid->MoveToColumn(1);
  Events.clear();
  Grid->MoveToColumn(2);
  EXPECT_TRUE(Events.empty());
}

} // namespace

} // namespace lumora::test

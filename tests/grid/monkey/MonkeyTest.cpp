// Random operations on a grid over a real table, with the grid's and the
// table's invariant checks after every one: record moves, scroll-bar
// commands, property changes, resizing, keys and clicks, opening and
// closing, inserts, edits, posts and deletes through the data layer and
// from another connection, index switches, and refreshes, index switches,
// posts and deletes met by another connection's lock or by the table
// renamed away. Each seed gives the same run; a failure names the seed, the
// step and the last operations.
//
// LUMORA_MONKEY_STEPS sets the steps per seed (1000 by default), for a long
// run on demand: LUMORA_MONKEY_STEPS=300000 build/tests/lumora-tests-monkey
//
// An operation is a name and a function of the run; add more to
// Operations() the same way.
#include "platform/data/engines/Database.h"
#include "platform/ui/Input.h"
#include "tests/grid/datalink/DataLinkFixture.h"
#include "tests/platform/data/FaultSupport.h"

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace lumora::test {

namespace {

class Monkey : public DataLinkFixture {
protected:
  struct TOperation {
    const char* Name;
    std::function<void(Monkey&)> Run;
  };

  // A lock step waits for the lock only briefly.
  TLockTimeout ShortLockWait{10};
  std::mt19937 Random;
  int NextKey = 10000;    // N values the run inserts, above the table's own
  std::string Unexpected; // what a step found wrong besides the invariants

  int Pick(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(Random); }

  static int StepsPerSeed() {
    const char* steps = std::getenv("LUMORA_MONKEY_STEPS");
    return steps && std::atoi(steps) > 0 ? std::atoi(steps) : 1000;
  }

  static const std::vector<TOperation>& Operations();

  // Runs Act while another connection holds the database locked. On an open
  // table with no edit pending, Act must fail with the lock's error.
  void WhileLocked(const std::function<void()>& Act) {
    FailsWith(Act, kLockedReason, [&] { return std::make_shared<THeldLock>(*Db, "T"); });
  }

  // Runs Act while Fault's result lives; on an open table with no edit
  // pending Act must fail with the table's error ending in Reason.
  void FailsWith(const std::function<void()>& Act, const std::string& Reason,
                 const std::function<std::shared_ptr<void>()>& Fault) {
    const bool meets = Table->Active() && Table->State() == dsBrowse;
    std::string error;
    {
      std::shared_ptr<void> held = Fault();
      error = ErrorOf(Act);
    }
    if (meets && !IsTableError(error, "T", Reason))
      Unexpected = "expected the error \"" + Reason + "\", got \"" + error + "\"";
    if (error != "<no error>") Table->Cancel(); // the user gives up the change
  }

  // The index the table is not ordered by now: ByName or the primary key.
  std::string OtherIndex() const { return Table->IndexName().empty() ? "ByName" : ""; }

  void Run(unsigned Seed) {
    Random.seed(Seed);
    MakeTable(60);
    Db->Exec(R"(CREATE INDEX ByName ON T ("Name"))");
    ShowMadeTable(5);
    const std::vector<TOperation>& operations = Operations();
    std::deque<std::string> recent; // the last operations, for the failure message
    const int steps = StepsPerSeed();
    for (int step = 1; step <= steps; ++step) {
      const TOperation& operation = operations[size_t(Pick(0, int(operations.size()) - 1))];
      recent.push_back(operation.Name);
      if (recent.size() > 8) recent.pop_front();
      try {
        operation.Run(*this);
      } catch (const EDatabaseError&) {
        // A refusal the run expects (a duplicate key, a closed table): the
        // user gives up the change, as the grid's Escape would.
        Table->Cancel();
      }
      Flush();
      std::string broken = std::exchange(Unexpected, "");
      if (broken.empty()) broken = Grid->CheckInvariants();
      if (broken.empty() && Table->Active()) broken = Table->CheckInvariants();
      if (broken.empty()) continue;
      std::string trail;
      for (const std::string& name : recent)
        trail += " " + name;
      FAIL() << "seed " << Seed << ", step " << step << ": " << broken
             << "\nlast operations:" << trail;
    }
  }
};

const std::vector<Monkey::TOperation>& Monkey::Operations() {
  static const std::vector<TOperation> operations = {
      // Record moves.
      {"Next", [](Monkey& m) { m.Table->Next(); }},
      {"Prior", [](Monkey& m) { m.Table->Prior(); }},
      {"First", [](Monkey& m) { m.Table->First(); }},
      {"Last", [](Monkey& m) { m.Table->Last(); }},
      {"MoveBy", [](Monkey& m) { m.Table->MoveBy(m.Pick(-12, 12)); }},
      {"RecNo", [](Monkey& m) { m.Table->SetRecNo(m.Pick(1, 70)); }},
      // Scroll-bar commands.
      {"LineDown", [](Monkey& m) { m.SendScroll(SB_LINEDOWN); }},
      {"LineUp", [](Monkey& m) { m.SendScroll(SB_LINEUP); }},
      {"PageDown", [](Monkey& m) { m.SendScroll(SB_PAGEDOWN); }},
      {"PageUp", [](Monkey& m) { m.SendScroll(SB_PAGEUP); }},
      {"Top", [](Monkey& m) { m.SendScroll(SB_TOP); }},
      {"Bottom", [](Monkey& m) { m.SendScroll(SB_BOTTOM); }},
      {"Thumb", [](Monkey& m) { m.SendScroll(SB_THUMBPOSITION, int16_t(m.Pick(0, 100))); }},
      // Properties.
      {"RowHeight", [](Monkey& m) { m.Grid->SetRowHeight(uint16_t(m.Pick(10, 90))); }},
      {"ScrollBar",
       [](Monkey& m) {
         TLumoraOptions options = m.Grid->Options();
         if (options.Contains(lmScrollBarV))
           options.Exclude(lmScrollBarV);
         else
           options.Include(lmScrollBarV);
         m.Grid->SetOptions(options);
       }},
      {"HeaderShow", [](Monkey& m) { m.Grid->Header()->SetShow(m.Pick(0, 1) == 1); }},
      {"SelFieldShow", [](Monkey& m) { m.Grid->SelField()->SetShow(m.Pick(0, 1) == 1); }},
      {"Width",
       [](Monkey& m) {
         m.Grid->Column(m.Pick(1, 3))->SetWidthPercent(std::to_string(m.Pick(0, 60)) + ".5");
       }},
      {"MoveToColumn", [](Monkey& m) { m.Grid->MoveToColumn(m.Pick(1, 4)); }},
      {"Field",
       [](Monkey& m) {
         static const char* const names[] = {"N", "Name", "", "Nothing"};
         m.Grid->Column02()->SetDataField1(names[m.Pick(0, 3)]);
       }},
      // Resizing.
      {"Height", [](Monkey& m) { m.Grid->SetHeight(m.Pick(0, 400)); }},
      {"Resize", [](Monkey& m) { m.Grid->SetBounds(0, 0, m.Pick(0, 640), m.Pick(0, 480)); }},
      // Keys and clicks through the window system's input path.
      {"Key",
       [](Monkey& m) {
         static const uint16_t keys[] = {VK_DOWN, VK_UP,  VK_NEXT, VK_PRIOR,
                                         VK_HOME, VK_END, VK_TAB,  VK_ESCAPE};
         const TShiftState shift = m.Pick(0, 2) == 0 ? TShiftState{ssCtrl} : TShiftState{};
         m.Grid->SetFocus();
         InjectKeyStroke(keys[m.Pick(0, 7)], shift);
       }},
      {"Click",
       [](Monkey& m) {
         m.Grid->SetFocus();
         InjectClick(m.Grid, {m.Pick(0, m.Grid->Width()), m.Pick(0, m.Grid->Height())});
       }},
      // Opening and closing.
      {"Close", [](Monkey& m) { m.Table->Close(); }},
      {"Open", [](Monkey& m) { m.Table->Open(); }},
      // Changes through the data layer.
      {"Insert",
       [](Monkey& m) {
         m.Table->Insert();
         m.Table->FieldByName("N")->SetAsInteger(m.NextKey++);
         m.Table->FieldByName("Name")->SetAsString("new");
         m.Table->Post();
       }},
      {"Edit",
       [](Monkey& m) {
         m.Table->Edit();
         m.Table->FieldByName("Name")->SetAsString("edited " + std::to_string(m.Pick(0, 99)));
         if (m.Pick(0, 3) == 0)
           m.Table->Cancel();
         else
           m.Table->Post();
       }},
      {"Delete", [](Monkey& m) { m.Table->Delete(); }},
      {"OtherProgram",
       [](Monkey& m) {
         // Another connection changes the table; Refresh shows it.
         if (m.Pick(0, 1) == 0)
           m.Db->Exec("INSERT INTO T (Name) VALUES ('theirs')");
         else
           m.Db->Exec("DELETE FROM T WHERE N IN (SELECT N FROM T ORDER BY random() LIMIT 2)");
         m.Table->Refresh();
       }},
      {"Index", [](Monkey& m) { m.Table->SetIndexName(m.OtherIndex()); }},
      // Another connection's lock met by reading the table anew and by
      // writing; the table keeps what it had.
      {"LockedRefresh", [](Monkey& m) { m.WhileLocked([&] { m.Table->Refresh(); }); }},
      {"LockedIndex",
       [](Monkey& m) { m.WhileLocked([&] { m.Table->SetIndexName(m.OtherIndex()); }); }},
      {"LockedPost",
       [](Monkey& m) {
         if (m.Table->IsEmpty()) return;
         m.Table->Edit();
         m.Table->FieldByName("Name")->SetAsString("locked " + std::to_string(m.NextKey++));
         m.WhileLocked([&] { m.Table->Post(); });
       }},
      {"LockedDelete",
       [](Monkey& m) {
         if (!m.Table->IsEmpty()) m.WhileLocked([&] { m.Table->Delete(); });
       }},
      {"RefreshTableGone",
       [](Monkey& m) {
         // Another program renames the table away while it refreshes.
         auto renamed = [&] {
           m.Db->Exec("ALTER TABLE T RENAME TO Away");
           return std::shared_ptr<void>(nullptr,
                                        [&](void*) { m.Db->Exec("ALTER TABLE Away RENAME TO T"); });
         };
         m.FailsWith([&] { m.Table->Refresh(); }, "the table does not exist", renamed);
       }},
  };
  return operations;
}

TEST_F(Monkey, Seed1) {
  Run(1);
}
TEST_F(Monkey, Seed20261218) {
  Run(20261218);
}
TEST_F(Monkey, Seed77) {
  Run(77);
}

} // namespace

} // namespace lumora::test

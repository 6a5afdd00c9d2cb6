// Random operations on a table, on every engine the data tests run on:
// moves, searches, edits and posts, inserts, deletes, Refresh, index
// switches, another connection's lock met while refreshing, switching
// index, posting and deleting, and on a server the table's connections cut.
// The table's invariants hold after every step and its current record is
// what the database holds; at the end its records are the database's rows,
// none lost or written twice. The run keeps its own copy of what the
// database should hold; a change whose answer was lost ("may have been
// saved") is checked against the database at once, and the copy follows it.
// Each seed gives the same run; a failure names the seed, the step and the
// last operations.
//
// LUMORA_MONKEY_STEPS sets the steps per seed (300 by default), for a long
// run on demand: LUMORA_MONKEY_STEPS=5000 build/tests/lumora-tests-data
// --gtest_filter='RandomOperations.*'
#include "FaultSupport.h"
#include "platform/data/engines/Database.h"

#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <random>

namespace lumora::test {

namespace {

using TRows = std::map<int64_t, std::string>; // N → Name

class TRandomRun {
public:
  explicit TRandomRun(unsigned Seed)
      : FDb(NumberedTable(40) + "CREATE INDEX ByName ON T (\"Name\");"), FTarget(FDb),
        FTable(FTarget.Open("T")), FExpected(Stored()) {
    FRandom.seed(Seed);
  }

  // "" when every step and the end held; else what broke, where and after what.
  std::string Run() {
    const std::vector<TOperation> operations = Operations();
    const int steps = StepsPerSeed();
    for (int step = 1; step <= steps; ++step) {
      const TOperation& operation = operations[size_t(Pick(0, int(operations.size()) - 1))];
      FRecent.push_back(operation.Name);
      if (FRecent.size() > 8) FRecent.pop_front();
      std::string broken = Step(operation);
      if (!broken.empty()) return "step " + std::to_string(step) + ": " + broken + Trail();
    }
    std::string broken = End();
    return broken.empty() ? "" : "at the end: " + broken + Trail();
  }

private:
  struct TOperation {
    const char* Name;
    std::function<void(TRandomRun&)> Run;
  };

  static int StepsPerSeed() {
    const char* steps = std::getenv("LUMORA_MONKEY_STEPS");
    return steps && std::atoi(steps) > 0 ? std::atoi(steps) : 300;
  }

  static std::vector<TOperation> Operations();

  int Pick(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(FRandom); }

  std::string Step(const TOperation& Operation) {
    try {
      // A table an error closed is opened again, as the program would.
      if (!FTable->Active()) FTable->Open();
      Operation.Run(*this);
    } catch (const EDatabaseError&) {
      FTable->Cancel(); // a refusal the run expects: the user gives up the change
    } catch (const std::exception& e) {
      return std::string("unexpected ") + e.what();
    }
    if (!FUnexpected.empty()) return std::exchange(FUnexpected, "");
    if (!FTable->Active()) return "";
    std::string broken = FTable->CheckInvariants();
    return broken.empty() ? CurrentIsStored() : broken;
  }

  // The current record is the database's row, unless a change in doubt may
  // still show what was not saved. Reading a record not read yet over a
  // connection the server cut fails clearly; the next move connects again.
  std::string CurrentIsStored() {
    if (FInDoubt || FTable->State() != dsBrowse || FTable->IsEmpty()) return "";
    int64_t key = 0;
    std::string name;
    const std::string error = ErrorOf([&] {
      key = FTable->FieldByName("N")->AsInteger();
      name = FTable->FieldByName("Name")->AsString();
    });
    if (error.find("': Lost the connection to the server: ") != std::string::npos) return "";
    if (error != "<no error>") return "reading the current record failed: " + error;
    auto row = FExpected.find(key);
    if (row != FExpected.end() && row->second == name) return "";
    return "the current record " + std::to_string(key) + " '" + name +
           "' is not in the database as such";
  }

  // The table's records after a refresh, the database's rows and the run's copy are the same.
  std::string End() {
    std::string error = ErrorOf([&] {
      if (!FTable->Active()) FTable->Open();
      FTable->Refresh();
    });
    if (error != "<no error>") return "the last refresh failed: " + error;
    TRows shown;
    for (FTable->First(); !FTable->Eof(); FTable->Next())
      if (!shown
               .emplace(FTable->FieldByName("N")->AsInteger(),
                        FTable->FieldByName("Name")->AsString())
               .second)
        return "the table shows record " + FTable->FieldByName("N")->AsString() + " twice";
    const TRows stored = Stored();
    if (shown != stored)
      return "the table shows " + Describe(shown) + ", the database holds " + Describe(stored);
    if (stored != FExpected)
      return "the database holds " + Describe(stored) + ", the run wrote " + Describe(FExpected);
    return "";
  }

  // Runs Act, a change of row Key to Value (none: deleted); the copy follows
  // when it succeeds, and the database decides when its answer was lost.
  void Change(int64_t Key, std::optional<std::string> Value, const std::function<void()>& Act) {
    const std::string error = ErrorOf(Act);
    if (error == "<no error>") return Set(Key, Value);
    if (error.find("may have been saved") != std::string::npos) {
      FInDoubt = true;
      std::optional<std::string> stored = Stored(Key);
      if (stored != Value && stored != Expected(Key))
        FUnexpected = "row " + std::to_string(Key) + " is neither as before nor as changed";
      Set(Key, stored);
    }
    FTable->Cancel();
    throw EDatabaseError(error); // refused, as the step's own error
  }

  // Runs Act while another connection holds the table locked: on an open
  // table with no edit pending it fails with the lock's error.
  void WhileLocked(const std::function<void()>& Act) {
    const bool meets = FTable->Active() && FTable->State() != dsInsert;
    std::string error;
    {
      THeldLock lock(FDb, "T");
      error = ErrorOf(Act);
    }
    if (meets && !IsTableError(error, "T", kLockedReason))
      FUnexpected = "expected the error \"database is locked\", got \"" + error + "\"";
  }

  void Edit(const std::function<void(const std::function<void()>&)>& Around) {
    if (FTable->IsEmpty()) return;
    FTable->Edit();
    const int64_t key = FTable->FieldByName("N")->AsInteger();
    const std::string name = "edited " + std::to_string(FNextKey++);
    FTable->FieldByName("Name")->SetAsString(name);
    Around([&] { Change(key, name, [&] { FTable->Post(); }); });
  }
  void Delete(const std::function<void(const std::function<void()>&)>& Around) {
    if (FTable->IsEmpty()) return;
    const int64_t key = FTable->FieldByName("N")->AsInteger();
    Around([&] { Change(key, std::nullopt, [&] { FTable->Delete(); }); });
  }
  static void AtOnce(const std::function<void()>& Act) { Act(); }

  void Refreshed() {
    FTable->Refresh();
    FInDoubt = false;
  }

  std::optional<std::string> Expected(int64_t Key) const {
    auto row = FExpected.find(Key);
    return row == FExpected.end() ? std::nullopt : std::optional<std::string>(row->second);
  }
  void Set(int64_t Key, const std::optional<std::string>& Value) {
    if (Value)
      FExpected[Key] = *Value;
    else
      FExpected.erase(Key);
  }
  TRows Stored() const {
    TRows rows;
    for (const std::vector<TVariant>& row : FDb.Rows("SELECT \"N\", \"Name\" FROM T"))
      rows.emplace(row[0].AsInteger(), row[1].AsString());
    return rows;
  }
  std::optional<std::string> Stored(int64_t Key) const {
    TRows rows = Stored();
    auto row = rows.find(Key);
    return row == rows.end() ? std::nullopt : std::optional<std::string>(row->second);
  }
  static std::string Describe(const TRows& Rows) {
    std::string text = std::to_string(Rows.size()) + " rows:";
    for (const auto& [key, name] : Rows)
      text += " " + std::to_string(key) + " '" + name + "'";
    return text;
  }
  std::string Trail() const {
    std::string trail = "\nlast operations:";
    for (const std::string& name : FRecent)
      trail += " " + name;
    return trail;
  }

  TLockTimeout FShortLockWait{10}; // a lock step waits for the lock only briefly
  TTestDatabase FDb;
  TFaultTarget FTarget;
  std::unique_ptr<TTable> FTable;
  TRows FExpected;       // what the database should hold
  bool FInDoubt = false; // a change's answer was lost since the last refresh
  std::mt19937 FRandom;
  int FNextKey = 10000;            // N values the run inserts and names it writes, each once
  std::deque<std::string> FRecent; // the last operations, for the failure message
  std::string FUnexpected;         // what a step found wrong besides the invariants
};

std::vector<TRandomRun::TOperation> TRandomRun::Operations() {
  std::vector<TOperation> operations = {
      // Moves and searches.
      {"Next", [](TRandomRun& r) { r.FTable->Next(); }},
      {"Prior", [](TRandomRun& r) { r.FTable->Prior(); }},
      {"First", [](TRandomRun& r) { r.FTable->First(); }},
      {"Last", [](TRandomRun& r) { r.FTable->Last(); }},
      {"MoveBy", [](TRandomRun& r) { r.FTable->MoveBy(r.Pick(-8, 8)); }},
      {"RecNo", [](TRandomRun& r) { r.FTable->SetRecNo(r.Pick(1, 50)); }},
      {"Locate", [](TRandomRun& r) { (void)r.FTable->Locate("N", TVariant(r.Pick(1, 45)), {}); }},
      // Changes.
      {"Edit", [](TRandomRun& r) { r.Edit(AtOnce); }},
      {"EditCancelled",
       [](TRandomRun& r) {
         r.FTable->Edit();
         r.FTable->FieldByName("Name")->SetAsString("given up");
         r.FTable->Cancel();
       }},
      {"Insert",
       [](TRandomRun& r) {
         const int key = r.FNextKey++;
         r.FTable->Insert();
         r.FTable->FieldByName("N")->SetAsInteger(key);
         r.FTable->FieldByName("Name")->SetAsString("new " + std::to_string(key));
         r.Change(key, "new " + std::to_string(key), [&] { r.FTable->Post(); });
       }},
      {"Delete", [](TRandomRun& r) { r.Delete(AtOnce); }},
      // Reading the table anew.
      {"Refresh", [](TRandomRun& r) { r.Refreshed(); }},
      {"Index",
       [](TRandomRun& r) {
         r.FTable->SetIndexName(r.FTable->IndexName().empty() ? "ByName" : "");
       }},
      // Another connection's lock.
      {"LockedRefresh", [](TRandomRun& r) { r.WhileLocked([&] { r.Refreshed(); }); }},
      {"LockedIndex",
       [](TRandomRun& r) {
         r.WhileLocked(
             [&] { r.FTable->SetIndexName(r.FTable->IndexName().empty() ? "ByName" : ""); });
       }},
      {"LockedPost",
       [](TRandomRun& r) {
         r.Edit([&](const std::function<void()>& Act) { r.WhileLocked(Act); });
       }},
      {"LockedDelete",
       [](TRandomRun& r) {
         r.Delete([&](const std::function<void()>& Act) { r.WhileLocked(Act); });
       }},
  };
  if (TTestEngine::kIsServer) {
    // The server ends the table's connections between two operations, or
    // while an edit waits to be posted.
    operations.push_back({"Cut", [](TRandomRun& r) { r.FTarget.CutConnections(); }});
    operations.push_back({"CutWhileEditing", [](TRandomRun& r) {
                            r.Edit([&](const std::function<void()>& Act) {
                              r.FTarget.CutConnections();
                              Act();
                            });
                          }});
  }
  return operations;
}

TABLE_ONLY_TEST(RandomOperations, KeepTheTableAndTheDatabaseTheSame) {
  for (unsigned seed : {1u, 20261218u, 77u}) {
    TRandomRun run(seed);
    EXPECT_EQ(run.Run(), "") << "seed " << seed;
  }
}

} // namespace

} // namespace lumora::test

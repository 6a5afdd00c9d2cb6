// A table over a primary and its hot standby: browsing runs on the standby,
// writes on the primary, a post is shown at once even while the standby
// lags, and after the primary is lost and the standby promoted the table
// goes on there.
#include "tests/platform/data/DataTestSupport.h"
#include "tests/platform/data/FaultSupport.h"
#include "tests/postgres/pair/PgPairSupport.h"

#include <functional>

namespace lumora::test {

namespace {

// A table of the pair through an alias of its own, whose connections the
// servers show under the alias's application name.
struct TPairTable {
  std::string Application;
  TTable Table{nullptr};
  TPairTable(const TPgPair& Pair, const std::string& TableName, const std::string& More = "") {
    static int made = 0;
    Application = "lumora_pair_" + std::to_string(::getpid()) + "_" + std::to_string(++made);
    Session().AddAlias(Application, Pair.Both + " application_name=" + Application + More);
    Table.SetDatabaseName(Application);
    Table.SetTableName(TableName);
    Table.Open();
  }
};

// The standby's replay stopped for a scope, as when it lags behind.
class TReplayPaused {
public:
  explicit TReplayPaused(const TPgPair& Pair) : FStandby(Pair.Standby) {
    EXPECT_EQ(Ask(FStandby, "SELECT pg_wal_replay_pause()"), "");
  }
  ~TReplayPaused() { Ask(FStandby, "SELECT pg_wal_replay_resume()"); }
  TReplayPaused(const TReplayPaused&) = delete;
  TReplayPaused& operator=(const TReplayPaused&) = delete;

private:
  std::string FStandby;
};

// The session's standby wait set for a scope.
class TStandbyWait {
public:
  explicit TStandbyWait(int Ms) : FSaved(Session().StandbyWaitMs()) {
    Session().SetStandbyWaitMs(Ms);
  }
  ~TStandbyWait() { Session().SetStandbyWaitMs(FSaved); }
  TStandbyWait(const TStandbyWait&) = delete;
  TStandbyWait& operator=(const TStandbyWait&) = delete;

private:
  int FSaved;
};

bool Contains(const std::string& Text, const std::string& Part) {
  return Text.find(Part) != std::string::npos;
}

std::string NameOnServer(const std::string& Server, const std::string& Table, int N) {
  return Ask(Server, "SELECT \"Name\" FROM " + Table + " WHERE \"N\" = " + std::to_string(N));
}

TEST(PgReplica, BrowsingRunsOnTheStandbyAndPostsOnThePrimary) {
  TPgPair pair = TPgPair::OfSuite();
  std::string name = MakeNumberedTable(pair, 40);
  TPairTable open(pair, name);
  TTable& table = open.Table;
  TLinked linked(&table, {5});
  ASSERT_TRUE(table.Locate("N", TVariant(20), {}));
  EXPECT_EQ(WindowTexts(linked[0], "Name").size(), 5u);

  // The standby served every read; nothing was sent to the primary yet.
  EXPECT_EQ(ConnectionsOf(pair.Standby, open.Application), "1");
  EXPECT_EQ(ConnectionsOf(pair.Primary, open.Application), "0");
  std::string lastRead = Ask(pair.Standby, "SELECT query FROM pg_stat_activity WHERE "
                                           "application_name = '" +
                                               open.Application + "'");
  EXPECT_NE(lastRead.find("FROM \"" + name + "\""), std::string::npos) << lastRead;
  EXPECT_TRUE(table.CanModify());

  table.Edit();
  table.FieldByName("Name")->SetAsString("posted");
  table.Post();
  EXPECT_EQ(NameOnServer(pair.Primary, name, 20), "posted");
  EXPECT_EQ(ConnectionsOf(pair.Primary, open.Application), "1");
  EXPECT_EQ(table.FieldByName("Name")->AsString(), "posted");
  EXPECT_EQ(table.CheckInvariants(), "");
}

// A large table's background count and samples read one snapshot: on the
// standby too, never on the primary.
TEST(PgReplica, TheBackgroundBuildReadsOnTheStandby) {
  TPgPair pair = TPgPair::OfSuite();
  std::string name = MakeNumberedTable(pair, 40);
  TKeysetCursor::SetTuning({0, 5, 7, 11});
  TKeysetCursor::HoldAfterCount(true); // the build's snapshot stays open meanwhile
  TPairTable open(pair, name);
  std::string standby = "0";
  for (int wait = 0; wait < 500 && standby != "2"; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    standby = ConnectionsOf(pair.Standby, open.Application);
  }
  EXPECT_EQ(standby, "2"); // the table's and its build's
  EXPECT_EQ(ConnectionsOf(pair.Primary, open.Application), "0");
  TKeysetCursor::HoldAfterCount(false);
  FinishKeysetBuild(open.Table);
  EXPECT_EQ(open.Table.RecordCount(), 40);
  EXPECT_EQ(ConnectionsOf(pair.Primary, open.Application), "0");
  TKeysetCursor::SetTuning({});
}

struct TPostCase {
  const char* Name;
  bool Inserting;
  bool StandbyLags; // replay paused: the standby never gets the post during the test
};

TEST(PgReplica, APostIsShownAtOnceEvenWhileTheStandbyLags) {
  TPgPair pair = TPgPair::OfSuite();
  TStandbyWait wait(50);
  for (TPostCase post : {TPostCase{"edit", false, false}, TPostCase{"insert", true, false},
                         TPostCase{"edit, standby behind", false, true},
                         TPostCase{"insert, standby behind", true, true}}) {
    SCOPED_TRACE(post.Name);
    std::string name = MakeNumberedTable(pair, 40);
    TPairTable open(pair, name);
    TTable& table = open.Table;
    TLinked linked(&table, {5});
    ASSERT_TRUE(table.Locate("N", TVariant(20), {}));
    std::unique_ptr<TReplayPaused> paused =
        post.StandbyLags ? std::make_unique<TReplayPaused>(pair) : nullptr;
    if (post.Inserting) {
      table.Insert();
      table.FieldByName("N")->SetAsInteger(41);
    } else {
      table.Edit();
    }
    table.FieldByName("Name")->SetAsString("posted");
    table.Post();
    int n = post.Inserting ? 41 : 20;
    if (post.StandbyLags) {
      EXPECT_NE(NameOnServer(pair.Standby, name, n), "posted");
    }

    EXPECT_EQ(table.FieldByName("N")->AsInteger(), n);
    EXPECT_EQ(table.FieldByName("Name")->AsString(), "posted");
    std::vector<std::string> window = WindowTexts(linked[0], "Name");
    EXPECT_NE(std::find(window.begin(), window.end(), "posted"), window.end());
    EXPECT_EQ(table.RecordCount(), post.Inserting ? 41 : 40);
    // A search and a refresh read the own post too.
    table.First();
    EXPECT_TRUE(table.Locate("Name", TVariant("posted"), {}));
    EXPECT_EQ(table.FieldByName("N")->AsInteger(), n);
    table.Refresh();
    EXPECT_EQ(table.FieldByName("Name")->AsString(), "posted");
    EXPECT_EQ(table.CheckInvariants(), "");
  }
}

// True when the WAL position "X/Y" is a WAL page's start.
bool StartsAPage(const std::string& Position) {
  size_t slash = Position.find('/');
  return slash != std::string::npos &&
         std::stoull(Position.substr(slash + 1), nullptr, 16) % 8192 == 0;
}

struct TPageEndCase {
  const char* Name;
  const char* Sql; // a change whose last record ends a WAL page, answering that end
};

// Such a commit leaves the primary's insert position past the next page's
// header, which the standby's replay reaches only with the next record: the
// read waits for the record's end instead, and runs on the standby.
TEST(PgReplica, AReadAfterACommitThatEndsAWalPageRunsOnTheStandby) {
  TPgPair pair = TPgPair::OfSuite();
  TStandbyWait wait(3000);
  std::string name = MakeNumberedTable(pair, 5);
  TPgReplicaDatabase db(pair.Both, name);
  // A record of a message prefixed 'lumora' takes its text and 60 bytes, rounded up to 8.
  const char* pageEnd = "SELECT pg_logical_emit_message(false, 'lumora', repeat('x', greatest(1, "
                        "(8192 - (pg_current_wal_insert_lsn() - '0/0') % 8192)::int - 60)))::text";
  for (TPageEndCase change :
       {TPageEndCase{"a record ending a page", pageEnd},
        TPageEndCase{"a switch to a new WAL file", "SELECT pg_switch_wal()::text"}}) {
    SCOPED_TRACE(change.Name);
    std::string end;
    // A page's last bytes hold no message, and another program's record
    // may come between the position's reading and the message: the next
    // attempt lands then.
    for (int attempt = 0; attempt < 5 && !StartsAPage(end); ++attempt) {
      db.BeginWrite();
      {
        TStatement statement(db, change.Sql);
        ASSERT_TRUE(statement.Step());
        end = statement.ColumnText(0);
      }
      db.Commit();
    }
    ASSERT_TRUE(StartsAPage(end)) << end;
    EXPECT_EQ(&db.ReadTarget(), &db.Reader()) << "the read went to the primary";
  }
}

// With the notifying trigger on the table, too: a standby takes no LISTEN,
// and the primary's notices never reach it.
TEST(PgReplica, TheLiveViewOnTheStandbyShowsOtherProgramsCommits) {
  TPgPair pair = TPgPair::OfSuite();
  std::string name = MakeNumberedTable(pair, 40);
  TPairTable open(pair, name);
  TTable& table = open.Table;
  table.InstallChangeNotifier();
  AwaitReplay(pair); // the standby has the trigger when the watch looks
  table.SetLiveInterval(20);
  table.SetLiveUpdates(true);
  ASSERT_TRUE(table.Locate("N", TVariant(20), {}));
  Ask(pair.Primary, "UPDATE " + name + " SET \"Name\" = 'changed' WHERE \"N\" = 20");
  for (int wait = 0; wait < 250 && table.FieldByName("Name")->AsString() != "changed"; ++wait) {
    table.CheckLiveChanges();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(table.FieldByName("Name")->AsString(), "changed");
}

// The socket folder and port of a one-server connection string: "folder:port".
std::string ServerOf(const std::string& Server) {
  auto value = [&](const std::string& Key) {
    size_t start = Server.find(Key + "=") + Key.size() + 1;
    return Server.substr(start, Server.find(' ', start) - start);
  };
  return value("host") + ":" + value("port");
}

TEST(PgReplica, ErrorsNameTheServerAndNeverThePassword) {
  TPgPair pair = TPgPair::OfSuite();
  std::string name = MakeNumberedTable(pair, 5);
  TPairTable open(pair, name, " password=secret-word");
  TTable& table = open.Table;
  Ask(pair.Primary, "ALTER TABLE " + name + " ADD CHECK (\"Name\" <> 'refused')");
  table.Edit();
  table.FieldByName("Name")->SetAsString("refused");
  std::string refused = ErrorOf([&] { table.Post(); });
  EXPECT_TRUE(Contains(refused, "(server " + ServerOf(pair.Primary) + ")")) << refused;
  EXPECT_TRUE(Contains(refused, "check constraint")) << refused;
  EXPECT_FALSE(Contains(refused, "secret-word")) << refused;
  table.Cancel();

  // Neither server answers: the error names each one tried.
  std::string gone = pair.Folder + "/gone";
  Session().AddAlias("LUMORA_PAIR_GONE", "host=" + gone + "-a," + gone +
                                             "-b port=1,2 dbname=x password=secret-word "
                                             "target_session_attrs=prefer-standby");
  TTable nowhere(nullptr);
  nowhere.SetDatabaseName("LUMORA_PAIR_GONE");
  nowhere.SetTableName(name);
  std::string unreachable = ErrorOf([&] { nowhere.Open(); });
  EXPECT_TRUE(Contains(unreachable, gone + "-a/.s.PGSQL.1")) << unreachable;
  EXPECT_TRUE(Contains(unreachable, gone + "-b/.s.PGSQL.2")) << unreachable;
  EXPECT_FALSE(Contains(unreachable, "secret-word")) << unreachable;
}

// The post's commit is made, and while the post waits for the paused
// standby to replay it, the read of the new row's place after the commit
// fails: the standby's connection is cut, or another program locks the
// table on the primary, where the read turns once the wait is over. The
// error says the change was saved, the saved row is never sent again (a
// second row of a numbering key), and the edit stays until a refresh.
TEST(PgReplica, AFailureAfterTheCommitNeverSendsThePostAgain) {
  struct TCase {
    const char* Name;
    int StandbyWaitMs;
    const char* Reason; // in the error
    std::function<std::string(const TPgPair&, const std::string& Table,
                              const std::string& Application)>
        Fault; // what another program does once the row is saved
  };
  const TCase cases[] = {
      {"the standby's connection cut", 5000, "Lost the connection to the server",
       [](const TPgPair& Pair, const std::string&, const std::string& Application) {
         return Ask(Pair.Standby, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                  "WHERE application_name = '" +
                                      Application + "'");
       }},
      {"a lock on the primary", 1000, kLockedReason,
       [](const TPgPair& Pair, const std::string& Table, const std::string&) {
         return Ask(Pair.Primary, "BEGIN; LOCK TABLE " + Table +
                                      " IN ACCESS EXCLUSIVE MODE; SELECT pg_sleep(3); COMMIT");
       }},
  };
  TPgPair pair = TPgPair::OfSuite();
  TLockTimeout lockWait(200);
  // Walked by key, as a large table is: the post reads the new row's key after its commit.
  TKeysetCursor::SetTuning({0, 5, 7, 11});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TStandbyWait wait(c.StandbyWaitMs);
    std::string name = MakeNumberedTable(pair, 40);
    Ask(pair.Primary, "ALTER TABLE " + name +
                          " ALTER \"N\" ADD GENERATED BY DEFAULT AS IDENTITY (START WITH 100)");
    AwaitReplay(pair);
    TPairTable open(pair, name);
    TTable& table = open.Table;
    FinishKeysetBuild(table);
    auto paused = std::make_unique<TReplayPaused>(pair);
    table.Append();
    table.FieldByName("Name")->SetAsString("posted");
    const std::string saved = "SELECT count(*) FROM " + name + " WHERE \"Name\" = 'posted'";
    std::thread fault([&] {
      for (int wait = 0; wait < 400 && Ask(pair.Primary, saved) == "0"; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      c.Fault(pair, name, open.Application);
    });
    std::string error = ErrorOf([&] { table.Post(); });
    EXPECT_TRUE(Contains(error, c.Reason)) << error;
    EXPECT_TRUE(Contains(error, "the change was saved")) << error;
    EXPECT_EQ(table.State(), dsInsert);
    std::string again = ErrorOf([&] { table.Post(); });
    EXPECT_TRUE(Contains(again, "the change was saved")) << again;
    fault.join();
    EXPECT_EQ(Ask(pair.Primary, saved), "1");
    paused.reset();
    table.Cancel();
    table.Refresh();
    EXPECT_TRUE(table.Locate("Name", TVariant("posted"), {}));
    EXPECT_EQ(Ask(pair.Primary, saved), "1");
  }
  TKeysetCursor::SetTuning({});
}

// A pair of the test's own, which it may stop and promote, removed at its end.
class TOwnPair {
public:
  TOwnPair()
      : FFolder(std::filesystem::temp_directory_path() /
                ("lumora-pair-" + std::to_string(::getpid()))) {
    Script("start");
    Pair = TPgPair::In(FFolder.string());
  }
  ~TOwnPair() { Script("stop"); }
  TOwnPair(const TOwnPair&) = delete;
  TOwnPair& operator=(const TOwnPair&) = delete;
  bool Running() const { return !Pair.Both.empty(); }
  // pg-test-server.sh's halt or promote on one of the pair's servers.
  void Server(const char* Command, const char* Which) const {
    std::string line = std::string(LUMORA_PG_SERVER_SCRIPT) + " " + Command + " " +
                       (FFolder / Which).string() + " >/dev/null";
    ASSERT_EQ(std::system(line.c_str()), 0) << line;
  }
  TPgPair Pair;

private:
  void Script(const char* Command) const {
    std::string line =
        std::string(LUMORA_PG_PAIR_SCRIPT) + " " + Command + " " + FFolder.string() + " >/dev/null";
    EXPECT_EQ(std::system(line.c_str()), 0) << line;
  }
  std::filesystem::path FFolder;
};

TEST(PgReplica, AfterAFailoverAnEditPostsToTheNewPrimary) {
  TOwnPair own;
  if (!own.Running()) GTEST_SKIP() << "the test pair did not start";
  const TPgPair& pair = own.Pair;
  std::string name = MakeNumberedTable(pair, 40);
  TPairTable open(pair, name);
  TTable& table = open.Table;
  TLinked linked(&table, {5});
  ASSERT_TRUE(table.Locate("N", TVariant(20), {}));
  table.Edit();
  table.FieldByName("Name")->SetAsString("before");
  table.Post(); // the write connection is open on the primary now

  table.Edit();
  table.FieldByName("Name")->SetAsString("typed");
  own.Server("halt", "primary");
  own.Server("promote", "standby");
  EXPECT_EQ(ErrorOf([&] { table.Post(); }), "<no error>");
  EXPECT_EQ(Ask(pair.Standby, "SELECT pg_is_in_recovery()"), "f");
  EXPECT_EQ(NameOnServer(pair.Standby, name, 20), "typed");

  // The current record and the window are what a fresh read shows.
  EXPECT_EQ(table.FieldByName("N")->AsInteger(), 20);
  std::vector<std::string> numbers = WindowTexts(linked[0], "N");
  std::vector<std::string> names = WindowTexts(linked[0], "Name");
  ASSERT_EQ(numbers.size(), 5u);
  for (size_t row = 0; row < numbers.size(); ++row)
    EXPECT_EQ(names[row], NameOnServer(pair.Standby, name, std::stoi(numbers[row])));
  table.Next();
  table.Edit();
  table.FieldByName("Name")->SetAsString("next");
  table.Post();
  EXPECT_EQ(NameOnServer(pair.Standby, name, 21), "next");
  EXPECT_EQ(table.CheckInvariants(), "");
}

} // namespace

} // namespace lumora::test

// A server connection lost under an open table: the table connects again on
// its own, and a commit whose answer was lost is reported as possibly saved
// and never sent again.
#include "tests/platform/data/FaultSupport.h"
#include "tests/postgres/PgCutProxy.h"

namespace lumora::test {

namespace {

const char* const kInDoubt =
    "the connection was lost while the change was being saved; it may have been saved";

bool EndsWith(const std::string& Text, const std::string& End) {
  return Text.size() >= End.size() && Text.compare(Text.size() - End.size(), End.size(), End) == 0;
}

TEST(PgReconnect, TheNextOperationAfterALostConnectionConnectsAgain) {
  TTestDatabase db(NumberedTable(40));
  TFaultTarget target(db);
  auto table = target.Open("T");
  TLinked linked(table.get(), {5});
  ASSERT_TRUE(table->Locate("N", TVariant(20), {}));
  std::vector<std::string> window = WindowTexts(linked[0], "N");

  target.CutConnections();
  EXPECT_EQ(ErrorOf([&] { table->Refresh(); }), "<no error>");
  EXPECT_EQ(table->FieldByName("N")->AsInteger(), 20);
  EXPECT_EQ(WindowTexts(linked[0], "N"), window);
  EXPECT_EQ(table->CheckInvariants(), "");

  // A post cut before its commit went out is known not to be saved: sent once more.
  target.CutConnections();
  table->Edit();
  table->FieldByName("Name")->SetAsString("posted");
  EXPECT_EQ(ErrorOf([&] { table->Post(); }), "<no error>");
  EXPECT_EQ(db.Query("SELECT \"Name\" FROM T WHERE \"N\" = 20"), "posted");
  EXPECT_EQ(db.Query("SELECT count(*) FROM T"), "40");

  target.CutConnections();
  EXPECT_EQ(ErrorOf([&] { table->Locate("N", TVariant(3), {}); }), "<no error>");
  EXPECT_EQ(table->FieldByName("Name")->AsString(), "R3");
  target.CutConnections();
  EXPECT_EQ(ErrorOf([&] { table->Delete(); }), "<no error>");
  EXPECT_EQ(db.Query("SELECT count(*) FROM T WHERE \"N\" = 3"), "0");
  EXPECT_EQ(table->CheckInvariants(), "");
}

struct TLostCommit {
  const char* Name;
  bool Inserting;
};

TEST(PgReconnect, ACommitWhoseAnswerWasLostMayHaveBeenSavedAndIsNotSentAgain) {
  for (TLostCommit lost : {TLostCommit{"edit", false}, TLostCommit{"insert", true}}) {
    SCOPED_TRACE(lost.Name);
    TTestDatabase db(NumberedTable(10));
    std::string socket = db.Engine().SocketFile();
    if (socket.empty()) GTEST_SKIP() << "the server is reached over the network";
    TPgCutProxy proxy(socket, db.Folder());
    Session().AddAlias(db.Alias() + "_CUT", db.Engine().Target() + " host=" + db.Folder().string());
    TTable table(nullptr);
    table.SetDatabaseName(db.Alias() + "_CUT");
    table.SetTableName("T");
    table.Open();
    ASSERT_TRUE(table.Locate("N", TVariant(4), {}));
    if (lost.Inserting)
      table.Append();
    else
      table.Edit();
    table.FieldByName("Name")->SetAsString("typed");

    proxy.CutAfterNextCommit();
    std::string error = ErrorOf([&] { table.Post(); });
    ASSERT_TRUE(proxy.Cut());
    EXPECT_TRUE(EndsWith(error, "', table 'T': " + std::string(kInDoubt))) << error;
    EXPECT_EQ(table.State(), lost.Inserting ? dsInsert : dsEdit);
    EXPECT_EQ(table.FieldByName("Name")->AsString(), "typed");
    EXPECT_EQ(db.Query("SELECT count(*) FROM T WHERE \"Name\" = 'typed'"), "1"); // it was saved

    EXPECT_NE(ErrorOf([&] { table.Post(); }).find(kInDoubt), std::string::npos);
    EXPECT_EQ(table.State(), lost.Inserting ? dsInsert : dsEdit);
    EXPECT_EQ(db.Query("SELECT count(*) FROM T"), lost.Inserting ? "11" : "10");

    table.Refresh(); // shows the truth, on a new connection
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(table.RecordCount(), lost.Inserting ? 11 : 10);
    ASSERT_TRUE(table.Locate("Name", TVariant("typed"), {}));
    table.Edit();
    table.FieldByName("Name")->SetAsString("again");
    table.Post();
    EXPECT_EQ(db.Query("SELECT count(*) FROM T WHERE \"Name\" = 'again'"), "1");
    EXPECT_EQ(table.CheckInvariants(), "");
  }
}

} // namespace

} // namespace lumora::test

// Insert, append, edit, post, cancel and delete: the database, the cursor
// and the link's window right after each; the automatic post on a move; a
// failed post that keeps the user's values and the edit state.
#include "DataTestSupport.h"

#include "platform/base/Exception.h"

namespace lumora::test {

namespace {

struct TExpect {
  TDataSetState State;
  int RecNo, RowCount, RecordCount, ActiveRecord;
  std::vector<std::string> Window;
};

void Check(TDataSet& table, TRecordingLink& link, const TExpect& e) {
  EXPECT_EQ(table.State(), e.State);
  EXPECT_EQ(table.RecNo(), e.RecNo);
  EXPECT_EQ(table.RowCount(), e.RowCount);
  EXPECT_EQ(table.RecordCount(), e.RecordCount);
  EXPECT_EQ(link.ActiveRecord(), e.ActiveRecord);
  EXPECT_EQ(WindowTexts(link, "N"), e.Window);
  EXPECT_EQ(table.CheckInvariants(), "");
}

TEST(Editing, EachCommandLeavesCursorAndWindowConsistent) {
  TTestDatabase db(NumberedTable(10));
  auto table = db.OpenTable("T");
  TLinked linked(table.get(), {4});
  TRecordingLink& link = linked[0];
  TField* n = table->FieldByName("N");
  TField* name = table->FieldByName("Name");
  table->MoveBy(5); // record 6 on the last row of window 3..6
  Check(*table, link, {dsBrowse, 6, 10, 10, 3, {"3", "4", "5", "6"}});

  table->Insert(); // the new record takes the current row, the others move down
  Check(*table, link, {dsInsert, 6, 11, 10, 3, {"3", "4", "5", ""}});
  EXPECT_TRUE(n->IsNull());
  EXPECT_FALSE(table->Modified());
  table->Cancel();
  Check(*table, link, {dsBrowse, 6, 10, 10, 3, {"3", "4", "5", "6"}});

  table->Insert();
  n->SetAsInteger(100);
  name->SetAsString("Hundred");
  EXPECT_TRUE(table->Modified());
  table->Post(); // it moves to its place in the key order, the last
  EXPECT_EQ(db.Query(R"(SELECT "Name" FROM T WHERE "N" = 100)"), "Hundred");
  Check(*table, link, {dsBrowse, 11, 11, 11, 3, {"8", "9", "10", "100"}});

  table->First();
  table->Append(); // the new record at the end, on the window's last row
  EXPECT_TRUE(table->Eof());
  Check(*table, link, {dsInsert, 12, 12, 11, 3, {"9", "10", "100", ""}});
  n->SetAsString("50");
  table->Post();
  Check(*table, link, {dsBrowse, 11, 12, 12, 3, {"8", "9", "10", "50"}});
  EXPECT_EQ(db.Query("SELECT count(*) FROM T"), "12");

  table->Edit();
  name->SetAsString("Fifty");
  Check(*table, link, {dsEdit, 11, 12, 12, 3, {"8", "9", "10", "50"}});
  table->Post();
  EXPECT_EQ(db.Query(R"(SELECT "Name" FROM T WHERE "N" = 50)"), "Fifty");

  table->Edit();
  name->SetAsString("Lost");
  table->Cancel();
  EXPECT_EQ(name->AsString(), "Fifty");
  EXPECT_EQ(db.Query(R"(SELECT "Name" FROM T WHERE "N" = 50)"), "Fifty");

  table->Delete(); // the next record takes its place
  Check(*table, link, {dsBrowse, 11, 11, 11, 3, {"8", "9", "10", "100"}});
  EXPECT_EQ(db.Query(R"(SELECT count(*) FROM T WHERE "N" = 50)"), "0");
  table->Delete(); // deleting the last record makes the one before current
  Check(*table, link, {dsBrowse, 10, 10, 10, 3, {"7", "8", "9", "10"}});
}

TEST(Editing, MovingOffPostsAndAnUntouchedNewRecordIsDropped) {
  TTestDatabase db(NumberedTable(5));
  auto table = db.OpenTable("T");
  TLinked linked(table.get(), {3});
  bool collected = false;
  // A control hands over its pending text when the data set asks for it.
  linked[0].OnUpdateData = [&] {
    if (table->State() == dsEdit && !collected) table->FieldByName("Name")->SetAsString("typed");
    collected = true;
  };
  table->Edit();
  table->Next();
  EXPECT_EQ(db.Query(R"(SELECT "Name" FROM T WHERE "N" = 1)"), "typed");
  EXPECT_EQ(table->State(), dsBrowse);
  EXPECT_EQ(table->RecNo(), 2);

  table->Insert();
  table->FieldByName("N")->SetAsInteger(77);
  table->Prior();
  EXPECT_EQ(db.Query(R"(SELECT count(*) FROM T WHERE "N" = 77)"), "1");

  table->Last();
  table->Append();
  table->Prior(); // nothing typed: nothing written
  EXPECT_EQ(table->State(), dsBrowse);
  EXPECT_EQ(db.Query("SELECT count(*) FROM T"), "6");
  EXPECT_EQ(table->RecordCount(), 6);
}

TABLE_ONLY_TEST(Editing, FailedPostKeepsValuesAndState) {
  TTestDatabase db(R"(CREATE TABLE T ("N" {serial}, "Qty" INTEGER NOT NULL CHECK ("Qty" > 0), "Name" TEXT);)"
                   "INSERT INTO T VALUES (1, 5, 'a'), (2, 6, 'b');");
  auto table = db.OpenTable("T");
  TField* n = table->FieldByName("N");
  TField* qty = table->FieldByName("Qty");
  table->Append();
  n->SetAsInteger(1); // taken
  qty->SetAsInteger(3);
  try {
    table->Post();
    FAIL() << "a duplicate key was posted";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find(ForEngine("UNIQUE constraint failed", "duplicate key value")),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(table->State(), dsInsert);
  EXPECT_EQ(n->AsInteger(), 1);
  EXPECT_EQ(qty->AsInteger(), 3);
  EXPECT_TRUE(table->Modified());

  // A text that does not convert is refused before it reaches the record.
  try {
    qty->SetAsString("abc");
    FAIL() << "'abc' was taken as an integer";
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value for field 'Qty'");
  }
  EXPECT_EQ(qty->AsInteger(), 3);

  qty->SetAsInteger(-1); // the CHECK constraint refuses it
  n->SetAsInteger(3);
  EXPECT_THROW(table->Post(), EDatabaseError);
  EXPECT_EQ(table->State(), dsInsert);
  qty->SetAsInteger(9);
  table->Post();
  EXPECT_EQ(db.Query(R"(SELECT "Qty" FROM T WHERE "N" = 3)"), "9");
  EXPECT_EQ(table->RecordCount(), 3);

  // An edit that fails keeps the edit state too, and a move does not lose it.
  table->First();
  table->Edit();
  qty->Clear();
  EXPECT_THROW(table->Next(), EDatabaseError);
  EXPECT_EQ(table->State(), dsEdit);
  EXPECT_TRUE(qty->IsNull());
  EXPECT_EQ(table->RecNo(), 1);
  table->Cancel();
  EXPECT_EQ(qty->AsInteger(), 5);
}

TEST(Editing, LinksStartEditingWhenTheSourceAllowsIt) {
  TTestDatabase db(NumberedTable(3));
  auto table = db.OpenTable("T");
  TLinked linked(table.get(), {1});
  linked.Source.SetAutoEdit(false);
  EXPECT_FALSE(linked[0].Edit());
  EXPECT_EQ(table->State(), dsBrowse);
  linked.Source.SetAutoEdit(true);
  linked[0].SetReadOnly(true);
  EXPECT_FALSE(linked[0].Edit());
  linked[0].SetReadOnly(false);
  EXPECT_TRUE(linked[0].Edit());
  EXPECT_EQ(table->State(), dsEdit);
  EXPECT_TRUE(linked[0].Editing());
  table->Cancel();
  EXPECT_FALSE(linked[0].Editing());
}

TABLE_ONLY_TEST(Editing, RefusedWhereTheDataCannotChange) {
  TTestDatabase db(NumberedTable(2) + "CREATE VIEW V AS SELECT * FROM T;");
  if (TTestEngine::kIsServer) {
    // A server view has no key that tells its records apart: it does not open.
    TTable view(nullptr);
    view.SetDatabaseName(db.Alias());
    view.SetTableName("V");
    EXPECT_NE(ErrorOf([&] { view.Open(); }).find("has no primary key of one integer column"), std::string::npos);
  } else {
    auto view = db.OpenTable("V");
    EXPECT_FALSE(view->CanModify());
    EXPECT_THROW(view->Edit(), EDatabaseError);
  }
  auto table = db.OpenTable("T");
  EXPECT_THROW(table->FieldByName("Name")->SetAsString("x"), EDatabaseError); // not in edit mode
  table->Close();
  table->SetReadOnly(true);
  table->Open();
  EXPECT_FALSE(table->CanModify());
  EXPECT_THROW(table->Delete(), EDatabaseError);
  EXPECT_EQ(db.Query("SELECT count(*) FROM T"), "2");
}

TABLE_ONLY_TEST(Editing, ARefusalNamesTheDatabaseTheTableAndWhy) {
  TTestDatabase db(NumberedTable(2) + "CREATE VIEW V AS SELECT * FROM T;");
  struct TCase {
    const char* Table;
    bool ReadOnly;
    const char* Why;
  };
  std::vector<TCase> cases = {{"T", true, "the table was opened read-only"}};
  if (!TTestEngine::kIsServer) cases.push_back({"V", false, "the table is a view"});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Table);
    TTable table(nullptr);
    table.SetDatabaseName(db.Alias());
    table.SetTableName(c.Table);
    table.SetReadOnly(c.ReadOnly);
    table.Open();
    const std::string reason = std::string("Cannot modify a read-only data set: ") + c.Why;
    for (auto act : {&TTable::Edit, &TTable::Insert, &TTable::Append, &TTable::Delete})
      EXPECT_TRUE(IsTableError(ErrorOf([&] { (table.*act)(); }), c.Table, reason))
          << ErrorOf([&] { (table.*act)(); });
  }
}

TABLE_ONLY_TEST(Editing, RefreshSeesOtherConnections) {
  TTestDatabase db(NumberedTable(5));
  auto table = db.OpenTable("T");
  TLinked linked(table.get(), {5});
  table->MoveBy(2); // N = 3
  db.Exec(R"(DELETE FROM T WHERE "N" = 1; UPDATE T SET "Name" = 'changed' WHERE "N" = 3;)"
          "INSERT INTO T VALUES (9, 'new');");
  table->Refresh();
  EXPECT_EQ(linked[0].Events.back(), "changed");
  EXPECT_EQ(table->RecordCount(), 5);
  EXPECT_EQ(table->FieldByName("N")->AsInteger(), 3); // still the same record
  EXPECT_EQ(table->FieldByName("Name")->AsString(), "changed");
  EXPECT_EQ(WindowTexts(linked[0], "N"), (std::vector<std::string>{"2", "3", "4", "5", "9"}));
}

} // namespace

} // namespace lumora::test

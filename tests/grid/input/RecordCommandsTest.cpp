// Record commands on a real SQLite file whose table refuses some records: a
// post the database refuses (a UNIQUE or NOT NULL column, a file another
// program holds locked) shows the data layer's error in the standard error
// box, keeps the record in its edit or insert state with the typed values,
// and leaves the file as it was; once the cause is gone the same key posts.
#include "InputFixture.h"

#include <sqlite3.h>

#include "platform/data/Field.h"

namespace lumora::test {

namespace {

constexpr const char* StrictTable =
    "CREATE TABLE T (N INTEGER PRIMARY KEY, Name VARCHAR(20) NOT NULL UNIQUE);"
    "INSERT INTO T VALUES (1, 'R1'), (2, 'R2'), (3, 'R3');";

class RecordCommandsTest : public InputFixture {
protected:
  void SetUp() override {
    InputFixture::SetUp();
    ShowInputSql(StrictTable, 5, LumoraDefaultOptions + lmAllowAppend);
  }
  std::string FileContents() const {
    return Db->Query(
        "SELECT group_concat(N || ':' || Name, ' ') FROM (SELECT * FROM T ORDER BY N)");
  }
  // The one error box shown since the last call, or "" (and a failure).
  std::string TakeErrorBox() {
    const std::vector<TDialogInfo>& shown = RecordedDialogs();
    EXPECT_EQ(shown.size(), 1u);
    if (shown.size() != 1) return "";
    EXPECT_TRUE(shown[0].IsMessageBox);
    EXPECT_EQ(shown[0].DlgType, mtError);
    const std::string text = shown[0].Text;
    ClearRecordedDialogs();
    return text;
  }
  void Type(const char* Field, const std::string& Value) {
    Table->FieldByName(Field)->SetAsString(Value);
    Flush();
  }
  std::string Typed(const char* Field) const { return Table->FieldByName(Field)->AsString(); }
};

TEST_F(RecordCommandsTest, RefusedEditKeepsTheTypedValueUntilEscape) {
  const std::string before = FileContents();
  Key(VK_DOWN);
  Table->Edit();
  Type("Name", "R1"); // already taken
  for (uint16_t key : {VK_DOWN, VK_UP, VK_NEXT, VK_HOME}) {
    Key(key);
    EXPECT_NE(TakeErrorBox().find("UNIQUE"), std::string::npos) << "key " << key;
    EXPECT_EQ(Table->State(), dsEdit);
    EXPECT_EQ(Typed("Name"), "R1");
    EXPECT_EQ(RecNo(), 2);
    EXPECT_EQ(Grid->CurrentCell().Y, 2);
    EXPECT_EQ(FileContents(), before);
  }
  // A press on another row is refused the same way.
  ClickAt(CellPoint(2, 3));
  EXPECT_NE(TakeErrorBox().find("UNIQUE"), std::string::npos);
  EXPECT_EQ(RecNo(), 2);
  EXPECT_EQ(Table->State(), dsEdit);
  EXPECT_TRUE(Grid->Focused()) << "the focus came back from the error box";

  Type("Name", "Two");
  Key(VK_DOWN);
  EXPECT_TRUE(RecordedDialogs().empty());
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(RecNo(), 3);
  EXPECT_EQ(FileContents(), "1:R1 2:Two 3:R3");

  Table->Edit();
  Type("Name", "R1");
  Key(VK_ESCAPE);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(Typed("Name"), "R3");
  EXPECT_EQ(FileContents(), "1:R1 2:Two 3:R3");
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(RecordCommandsTest, RefusedInsertKeepsTheNewRecordAndItsValues) {
  const std::string before = FileContents();
  Key(VK_INSERT);
  ASSERT_EQ(Table->State(), dsInsert);
  Type("N", "10"); // Name stays NULL
  Key(VK_DOWN);
  EXPECT_NE(TakeErrorBox().find("NOT NULL"), std::string::npos);
  EXPECT_EQ(Table->State(), dsInsert);
  EXPECT_EQ(Typed("N"), "10");
  EXPECT_EQ(FileContents(), before);
  // A second Insert has to post the first one and is refused too.
  Key(VK_INSERT);
  EXPECT_NE(TakeErrorBox().find("NOT NULL"), std::string::npos);
  EXPECT_EQ(Typed("N"), "10");

  Type("Name", "Ten");
  Key(VK_UP);
  EXPECT_TRUE(RecordedDialogs().empty());
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(FileContents(), "1:R1 2:R2 3:R3 10:Ten");
}

TEST_F(RecordCommandsTest, AppendedRecordRefusedThenPosted) {
  Key(VK_END);
  Key(VK_DOWN);
  ASSERT_EQ(Table->State(), dsInsert);
  Type("N", "4");
  Type("Name", "R2");
  Key(VK_UP);
  EXPECT_NE(TakeErrorBox().find("UNIQUE"), std::string::npos);
  EXPECT_EQ(Table->State(), dsInsert);
  EXPECT_EQ(Typed("Name"), "R2");
  EXPECT_EQ(FileRows(), "3");
  Type("Name", "R4");
  Key(VK_UP);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(FileContents(), "1:R1 2:R2 3:R3 4:R4");
}

TEST_F(RecordCommandsTest, FileLockedByAnotherProgram) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(Db->File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  Table->Edit();
  Type("Name", "One");
  Key(VK_DOWN);
  EXPECT_NE(TakeErrorBox().find("locked"), std::string::npos);
  EXPECT_EQ(Table->State(), dsEdit);
  EXPECT_EQ(Typed("Name"), "One");
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(FileContents(), "1:R1 2:R2 3:R3");
  Key(VK_DOWN);
  EXPECT_TRUE(RecordedDialogs().empty());
  EXPECT_EQ(FileContents(), "1:One 2:R2 3:R3");
  EXPECT_EQ(RecNo(), 2);
}

} // namespace

} // namespace lumora::test

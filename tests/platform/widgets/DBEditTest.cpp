// The data-aware edit box over a real SQLite table: showing and following
// records, typing into edit state, posting by moving off, Escape, a refused
// text on leaving, characters per field type, MaxLength from the field's size
// and read-only data. The same tests run over the table's records in memory
// (lumora-tests-widgets-memory).
#include "platform/widgets/DBEdit.h"

#include "../data/DataTestSupport.h"
#include "WidgetTestSupport.h"
#include "platform/base/Exception.h"
#include "platform/data/FieldTypes.h"
#include "platform/ui/Clipboard.h"

namespace lumora::test {

namespace {

class DBEditTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Db = std::make_unique<TTestDatabase>(
        "CREATE TABLE ITEMS (Id INTEGER PRIMARY KEY, Name VARCHAR(8), Qty INTEGER, Price FLOAT,"
        " Due DATE);"
        "INSERT INTO ITEMS VALUES (1, 'Bolt', 10, 1.5, '2026-01-02');"
        "INSERT INTO ITEMS VALUES (2, 'Nut', 20, 0.25, '2026-03-04');");
    Table = Db->OpenTable("ITEMS", "Id");
    Source = new TDataSource(Form);
    Source->SetDataSet(Table.get());
    Name = AddEdit("Name", 10);
    Qty = AddEdit("Qty", 40);
    ShowAndPaint();
  }
  void TearDown() override {
    delete Form; // the boxes go before the table
    Form = nullptr;
    Table.reset();
    Application()->ProcessMessages();
  }
  TDBEdit* AddEdit(const char* field, int32_t top) {
    auto* e = new TDBEdit(Form);
    e->SetBounds(10, top, 120, 21);
    e->SetParent(Form);
    e->SetDataSource(Source);
    e->SetDataField(field);
    return e;
  }
  std::unique_ptr<TTestDatabase> Db;
  std::unique_ptr<TTestTable> Table;
  TDataSource* Source = nullptr;
  TDBEdit* Name = nullptr;
  TDBEdit* Qty = nullptr;
};

TEST_F(DBEditTest, ShowsTheFieldAndFollowsRecordMoves) {
  EXPECT_EQ(Name->Text(), "Bolt");
  EXPECT_EQ(Qty->Text(), "10");
  // VARCHAR(8) gives the limit of 8. An integer column has no text size, and its 0 means that no
  // limit is set.
  EXPECT_EQ(Name->MaxLength(), 8);
  EXPECT_EQ(Qty->MaxLength(), 0);
  Table->Next();
  EXPECT_EQ(Name->Text(), "Nut");
  Table->First();
  EXPECT_EQ(Qty->Text(), "10");
  Table->Close();
  EXPECT_EQ(Name->Text(), "");
  EXPECT_EQ(Name->Field(), nullptr);
}

TEST_F(DBEditTest, TypingEditsAndMovingOffPosts) {
  Name->SetFocus();
  Pump();
  EXPECT_EQ(Table->State(), dsBrowse);
  // End drops any selection and puts the caret behind the t, so the s is appended instead of
  // replacing the text.
  Run({K(VK_END), T("s")});
  EXPECT_EQ(Table->State(), dsEdit);
  EXPECT_EQ(Name->Text(), "Bolts");
  Table->Next(); // moving off writes the text and posts
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(Db->Query("SELECT Name FROM ITEMS WHERE Id = 1"), "Bolts");
  EXPECT_EQ(Name->Text(), "Nut");
  // MaxLength from the field's size: eight characters, also multi-byte ones.
  Run({K('A', {ssCtrl}), T("Schräube!!")});
  // Ten characters were typed and the first eight stay. They take nine bytes in UTF-8, so a limit
  // counted in bytes would have lost the last e.
  EXPECT_EQ(Name->Text(), "Schräube");
  // Leaving the box writes the field; the record is still being edited.
  Qty->SetFocus();
  Pump();
  EXPECT_EQ(Table->FieldByName("Name")->AsString(), "Schräube");
  Table->Post();
  EXPECT_EQ(Db->Query("SELECT Name FROM ITEMS WHERE Id = 2"), "Schräube");
}

TEST_F(DBEditTest, EscapeRestoresTheFieldsText) {
  Name->SetFocus();
  Pump();
  Run({K('A', {ssCtrl}), T("Washer")});
  EXPECT_TRUE(Name->DataLink()->IsModified());
  Run({K(VK_ESCAPE)});
  EXPECT_EQ(Name->Text(), "Bolt");
  // Escape also selects the restored text: 4 is the length of "Bolt".
  EXPECT_EQ(Name->SelLength(), 4);
  EXPECT_FALSE(Name->DataLink()->IsModified());
}

TEST_F(DBEditTest, RefusedTextKeepsTheFocusAndLeavesTheRecordUnposted) {
  Qty->SetFocus();
  Pump();
  // Paste takes what typing refuses.
  Clipboard()->SetAsText("abc");
  Run({K('A', {ssCtrl}), K('V', {ssCtrl})});
  ASSERT_EQ(Qty->Text(), "abc");
  // Tab makes the box hand "abc" to the integer field, which refuses it. The error shows up as a
  // recorded dialog, the focus stays and the whole text is selected.
  Run({K(VK_TAB)});
  EXPECT_TRUE(Qty->Focused());
  EXPECT_EQ(Qty->SelLength(), 3);
  ASSERT_FALSE(RecordedDialogs().empty());
  EXPECT_EQ(RecordedDialogs().back().Text, "'abc' is not a valid integer value for field 'Qty'");
  EXPECT_EQ(Table->State(), dsEdit);
  // Called straight from the test, the same refusal comes out as an exception instead of a dialog,
  // and the cursor does not move.
  EXPECT_THROW(Table->Next(), EDatabaseError);
  EXPECT_EQ(Table->State(), dsEdit);
  EXPECT_EQ(Db->Query("SELECT Qty FROM ITEMS WHERE Id = 1"), "10");
  // Mended, it leaves and posts.
  Run({T("12"), K(VK_TAB)});
  EXPECT_TRUE(Name->Focused());
  Table->Post();
  EXPECT_EQ(Db->Query("SELECT Qty FROM ITEMS WHERE Id = 1"), "12");
}

TEST_F(DBEditTest, CharactersTheFieldCannotTakeAreRefused) {
  struct TCase {
    const char* Field;
    const char* Typed;
    const char* Kept;
  };
  // Characters are judged one by one, not as a whole value. For Qty the a, the dot and the x fall
  // out of "-12a.5+x", which leaves "-125+" although that is no integer.
  const TCase cases[] = {
      {"Qty", "-12a.5+x", "-125+"},
      {"Price", "1,5e-3x", "15e-3"},
      {"Due", "12/31/2026 ok", "12/31/2026 "},
      {"Name", "a-1 €", "a-1 €"},
  };
  for (const TCase& c : cases) {
    TDBEdit* e = AddEdit(c.Field, 80);
    Pump();
    e->SetFocus();
    Run({K('A', {ssCtrl}), K(VK_DELETE), T(c.Typed)});
    EXPECT_EQ(e->Text(), c.Kept) << c.Field;
    // Cancel throws away half-typed values such as "-125+" before the box goes, and the next case
    // starts from the stored row again.
    Table->Cancel();
    delete e;
  }
  // The character check depends on the field's type alone, so fields without a data set will do.
  EXPECT_FALSE(TIntegerField(nullptr, "I").IsValidChar(U'.'));
  EXPECT_TRUE(TStringField(nullptr, "S", 4).IsValidChar(U'ß'));
}

TEST_F(DBEditTest, ReadOnlyDataLetsNobodyType) {
  Table->FieldByName("Name")->SetReadOnly(true);
  Name->SetFocus();
  Run({T("x"), K(VK_BACK)});
  EXPECT_EQ(Name->Text(), "Bolt");
  EXPECT_EQ(Table->State(), dsBrowse);
  // Cleared again so that the last check on Name rests on the table's own flag.
  Table->FieldByName("Name")->SetReadOnly(false);
  Qty->SetReadOnly(true);
  Qty->SetFocus();
  Run({T("5")});
  EXPECT_EQ(Qty->Text(), "10");
  // The third level of read-only is the whole table, set between Close and Open. Reopening lands
  // on the first record, hence "Bolt" below.
  Table->Close();
  Table->SetReadOnly(true);
  Table->Open();
  Name->SetFocus();
  Run({T("x"), K(VK_DELETE)});
  EXPECT_EQ(Name->Text(), "Bolt");
  EXPECT_EQ(Table->State(), dsBrowse);
}

} // namespace

} // namespace lumora::test

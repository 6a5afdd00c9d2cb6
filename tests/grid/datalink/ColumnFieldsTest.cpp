// The columns' field names and bindings: filling them from the data set's
// fields, clearing them, connecting a data source, and the index lookup
// that makes a column sortable when its first field is bound.
#include "DataLinkFixture.h"

namespace lumora::test {

namespace {

// Adds to the base fixture a table wider than the columns shown by default and a reader of all
// fifteen first field names. Tests compare the whole list, so a name put into a wrong column fails
// as surely as a missing one.
class ColumnFields : public DataLinkFixture {
protected:
  // Table E with eight fields, A (a number) to H.
  void MakeEightFields() {
    // The database must exist before MakeClosedTable, which takes the alias from Db. Eight fields
    // against five shown columns leave F, G and H over, so a fill that ran past the shown columns
    // would be noticed.
    Db = std::make_unique<TTestDatabase>(
        "CREATE TABLE E (A INTEGER PRIMARY KEY, B VARCHAR(10), C REAL, D VARCHAR(10), "
        "E VARCHAR(10), F VARCHAR(10), G VARCHAR(10), H VARCHAR(10));"
        "INSERT INTO E VALUES (1, 'b', 2.5, 'd', 'e', 'f', 'g', 'h');");
    // Left closed, so that each test decides whether the table opens before or after the grid gets
    // its source.
    MakeClosedTable("E");
  }
  std::vector<std::string> FirstFields() const {
    std::vector<std::string> names;
    // Columns count from 1, so column n stands at index n - 1; a column without a first field
    // gives an empty string.
    for (int n = 1; n <= 15; ++n)
      names.push_back(Grid->Column(n)->DataField1());
    return names;
  }
};

// What FirstFields() returns when none of the fifteen columns has a first field.
const std::vector<std::string> NoNames(15);

TEST_F(ColumnFields, FillPutsTheFirstFieldsIntoTheShownColumns) {
  MakeEightFields();
  Table->Open();
  // Set before the grid is connected, so the column bound to C must take the flag over from the
  // field; column 4 on D is the counter-check.
  Table->FieldByName("C")->SetReadOnly(true);
  ShowGrid();
  // Column 7 is not among the shown ones. The expected list has an empty string at its place, so
  // connecting must clear old names there, not just fill the first five.
  Grid->Column07()->SetDataField1("Old");
  Grid->ConnectDataSource(&Source);
  std::vector<std::string> expected = {"A", "B", "C", "D", "E"};
  expected.resize(15);
  EXPECT_EQ(FirstFields(), expected);
  EXPECT_EQ(Grid->Column03()->Header(), "C");
  // A is an INTEGER and goes to the right; B is text and goes to the left.
  EXPECT_EQ(Grid->Column01()->Alignment(), taRightJustify);
  EXPECT_EQ(Grid->Column02()->Alignment(), taLeftJustify);
  EXPECT_TRUE(Grid->Column03()->ReadOnly());
  EXPECT_FALSE(Grid->Column04()->ReadOnly());
  EXPECT_EQ(Grid->Column05()->BoundField(1), Table->FieldByName("E"));
  EXPECT_EQ(Grid->CheckInvariants(), "");

  // Disconnecting takes back the names, the headers and the bindings, not just the source.
  Grid->DisconnectDataSource();
  EXPECT_EQ(Grid->DataSource(), nullptr);
  EXPECT_EQ(FirstFields(), NoNames);
  EXPECT_EQ(Grid->Column01()->Header(), "");
  EXPECT_EQ(Grid->Column01()->BoundField(1), nullptr);
}

// A program fills the columns where it builds its window: before the grid
// has a window (no layout has listed the shown columns yet) and before the
// table is open (then the fields go in when it opens).
TEST_F(ColumnFields, FillWorksBeforeTheLayoutAndBeforeTheTableOpens) {
  MakeEightFields();
  Table->Open();
  Grid->SetDataSource(&Source);
  // A hidden column is passed over without using up a field: A goes to column 1, B to column 3, C
  // to 4 and D to 5.
  Grid->Column02()->SetWidthPercent("0"); // four columns shown, 1 and 3 to 5
  ASSERT_FALSE(Grid->HandleAllocated());
  Grid->FillColumnFields(false);
  const std::vector<std::string> filled = {"A", "", "B", "C", "D", "", "", "",
                                           "",  "", "",  "",  "",  "", ""};
  EXPECT_EQ(FirstFields(), filled);
  EXPECT_EQ(Grid->Column01()->BoundField(1), Table->FieldByName("A"));

  // Disconnecting empties the names first; otherwise those of the first fill would still stand and
  // prove nothing about the second.
  Grid->DisconnectDataSource();
  Table->Close();
  Grid->SetDataSource(&Source);
  // The table is closed, so this call can only leave a request behind, which the Open() below
  // carries out.
  Grid->FillColumnFields(false);
  EXPECT_EQ(FirstFields(), NoNames) << "nothing to fill from yet";
  Table->Open();
  EXPECT_EQ(FirstFields(), filled);
  EXPECT_EQ(Grid->Column04()->BoundField(1), Table->FieldByName("C"));
  ShowGrid();
  EXPECT_EQ(Grid->CheckInvariants(), "");

  // Disconnecting drops a fill that waits for the table.
  Table->Close();
  // Leaves a fill waiting again. If it outlived the disconnect, the last Open() would bring back A
  // to D instead of no names.
  Grid->FillColumnFields(false);
  Grid->DisconnectDataSource();
  Grid->SetDataSource(&Source);
  Table->Open();
  EXPECT_EQ(FirstFields(), NoNames);
}

TEST_F(ColumnFields, FillOnlyMissingKeepsNamesTheDataSetHas) {
  MakeEightFields();
  Table->Open();
  Grid->SetDataSource(&Source);
  ShowGrid();
  // H is a field of the table, so column 2 keeps it. The kept column does not use up a field of
  // the sequence: column 3 gets B, not C.
  Grid->Column02()->SetDataField1("H");
  Grid->FillColumnFields(true);
  std::vector<std::string> expected = {"A", "H", "B", "C", "D"};
  expected.resize(15);
  EXPECT_EQ(FirstFields(), expected);
}

TEST_F(ColumnFields, SettingTheDataSourceKeepsTheNamesAFormFileGave) {
  MakeEightFields();
  Table->Open();
  Grid->Column01()->SetDataField1("D");
  Grid->Column01()->SetDataField2("B");
  // Unlike ConnectDataSource, this binds the names already there and fills nothing, so column 2
  // stays empty.
  Grid->SetDataSource(&Source);
  EXPECT_EQ(Grid->Column01()->DataField1(), "D");
  EXPECT_EQ(Grid->Column01()->BoundField(2), Table->FieldByName("B"));
  EXPECT_EQ(Grid->Column02()->DataField1(), "");
}

TEST_F(ColumnFields, ClearOnlyInvalidDropsNamesTheDataSetLacks) {
  MakeEightFields();
  Table->Open();
  Source.SetEnabled(false); // the link stays inactive: names are stored unchecked
  Grid->SetDataSource(&Source);
  Grid->Column01()->SetDataField1("A");
  Grid->Column02()->SetDataField1("Zed");
  // Each name of a column is checked by itself: column 2 loses Zed, and its header with it, but
  // keeps B as its third name.
  Grid->Column02()->SetDataField3("B");
  Grid->Column03()->SetDataField1("b"); // the comparison is exact
  Grid->ClearColumnFields(true);
  EXPECT_EQ(Grid->Column01()->DataField1(), "A");
  EXPECT_EQ(Grid->Column01()->Header(), "A");
  EXPECT_EQ(Grid->Column02()->DataField1(), "");
  EXPECT_EQ(Grid->Column02()->Header(), "");
  EXPECT_EQ(Grid->Column02()->DataField3(), "B");
  EXPECT_EQ(Grid->Column03()->DataField1(), "");
  EXPECT_TRUE(Grid->DataSetHasField("H"));
  EXPECT_FALSE(Grid->DataSetHasField("h"));
  EXPECT_FALSE(Grid->DataSetHasField(""));

  Grid->SetDataSource(nullptr);
  Grid->Column04()->SetDataField1("Zed");
  Grid->ClearColumnFields(true);
  EXPECT_EQ(Grid->Column04()->DataField1(), "Zed") << "no data set: nothing to check against";
}

TEST_F(ColumnFields, FirstFieldFindsTheTablesFirstIndexStartingWithIt) {
  const std::string table =
      "CREATE TABLE O (OrderNo INTEGER PRIMARY KEY, CustNo INTEGER, Company VARCHAR(20), "
      "City VARCHAR(20));";
  struct TCase {
    const char* Name;
    std::string Indexes;
    std::string Field;
    bool Sortable;
    std::string SortIndexFields;
  };
  // The first index that starts with the field wins, and its whole field list is reported: with A1
  // on (CustNo, OrderNo) that is "CustNo;OrderNo", although A2 fits CustNo alone. City comes
  // second in its index and lower(Company) is no plain field, so neither makes its column
  // sortable.
  const TCase cases[] = {
      {"single index first", "CREATE INDEX A1 ON O(CustNo); CREATE INDEX A2 ON O(CustNo, OrderNo);",
       "CustNo", true, "CustNo"},
      {"compound index first",
       "CREATE INDEX A1 ON O(CustNo, OrderNo); CREATE INDEX A2 ON O(CustNo);", "CustNo", true,
       "CustNo;OrderNo"},
      {"name in other case", "CREATE INDEX A1 ON O(CustNo);", "custno", true, "CustNo"},
      {"primary key", "", "OrderNo", true, "OrderNo"},
      {"second field of an index", "CREATE INDEX A1 ON O(Company, City);", "City", false, ""},
      {"expression index", "CREATE INDEX A1 ON O(lower(Company));", "Company", false, ""},
  };
  for (const TCase& c : cases) {
    // Taken apart from the grid inwards: the source holds a plain pointer to the table, so it must
    // let go before the table is destroyed, and the table goes before the database it reads is
    // replaced.
    Grid->SetDataSource(nullptr);
    Source.SetDataSet(nullptr);
    Table.reset();
    Db = std::make_unique<TTestDatabase>(table + c.Indexes);
    MakeClosedTable("O");
    Grid->Column01()->SetDataField1(c.Field);
    Grid->SetDataSource(&Source);
    Table->Open();
    // Binding finds "custno" for CustNo whatever the case, while the list checked below keeps the
    // index's own spelling.
    ASSERT_NE(Grid->Column01()->BoundField(1), nullptr) << c.Name;
    EXPECT_EQ(Grid->Column01()->Sortable(), c.Sortable) << c.Name;
    EXPECT_EQ(Grid->Column01()->SortIndexFields(), c.SortIndexFields) << c.Name;
  }
}

TEST_F(ColumnFields, IndexListKeepsItsBlanksAndIsReadAgainWhenTheNameChanges) {
  Db = std::make_unique<TTestDatabase>(
      "CREATE TABLE O (OrderNo INTEGER PRIMARY KEY, Company VARCHAR(20), City VARCHAR(20));");
  MakeClosedTable("O");
  Grid->SetDataSource(&Source);
  Table->Open();
  TLumoraColumn* column = Grid->Column02();
  column->SetDataField1("City");
  // The primary key on OrderNo is the only index so far.
  EXPECT_FALSE(column->Sortable());

  // A host's list of definitions, as another engine may spell it.
  TIndexDefs defs(Table.get());
  TIndexDef def;
  def.Name = "ByCompany";
  // The blank after the semicolon must neither hide Company as the first field nor get lost in the
  // list handed back.
  def.Fields = "Company; City";
  defs.Assign({def});
  column->SetDataField1("Company");
  // Lets go of the field first, so that the next call binds Company anew, this time with the
  // host's definitions instead of the table's.
  column->BindField(1, nullptr, nullptr);
  column->BindField(1, Table->FieldByName("Company"), &defs);
  EXPECT_TRUE(column->Sortable());
  EXPECT_EQ(column->SortIndexFields(), "Company; City");

  // An index made while the table is open is seen at the next rebinding.
  Db->Exec("CREATE INDEX ByCity ON O(City);");
  // City was not sortable at the start of the test; the new name makes the column read the
  // definitions again and find ByCity.
  column->SetDataField1("City");
  EXPECT_TRUE(column->Sortable());
  EXPECT_EQ(column->SortIndexFields(), "City");
  // Without a first field the index found before must go too.
  column->SetDataField1("");
  EXPECT_FALSE(column->Sortable());
  EXPECT_EQ(column->SortIndexFields(), "");
}

} // namespace

} // namespace lumora::test

// What the in-memory data set has beyond the table-level tests it shares
// with TTable (lumora-tests-memory): fields defined in code, its order by
// the fields' types with NULL first, key searches on it, required fields,
// and CSV files read whole or not at all.
#include "DataTestSupport.h"

#include "platform/data/MemoryDataSet.h"

#include <fstream>

namespace lumora::test {

namespace {

using TTexts = std::vector<std::string>;

TTexts Column(TDataSet& DataSet, const std::string& Field) {
  TTexts values;
  TBookmark mark = DataSet.GetBookmark();
  for (DataSet.First(); !DataSet.Eof(); DataSet.Next())
    values.push_back(DataSet.FieldByName(Field)->IsNull() ? "<null>"
                                                          : DataSet.FieldByName(Field)->AsString());
  if (mark) DataSet.GotoBookmark(mark);
  return values;
}

// Id, a number, a text and a date; two NULLs and equal keys to see the
// stable order and where NULL goes.
void MakePeople(TMemoryDataSet& People) {
  People.SetName("People");
  People.AddFieldDef("Id", ftInteger, 0, true);
  People.AddFieldDef("Age", ftInteger);
  People.AddFieldDef("Name", ftString, 20);
  People.AddFieldDef("Born", ftDate);
  People.Open();
  People.AppendRecord({1, 40, "carter", "1984-03-01"});
  People.AppendRecord({2, 9, "Adams", TVariant()});
  People.AppendRecord({3, TVariant(), "Baker", "1990-12-31"});
  People.AppendRecord({4, 40, "adams", "1984-03-01"});
  People.AppendRecord({5, 100, TVariant(), "2001-07-04"});
}

TEST(MemoryDataSet, IndexFieldNamesOrdersByTypeStablyWithNullFirst) {
  TMemoryDataSet people(nullptr);
  MakePeople(people);
  TLinked linked(&people, {3});
  people.SetRecNo(3); // Id 3
  linked[0].Events.clear();
  struct TCase {
    const char* FieldNames;
    TTexts Ids;
  };
  const TCase cases[] = {
      {"Age", {"3", "2", "1", "4", "5"}},      // numbers by value: 9 before 40 before 100
      {"Name", {"5", "2", "3", "4", "1"}},     // bytes: upper case first
      {"Born", {"2", "1", "4", "3", "5"}},     // dates in time order
      {"Age;Name", {"3", "2", "4", "1", "5"}}, // the second field breaks ties
      {"", {"1", "2", "3", "4", "5"}},         // the order records were appended in
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.FieldNames);
    people.SetIndexFieldNames(c.FieldNames);
    EXPECT_EQ(linked[0].Events, TTexts{"changed"});
    linked[0].Events.clear();
    EXPECT_EQ(people.FieldByName("Id")->AsInteger(), 3); // the current record stays current
    EXPECT_EQ(Column(people, "Id"), c.Ids);
    EXPECT_EQ(people.CheckInvariants(), "");
    linked[0].Events.clear();
  }
  EXPECT_EQ(ErrorOf([&] { people.SetIndexFieldNames("Age;Foo"); }),
            "People: Field 'Foo' not found");
  EXPECT_EQ(people.IndexFieldNames(), "");

  // A posted record with a key equal to others goes after them.
  people.SetIndexFieldNames("Age");
  people.AppendRecord({6, 40, "Eve"});
  EXPECT_EQ(people.RecNo(), 5);
  EXPECT_EQ(Column(people, "Id"), (TTexts{"3", "2", "1", "4", "6", "5"}));
}

TEST(MemoryDataSet, FindNearestAndFindKeyOnTheOrder) {
  TMemoryDataSet people(nullptr);
  MakePeople(people);
  struct TCase {
    const char* FieldNames;
    std::vector<TVariant> Key;
    int64_t Id;
  };
  const TCase cases[] = {
      {"Age", {"10"}, 1}, // from text, the first of the equal 40s
      {"Age", {TVariant(100)}, 5},
      {"Age", {"999"}, 5}, // beyond the last: the last record
      {"Age", {""}, 3},    // an empty key is the very start (the NULL)
      {"Name", {"B"}, 3},
      {"Name", {"a"}, 4}, // binary: lower case after upper case
      {"Age;Name", {"40", "b"}, 1},
      {"Born", {"01/01/1990"}, 3}, // a date typed as the user types it
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.FieldNames) + " " + c.Key[0].AsString());
    people.SetIndexFieldNames(c.FieldNames);
    people.First();
    people.FindNearest(c.Key);
    EXPECT_EQ(people.FieldByName("Id")->AsInteger(), c.Id);
  }
  people.SetIndexFieldNames("Age");
  EXPECT_EQ(ErrorOf([&] { people.FindNearest({"old"}); }),
            "'old' is not a valid integer value for field 'Age'");
  EXPECT_TRUE(people.FindKey({"9"}));
  EXPECT_EQ(people.FieldByName("Id")->AsInteger(), 2);
  EXPECT_FALSE(people.FindKey({"41"}));
  EXPECT_EQ(people.FieldByName("Id")->AsInteger(), 2);
  people.SetIndexFieldNames("");
  EXPECT_EQ(ErrorOf([&] { people.FindNearest({"1"}); }), "People: No index is in use");
}

TEST(MemoryDataSet, RequiredFieldRefusesThePostAndKeepsTheEdit) {
  TMemoryDataSet people(nullptr);
  MakePeople(people);
  people.Append();
  people.FieldByName("Name")->SetAsString("Nobody");
  EXPECT_EQ(ErrorOf([&] { people.Post(); }), "People: Field 'Id' must have a value");
  EXPECT_EQ(people.State(), dsInsert);
  EXPECT_EQ(people.FieldByName("Name")->AsString(), "Nobody");
  EXPECT_EQ(people.RecordCount(), 5);
  people.FieldByName("Id")->SetAsInteger(6);
  people.Post();
  EXPECT_EQ(people.RecordCount(), 6);

  people.First();
  people.Edit();
  people.FieldByName("Id")->Clear();
  EXPECT_THROW(people.Next(), EDatabaseError); // the move posts, and the post is refused
  EXPECT_EQ(people.State(), dsEdit);
  EXPECT_EQ(people.RecNo(), 1);
  people.Cancel();
  EXPECT_EQ(people.FieldByName("Id")->AsInteger(), 1);
  EXPECT_EQ(ErrorOf([&] {
              people.AppendRecord({TVariant(), 1});
            }),
            "People: Field 'Id' must have a value");
  EXPECT_EQ(people.State(), dsBrowse);
  EXPECT_EQ(people.RecordCount(), 6);
}

TEST(MemoryDataSet, FieldsAreDefinedWhileClosed) {
  TMemoryDataSet set(nullptr);
  set.SetName("Set");
  EXPECT_EQ(ErrorOf([&] { set.Open(); }), "Set: The record store has no fields");
  set.AddFieldDef("A", ftInteger);
  EXPECT_EQ(ErrorOf([&] { set.AddFieldDef("a", ftString); }), "Set: Field 'a' is defined twice");
  set.AppendRecord({7}); // opens it
  EXPECT_TRUE(set.Active());
  EXPECT_EQ(ErrorOf([&] { set.AddFieldDef("B", ftString); }),
            "Set: Cannot change the fields of an open data set");
  EXPECT_EQ(ErrorOf([&] { set.AppendRecord({1, 2}); }), "Set: 2 values for 1 fields");
  set.Close();
  set.Open(); // the records stay while the data set is closed
  EXPECT_EQ(set.FieldByName("A")->AsInteger(), 7);
  set.EmptyDataSet();
  EXPECT_TRUE(set.IsEmpty());
}

// ---------------------------------------------------------------- CSV

class MemoryCsv : public ::testing::Test {
protected:
  TMemoryDataSet Set{nullptr};
  void SetUp() override { Set.SetName("Set"); }
  void DefineTyped() {
    Set.AddFieldDef("Id", ftInteger, 0, true);
    Set.AddFieldDef("Name", ftString, 30);
    Set.AddFieldDef("Price", ftCurrency);
    Set.AddFieldDef("Day", ftDate);
  }
};

TEST_F(MemoryCsv, QuotedFieldsDoubledQuotesAndLineBreaks) {
  const std::string csv = "\xEF\xBB\xBF"
                          "Name,Note\r\n"
                          "plain,\"with, comma\"\r\n"
                          "\"say \"\"hi\"\"\",\"two\nlines\"\n"
                          "\n"     // an empty line is passed over
                          ",last"; // no line break at the end; an empty value is NULL
  Set.LoadFromCsv(csv, "notes.csv");
  ASSERT_TRUE(Set.Active());
  ASSERT_EQ(Set.FieldCount(), 2);
  EXPECT_EQ(Set.Fields(1)->FieldName(), "Note");
  EXPECT_EQ(Set.Fields(1)->DataType(), ftString);
  EXPECT_EQ(Column(Set, "Name"), (TTexts{"plain", "say \"hi\"", "<null>"}));
  EXPECT_EQ(Column(Set, "Note"), (TTexts{"with, comma", "two\nlines", "last"}));
}

TEST_F(MemoryCsv, ValuesConvertToTheDefinedFieldsInTheHeadersOrder) {
  DefineTyped();
  Set.LoadFromCsv("day,ID,Price\n02/29/2024,1,12.5\n2024-03-01,2,\n", "prices.csv");
  EXPECT_EQ(Set.RecordCount(), 2);
  EXPECT_EQ(Set.FieldByName("Day")->AsString(), "02/29/2024");
  EXPECT_EQ(Set.FieldByName("Price")->DisplayText(), "12.50");
  EXPECT_TRUE(Set.FieldByName("Name")->IsNull()); // not in the file
  Set.Next();
  EXPECT_EQ(Set.FieldByName("Day")->AsString(), "03/01/2024");
  EXPECT_TRUE(Set.FieldByName("Price")->IsNull());
}

TEST_F(MemoryCsv, BrokenFileNamesFileAndLineAndLoadsNothing) {
  struct TCase {
    const char* Csv;
    const char* Error;
  };
  const TCase cases[] = {
      {"Id,Name\n1,a\n2\n", "Set: File 'f.csv', line 3: 1 values where the header names 2 fields"},
      {"Id,Name\n1,a,b\n", "Set: File 'f.csv', line 2: 3 values where the header names 2 fields"},
      {"Id,Name\n1,\"a\n\nb\n", "Set: File 'f.csv', line 2: a quoted value is not closed"},
      {"Id,Name\n1,\"a\"b\n", "Set: File 'f.csv', line 2: text after the closing quote of a value"},
      {"Id,Name\n1,\"two\nlines\"\nx,a\n",
       "Set: File 'f.csv', line 4: 'x' is not a valid integer value for field 'Id'"},
      {"Id,Price\n1,cheap\n",
       "Set: File 'f.csv', line 2: 'cheap' is not a valid currency value for field 'Price'"},
      {"Id,Name\n,a\n", "Set: File 'f.csv', line 2: Field 'Id' must have a value"},
      {"Id,Colour\n1,red\n", "Set: File 'f.csv', line 1: the header names no field 'Colour'"},
      {"Id,id\n1,1\n", "Set: File 'f.csv', line 1: the header names field 'id' twice"},
      {"", "Set: File 'f.csv', line 1: no header line naming the fields"},
  };
  DefineTyped();
  for (bool open : {false, true}) {
    if (open) Set.LoadFromCsv("Id,Name\n7,kept\n", "good.csv");
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(open ? "open: " : "closed: ") + c.Csv);
      EXPECT_EQ(ErrorOf([&] { Set.LoadFromCsv(c.Csv, "f.csv"); }), c.Error);
      EXPECT_EQ(Set.Active(), open);
      EXPECT_EQ(Set.FieldDefs().size(), 4u);
      if (open) {
        EXPECT_EQ(Column(Set, "Name"), TTexts{"kept"});
      }
    }
  }
  // Without defined fields the header defines them, and a failure leaves none.
  TMemoryDataSet fresh(nullptr);
  EXPECT_THROW(fresh.LoadFromCsv("A,B\n1\n", "f.csv"), EDatabaseError);
  EXPECT_FALSE(fresh.Active());
  EXPECT_TRUE(fresh.FieldDefs().empty());
}

TEST_F(MemoryCsv, ReloadReplacesTheRecordsAndTheirBookmarks) {
  DefineTyped();
  Set.LoadFromCsv("Id,Name\n1,a\n2,b\n", "one.csv");
  TLinked linked(&Set, {2});
  TBookmark old = Set.GetBookmark();
  linked[0].Events.clear();
  Set.LoadFromCsv("Id,Name\n3,c\n", "two.csv");
  EXPECT_EQ(linked[0].Events, TTexts{"changed"});
  EXPECT_FALSE(Set.BookmarkValid(old)) << "the record it marked is gone";
  EXPECT_EQ(Column(Set, "Name"), TTexts{"c"});
  EXPECT_EQ(Set.CheckInvariants(), "");
}

TEST_F(MemoryCsv, FileIsReadFromDisk) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("lumora-memory-" + std::to_string(::getpid()) + ".csv");
  std::ofstream(file, std::ios::binary) << "Id,Name\n1,\"x\"\n2,y\n";
  DefineTyped();
  Set.LoadFromCsvFile(file.string());
  EXPECT_EQ(Column(Set, "Name"), (TTexts{"x", "y"}));
  std::filesystem::remove(file);
  EXPECT_EQ(ErrorOf([&] { Set.LoadFromCsvFile(file.string()); }),
            "Set: Cannot open file '" + file.string() + "'");
  EXPECT_EQ(Set.RecordCount(), 2);
}

} // namespace

} // namespace lumora::test

// Field classes by declared type, their texts and conversions, the
// OnGetText/OnSetText hooks, memo reading through TBlobStream, and the
// field-not-found error.
#include "DataTestSupport.h"

#include "platform/base/Exception.h"
#include "platform/data/BlobStream.h"
#include "platform/data/FieldTypes.h"

#include <cstring>

namespace lumora::test {

namespace {

// Most of the tests here build a database from this script, open F through a table and compare
// what its fields report with literal values. Row 1 fills every column, so each type has a value
// to show; row 2 sets just Id and a midnight Stamp and leaves the rest null. Column order and
// count matter as well, since the tests rely on twelve fields with Price at index 6.
const char* kTypes = R"sql(
CREATE TABLE F ("Id" {serial}, "S" VARCHAR(12), "T" TEXT, "Small" SMALLINT, "Big" BIGINT,
  "R" DOUBLE PRECISION, "Price" CURRENCY, "Flag" BOOLEAN, "D" DATE, "Stamp" TIMESTAMP, "Notes" MEMO,
  "Raw" {blob});
INSERT INTO F VALUES (1, 'abc', 'long text', 7, 9000000000, 2.5, 12.5, TRUE, '1988-05-04',
  '1988-05-04 13:45:10', 'memo text', {x'00FF'});
INSERT INTO F ("Id", "Stamp") VALUES (2, '1999-12-31 00:00:00');
)sql";

TEST(Field, ClassesTypesAndTexts) {
  TTestDatabase db(kTypes);
  auto table = db.OpenTable("F");
  // A null Text skips that comparison, which would otherwise compare a std::string with a null
  // pointer.
  struct TCase {
    const char* Name;
    TFieldType Type;
    int Size;
    TAlignment Alignment;
    const char* DisplayText;
    const char* Text;
  };
  const TCase cases[] = {
      {"Id", ftInteger, 0, taRightJustify, "1", "1"},
      {"S", ftString, 12, taLeftJustify, "abc", "abc"},
      {"T", ftString, 255, taLeftJustify, "long text", "long text"},
      {"Small", ftSmallint, 0, taRightJustify, "7", "7"},
      {"Big", ftLargeint, 0, taRightJustify, "9000000000", "9000000000"},
      {"R", ftFloat, 0, taRightJustify, "2.5", "2.5"},
      {"Price", ftCurrency, 0, taRightJustify, "12.50", "12.50"},
      {"Flag", ftBoolean, 0, taLeftJustify, "True", "True"},
      {"D", ftDate, 0, taLeftJustify, "05/04/1988", "05/04/1988"},
      {"Stamp", ftDateTime, 0, taLeftJustify, "05/04/1988 13:45:10", "05/04/1988 13:45:10"},
      {"Notes", ftMemo, 0, taLeftJustify, "(Memo)", "memo text"},
      {"Raw", ftBlob, 0, taLeftJustify, "(Blob)", nullptr}, // two bytes, checked below
  };
  ASSERT_EQ(table->FieldCount(), 12);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TField* field = table->FieldByName(c.Name);
    EXPECT_EQ(field->DataType(), c.Type);
    EXPECT_EQ(field->Size(), c.Size);
    EXPECT_EQ(field->Alignment(), c.Alignment);
    EXPECT_EQ(field->DisplayText(), c.DisplayText);
    if (c.Text) {
      EXPECT_EQ(field->Text(), c.Text);
    }
    EXPECT_FALSE(field->IsNull());
    EXPECT_EQ(field->DataSet(), table.get());
  }
  // The explicit length is needed because the value starts with a NUL byte; built from the pointer
  // alone, the expected string would be empty.
  EXPECT_EQ(table->FieldByName("Raw")->AsString(), std::string("\0\xFF", 2));
  EXPECT_NE(dynamic_cast<TMemoField*>(table->FieldByName("Notes")), nullptr);
  EXPECT_EQ(table->FieldByName("Price")->AsFloat(), 12.5);
  EXPECT_TRUE(table->FieldByName("Flag")->AsBoolean());
  // The value exceeds 32 bits, so this also holds AsInteger to a 64-bit result.
  EXPECT_EQ(table->FieldByName("Big")->AsInteger(), 9000000000LL);
  TDateTimeParts stamp = DecodeDateTime(table->FieldByName("Stamp")->AsDateTime());
  // Folding the parts into one number checks all three at once: 1988 * 10000 + 5 * 100 + 4 =
  // 19880504.
  EXPECT_EQ(stamp.Year * 10000 + stamp.Month * 100 + stamp.Day, 19880504);
  EXPECT_EQ(stamp.Hour * 3600 + stamp.Minute * 60 + stamp.Second, 13 * 3600 + 45 * 60 + 10);
  table->Next();
  EXPECT_EQ(table->FieldByName("Stamp")->DisplayText(), "12/31/1999"); // midnight: the date alone
  // A null reads as empty text and as 0.0, so IsNull alone tells it from a stored zero.
  EXPECT_TRUE(table->FieldByName("Price")->IsNull());
  EXPECT_EQ(table->FieldByName("Price")->DisplayText(), "");
  EXPECT_EQ(table->FieldByName("Price")->AsFloat(), 0.0);
}

// All cases run in turn on row 1. An accepted text is posted and read back by a query of its own,
// while a refused one must throw and leave both the field's value and the pending edit as they
// were.
TEST(Field, AssignedTextsConvertOrFailNamingValueAndType) {
  TTestDatabase db(kTypes);
  auto table = db.OpenTable("F");
  table->Edit();
  struct TCase {
    const char* Name;
    const char* Input;
    const char* Stored; // as the database holds it after the post; null: the assignment fails
    const char* Error;
  };
  // Blanks around a number are dropped, Price keeps 99.999 unrounded, a missing seconds part
  // becomes 00, and an empty text on S is stored as null.
  const TCase cases[] = {
      {"Small", " 42 ", "42", nullptr},
      {"Small", "70000", nullptr, "'70000' is out of range for field 'Small' (-32768 to 32767)"},
      {"Small", "4x", nullptr, "'4x' is not a valid integer value for field 'Small'"},
      {"R", "-1.25e2", ForEngine("-125.0", "-125"), nullptr},
      {"R", "1,5", nullptr, "'1,5' is not a valid floating point value for field 'R'"},
      {"Price", "99.999", "99.999", nullptr},
      {"Price", "cheap", nullptr, "'cheap' is not a valid currency value for field 'Price'"},
      {"Flag", "no", ForEngine("0", "f"), nullptr},
      {"Flag", "perhaps", nullptr, "'perhaps' is not a valid boolean value for field 'Flag'"},
      {"D", "02/29/2024", "2024-02-29", nullptr},
      {"D", "02/30/2023", nullptr, "'02/30/2023' is not a valid date value for field 'D'"},
      {"Stamp", "2001-02-03T04:05", "2001-02-03 04:05:00", nullptr},
      {"Stamp", "yesterday", nullptr, "'yesterday' is not a valid date and time value for field 'Stamp'"},
      {"S", "", "<null>", nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " " + c.Input);
    TField* field = table->FieldByName(c.Name);
    if (!c.Stored) {
      std::string before = field->AsString();
      try {
        field->SetText(c.Input);
        // ADD_FAILURE records the failure without leaving the test, so the remaining cases still
        // run.
        ADD_FAILURE() << "accepted";
      } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), c.Error);
      }
      EXPECT_EQ(field->AsString(), before);
      continue;
    }
    field->SetText(c.Input);
    table->Post();
    EXPECT_EQ(db.Query(std::string("SELECT \"") + c.Name + "\" FROM F WHERE \"Id\" = 1"), c.Stored);
    // Post ended the edit, and the next case needs the record in edit state again. The edit opened
    // after the last case is dropped by the Cancel below.
    table->Edit();
  }
  table->Cancel();
}

TEST(Field, TextHooks) {
  TTestDatabase db(kTypes);
  auto table = db.OpenTable("F");
  TField* s = table->FieldByName("S");
  // The hook receives the field's own text and changes it in place. The brackets show which caller
  // asked: DisplayText passes display as true, Text as false, and AsString bypasses the hook.
  s->OnGetText = [](TField* sender, std::string& text, bool display) {
    text = (display ? "<" : "[") + text + (display ? ">" : "]") + sender->FieldName();
  };
  EXPECT_EQ(s->DisplayText(), "<abc>S");
  EXPECT_EQ(s->Text(), "[abc]S");
  EXPECT_EQ(s->AsString(), "abc");
  std::string received;
  // With this hook set, SetText stores nothing itself. The hook stores through SetAsString, which
  // does not call it again, so "typed" ends up as "set:typed".
  s->OnSetText = [&](TField* sender, const std::string& text) {
    received = text;
    sender->SetAsString("set:" + text);
  };
  table->Edit();
  s->SetText("typed");
  EXPECT_EQ(received, "typed");
  EXPECT_EQ(s->AsString(), "set:typed");
  table->Cancel();
}

// A text holding a NUL byte: PostgreSQL's texts cannot.
SQLITE_ONLY_TEST(Field, MemoThroughBlobStreamKeepsNulBytes) {
  TTestDatabase db("CREATE TABLE M (Id INTEGER PRIMARY KEY, Notes MEMO);"
                   "INSERT INTO M VALUES (1, CAST(x'6162006364' AS TEXT)), (2, NULL);");
  auto table = db.OpenTable("M");
  TField* notes = table->FieldByName("Notes");
  ASSERT_EQ(notes->DataType(), ftMemo);
  TBlobStream stream(notes, bmRead);
  // A memo cut at its NUL byte would give 2 here. The check must stop the test on a mismatch,
  // because a later read asks for 10 bytes with just 5 left in the buffer.
  ASSERT_EQ(stream.Size(), 5);
  char buffer[8] = {};
  EXPECT_EQ(stream.Read(buffer, 3), 3);
  EXPECT_EQ(std::memcmp(buffer, "ab\0", 3), 0);
  // Read returns the bytes delivered, not those asked for: 3 of the 5 are gone, so 2 remain, and
  // the next call returns 0.
  EXPECT_EQ(stream.Read(buffer + 3, 10), 2);
  EXPECT_EQ(std::memcmp(buffer, "ab\0cd", 5), 0);
  EXPECT_EQ(stream.Read(buffer, 4), 0);
  EXPECT_EQ(stream.Seek(1, soBeginning), 1);
  EXPECT_EQ(stream.Seek(-1, soEnd), 4);
  // Seek returns the new position and stops at the end: 4 + 10 gives 5, not 14.
  EXPECT_EQ(stream.Seek(10, soCurrent), 5);
  EXPECT_EQ(stream.Read(buffer, 1), 0);
  table->Next();
  // The same field object now stands for row 2, whose null memo gives an empty stream rather than
  // an error.
  TBlobStream empty(notes, bmRead);
  EXPECT_EQ(empty.Size(), 0);
  EXPECT_THROW(TBlobStream(notes, bmWrite), EDatabaseError);
}

TEST(Field, NotFoundErrorNamesDataSetAndField) {
  TTestDatabase db(kTypes);
  auto table = db.OpenTable("F");
  try {
    table->FieldByName("Foo");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Table1: Field 'Foo' not found");
  }
  // FindField returns null for a missing name, where FieldByName throws.
  EXPECT_EQ(table->FindField("foo"), nullptr);
  EXPECT_EQ(table->FindField("price"), table->FieldByName("Price")); // names ignore case
  EXPECT_EQ(table->Fields(6)->FieldName(), "Price");
  EXPECT_EQ(table->Fields(6)->Index(), 6);
}

} // namespace

} // namespace lumora::test

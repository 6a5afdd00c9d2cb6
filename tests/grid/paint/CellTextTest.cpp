// Cell texts: fields joined with the delimiter, display texts, and memos
// read as plain or rich text, cut at DisplayLength and at a NUL.
#include "PaintFixture.h"

#include "platform/data/FieldTypes.h"
#include "platform/widgets/RichEdit.h"

namespace lumora::test {

namespace {

// Checks the text the grid builds for column 1 by calling BuildCellText directly, so no test here
// has to paint. The fixture opens a one-record table; a test binds fields to the column, stores
// values through SQL on Database and compares the text that comes back. Those writes bypass Table,
// so the helpers refresh it before the next read. Row height is part of the input too, since it
// decides whether line breaks survive in the text.
const char* const MemoTableSql = R"sql(
CREATE TABLE P (N INTEGER PRIMARY KEY, A VARCHAR(20), B VARCHAR(20), C VARCHAR(20), Note MEMO);
INSERT INTO P VALUES (1, 'a', 'b', 'c', 'plain');
)sql";

class CellTextTest : public PaintFixture {
protected:
  void SetUp() override {
    PaintFixture::SetUp();
    OpenTable(MemoTableSql);
    ShowThreeRows({{1, "100"}});
  }
  // Stores one record's values; an empty text stores NULL.
  void SetRecord(const std::string& A, const std::string& B, const std::string& C) {
    // The text goes between the quotes as it is, so callers pass values without an apostrophe.
    auto quote = [](const std::string& s) {
      return s.empty() ? std::string("NULL") : "'" + s + "'";
    };
    Database->Exec("UPDATE P SET A = " + quote(A) + ", B = " + quote(B) + ", C = " + quote(C));
    Table->Refresh();
  }
  // Takes an SQL expression, not a plain value: callers quote literals themselves and can have the
  // database build long texts, line breaks or a NUL.
  void SetNote(const std::string& SqlValue) {
    Database->Exec("UPDATE P SET Note = " + SqlValue);
    Table->Refresh();
  }
  std::string Text(bool ForSelField = false) { return Grid->BuildCellText(1, ForSelField); }
  // A failed ASSERT leaves only this helper; the calling test carries on.
  void SetMultiLine(bool On) {
    Grid->SetRowHeight(On ? 60 : 30);
    ASSERT_EQ(Grid->MultiLineRows(), On);
  }
};

TEST_F(CellTextTest, FieldsJoinWithTheDelimiterAndEmptyFieldsAddNothing) {
  struct TCase {
    const char *A, *B, *C;
    std::vector<std::string> Bound; // fields 1 to 3 by name, "" unbound
    std::string Expected;
  };
  const TCase cases[] = {
      {"a", "b", "c", {"A", "", "C"}, "a, c"}, {"", "b", "c", {"A", "B", ""}, "b"},
      {"a", "", "c", {"A", "B", "C"}, "a, c"}, {"", "", "", {"A", "B", "C"}, ""},
      {"a", "b", "", {"", "A", "B"}, "a, b"},
  };
  for (const TCase& c : cases) {
    SetRecord(c.A, c.B, c.C);
    // All three fields are set for each case, with nullptr clearing what the previous case bound.
    // In the first case B holds "b" but is unbound, so it adds neither text nor a delimiter: "a,
    // c".
    for (int n = 1; n <= 3; ++n)
      Grid->Column(1)->BindField(
          n, c.Bound[n - 1].empty() ? nullptr : Table->FieldByName(c.Bound[n - 1]), nullptr);
    EXPECT_EQ(Text(), c.Expected) << c.A << "|" << c.B << "|" << c.C;
  }
}

TEST_F(CellTextTest, DelimiterLineFeedsStayOnlyInMultiLineCells) {
  Bind(1, "A");
  Bind(1, "B", 2);
  SetMultiLine(false);
  EXPECT_EQ(Text(), "a, b");
  EXPECT_EQ(Text(true), "a, b");
  SetMultiLine(true);
  EXPECT_EQ(Text(), "a,\nb");
  EXPECT_EQ(Text(true), "a, b") << "the selection field's text stays on one line";
  // Only the line feed turns into a blank, so "\r\n" comes out as "\r" and a blank.
  Grid->Column(1)->SetDataFieldDelimiter("\r\n");
  EXPECT_EQ(Text(true), "a\r b") << "carriage returns are kept";
}

TEST_F(CellTextTest, DisplayTextGoesThroughTheFieldsGetTextHandler) {
  Bind(1, "A");
  Table->FieldByName("A")->OnGetText = [](TField*, std::string& Text, bool DisplayText) {
    Text = DisplayText ? "shown" : "edited";
  };
  EXPECT_EQ(Text(), "shown");
  Table->FieldByName("A")->OnGetText = nullptr;
}

TEST_F(CellTextTest, PlainMemosAreCutAtDisplayLengthAndAtANul) {
  Bind(1, "Note");
  ASSERT_NE(dynamic_cast<TMemoField*>(Table->FieldByName("Note")), nullptr);
  // The column still has its initial DisplayLength, which cuts the 5000 characters to 1000.
  SetNote("printf('%.5000c', 'x')");
  EXPECT_EQ(Text(), std::string(1000, 'x'));
  Grid->Column(1)->SetDisplayLength(3);
  EXPECT_EQ(Text(), "xxx");
  // Raised again so that the NUL, not the length, ends the next text.
  Grid->Column(1)->SetDisplayLength(1000);
  SetNote("CAST(X'6162006364' AS TEXT)"); // "ab", NUL, "cd"
  EXPECT_EQ(Text(), "ab");
  // DisplayLength counts characters, and a cut never splits one.
  SetNote("'\u041F\u0420\u0418\u0412\u0415\u0422'");
  // Each of the six letters takes two bytes, so a cut after three bytes would split the second
  // one.
  Grid->Column(1)->SetDisplayLength(3);
  EXPECT_EQ(Text(), "\u041F\u0420\u0418");
}

TEST_F(CellTextTest, MemoLineBreaksBecomeBlanksInSingleLineRows) {
  Bind(1, "Note");
  SetNote("'one' || char(13, 10) || 'two' || char(10) || 'three'");
  SetMultiLine(false);
  // Each break character becomes its own blank: two for CR LF, one for the lone LF. Unlike in a
  // delimiter, the carriage return is replaced too.
  EXPECT_EQ(Text(), "one  two three");
  SetMultiLine(true);
  EXPECT_EQ(Text(), "one\r\ntwo\nthree");
  EXPECT_EQ(Text(true), "one\r\ntwo\nthree") << "also for the selection field";
}

TEST_F(CellTextTest, RichTextMemosBecomePlainTextThroughTheHiddenHelper) {
  Bind(1, "Note");
  struct TCase {
    std::string Note, Expected;
  };
  // In single-line rows \par gives one blank, even at the end, as "caps " shows. The rich text
  // mark is matched in either case; a note without it comes back unchanged, braces included.
  const TCase cases[] = {
      {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Order {\\b rush}\\par next}", "Order rush next"},
      {"{\\RTF1 caps\\par}", "caps "},
      {"{\\rtX1 not rich}", "{\\rtX1 not rich}"},
      // As a word processor shows it: a bullet in the Symbol font, a space
      // that does not break, hyphens that show only where a line breaks.
      {"{\\rtf1\\ansi{\\fonttbl{\\f0 Serif;}{\\f1\\fcharset2 Symbol;}}"
       "{\\listtext\\f1 \\u61623\\''b7\\tab}Ship\\~now, hy\\-phen\\''adated}",
       "\u2022\tShip\u00A0now, hyphenated"},
  };
  SetMultiLine(false);
  for (const TCase& c : cases) {
    // The note sits inside an SQL literal, so the cases double each apostrophe.
    SetNote("'" + c.Note + "'");
    EXPECT_EQ(Text(), c.Expected) << c.Note;
  }
  auto* helper = dynamic_cast<TRichEdit*>(Grid->RichEditHelper());
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(helper->Parent(), Grid);
  EXPECT_EQ(helper->Owner(), Grid);
  EXPECT_FALSE(helper->Visible());
  EXPECT_FALSE(helper->Enabled());
  EXPECT_EQ(helper->Width(), 0);
  SetMultiLine(true);
  SetNote("'{\\rtf1 first\\par second}'");
  EXPECT_EQ(Text(), "first\nsecond");
  EXPECT_EQ(Grid->RichEditHelper(), helper) << "made once";
}

TEST_F(CellTextTest, RichTextKeepsAtMostDisplayLengthCharacters) {
  Bind(1, "Note");
  Grid->Column(1)->SetDisplayLength(5);
  SetNote("'{\\rtf1 Hello world}'");
  EXPECT_EQ(Text(), "Hello");
  // A long document stops being read once the helper holds enough.
  Grid->Column(1)->SetDisplayLength(1000);
  SetNote("'{\\rtf1 ' || printf('%.30000c', 'y') || '}'");
  EXPECT_EQ(Text(), std::string(1000, 'y'));
  // Characters, not bytes: Cyrillic letters take two bytes each.
  Grid->Column(1)->SetDisplayLength(3);
  SetNote("'{\\rtf1\\ansi\\ansicpg1251 \\''cf\\''f0\\''e8\\''e2\\''e5\\''f2}'");
  EXPECT_EQ(Text(), "\u041F\u0440\u0438");
  Grid->Column(1)->SetDisplayLength(1000);
  std::string letters;
  // Each letter is four characters of markup and two bytes of text, so only a limit counted in
  // decoded letters gives exactly 1000.
  for (int i = 0; i < 3000; ++i)
    letters += "\\''e0";
  SetNote("'{\\rtf1\\ansicpg1251 " + letters + "}'");
  std::string expected;
  for (int i = 0; i < 1000; ++i)
    expected += "\u0430";
  // Compared as a bool so that a failure prints the size, 2000 bytes when right, instead of both
  // long strings.
  const std::string text = Text();
  EXPECT_TRUE(text == expected) << text.size() << " bytes";
}

} // namespace

} // namespace lumora::test

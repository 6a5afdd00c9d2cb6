// A server text column under a real locale's collation, where the locale's
// order is not the bytes' order (case, accents, punctuation, spaces, digits,
// texts the locale holds equal): walking, RecNo, FindNearest, FindKey,
// Locate and the place of a posted record agree with the server's own
// ORDER BY, on the row-id list of a small table and on the keyset cursor of
// a large one (its page, spacing and chunk shrunk so these rows cross them);
// and under a collation of a library the client lacks (ICU), where the
// searches ask the server; and through an index that orders the column by
// another collation than its own.
#include "tests/platform/data/DataTestSupport.h"

#include "platform/data/cursor/KeysetCursor.h"

namespace lumora::test {

namespace {

// The texts, each twice (the row id orders equal keys). "Å" is written as
// U+00C5 and as the Angstrom sign U+212B: the locale holds them equal and
// the bytes decide.
const char* const kWords[] = {
    "apple", "Apple", "APPLE", "ápple", "a pple", "a-pple", "apple2", "apple10", "Apple 2", "b", "B",
    "Zebra", "zebra", "éclair", "eclair", "Eclair", "e-clair", "co-op", "coop", "Co op", "100", "20",
    "_x", "résumé", "resume", "RESUME", "Å", "\u212B", "Ærø", "aerø", "Müller", "Mueller", "Muller", "Mz",
    "z", "",
};

// Keys to search for: some stored, some between stored ones, some past either end.
const char* const kProbes[] = {"apple", "APPLE", "a pple", "appl", "applf", "Å", "\u212B", "b", "C", "e",
                               "eclair", "Eclair", "resume", "1", "2", "Mu", "Muf", "zzz", "~"};

const char* const kPhonebook = "locale = 'de-u-co-phonebk'";

struct TCollationCase {
  const char* Name;      // the test's name
  const char* Collation; // the column's collation
  const char* Icu;       // the options of an ICU collation the test makes, or "" for the server's own
  bool Large;            // the large-table tuning
  bool Keyset;           // the keyset cursor takes the large table (the client follows the collation)
  const char* IndexCollation = ""; // the index's collation, where not the column's
};

const TCollationCase kCases[] = {
    {"LocaleSmall", "en_US.utf8", "", false, false},
    {"LocaleLarge", "en_US.utf8", "", true, true},
    // A collation of a library the client lacks: searches ask the server, and
    // a large table keeps the row-id list.
    {"IcuSmall", "phonebook", kPhonebook, false, false},
    {"IcuLarge", "phonebook", kPhonebook, true, false},
    // Named as the client's C library names a locale, which orders otherwise.
    {"IcuNamedLikeALocale", "en_US.UTF-8", kPhonebook, false, false},
    // Texts of other bytes are equal: FindKey finds them, Locate still matches bytes.
    {"IcuCaseBlind", "caseblind", "locale = 'und-u-ks-level2', deterministic = false", false,
     false},
    // The order is the index's, by code point, not the column's locale.
    {"IndexByCodePointSmall", "en_US.utf8", "", false, false, "C"},
    {"IndexByCodePointLarge", "en_US.utf8", "", true, true, "C"},
};

void PrintTo(const TCollationCase& Case, std::ostream* Out) { *Out << Case.Name; }

std::string Quoted(const std::string& Text) {
  std::string quoted = "'";
  for (char c : Text) quoted += c == '\'' ? "''" : std::string(1, c);
  return quoted + "'";
}

class PgCollation : public ::testing::TestWithParam<TCollationCase> {
protected:
  void SetUp() override {
    const TCollationCase& c = GetParam();
    if (*c.Icu) {
      if (Db.Query("SELECT count(*) FROM pg_catalog.pg_collation WHERE collprovider = 'i'") == "0")
        GTEST_SKIP() << "the server has no ICU collations";
      Db.Exec("CREATE COLLATION \"" + std::string(c.Collation) + "\" (provider = icu, " + c.Icu + ")");
    }
    if (Db.Query("SELECT count(*) FROM pg_catalog.pg_collation WHERE collname = " + Quoted(c.Collation)) == "0")
      GTEST_SKIP() << "the server has no collation \"" << c.Collation
                   << "\": generate the locale (scripts/setup.sh) before the server starts";
    std::string sql = "CREATE TABLE W (\"Id\" {serial}, \"Name\" TEXT COLLATE \"" +
                      std::string(c.Collation) + "\"); CREATE INDEX \"ByName\" ON W (" + Key() +
                      "); INSERT INTO W (\"Name\") VALUES ";
    for (int copy = 0; copy < 2; ++copy)
      for (const char* word : kWords) sql += (copy || word != kWords[0] ? ", (" : "(") + Quoted(word) + ")";
    Db.Exec(sql + ", (NULL)");
    if (c.Large) {
      TKeysetCursor::SetTuning({0, 5, 7, 11});
      TKeysetCursor::HoldBackground(true);
    }
    Table = Db.OpenTable("W");
    Table->SetIndexName("ByName");
  }
  void TearDown() override {
    Table.reset();
    TKeysetCursor::HoldBackground(false);
    TKeysetCursor::SetTuning({});
  }

  // The name as the index orders it.
  std::string Key() const {
    const char* collation = GetParam().IndexCollation;
    return *collation ? "\"Name\" COLLATE \"" + std::string(collation) + "\"" : "\"Name\"";
  }
  std::vector<int64_t> ServerOrder() const {
    std::vector<int64_t> ids;
    for (const auto& row : Db.Rows("SELECT \"Id\" FROM W ORDER BY " + Key() + ", \"Id\""))
      ids.push_back(row[0].AsInteger());
    return ids;
  }
  int64_t Id() const { return Table->FieldByName("Id")->AsInteger(); }
  // The first row of the server's order whose name matches Condition, or "<none>".
  std::string FirstWhere(const std::string& Condition) const {
    return Db.Query("SELECT \"Id\" FROM W WHERE " + Condition + " ORDER BY " + Key() +
                    ", \"Id\" LIMIT 1");
  }

  // Every check against the server; positions only where the cursor knows them.
  void CheckAll(bool Exact) {
    std::vector<int64_t> ids = ServerOrder();
    Table->First();
    for (size_t i = 0; i < ids.size(); ++i) {
      ASSERT_EQ(Id(), ids[i]) << "walking, row " << i;
      if (Exact) {
        ASSERT_EQ(Table->RecNo(), static_cast<int>(i + 1));
      }
      Table->Next();
    }
    EXPECT_TRUE(Table->Eof());
    for (const char* probe : kProbes) {
      SCOPED_TRACE(std::string("probe \"") + probe + "\"");
      std::string nearest = FirstWhere(Key() + " >= " + Quoted(probe));
      Table->FindNearest({TVariant(probe)});
      EXPECT_EQ(std::to_string(Id()), nearest == "<none>" ? std::to_string(ids.back()) : nearest) << "FindNearest";
      std::string equal = FirstWhere(Key() + " = " + Quoted(probe));
      Table->Last();
      EXPECT_EQ(Table->FindKey({TVariant(probe)}), equal != "<none>") << "FindKey";
      EXPECT_EQ(std::to_string(Id()), equal == "<none>" ? std::to_string(ids.back()) : equal) << "FindKey";
      std::string same = FirstWhere("\"Name\" COLLATE \"C\" = " + Quoted(probe));
      Table->Last();
      EXPECT_EQ(Table->Locate("Name", TVariant(probe), {}), same != "<none>") << "Locate";
      if (same != "<none>") {
        EXPECT_EQ(std::to_string(Id()), same) << "Locate";
        if (Exact) {
          EXPECT_EQ(ids[Table->RecNo() - 1], Id()) << "Locate's RecNo";
        }
      }
    }
  }

  // Posts new rows and changed keys; each lands where the server puts it.
  void CheckPosted(bool Exact) {
    for (const char* name : {"Apple 10", "\u212B", "e clair", "ZEBRA", "aardvark"}) {
      SCOPED_TRACE(std::string("posted \"") + name + "\"");
      Table->Append();
      Table->FieldByName("Name")->SetAsString(name);
      Table->Post();
      CheckPlace(Exact);
    }
    Table->FindNearest({TVariant("coop")});
    Table->Edit();
    Table->FieldByName("Name")->SetAsString("Ápple");
    Table->Post();
    CheckPlace(Exact);
  }
  void CheckPlace(bool Exact) {
    std::vector<int64_t> ids = ServerOrder();
    size_t at = std::find(ids.begin(), ids.end(), Id()) - ids.begin();
    ASSERT_LT(at, ids.size());
    if (Exact) {
      EXPECT_EQ(Table->RecNo(), static_cast<int>(at + 1));
    }
    int64_t own = Id();
    Table->Prior();
    if (at > 0) {
      EXPECT_EQ(Id(), ids[at - 1]) << "the row before";
    }
    if (at > 0) Table->Next();
    ASSERT_EQ(Id(), own);
    Table->Next();
    if (at + 1 < ids.size()) {
      EXPECT_EQ(Id(), ids[at + 1]) << "the row after";
    }
  }

  TTestDatabase Db;
  std::unique_ptr<TTable> Table;
};

TEST_P(PgCollation, SearchesAndPostsFollowTheServersOrder) {
  if (GetParam().Keyset) {
    SCOPED_TRACE("estimated");
    CheckAll(false);
    CheckPosted(false);
    FinishKeysetBuild(*Table);
  }
  SCOPED_TRACE("exact");
  CheckAll(true);
  CheckPosted(true);
  CheckAll(true);
}

INSTANTIATE_TEST_SUITE_P(Collations, PgCollation, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace

} // namespace lumora::test

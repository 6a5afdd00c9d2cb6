// Session aliases from code and from the alias file; missing aliases,
// missing and corrupt database files; table names with a file extension.
#include "DataTestSupport.h"

#include "platform/base/Exception.h"

#include <cstdlib>
#include <fstream>

namespace lumora::test {

namespace {

// Points the session at an alias file for one test, and back afterwards.
class TAliasFileScope {
public:
  explicit TAliasFileScope(const std::string& file) {
    setenv("LUMORA_ALIASES", file.c_str(), 1);
    Session().Reset();
  }
  ~TAliasFileScope() {
    unsetenv("LUMORA_ALIASES");
    Session().Reset();
  }
};

TEST(Session, AliasFileLookup) {
  TTestDatabase db(NumberedTable(3, "ORDERS"));
  std::string aliasFile = (db.Folder() / "aliases.ini").string();
  std::ofstream(aliasFile) << "; the demo's aliases\n"
                              "[Other]\nIGNORED=x.db\n"
                              "[Aliases]\n"
                              "  DBDEMOS = test.db  \n"
                              "# a comment\n"
                              "ABSOLUTE=/nowhere/else.db\n";
  TAliasFileScope scope(aliasFile);
  EXPECT_TRUE(Session().IsAlias("dbdemos"));
  EXPECT_FALSE(Session().IsAlias("IGNORED"));
  TStringList names;
  Session().GetAliasNames(names);
  EXPECT_EQ(names.Text(), "DBDEMOS\nABSOLUTE\n");
  EXPECT_EQ(Session().AliasPath("DBDEMOS"), db.File()); // relative to the alias file
  EXPECT_EQ(Session().AliasFileName(), aliasFile);

  TTable table(nullptr);
  table.SetName("Table1");
  table.SetDatabaseName("DBDEMOS");
  table.SetTableName("ORDERS.DB"); // the extension names the table ORDERS
  table.Open();
  EXPECT_EQ(table.StoredTableName(), "ORDERS");
  EXPECT_EQ(table.RecordCount(), 3);
  table.Close();

  table.SetDatabaseName("BCDEMOS");
  EXPECT_EQ(ErrorOf([&] { table.Open(); }),
            "Unknown database alias 'BCDEMOS' (not in the alias file '" + aliasFile + "')");
  EXPECT_FALSE(table.Active());
  Session().AddAlias("BCDEMOS", db.File());
  table.Open();
  EXPECT_TRUE(table.Active());
}

TEST(Session, BadAliasFilesNameTheFile) {
  TTestDatabase db;
  std::string aliasFile = (db.Folder() / "bad.ini").string();
  std::ofstream(aliasFile) << "[Aliases]\nGOOD=a.db\njust a line\n";
  {
    TAliasFileScope scope(aliasFile);
    EXPECT_EQ(ErrorOf([] { Session().IsAlias("GOOD"); }),
              "Alias file '" + aliasFile + "', line 3: expected NAME=database file");
  }
  // A missing file and a folder are the same error, never an empty list of aliases.
  for (const std::string& unreadable : {(db.Folder() / "none.ini").string(), db.Folder().string()}) {
    TAliasFileScope scope(unreadable);
    EXPECT_EQ(ErrorOf([] { Session().IsAlias("X"); }), "Cannot read the alias file '" + unreadable + "'");
  }
}

TEST(Session, ServerAliasesAreTakenAsTheyStand) {
  TTestDatabase db;
  std::string aliasFile = (db.Folder() / "servers.ini").string();
  std::ofstream(aliasFile) << "[Aliases]\n"
                              "SHOP = postgresql://ann@db.example.com:5433/shop?sslmode=require\n"
                              "OLD=postgres://db.example.com/old\n"
                              "LOCAL=host=/run/postgresql port=5433 dbname='my shop'\n"
                              "FILE=shop.db\n";
  TAliasFileScope scope(aliasFile);
  EXPECT_EQ(Session().AliasPath("SHOP"), "postgresql://ann@db.example.com:5433/shop?sslmode=require");
  EXPECT_EQ(Session().AliasPath("OLD"), "postgres://db.example.com/old");
  EXPECT_EQ(Session().AliasPath("LOCAL"), "host=/run/postgresql port=5433 dbname='my shop'");
  EXPECT_EQ(Session().AliasPath("FILE"), (db.Folder() / "shop.db").string());
}

TEST(Session, ServerAliasesWithAPasswordAreRefused) {
  TTestDatabase db;
  std::string aliasFile = (db.Folder() / "secret.ini").string();
  for (const char* server : {"postgresql://ann:s3cret@db.example.com/shop",
                             "postgres://db.example.com/shop?password=s3cret",
                             "host=/run/postgresql dbname=shop password='s3cret'"}) {
    SCOPED_TRACE(server);
    std::ofstream(aliasFile) << "[Aliases]\nFILE=shop.db\nShop=" << server << "\n";
    TAliasFileScope scope(aliasFile);
    std::string error = ErrorOf([] { Session().IsAlias("FILE"); });
    EXPECT_EQ(error, "Alias file '" + aliasFile +
                         "', line 3: the alias 'Shop' holds a password; keep it in the PostgreSQL password file "
                         "(~/.pgpass, or the file PGPASSFILE names) or in PGPASSWORD instead");
    EXPECT_EQ(error.find("s3cret"), std::string::npos);
  }
}

TEST(Session, APasswordGivenInCodeIsNeverShownNorStored) {
  // Nothing listens there: connecting fails at once, with a message.
  for (const char* server :
       {"password=s3cret host=/nonexistent/lumora port=1 dbname=shop",
        "sslmode=disable password=s3cret host=/nonexistent/lumora port=1 dbname=shop",
        "host=/nonexistent/lumora port=1 dbname=shop password=s3cret"}) {
    SCOPED_TRACE(server);
    Session().AddAlias("CODED", server);
    TTable table(nullptr);
    table.SetName("Table1");
    table.SetDatabaseName("CODED");
    table.SetTableName("T");
    std::string error = ErrorOf([&] { table.Open(); });
    EXPECT_EQ(error.rfind("Cannot connect to database '", 0), 0u) << error;
    EXPECT_EQ(error.find("s3cret"), std::string::npos) << error;
    // DatabaseName, which form files record, takes no connection with a password.
    error = ErrorOf([&] { table.SetDatabaseName(server); });
    EXPECT_NE(error.find("not a connection with a password"), std::string::npos) << error;
    EXPECT_EQ(error.find("s3cret"), std::string::npos) << error;
    EXPECT_EQ(table.DatabaseName(), "CODED");
  }
}

TEST(Session, MissingAndCorruptDatabaseFiles) {
  TTestDatabase db(NumberedTable(2));
  std::string missing = (db.Folder() / "missing.db").string();
  std::string corrupt = (db.Folder() / "corrupt.db").string();
  std::ofstream(corrupt) << std::string(4096, 'x');
  Session().AddAlias("MISSINGDB", missing);
  Session().AddAlias("CORRUPTDB", corrupt);
  TTable table(nullptr);
  table.SetName("Table1");
  table.SetTableName("T");
  table.SetDatabaseName("MISSINGDB");
  EXPECT_EQ(ErrorOf([&] { table.Open(); }), "Cannot open database file '" + missing + "': the file does not exist");
  EXPECT_FALSE(std::filesystem::exists(missing)); // nothing was created
  table.SetDatabaseName("CORRUPTDB");
  EXPECT_EQ(ErrorOf([&] { table.Open(); }), "Cannot open database file '" + corrupt + "': file is not a database");
  table.SetDatabaseName(db.Alias());
  table.SetTableName("Nope");
  EXPECT_EQ(ErrorOf([&] { table.Open(); }), "Table1: Table 'Nope' not found in database '" + db.File() + "'");
  EXPECT_FALSE(table.Active());
  EXPECT_EQ(table.FieldCount(), 0);
}

TEST(Session, NamesAndValuesWithQuotesAndSemicolonsAreData) {
  const std::string tableName = "Or\"d;ers";
  const std::string fieldName = "Na\"me;x";
  const std::string value = "x'); DROP TABLE \"Or\"\"d;ers\"; --";
  TTestDatabase db("CREATE TABLE \"Or\"\"d;ers\" (Id INTEGER PRIMARY KEY, \"Na\"\"me;x\" TEXT, \"Ci'ty\" TEXT);"
                   "CREATE INDEX \"ix\"\"1\" ON \"Or\"\"d;ers\" (\"Ci'ty\");"
                   "INSERT INTO \"Or\"\"d;ers\" VALUES (1, 'plain', 'b'), (2, 'other', 'a');");
  auto table = db.OpenTable(tableName);
  TField* field = table->FieldByName(fieldName);
  table->Append();
  field->SetAsString(value);
  table->FieldByName("Ci'ty")->SetAsString(value);
  table->Post();
  EXPECT_EQ(db.Query("SELECT count(*) FROM \"Or\"\"d;ers\""), "3");
  EXPECT_EQ(db.Query("SELECT \"Na\"\"me;x\" FROM \"Or\"\"d;ers\" WHERE Id = 3"), value);

  table->First();
  EXPECT_TRUE(table->Locate(fieldName, TVariant(value), {}));
  EXPECT_EQ(table->RecNo(), 3);
  table->SetIndexName("ix\"1");
  EXPECT_EQ(table->IndexFieldNames(), "");
  table->First();
  table->FindNearest({TVariant("b")});
  EXPECT_EQ(table->FieldByName("Id")->AsInteger(), 1);
  table->SetIndexFieldNames("Ci'ty");
  table->FindNearest({TVariant(value)});
  EXPECT_EQ(table->FieldByName("Id")->AsInteger(), 3);
  table->SetIndexFieldNames(fieldName); // one field, although its name holds a ";"
  EXPECT_EQ(table->IndexFieldCount(), 1);
  table->FindNearest({TVariant("p")});
  EXPECT_EQ(table->FieldByName("Id")->AsInteger(), 1);
  table->Last();
  table->Edit();
  field->SetAsString("'; DELETE FROM x; '");
  table->Post();
  table->Delete();
  EXPECT_EQ(db.Query("SELECT count(*) FROM \"Or\"\"d;ers\""), "2");
  EXPECT_EQ(table->RecordCount(), 2);
}

} // namespace

} // namespace lumora::test

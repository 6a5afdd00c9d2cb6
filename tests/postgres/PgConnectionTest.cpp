// Connecting: names without passwords, refused and broken connections,
// server errors naming the database, and further connections by Opener.
#include "PgEngineSupport.h"

#include "platform/data/engines/PgConnectionString.h"

#include <chrono>
#include <thread>

namespace lumora::test {

namespace {

TEST(PgConnection, PasswordsAreLeftOutOfTheShownName) {
  const struct {
    const char* Connection;
    const char* Shown;
    bool HasPassword;
  } cases[] = {
      {"host=/tmp/d port=5433 dbname=shop", "dbname=shop host=/tmp/d port=5433", false},
      {"dbname=shop password='it\\'s secret'", "dbname=shop", true},
      {"user=ann password=s3cret dbname='my shop'", "user=ann dbname='my shop'", true},
      {"postgresql://ann:s3cret@db.example.com:5433/shop?sslmode=require",
       "user=ann dbname=shop host=db.example.com port=5433 sslmode=require", true},
      {"postgres://ann@db.example.com/shop?password=s3cret",
       "user=ann dbname=shop host=db.example.com", true},
      {"dbname=a\\\\b application_name='x y'", "dbname='a\\\\b' application_name='x y'", false},
  };
  for (const auto& c : cases) {
    std::string shown;
    ASSERT_TRUE(PgConnectionWithoutPassword(c.Connection, shown)) << c.Connection;
    EXPECT_EQ(shown, c.Shown) << c.Connection;
    EXPECT_EQ(PgConnectionHasPassword(c.Connection), c.HasPassword) << c.Connection;
  }
  std::string shown = "unchanged";
  EXPECT_FALSE(PgConnectionWithoutPassword("dbname=shop password=se cret", shown));
  EXPECT_EQ(shown, "unchanged");
  EXPECT_FALSE(PgConnectionHasPassword("ORDERS.db"));
}

TEST(PgConnection, RefusedConnectionsNameTheDatabaseWithoutPassword) {
  std::string error = ErrorOf(
      [] { TPgDatabase("host=/nonexistent/lumora port=1 dbname=shop password=s3cret", "T"); });
  EXPECT_EQ(
      error.rfind("Cannot connect to database 'dbname=shop host=/nonexistent/lumora port=1': ", 0),
      0)
      << error;
  EXPECT_NE(error.find("/nonexistent/lumora/.s.PGSQL.1"), std::string::npos)
      << error; // libpq's own reason
  EXPECT_EQ(error.find("s3cret"), std::string::npos) << error;
  EXPECT_EQ(ErrorOf([] { TPgDatabase("host=/tmp dbname=shop password=s3 cret", ""); }),
            "Cannot connect to the database: its connection string is not valid");
}

TEST_F(PgEngineTest, ServerErrorsNameTheDatabaseWithoutPassword) {
  // The test server trusts its socket, so a password given is carried but unused.
  std::string withPassword = FConnection + " password=s3cret";
  TPgDatabase db(withPassword, "ORDERS");
  std::string shown;
  ASSERT_TRUE(PgConnectionWithoutPassword(withPassword, shown));
  EXPECT_EQ(db.Name(), shown);
  EXPECT_EQ(db.Name().find("s3cret"), std::string::npos);
  EXPECT_EQ(ErrorOf([&] { TStatement(db, "SELEC 1"); }),
            "Database '" + shown + "', table 'ORDERS': syntax error at or near \"SELEC\"");
  EXPECT_EQ(ErrorOf([&] { db.Exec("SELECT * FROM missing"); }),
            "Database '" + shown + "', table 'ORDERS': relation \"missing\" does not exist");
  Exec("CREATE TABLE t (id integer PRIMARY KEY)");
  TStatement insert(db, "INSERT INTO t VALUES (?)");
  insert.Bind(1, TVariant("twelve"));
  EXPECT_EQ(ErrorOf([&] { insert.Step(); }),
            "Database '" + shown +
                "', table 'ORDERS': invalid input syntax for type integer: \"twelve\"");
  insert.Reset();
  insert.BindInt64(1, 12); // the statement works on after a failed run
  EXPECT_FALSE(insert.Step());
  EXPECT_EQ(Query("SELECT id FROM t"), "12");
}

TEST_F(PgEngineTest, ReadOnlyServersGiveReadOnlyConnections) {
  EXPECT_FALSE(Open()->ReadOnly());
  TPgDatabase db(
      FServer + " options='-csearch_path=" + FSchema + " -cdefault_transaction_read_only=on'", "");
  EXPECT_TRUE(db.ReadOnly());
}

TEST_F(PgEngineTest, ATableOnAReadOnlyServerRefusesChangesNamingIt) {
  Exec("CREATE TABLE t (id integer PRIMARY KEY); INSERT INTO t VALUES (1)");
  const std::string server =
      FServer + " options='-csearch_path=" + FSchema + " -cdefault_transaction_read_only=on'";
  Session().AddAlias("READONLY", server);
  TTable table(nullptr);
  table.SetDatabaseName("READONLY");
  table.SetTableName("t");
  table.Open();
  std::string shown;
  ASSERT_TRUE(PgConnectionWithoutPassword(server, shown));
  EXPECT_EQ(ErrorOf([&] { table.Edit(); }),
            "Database '" + shown +
                "', table 't': Cannot modify a read-only data set: the database is read-only");
}

TEST_F(PgEngineTest, OpenerConnectsAgainWithTheSameRowId) {
  Exec("CREATE TABLE \"Orders\" (\"OrderNo\" integer PRIMARY KEY, total numeric);"
       "INSERT INTO \"Orders\" VALUES (1001, 5)");
  TPgDatabase db(FConnection + " password=s3cret", "Orders");
  db.ReadColumns("Orders");
  TDatabaseOpener opener = db.Opener();
  std::unique_ptr<TDatabase> other;
  std::thread([&] { other = opener(); }).join();
  ASSERT_TRUE(other);
  EXPECT_EQ(other->RowId(), "\"OrderNo\"");
  EXPECT_EQ(other->Name(), db.Name());
  EXPECT_EQ(other->TableName(), "Orders");
  TStatement read(*other, "SELECT " + other->RowId() + " FROM \"Orders\"");
  ASSERT_TRUE(read.Step());
  EXPECT_EQ(read.ColumnInt64(0), 1001);
}

TEST_F(PgEngineTest, LostConnectionsGiveAClearError) {
  TPgDatabase db(FConnection + " application_name=lumora_lost_" + FSchema, "T");
  Exec("CREATE TABLE t (id integer PRIMARY KEY)");
  TStatement read(db, "SELECT count(*) FROM t");
  Query("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = "
        "'lumora_lost_" +
        FSchema + "'");
  // The server ends the backend a moment after the call returns.
  for (int wait = 0;
       wait < 100 && Query("SELECT count(*) FROM pg_stat_activity WHERE application_name = "
                           "'lumora_lost_" +
                           FSchema + "'") != "0";
       ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::string error = ErrorOf([&] { read.Step(); });
  EXPECT_EQ(error.rfind(
                "Database '" + db.Name() + "', table 'T': Lost the connection to the server: ", 0),
            0)
      << error;
  EXPECT_NE(ErrorOf([&] { TStatement(db, "SELECT 1"); }).find("Lost the connection"),
            std::string::npos);
  db.Rollback(); // nothing to roll back, and no connection: quietly nothing
  EXPECT_FALSE(db.InTransaction());
}

} // namespace

} // namespace lumora::test

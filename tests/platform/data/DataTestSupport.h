// Shared pieces of the data tests: a real database filled by raw SQL; a
// table opened on it through a session alias; and a data link that records
// every notice it hears.
//
// The same tests run on SQLite (lumora-tests-data) and on a PostgreSQL
// server (lumora-tests-postgres, built with LUMORA_TEST_POSTGRES). Their SQL
// is written once: identifiers whose case shows are quoted, and a few
// placeholders stand for what the engines spell differently:
//   {serial}   an integer primary key the database numbers on from the
//              largest key written
//   {blob}     a column of raw bytes
//   {nocase}   SQLite's case-blind collation; PostgreSQL has none of its
//              own, so there the column keeps its binary order
//   {x'00FF'}  bytes written in hexadecimal
// A test about SQLite alone is a SQLITE_ONLY_TEST; the files about it alone
// (alias files, damaged and locked files, form files) are left out of the
// server suite (tests/postgres/CMakeLists.txt).
//
// The same tests, where they are about any data set and not about a
// database, also run over a TMemoryDataSet (lumora-tests-memory, built with
// LUMORA_TEST_MEMORY; tests/memory/MemoryTestEngine.h). A test about what
// only a database table has (index definitions of the database, constraints,
// views, other connections) is a TABLE_ONLY_TEST.
#pragma once

#include "platform/base/Exception.h"
#include "platform/data/DataLink.h"
#include "platform/data/DataSource.h"
#include "platform/data/Session.h"
#include "platform/data/Table.h"

#if defined(LUMORA_TEST_POSTGRES)
#include "tests/postgres/PgTestEngine.h"
#elif defined(LUMORA_TEST_MEMORY)
#include "tests/memory/MemoryTestEngine.h"
#else
#include "SqliteTestEngine.h"
#endif

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace lumora::test {

#if defined(LUMORA_TEST_POSTGRES)
using TTestEngine = TPgTestEngine;
#elif defined(LUMORA_TEST_MEMORY)
using TTestEngine = TMemoryTestEngine;
#else
using TTestEngine = TSqliteTestEngine;
#endif

// What OpenTable gives: the data set the shared tests run over.
#ifdef LUMORA_TEST_MEMORY
using TTestTable = TMemoryDataSet;
#else
using TTestTable = TTable;
#endif

#ifdef LUMORA_TEST_POSTGRES
// Built but never run: the body still compiles against the shared support.
#define SQLITE_ONLY_TEST(Suite, Name) [[maybe_unused]] static void Suite##_##Name##_SqliteOnly()
#define TABLE_ONLY_TEST(Suite, Name) TEST(Suite, Name)
#elif defined(LUMORA_TEST_MEMORY)
class TTableTestDatabase;
// Built but never run: the body compiles against a TTestDatabase whose
// OpenTable gives a TTable (found first, in the scope of the class the body
// is a member of).
struct TTableOnlyScope {
  using TTestDatabase = TTableTestDatabase;
  using TTestTable = TTable;
};
#define TABLE_ONLY_TEST(Suite, Name)                                                               \
  struct Suite##_##Name##_TableOnly : TTableOnlyScope {                                            \
    [[maybe_unused]] static void Body();                                                           \
  };                                                                                               \
  void Suite##_##Name##_TableOnly::Body()
#define SQLITE_ONLY_TEST(Suite, Name) TABLE_ONLY_TEST(Suite, Name)
#else
#define SQLITE_ONLY_TEST(Suite, Name) TEST(Suite, Name)
#define TABLE_ONLY_TEST(Suite, Name) TEST(Suite, Name)
#endif

// What the engine under test gives where the two differ.
template <class T>
T ForEngine(T Sqlite, T Postgres) {
  return TTestEngine::kIsServer ? Postgres : Sqlite;
}

// The message of the EDatabaseError Act raises, or "<no error>".
inline std::string ErrorOf(const std::function<void()>& Act) {
  try {
    Act();
  } catch (const EDatabaseError& e) {
    return e.what();
  }
  return "<no error>";
}

// Whether Error is "Database '<any name>', table '<Table>': <Reason>", the
// form of every database error.
inline bool IsTableError(const std::string& Error, const std::string& Table,
                         const std::string& Reason) {
  const std::string tail = "', table '" + Table + "': " + Reason;
  return Error.rfind("Database '", 0) == 0 && Error.size() > tail.size() &&
         Error.compare(Error.size() - tail.size(), tail.size(), tail) == 0;
}

// The neutral test SQL with its placeholders in the engine's words.
inline std::string EngineSql(const std::string& Sql) {
  std::string result;
  size_t at = 0;
  while (at < Sql.size()) {
    size_t open = Sql.find('{', at);
    size_t close = open == std::string::npos ? open : Sql.find('}', open);
    if (close == std::string::npos) break;
    result += Sql.substr(at, open - at);
    std::string name = Sql.substr(open + 1, close - open - 1);
    if (name.size() >= 3 && name.rfind("x'", 0) == 0 && name.back() == '\'')
      result += TTestEngine::HexBytes(name.substr(2, name.size() - 3));
    else if (const char* words = TTestEngine::Placeholder(name))
      result += words;
    else
      result += Sql.substr(open, close + 1 - open); // not a placeholder: kept as it is
    at = close + 1;
  }
  return result + Sql.substr(at);
}

class TTestDatabase {
public:
  explicit TTestDatabase(const std::string& Sql = "")
      : FFolder(NewFolder()), FAlias("TESTDB" + std::to_string(Counter())),
        FEngine(MakeEngine()) {
    if (!Sql.empty()) Exec(Sql);
    Session().AddAlias(FAlias, FEngine.Target());
  }
  ~TTestDatabase() {
    std::error_code error;
    std::filesystem::remove_all(FFolder, error);
  }
  // Runs SQL on a connection of its own, as another program would.
  void Exec(const std::string& Sql) const { FEngine.Exec(EngineSql(Sql)); }
  // The first column of the first row of a query, as text ("<null>" for NULL, "<none>" for no row).
  std::string Query(const std::string& Sql) const { return FEngine.Query(EngineSql(Sql)); }
  // Every row of a query, with the values typed as the engine gives them.
  std::vector<std::vector<TVariant>> Rows(const std::string& Sql) const {
    return FEngine.Rows(EngineSql(Sql));
  }
  // Another connection's lock on Table, held until the result is dropped.
  std::shared_ptr<void> Lock(const std::string& Table) const { return FEngine.Lock(Table); }
  const std::string& Alias() const { return FAlias; }
  const TTestEngine& Engine() const { return FEngine; }
  // A folder of the test's own, for files beside the database.
  const std::filesystem::path& Folder() const { return FFolder; }
#ifndef LUMORA_TEST_POSTGRES
  const std::string& File() const { return FEngine.File(); }
#endif

  // The data set of the suite over a table of the database.
  std::unique_ptr<TTestTable> OpenTable(const std::string& TableName,
                                        const std::string& IndexFieldNames = "") const {
#ifdef LUMORA_TEST_MEMORY
    return FEngine.Copy(*OpenStoredTable(TableName), IndexFieldNames);
#else
    return OpenStoredTable(TableName, IndexFieldNames);
#endif
  }
  // A TTable over a table of the database, whatever the suite.
  std::unique_ptr<TTable> OpenStoredTable(const std::string& TableName,
                                          const std::string& IndexFieldNames = "") const {
    auto table = std::make_unique<TTable>(nullptr);
    table->SetName("Table1");
    table->SetDatabaseName(FAlias);
    table->SetTableName(TableName);
    table->SetIndexFieldNames(IndexFieldNames);
    table->Open();
    return table;
  }

private:
  static int& Counter() {
    static int counter = 0;
    return counter;
  }
  static std::filesystem::path NewFolder() {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("lumora-data-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter()));
    // A run killed earlier may have left a folder of the same process id: start empty.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
  }
  TTestEngine MakeEngine() const {
#ifdef LUMORA_TEST_POSTGRES
    return TTestEngine(Counter());
#else
    return TTestEngine(FFolder);
#endif
  }

  std::filesystem::path FFolder;
  std::string FAlias;
  TTestEngine FEngine;
};

#ifdef LUMORA_TEST_MEMORY
class TTableTestDatabase : public TTestDatabase {
public:
  using TTestDatabase::TTestDatabase;
  std::unique_ptr<TTable> OpenTable(const std::string& TableName,
                                    const std::string& IndexFieldNames = "") const {
    return OpenStoredTable(TableName, IndexFieldNames);
  }
};
#endif

// "CREATE TABLE T (\"N\" {serial}, \"Name\" VARCHAR(20))" with N = 1..Count, Name "R<n>".
inline std::string NumberedTable(int Count, const std::string& Table = "T") {
  std::string sql = "CREATE TABLE " + Table + " (\"N\" {serial}, \"Name\" VARCHAR(20));";
  sql += "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < " + std::to_string(Count) +
         ") INSERT INTO " + Table + " SELECT n, 'R' || n FROM c;";
  return sql;
}

class TRecordingLink : public TDataLink {
public:
  std::vector<std::string> Events;
  // The distances of the DataSetScrolled notices since the last Take.
  std::vector<int> TakeScrolls() {
    std::vector<int> result;
    for (const std::string& e : Events)
      if (e.rfind("scrolled ", 0) == 0) result.push_back(std::stoi(e.substr(9)));
    Events.clear();
    return result;
  }

protected:
  void ActiveChanged() override { Events.push_back(Active() ? "active" : "inactive"); }
  void DataSetChanged() override { Events.push_back("changed"); }
  void DataSetScrolled(int Distance) override { Events.push_back("scrolled " + std::to_string(Distance)); }
  void RecordChanged(TField* Field) override { Events.push_back("record " + (Field ? Field->FieldName() : "")); }
  void EditingChanged() override { Events.push_back(Editing() ? "editing" : "not editing"); }
  void UpdateData() override {
    Events.push_back("update data");
    if (OnUpdateData) OnUpdateData();
  }

public:
  std::function<void()> OnUpdateData;
};

// A source over a table with links attached.
struct TLinked {
  TDataSource Source{nullptr};
  std::vector<std::unique_ptr<TRecordingLink>> Links;
  TLinked(TDataSet* DataSet, std::initializer_list<int> BufferCounts) {
    Source.SetDataSet(DataSet);
    for (int count : BufferCounts) {
      Links.push_back(std::make_unique<TRecordingLink>());
      Links.back()->SetBufferCount(count);
      Links.back()->SetDataSource(&Source);
      Links.back()->Events.clear();
    }
  }
  TRecordingLink& operator[](size_t i) { return *Links[i]; }
};

// The values of field Name down the link's window, read the way a grid's painter does.
inline std::vector<std::string> WindowTexts(TDataLink& Link, const std::string& Field) {
  std::vector<std::string> texts;
  int saved = Link.ActiveRecord();
  for (int row = 0; row < Link.RecordCount(); ++row) {
    Link.SetActiveRecord(row);
    texts.push_back(Link.DataSet()->FieldByName(Field)->DisplayText());
  }
  Link.SetActiveRecord(saved);
  return texts;
}

// Lets held background builds of the keyset cursor run and moves Table until
// it took its build over. The count cannot tell: walking to the end while
// estimating already makes it exact.
inline void FinishKeysetBuild(TTable& Table) {
  int before = TKeysetCursor::BuildsTakenOver();
  TKeysetCursor::HoldBackground(false);
  for (int i = 0; i < 30000 && TKeysetCursor::BuildsTakenOver() == before; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Table.First();
  }
  ASSERT_NE(TKeysetCursor::BuildsTakenOver(), before) << "the background build never finished";
}

} // namespace lumora::test

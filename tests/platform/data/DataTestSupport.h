// Shared pieces of the data tests: a real SQLite file in a fresh folder,
// filled by raw SQL; a table opened on it through a session alias; and a
// data link that records every notice it hears.
#pragma once

#include "platform/base/Exception.h"
#include "platform/data/DataLink.h"
#include "platform/data/DataSource.h"
#include "platform/data/Session.h"
#include "platform/data/Table.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The message of the EDatabaseError Act raises, or "<no error>".
inline std::string ErrorOf(const std::function<void()>& Act) {
  try {
    Act();
  } catch (const EDatabaseError& e) {
    return e.what();
  }
  return "<no error>";
}

class TTestDatabase {
public:
  explicit TTestDatabase(const std::string& Sql = "") {
    static int counter = 0;
    FFolder = std::filesystem::temp_directory_path() /
              ("lumora-data-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // A run killed earlier may have left a folder of the same process id: start empty.
    std::filesystem::remove_all(FFolder);
    std::filesystem::create_directories(FFolder);
    FFile = (FFolder / "test.db").string();
    FAlias = "TESTDB" + std::to_string(counter);
    sqlite3* db = nullptr;
    sqlite3_open(FFile.c_str(), &db);
    sqlite3_close(db);
    if (!Sql.empty()) Exec(Sql);
    Session().AddAlias(FAlias, FFile);
  }
  ~TTestDatabase() {
    std::error_code error;
    std::filesystem::remove_all(FFolder, error);
  }
  // Runs SQL on a connection of its own, as another program would.
  void Exec(const std::string& Sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(FFile.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    int rc = sqlite3_exec(db, Sql.c_str(), nullptr, nullptr, &message);
    std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text << "\n" << Sql;
  }
  // The first column of the first row of a query, as text ("<null>" for NULL, "<none>" for no row).
  std::string Query(const std::string& Sql) const {
    sqlite3* db = nullptr;
    sqlite3_open(FFile.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    std::string result = "<error>";
    if (sqlite3_prepare_v2(db, Sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
      result = "<none>";
      if (sqlite3_step(stmt) == SQLITE_ROW)
        result = sqlite3_column_type(stmt, 0) == SQLITE_NULL ? "<null>"
                                                             : reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
  }
  const std::string& File() const { return FFile; }
  const std::string& Alias() const { return FAlias; }
  const std::filesystem::path& Folder() const { return FFolder; }

  std::unique_ptr<TTable> OpenTable(const std::string& TableName, const std::string& IndexFieldNames = "") const {
    auto table = std::make_unique<TTable>(nullptr);
    table->SetName("Table1");
    table->SetDatabaseName(FAlias);
    table->SetTableName(TableName);
    table->SetIndexFieldNames(IndexFieldNames);
    table->Open();
    return table;
  }

private:
  std::filesystem::path FFolder;
  std::string FFile;
  std::string FAlias;
};

// "CREATE TABLE T (N INTEGER PRIMARY KEY, Name VARCHAR(20))" with N = 1..Count, Name "R<n>".
inline std::string NumberedTable(int Count, const std::string& Table = "T") {
  std::string sql = "CREATE TABLE " + Table + " (N INTEGER PRIMARY KEY, Name VARCHAR(20));";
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

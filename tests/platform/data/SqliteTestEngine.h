// The SQLite side of TTestDatabase: a database file in the test's folder,
// reached through sqlite3 directly, as another program would.
#pragma once

#include "platform/data/Variant.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lumora::test {

class TSqliteTestEngine {
public:
  static constexpr bool kIsServer = false;
  static constexpr bool kNullsFirst = true;

  explicit TSqliteTestEngine(const std::filesystem::path& Folder)
      : FFile((Folder / "test.db").string()) {
    sqlite3* db = nullptr;
    sqlite3_open(FFile.c_str(), &db);
    sqlite3_close(db);
  }
  // What an alias names to reach this database.
  const std::string& Target() const { return FFile; }
  const std::string& File() const { return FFile; }

  // The neutral test SQL in this engine's words.
  static const char* Placeholder(const std::string& Name) {
    if (Name == "serial") return "INTEGER PRIMARY KEY";
    if (Name == "blob") return "BLOB";
    if (Name == "nocase") return "COLLATE NOCASE";
    return nullptr;
  }
  static std::string HexBytes(const std::string& Hex) { return "x'" + Hex + "'"; }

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

  // Holds a lock on the table until the result is dropped, as another
  // program writing would (SQLite locks the whole file).
  std::shared_ptr<void> Lock(const std::string&) const {
    sqlite3* db = nullptr;
    sqlite3_open(FFile.c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    return std::shared_ptr<sqlite3>(db, [](sqlite3* Db) {
      sqlite3_exec(Db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(Db);
    });
  }

  // Every row of a query, each value typed as SQLite holds it; empty on an error.
  std::vector<std::vector<TVariant>> Rows(const std::string& Sql) const {
    std::vector<std::vector<TVariant>> rows;
    sqlite3* db = nullptr;
    sqlite3_open(FFile.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, Sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::vector<TVariant>& row = rows.emplace_back();
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
          row.push_back(ColumnValue(stmt, i));
      }
    } else {
      ADD_FAILURE() << sqlite3_errmsg(db) << "\n" << Sql;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
  }

  // The first column of the first row as text ("<null>", "<none>" for no row, "<error>").
  std::string Query(const std::string& Sql) const {
    sqlite3* db = nullptr;
    sqlite3_open(FFile.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    std::string result = "<error>";
    if (sqlite3_prepare_v2(db, Sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
      result = "<none>";
      if (sqlite3_step(stmt) == SQLITE_ROW)
        result = sqlite3_column_type(stmt, 0) == SQLITE_NULL
                     ? "<null>"
                     : reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
  }

private:
  static TVariant ColumnValue(sqlite3_stmt* Stmt, int Index) {
    switch (sqlite3_column_type(Stmt, Index)) {
    case SQLITE_NULL:
      return TVariant();
    case SQLITE_INTEGER:
      return TVariant(static_cast<int64_t>(sqlite3_column_int64(Stmt, Index)));
    case SQLITE_FLOAT:
      return TVariant(sqlite3_column_double(Stmt, Index));
    default:
      return TVariant(std::string(reinterpret_cast<const char*>(sqlite3_column_text(Stmt, Index))));
    }
  }

  std::string FFile;
};

} // namespace lumora::test

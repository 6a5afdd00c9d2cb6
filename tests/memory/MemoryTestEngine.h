// The memory side of TTestDatabase: the table-level data tests run over a
// TMemoryDataSet. The test's SQL fills an SQLite file as for the SQLite
// suite; OpenTable copies a table's fields (name, type, size, required) and
// records into a memory data set, ordered as the table would be (by its
// primary key unless the test names fields). A query the test makes to see
// what was stored first writes every open memory data set's records into
// its table, so the test's SQL reads what the memory data set holds.
#pragma once

#include "platform/data/MemoryDataSet.h"
#include "platform/data/Table.h"
#include "tests/platform/data/SqliteTestEngine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace lumora::test {

class TMemoryTestEngine : public TSqliteTestEngine {
public:
  using TSqliteTestEngine::TSqliteTestEngine;

  // A memory data set with the fields and records of an open table.
  std::unique_ptr<TMemoryDataSet> Copy(TTable& Table, const std::string& IndexFieldNames) const {
    auto copy = std::make_unique<TTracked>(FOpened, Table.StoredTableName());
    copy->SetName(Table.Name());
    for (int i = 0; i < Table.FieldCount(); ++i) {
      TField* field = Table.Fields(i);
      copy->AddFieldDef(field->FieldName(), field->DataType(), field->Size(), field->Required());
    }
    copy->Open();
    for (Table.First(); !Table.Eof(); Table.Next()) {
      std::vector<TVariant> values;
      for (int i = 0; i < Table.FieldCount(); ++i)
        values.push_back(Table.Fields(i)->Value());
      copy->AppendRecord(values);
    }
    std::string order = IndexFieldNames;
    for (int i = 0; IndexFieldNames.empty() && i < Table.IndexFieldCount(); ++i)
      order += (i ? ";" : "") + Table.IndexFields(i)->FieldName();
    copy->SetIndexFieldNames(order);
    copy->First();
    return copy;
  }

  std::string Query(const std::string& Sql) const {
    WriteBack();
    return TSqliteTestEngine::Query(Sql);
  }
  std::vector<std::vector<TVariant>> Rows(const std::string& Sql) const {
    WriteBack();
    return TSqliteTestEngine::Rows(Sql);
  }

private:
  struct TOpened {
    std::string Table;
    const TMemoryDataSet* DataSet;
  };
  using TOpenedList = std::vector<TOpened>;

  // Leaves the list of open copies when the test lets it go.
  class TTracked : public TMemoryDataSet {
  public:
    TTracked(std::shared_ptr<TOpenedList> List, const std::string& Table)
        : TMemoryDataSet(nullptr), FList(std::move(List)) {
      FList->push_back({Table, this});
    }
    ~TTracked() override {
      FList->erase(std::remove_if(FList->begin(), FList->end(),
                                  [this](const TOpened& o) { return o.DataSet == this; }),
                   FList->end());
    }

  private:
    std::shared_ptr<TOpenedList> FList;
  };

  static void Bind(sqlite3_stmt* Stmt, int Index, const TVariant& Value) {
    switch (Value.Type()) {
    case varNull:
      sqlite3_bind_null(Stmt, Index);
      break;
    case varInteger:
    case varBoolean:
      sqlite3_bind_int64(Stmt, Index, Value.AsInteger());
      break;
    case varFloat:
      sqlite3_bind_double(Stmt, Index, Value.AsFloat());
      break;
    case varString:
      sqlite3_bind_text(Stmt, Index, Value.Bytes().data(), int(Value.Bytes().size()),
                        SQLITE_TRANSIENT);
      break;
    case varBlob:
      sqlite3_bind_blob(Stmt, Index, Value.Bytes().data(), int(Value.Bytes().size()),
                        SQLITE_TRANSIENT);
      break;
    }
  }

  // The records of every open copy replace the rows of its table.
  void WriteBack() const {
    for (const TOpened& opened : *FOpened) {
      const TRecordStore& store = *opened.DataSet->Store();
      std::vector<TFieldDef> defs = store.FieldDefs();
      std::string names, marks;
      for (size_t i = 0; i < defs.size(); ++i) {
        names += (i ? ", \"" : "\"") + defs[i].Name + "\"";
        marks += (i ? ", ?" : "?") + std::to_string(i + 1);
      }
      sqlite3* db = nullptr;
      sqlite3_open(File().c_str(), &db);
      sqlite3_exec(db, ("BEGIN; DELETE FROM \"" + opened.Table + "\"").c_str(), nullptr, nullptr,
                   nullptr);
      sqlite3_stmt* insert = nullptr;
      std::string sql =
          "INSERT INTO \"" + opened.Table + "\" (" + names + ") VALUES (" + marks + ")";
      EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr), SQLITE_OK)
          << sqlite3_errmsg(db);
      for (int r = 0; insert && r < store.RecordCount(); ++r) {
        for (int f = 0; f < int(defs.size()); ++f)
          Bind(insert, f + 1, store.Value(r, f));
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE) << sqlite3_errmsg(db);
        sqlite3_reset(insert);
      }
      sqlite3_finalize(insert);
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_close(db);
    }
  }

  std::shared_ptr<TOpenedList> FOpened = std::make_shared<TOpenedList>();
};

} // namespace lumora::test

// TPgStatement: one server-side prepared statement of a TPgDatabase. Our
// SQL's "?" and "?N" become PostgreSQL's "$N"; values go as text the server
// types from their context (blobs as binary bytea), and a run fetches its
// whole result, which Step then walks row by row.
#pragma once

#include "platform/data/engines/PgDatabase.h"

#include <optional>
#include <string>
#include <vector>

namespace lumora {

// Sql with every parameter outside quoted strings, quoted identifiers and
// comments spelt "$N": "?N" keeps its number, a bare "?" takes one more than
// the highest number before it. Count is the highest number used.
std::string PgParameterSql(const std::string& Sql, int& Count);

class TPgStatement : public TDbStatement {
public:
  TPgStatement(TPgDatabase& Db, const std::string& Sql);
  ~TPgStatement() override;

  void Bind(int Index, const TVariant& Value) override;
  void BindInt64(int Index, int64_t Value) override;
  bool Step() override;
  void Reset() override;
  int ColumnCount() const override;
  TVariant Column(int Index) const override;
  int64_t ColumnInt64(int Index) const override;
  std::string ColumnText(int Index) const override;
  bool ColumnIsNull(int Index) const override;
  int64_t Changes() const override { return FChanges; }

private:
  struct TParameter {
    std::optional<std::string> Value; // empty for NULL
    bool Binary = false;
  };
  TParameter& Parameter(int Index);
  void Run();
  // The current row's text of a column; null when there is no such value.
  const char* Text(int Index) const;

  TPgDatabase& FDb;
  std::string FName;
  std::vector<TParameter> FParameters;
  TPgResult FResult;
  int FRow = -1;      // the row Step stands on
  bool FDone = false; // the run has no further row: the next Step runs again
  int64_t FChanges = 0;
  mutable int FDescribedColumns = -1;
};

} // namespace lumora

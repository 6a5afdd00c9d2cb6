// Prepared statements on the server: parameter translation, binding as
// text or binary, running and reading the result by column type.
#include "platform/data/engines/PgStatement.h"

#include "platform/base/TextUtils.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

namespace lumora {

namespace {

// Type OIDs of the server's built-in types (fixed since their creation).
enum : Oid {
  kBoolOid = 16,
  kByteaOid = 17,
  kInt8Oid = 20,
  kInt2Oid = 21,
  kInt4Oid = 23,
  kOidOid = 26,
  kTimestampTzOid = 1184,
  kFloat4Oid = 700,
  kFloat8Oid = 701,
  kNumericOid = 1700,
};

bool IsIdentChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// The position after the quoted text starting at Start (a doubled quote is
// one quote inside; Backslash: escape strings, where "\" escapes too).
size_t QuotedEnd(const std::string& Sql, size_t Start, bool Backslash) {
  char quote = Sql[Start];
  for (size_t i = Start + 1; i < Sql.size(); ++i) {
    if (Backslash && Sql[i] == '\\')
      ++i;
    else if (Sql[i] == quote) {
      if (i + 1 < Sql.size() && Sql[i + 1] == quote)
        ++i;
      else
        return i + 1;
    }
  }
  return Sql.size(); // unterminated: the server reports it
}

// The position after the comment starting at Start ("--" to the line's end,
// or "/* */", which nests in PostgreSQL).
size_t CommentEnd(const std::string& Sql, size_t Start) {
  if (Sql[Start] == '-') {
    size_t end = Sql.find('\n', Start);
    return end == std::string::npos ? Sql.size() : end;
  }
  int depth = 0;
  for (size_t i = Start; i + 1 < Sql.size(); ++i) {
    if (Sql[i] == '/' && Sql[i + 1] == '*')
      ++depth, ++i;
    else if (Sql[i] == '*' && Sql[i + 1] == '/') {
      ++i;
      if (--depth == 0) return i + 1;
    }
  }
  return Sql.size();
}

bool ParseInt64(const char* Text, int64_t& Value) {
  const char* end = Text + std::char_traits<char>::length(Text);
  auto [stop, error] = std::from_chars(Text, end, Value);
  return error == std::errc() && stop == end;
}

} // namespace

std::string PgParameterSql(const std::string& Sql, int& Count) {
  std::string translated;
  translated.reserve(Sql.size() + 8);
  Count = 0;
  for (size_t i = 0; i < Sql.size();) {
    char c = Sql[i];
    char next = i + 1 < Sql.size() ? Sql[i + 1] : '\0';
    size_t end = i + 1;
    if (c == '\'' || c == '"') {
      bool escapes = c == '\'' && i > 0 && (Sql[i - 1] == 'E' || Sql[i - 1] == 'e') &&
                     (i == 1 || !IsIdentChar(Sql[i - 2]));
      end = QuotedEnd(Sql, i, escapes);
    } else if ((c == '-' && next == '-') || (c == '/' && next == '*')) {
      end = CommentEnd(Sql, i);
    } else if (c == '?') {
      while (end < Sql.size() && std::isdigit(static_cast<unsigned char>(Sql[end])))
        ++end;
      int number = Count + 1;
      if (end > i + 1) std::from_chars(Sql.data() + i + 1, Sql.data() + end, number);
      Count = std::max(Count, number);
      translated += "$" + std::to_string(number);
      i = end;
      continue;
    }
    translated.append(Sql, i, end - i);
    i = end;
  }
  return translated;
}

TPgStatement::TPgStatement(TPgDatabase& Db, const std::string& Sql) : FDb(Db) {
  int count = 0;
  std::string serverSql = PgParameterSql(Sql, count);
  FParameters.resize(count);
  std::string name = FDb.NewStatementName();
  // Every parameter's type is left to the server (0), which takes it from
  // the context the parameter stands in, as SQLite takes any value.
  FDb.Check(PQprepare(FDb.Handle(), name.c_str(), serverSql.c_str(), 0, nullptr));
  FName = name; // only a statement the server holds is freed again
}

TPgStatement::~TPgStatement() {
  if (!FName.empty()) FDb.Deallocate(FName);
}

TPgStatement::TParameter& TPgStatement::Parameter(int Index) {
  if (Index < 1 || Index > static_cast<int>(FParameters.size()))
    FDb.Fail("No parameter " + IntToStr(Index) + " in the statement (it has " +
             IntToStr(FParameters.size()) + ")");
  FResult.reset(); // new values: the next Step runs again
  return FParameters[Index - 1];
}

void TPgStatement::Bind(int Index, const TVariant& Value) {
  TParameter& parameter = Parameter(Index);
  switch (Value.Type()) {
  case varNull:
    parameter = {};
    break;
  case varInteger:
    parameter = {std::to_string(Value.AsInteger()), false};
    break;
  case varBoolean:
    parameter = {Value.AsBoolean() ? "true" : "false", false};
    break;
  case varFloat:
    parameter = {FloatToStr(Value.AsFloat()), false};
    break;
  case varString:
    // A text parameter ends at its first NUL byte: refuse rather than cut it.
    if (Value.Bytes().find('\0') != std::string::npos)
      FDb.Fail("A text value holds a NUL character, which a server text cannot");
    parameter = {Value.Bytes(), false};
    break;
  case varBlob:
    parameter = {Value.Bytes(), true};
    break;
  }
}

void TPgStatement::BindInt64(int Index, int64_t Value) {
  Parameter(Index) = {std::to_string(Value), false};
}

void TPgStatement::Run() {
  FResult.reset();
  std::vector<const char*> values;
  std::vector<int> lengths, formats;
  for (const TParameter& parameter : FParameters) {
    values.push_back(parameter.Value ? parameter.Value->data() : nullptr);
    lengths.push_back(parameter.Value ? static_cast<int>(parameter.Value->size()) : 0);
    formats.push_back(parameter.Binary ? 1 : 0);
  }
  TDatabase::NoteStatementStarted();
  FResult = FDb.Check(PQexecPrepared(FDb.Handle(), FName.c_str(), static_cast<int>(values.size()),
                                     values.data(), lengths.data(), formats.data(), 0));
  // The rows a query returned are no changes, though its tag counts them too.
  int64_t changes = 0;
  bool query = std::strncmp(PQcmdStatus(FResult.get()), "SELECT", 6) == 0;
  FChanges = !query && ParseInt64(PQcmdTuples(FResult.get()), changes) ? changes : 0;
}

bool TPgStatement::Step() {
  if (!FResult || FDone) {
    Run();
    FRow = 0;
  } else {
    ++FRow;
  }
  FDone = FRow >= PQntuples(FResult.get());
  return !FDone;
}

void TPgStatement::Reset() {
  FResult.reset();
  FRow = -1;
  FDone = false;
  for (TParameter& parameter : FParameters)
    parameter = {};
}

int TPgStatement::ColumnCount() const {
  if (FResult) return PQnfields(FResult.get());
  if (FDescribedColumns < 0)
    FDescribedColumns = PQnfields(FDb.Check(PQdescribePrepared(FDb.Handle(), FName.c_str())).get());
  return FDescribedColumns;
}

const char* TPgStatement::Text(int Index) const {
  if (!FResult || FDone || FRow < 0 || Index < 0 || Index >= PQnfields(FResult.get()))
    return nullptr;
  if (PQgetisnull(FResult.get(), FRow, Index)) return nullptr;
  return PQgetvalue(FResult.get(), FRow, Index);
}

TVariant TPgStatement::Column(int Index) const {
  const char* text = Text(Index);
  if (!text) return TVariant();
  switch (PQftype(FResult.get(), Index)) {
  case kInt2Oid:
  case kInt4Oid:
  case kInt8Oid:
  case kOidOid: {
    int64_t value = 0;
    if (ParseInt64(text, value)) return TVariant(value);
    break;
  }
  case kFloat4Oid:
  case kFloat8Oid:
  case kNumericOid: {
    double value = 0;
    const char* end = text + PQgetlength(FResult.get(), FRow, Index);
    auto [stop, error] = std::from_chars(text, end, value);
    if (error == std::errc() && stop == end) return TVariant(value);
    break; // beyond a double's range: the digits as they are
  }
  // SQLite tables here store booleans as the integers 0 and 1.
  case kBoolOid:
    return TVariant(static_cast<int64_t>(text[0] == 't'));
  // A time with zone reads as the session zone's wall clock, the form the
  // data layer's dates take; written back, it means that zone again.
  case kTimestampTzOid: {
    std::string stamp(text, PQgetlength(FResult.get(), FRow, Index));
    size_t zone = stamp.find_first_of("+-", 19); // after "YYYY-MM-DD HH:MM:SS"
    return TVariant(stamp.substr(0, zone));
  }
  case kByteaOid: {
    size_t size = 0;
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
    if (!bytes) FDb.Fail("Out of memory reading a binary value");
    std::string blob(reinterpret_cast<const char*>(bytes), size);
    PQfreemem(bytes);
    return TVariant::Blob(std::move(blob));
  }
  }
  return TVariant(std::string(text, PQgetlength(FResult.get(), FRow, Index)));
}

int64_t TPgStatement::ColumnInt64(int Index) const {
  TVariant value = Column(Index);
  if (value.IsNumeric()) return value.AsInteger();
  int64_t number = 0;
  return TryStrToInt(value.Bytes(), number) ? number : 0;
}

std::string TPgStatement::ColumnText(int Index) const {
  return Column(Index).AsString();
}

bool TPgStatement::ColumnIsNull(int Index) const {
  return Text(Index) == nullptr;
}

} // namespace lumora

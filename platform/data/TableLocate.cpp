// Locate: the first record in the current order whose fields match the
// keys as TLocateMatcher defines it. On SQLite one query finds it, its
// matching calling back into the matcher; on engines without such callbacks
// a query narrows the rows down and the matcher checks them here.
#include "platform/data/Table.h"

#include "platform/base/TextUtils.h"
#include "platform/data/LocateMatch.h"
#include "platform/data/engines/SqliteDatabase.h"

#include <sqlite3.h>

namespace lumora {

namespace {

// lumora_locate_match(i, value): whether value matches key i of the Locate
// being run. Registered per connection; the matcher is set only during it.
void LocateMatchFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  auto* table = static_cast<const TLocateMatcher* const*>(sqlite3_user_data(context));
  const TLocateMatcher* matcher = *table;
  int index = sqlite3_value_int(argv[0]);
  if (!matcher || index < 0 || index >= matcher->Count()) {
    sqlite3_result_int(context, 0);
    return;
  }
  sqlite3_value* v = argv[1];
  TVariant stored;
  switch (sqlite3_value_type(v)) {
  case SQLITE_INTEGER: stored = TVariant(static_cast<int64_t>(sqlite3_value_int64(v))); break;
  case SQLITE_FLOAT: stored = TVariant(sqlite3_value_double(v)); break;
  case SQLITE_TEXT:
    stored = TVariant(std::string(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    break;
  case SQLITE_BLOB: {
    const void* data = sqlite3_value_blob(v);
    stored = TVariant::Blob(data ? std::string(static_cast<const char*>(data), sqlite3_value_bytes(v)) : "");
    break;
  }
  default: break;
  }
  sqlite3_result_int(context, matcher->Matches(index, stored) ? 1 : 0);
}

bool IsAscii(const std::string& Text) {
  for (char c : Text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The key as a LIKE pattern with "\" as the escape: the key's own text,
// followed by anything for a partial key.
std::string LikePattern(const std::string& Key, TLocateOptions Options) {
  std::string pattern;
  for (char c : Key) {
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  if (Options.Contains(loPartialKey)) pattern += '%';
  return pattern;
}

} // namespace

void TTable::RegisterLocateFunction() {
  if (auto* sqlite = dynamic_cast<TSqliteDatabase*>(FDb.get()))
    sqlite3_create_function(sqlite->Handle(), "lumora_locate_match", 2, SQLITE_UTF8, &FMatcher, LocateMatchFunction,
                            nullptr, nullptr);
}

int TTable::InternalLocate(const std::vector<TField*>& Fields, const std::vector<TVariant>& Values,
                           TLocateOptions Options) {
  return Retried([&] { return LocateOnce(Fields, Values, Options); });
}

int TTable::LocateOnce(const std::vector<TField*>& Fields, const std::vector<TVariant>& Values,
                           TLocateOptions Options) {
  TLocateMatcher matcher(Fields, Values, Options);
  if (!dynamic_cast<TSqliteDatabase*>(FDb.get())) return LocateBySql(matcher, Fields, Values, Options);
  // SQLite's LIKE folds ASCII letters only, and none of our case folding
  // maps another character to ASCII, so for an ASCII key of a
  // case-insensitive search LIKE passes every row the matcher would accept:
  // a cheap first sieve in C before the callback decides.
  std::string where;
  std::vector<std::string> patterns;
  for (int i = 0; i < matcher.Count(); ++i) {
    std::string column = QuoteIdent(Fields[i]->FieldName());
    std::string clause = "lumora_locate_match(" + IntToStr(i) + ", " + column + ")";
    if (Options.Contains(loCaseInsensitive) && matcher.IsText(i) && !Values[i].IsNull() &&
        IsAscii(Values[i].AsString())) {
      patterns.push_back(LikePattern(Values[i].AsString(), Options));
      clause = "(" + column + " LIKE ?" + IntToStr(static_cast<int64_t>(patterns.size())) + " ESCAPE '\\' OR typeof(" +
               column + ") <> 'text') AND " + clause;
    }
    where += (i ? " AND " : "") + clause;
  }
  TStatement stmt(*FDb, "SELECT " + FDb->RowId() + " FROM " + QuoteIdent(FStoredName) + " WHERE " + where +
                            OrderByClause(*FDb, FOrder) + " LIMIT 1");
  for (size_t k = 0; k < patterns.size(); ++k) stmt.Bind(static_cast<int>(k + 1), TVariant(patterns[k]));
  FMatcher = &matcher;
  struct TClear {
    const TLocateMatcher*& Matcher;
    ~TClear() { Matcher = nullptr; }
  } clear{FMatcher};
  if (!stmt.Step()) return -1;
  return InternalPositionOf(stmt.ColumnInt64(0), -1);
}

// The query passes every row the matcher accepts: NULL keys, values of
// other types and case-sensitive texts exactly; a case-insensitive ASCII
// text by its lower case (every engine folds ASCII letters); other
// case-insensitive texts are left to the matcher alone. The rows come in
// the current order a page at a time, and the first the matcher accepts is
// the one.
int TTable::LocateBySql(const TLocateMatcher& Matcher, const std::vector<TField*>& Fields,
                        const std::vector<TVariant>& Values, TLocateOptions Options) {
  std::string select = "SELECT " + FDb->RowId();
  std::string where;
  std::vector<TVariant> params;
  auto add = [&](const std::string& clause, TVariant value, bool like) {
    where += std::string(where.empty() ? " WHERE " : " AND ") + clause + " ?" + IntToStr(int64_t(params.size() + 1)) +
             (like ? " ESCAPE '\\'" : "");
    params.push_back(std::move(value));
  };
  for (int i = 0; i < Matcher.Count(); ++i) {
    std::string column = QuoteIdent(Fields[i]->FieldName());
    select += ", " + column;
    if (Values[i].IsNull()) {
      where += std::string(where.empty() ? " WHERE " : " AND ") + column + " IS NULL";
      continue;
    }
    if (!Matcher.IsText(i)) {
      add(column + " " + FDb->IsSql(), Fields[i]->ConvertValue(Values[i]), false);
      continue;
    }
    std::string key = Values[i].AsString();
    bool noCase = Options.Contains(loCaseInsensitive);
    if (noCase && !IsAscii(key)) continue;
    if (noCase) add("lower(" + column + ") LIKE", TVariant(LikePattern(AnsiLowerCase(key), Options)), true);
    else if (Options.Contains(loPartialKey)) add(column + " LIKE", TVariant(LikePattern(key, Options)), true);
    else add(column + " =", TVariant(key), false);
  }
  const int page = 64;
  TStatement stmt(*FDb, select + " FROM " + QuoteIdent(FStoredName) + where + OrderByClause(*FDb, FOrder) + " LIMIT ?" +
                            IntToStr(int64_t(params.size() + 1)) + " OFFSET ?" + IntToStr(int64_t(params.size() + 2)));
  for (int64_t offset = 0;; offset += page) {
    TResetGuard reset(stmt);
    for (size_t k = 0; k < params.size(); ++k) stmt.Bind(static_cast<int>(k + 1), params[k]);
    stmt.BindInt64(static_cast<int>(params.size() + 1), page);
    stmt.BindInt64(static_cast<int>(params.size() + 2), offset);
    int rows = 0;
    for (; stmt.Step(); ++rows) {
      bool matches = true;
      for (int i = 0; i < Matcher.Count() && matches; ++i) matches = Matcher.Matches(i, stmt.Column(i + 1));
      if (matches) return InternalPositionOf(stmt.ColumnInt64(0), -1);
    }
    if (rows < page) return -1;
  }
}

} // namespace lumora

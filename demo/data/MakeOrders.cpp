// lumora-make-orders OUTPUT.db [ROWS]: writes the demo's orders database.
// lumora-make-orders --postgres CONNINFO [ROWS]: writes the same rows into
// the table "ORDERS" of a PostgreSQL database (OrdersServer.h).
//
// The table ORDERS is filled deterministically (the same ROWS always give the
// same file contents), 200 rows by default and any number for benchmarks:
// one transaction and one prepared insert make a million rows in seconds.
// The file is written under a temporary name and renamed at the end, so a
// build that stops half-way never leaves a half-filled database behind.
#include "OrderRows.h"
#include "OrdersServer.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

using namespace lumora;
using namespace lumora::demo;

namespace {

const char* const kSchema = R"sql(
CREATE TABLE ORDERS (
  OrderNo INTEGER PRIMARY KEY,
  CustNo INTEGER NOT NULL,
  SaleDate DATETIME,
  ShipDate DATETIME,
  EmpNo INTEGER,
  ShipToContact VARCHAR(20),
  ShipToAddr1 VARCHAR(30),
  ShipToCity VARCHAR(15),
  ShipToState VARCHAR(20),
  ShipToZip VARCHAR(10),
  ShipToCountry VARCHAR(20),
  ShipVIA VARCHAR(7),
  PO VARCHAR(15),
  Terms VARCHAR(6),
  PaymentMethod VARCHAR(7),
  ItemsTotal CURRENCY,
  TaxRate FLOAT,
  Freight CURRENCY,
  AmountPaid CURRENCY,
  Notes MEMO
);
)sql";

const char* const kIndexes = R"sql(
CREATE INDEX CustNo ON ORDERS (CustNo);
CREATE INDEX CustOrder ON ORDERS (CustNo, OrderNo);
)sql";

class Db {
public:
  explicit Db(const std::string& file) {
    if (sqlite3_open(file.c_str(), &FDb) != SQLITE_OK) Fail("open");
  }
  ~Db() { sqlite3_close(FDb); }
  void Exec(const char* sql) {
    if (sqlite3_exec(FDb, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
  }
  [[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + sqlite3_errmsg(FDb));
  }
  sqlite3* FDb = nullptr;
};

class Insert : public OrderSink {
public:
  explicit Insert(Db& db) : FDb(db) {
    const char* sql = "INSERT INTO ORDERS VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    if (sqlite3_prepare_v2(db.FDb, sql, -1, &FStmt, nullptr) != SQLITE_OK) db.Fail("prepare");
  }
  ~Insert() override { sqlite3_finalize(FStmt); }
  void Int(int i, int64_t v) override { sqlite3_bind_int64(FStmt, i, v); }
  void Real(int i, double v) override { sqlite3_bind_double(FStmt, i, v); }
  void Text(int i, const std::string& v) override {
    if (v.empty())
      sqlite3_bind_null(FStmt, i);
    else
      sqlite3_bind_text(FStmt, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
  void EndRow() override {
    if (sqlite3_step(FStmt) != SQLITE_DONE) FDb.Fail("insert");
    sqlite3_reset(FStmt);
  }

private:
  Db& FDb;
  sqlite3_stmt* FStmt = nullptr;
};

void MakeDatabase(const std::string& file, int64_t rows) {
  std::remove(file.c_str());
  Db db(file);
  db.Exec("PRAGMA journal_mode=OFF");
  db.Exec("PRAGMA synchronous=OFF");
  db.Exec(kSchema);
  db.Exec("BEGIN");
  {
    Insert ins(db);
    WriteOrders(ins, rows);
  }
  db.Exec(kIndexes);
  db.Exec("COMMIT");
  db.Exec("PRAGMA journal_mode=DELETE");
}

} // namespace

int main(int argc, char** argv) {
  // The server form takes its target after the option: the arguments move by one.
  bool server = argc >= 2 && std::string(argv[1]) == "--postgres";
  int first = server ? 2 : 1;
  // Any other option (--help among them) is not a file name to overwrite.
  bool option = argc > first && argv[first][0] == '-';
  if (option || argc < first + 1 || argc > first + 2) {
    bool help =
        option && (std::string(argv[first]) == "--help" || std::string(argv[first]) == "-h");
    std::fprintf(help ? stdout : stderr,
                 "usage: %s OUTPUT.db [ROWS]\n       %s --postgres CONNINFO [ROWS]\n", argv[0],
                 argv[0]);
    return help ? 0 : 2;
  }
  char* end = nullptr;
  bool counted = argc == first + 2;
  long long rows = counted ? std::strtoll(argv[first + 1], &end, 10) : 200;
  if (counted && (*end != '\0' || rows < 0)) {
    std::fprintf(stderr, "%s: ROWS must be a whole number, not '%s'\n", argv[0], argv[first + 1]);
    return 2;
  }
  if (server) {
    try {
      MakeServerTable(argv[first], rows);
    } catch (const std::exception& e) {
      // Not the connection string: it may hold a password.
      std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
      return 1;
    }
    return 0;
  }
  std::string output = argv[first];
  std::string temporary = output + ".part";
  try {
    MakeDatabase(temporary, rows);
  } catch (const std::exception& e) {
    std::remove(temporary.c_str());
    std::fprintf(stderr, "%s: %s: %s\n", argv[0], temporary.c_str(), e.what());
    return 1;
  }
  if (std::rename(temporary.c_str(), output.c_str()) != 0) {
    std::perror(output.c_str());
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}

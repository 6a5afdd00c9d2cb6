// Writing the orders to a server: the rows go in by COPY, the table is built
// under a temporary name and takes the place of the old one in the same
// transaction, so readers see the old table or the whole new one.
#include "OrdersServer.h"

#include "OrderRows.h"

#include <libpq-fe.h>

#include <charconv>
#include <memory>
#include <stdexcept>
#include <vector>

namespace lumora::demo {

namespace {

// Names are quoted so they keep their case, as the SQLite file spells them.
const char* const kSchema = R"sql(
CREATE TABLE "ORDERS.part" (
  "OrderNo" integer NOT NULL,
  "CustNo" integer NOT NULL,
  "SaleDate" timestamp,
  "ShipDate" timestamp,
  "EmpNo" integer,
  "ShipToContact" varchar(20),
  "ShipToAddr1" varchar(30),
  "ShipToCity" varchar(15),
  "ShipToState" varchar(20),
  "ShipToZip" varchar(10),
  "ShipToCountry" varchar(20),
  "ShipVIA" varchar(7),
  "PO" varchar(15),
  "Terms" varchar(6),
  "PaymentMethod" varchar(7),
  "ItemsTotal" currency,
  "TaxRate" double precision,
  "Freight" currency,
  "AmountPaid" currency,
  "Notes" memo
)
)sql";

// Keys and indexes once the rows are in (faster than keeping them up to
// date row by row), then the swap: index names are unique in a schema, so
// they take their final names only after the old table is gone.
const char* const kFinish = R"sql(
ALTER TABLE "ORDERS.part" ADD CONSTRAINT "ORDERS.part_pkey" PRIMARY KEY ("OrderNo");
CREATE INDEX "ORDERS.part_CustNo" ON "ORDERS.part" ("CustNo");
CREATE INDEX "ORDERS.part_CustOrder" ON "ORDERS.part" ("CustNo", "OrderNo");
DROP TABLE IF EXISTS "ORDERS";
ALTER TABLE "ORDERS.part" RENAME TO "ORDERS";
ALTER INDEX "ORDERS.part_pkey" RENAME TO "ORDERS_pkey";
ALTER INDEX "ORDERS.part_CustNo" RENAME TO "CustNo";
ALTER INDEX "ORDERS.part_CustOrder" RENAME TO "CustOrder";
)sql";

const int kColumns = 20;

struct ConnDeleter {
  void operator()(PGconn* conn) const { PQfinish(conn); }
};

class Server {
public:
  explicit Server(const std::string& connection) : FConn(PQconnectdb(connection.c_str())) {
    if (PQstatus(FConn.get()) != CONNECTION_OK) Fail("cannot connect");
    PQsetNoticeReceiver(
        FConn.get(), [](void*, const PGresult*) {}, nullptr);
    Exec("SET client_encoding = 'UTF8'");
  }
  // Runs SQL; a result of another status than wanted fails.
  void Exec(const char* sql, ExecStatusType wanted = PGRES_COMMAND_OK) {
    PGresult* result = PQexec(FConn.get(), sql);
    bool ok = PQresultStatus(result) == wanted;
    PQclear(result);
    if (!ok) Fail();
  }
  bool Exists(const char* type) {
    const char* values[] = {type};
    PGresult* result = PQexecParams(FConn.get(), "SELECT to_regtype($1) IS NOT NULL", 1, nullptr,
                                    values, nullptr, nullptr, 0);
    bool ok = PQresultStatus(result) == PGRES_TUPLES_OK;
    bool exists = ok && PQgetvalue(result, 0, 0)[0] == 't';
    PQclear(result);
    if (!ok) Fail();
    return exists;
  }
  void Put(const std::string& data) {
    if (PQputCopyData(FConn.get(), data.data(), static_cast<int>(data.size())) != 1) Fail();
  }
  void EndCopy() {
    if (PQputCopyEnd(FConn.get(), nullptr) != 1) Fail();
    bool ok = true;
    while (PGresult* result = PQgetResult(FConn.get())) {
      ok = ok && PQresultStatus(result) == PGRES_COMMAND_OK;
      PQclear(result);
    }
    if (!ok) Fail();
  }
  // Fails with libpq's message (the server's own when it refused), after What.
  [[noreturn]] void Fail(const std::string& what = "") {
    std::string message = PQerrorMessage(FConn.get());
    message = message.substr(0, message.find_last_not_of("\n") + 1);
    throw std::runtime_error(what.empty() ? message : what + ": " + message);
  }

private:
  std::unique_ptr<PGconn, ConnDeleter> FConn;
};

// Rows in COPY's text format, sent in large pieces.
class Copy : public OrderSink {
public:
  explicit Copy(Server& server) : FServer(server), FFields(kColumns, "\\N") {}
  void Int(int column, int64_t value) override { FFields[column - 1] = std::to_string(value); }
  void Real(int column, double value) override {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr; // shortest exact
    FFields[column - 1].assign(buffer, end);
  }
  void Text(int column, const std::string& value) override {
    std::string& field = FFields[column - 1];
    if (value.empty()) {
      field = "\\N";
      return;
    }
    if (value.find_first_of("\\\t\n\r") == std::string::npos) {
      field = value; // the common case: nothing to escape
      return;
    }
    field.clear();
    for (char c : value) {
      switch (c) {
      case '\\': field += "\\\\"; break;
      case '\t': field += "\\t"; break;
      case '\n': field += "\\n"; break;
      case '\r': field += "\\r"; break;
      default: field += c;
      }
    }
  }
  void EndRow() override {
    for (int i = 0; i < kColumns; ++i) {
      FBuffer += FFields[i];
      FBuffer += i + 1 < kColumns ? '\t' : '\n';
      FFields[i] = "\\N";
    }
    if (FBuffer.size() >= 1 << 16) Flush();
  }
  void Flush() {
    if (!FBuffer.empty()) FServer.Put(FBuffer);
    FBuffer.clear();
  }

private:
  Server& FServer;
  std::vector<std::string> FFields;
  std::string FBuffer;
};

} // namespace

void MakeServerTable(const std::string& connection, int64_t rows) {
  Server server(connection);
  server.Exec("BEGIN");
  if (!server.Exists("currency")) server.Exec("CREATE DOMAIN currency AS numeric(14,2)");
  if (!server.Exists("memo")) server.Exec("CREATE DOMAIN memo AS text");
  server.Exec(kSchema);
  // Frozen as they go in, which the new table allows: its pages are marked
  // visible to all at once, so an index-only read (a count, a walk by key)
  // visits no row in it, without waiting for autovacuum.
  server.Exec("COPY \"ORDERS.part\" FROM STDIN WITH (FREEZE)", PGRES_COPY_IN);
  Copy copy(server);
  WriteOrders(copy, rows);
  copy.Flush();
  server.EndCopy();
  server.Exec(kFinish);
  server.Exec("COMMIT");
  server.Exec("ANALYZE \"ORDERS\""); // the planner's figures, at once too
}

} // namespace lumora::demo

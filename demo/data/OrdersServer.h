// The orders on a PostgreSQL server: the table "ORDERS" of the database a
// libpq connection string names, with the rows and indexes of the SQLite
// file (OrderRows.h), replaced as a whole or not at all.
#pragma once

#include <cstdint>
#include <string>

namespace lumora::demo {

// Throws std::runtime_error with the server's message on failure.
void MakeServerTable(const std::string& connection, int64_t rows);

} // namespace lumora::demo

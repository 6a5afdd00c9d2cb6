// The PostgreSQL server the tests run on: the connection string of its
// scratch database. scripts/pg-test-server.sh starts one for ctest and names
// its folder in LUMORA_PG_TEST_DIR; LUMORA_PG_TEST gives a connection string
// directly, for running a suite by hand.
//
// Every test program linked with PgTestServer.cpp checks this before its
// first test: without a server all its tests skip, saying why; with one,
// LUMORA_PG_TEST holds the connection string for the tests to read.
#pragma once

#include <string>

namespace lumora::test {

// The connection string; empty when there is no server, with the reason in Reason.
std::string PgTestConnection(std::string& Reason);

} // namespace lumora::test

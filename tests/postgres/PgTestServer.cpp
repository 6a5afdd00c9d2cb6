/*
 * Looks for a server in a fixed order: the direct connection string, then the folder's conninfo
 * file, then its skipped file for the reason. A global test environment runs this lookup ahead of
 * the tests and stores the result in the variable that the lookup reads first.
 */
#include "tests/postgres/PgTestServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace lumora::test {

namespace {

bool ReadFirstLine(const std::string& File, std::string& Line) {
  std::ifstream in(File);
  // An empty first line counts as a missing file, so an empty conninfo falls through to skipped.
  return in && std::getline(in, Line) && !Line.empty();
}

class TPgTestEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    std::string reason;
    std::string connection = PgTestConnection(reason);
    // GTEST_SKIP returns from SetUp, so the variable is not set to an empty string.
    if (connection.empty()) GTEST_SKIP() << reason;
    setenv("LUMORA_PG_TEST", connection.c_str(), 1);
  }
};

// The initializer registers the environment during static initialization, before RUN_ALL_TESTS;
// googletest owns and deletes the object.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TPgTestEnvironment);

} // namespace

std::string PgTestConnection(std::string& Reason) {
  // Set but empty counts as unset. Reason is written only when no server is found.
  if (const char* direct = std::getenv("LUMORA_PG_TEST"); direct && *direct) return direct;
  const char* dir = std::getenv("LUMORA_PG_TEST_DIR");
  if (!dir || !*dir) {
    Reason = "no PostgreSQL server: set LUMORA_PG_TEST to a connection string, or run the tests "
             "through ctest, which starts one (scripts/pg-test-server.sh)";
    return "";
  }
  std::string line;
  if (ReadFirstLine(std::string(dir) + "/conninfo", line)) return line;
  if (ReadFirstLine(std::string(dir) + "/skipped", line))
    Reason = "no PostgreSQL server: " + line;
  else
    Reason = std::string("no PostgreSQL server: ") + dir + " holds neither conninfo nor skipped";
  return "";
}

} // namespace lumora::test

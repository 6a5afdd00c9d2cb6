// The floor of a data bench figure: the least the engine itself does for
// the same work, through prepared statements on one connection of its own
// in the same process. The same SQL runs on SQLite and on the server: it
// quotes every name and writes parameters as $1, $2, which both accept.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace lumora::bench {

class TFloor {
public:
  // A SQLite file or a server connection string, as TTable takes it.
  static std::unique_ptr<TFloor> Open(const std::string& Database);
  virtual ~TFloor() = default;

  // Runs Sql with integer parameters (prepared once per text, then reused),
  // reading every column of every row; the first column of the last row.
  // EachRow, when given, is called as each row has been read: the server
  // then sends the rows one by one, as a walk through them would need.
  virtual int64_t Run(const std::string& Sql, std::initializer_list<int64_t> Args = {},
                      const std::function<void()>& EachRow = nullptr) = 0;
  // Prepares Sql, so that a Run after it times the statement alone.
  virtual void Prepare(const std::string& Sql) = 0;
  // Prepares Sql, then times one Run of it in milliseconds.
  double Time(const std::string& Sql, std::initializer_list<int64_t> Args = {});
  // The engine's case-insensitive LIKE, as a case-insensitive Locate asks.
  virtual const char* LikeAnyCase() const = 0;
};

} // namespace lumora::bench

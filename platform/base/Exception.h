// The exception family of the platform. what() is the message, as the
// class library shows it to users; each kind of failure has its own class so
// callers can catch what they can handle.
#pragma once

#include <stdexcept>
#include <string>

namespace lumora {

/// The base of the library's exceptions; what() is the text shown to the user.
class Exception : public std::runtime_error {
public:
  /// An exception with this message.
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  /// The message, as what() has it.
  std::string Message() const { return what(); }
};

/// A text or value that does not convert to the wanted type.
class EConvertError : public Exception {
  using Exception::Exception;
};

/// An operation not allowed in the object's present state.
class EInvalidOperation : public Exception {
  using Exception::Exception;
};

/// An index or count outside its range.
class EListError : public Exception {
  using Exception::Exception;
};

/// Failures of the data-access layer, with the data set's or engine's text.
class EDatabaseError : public Exception {
  using Exception::Exception;
};

/// A file that cannot be opened, read or written.
class EFileError : public Exception {
  using Exception::Exception;
};

/// A form file that cannot be read: the message names the line and property.
class EReadError : public Exception {
  using Exception::Exception;
};

/// Thrown by handlers to stop an operation without showing a message.
class EAbort : public Exception {
public:
  EAbort() : Exception("Operation aborted") {}
};

/// A component name that is not valid or not unique.
class EComponentError : public Exception {
  using Exception::Exception;
};

} // namespace lumora

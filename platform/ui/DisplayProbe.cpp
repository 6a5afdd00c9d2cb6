// The X connection request sent by hand: 12 bytes (byte order, protocol
// 11.0, no authorisation), then one byte of the reply is enough.
#include "platform/ui/DisplayProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>

namespace lumora {

namespace {

using TClock = std::chrono::steady_clock;

// Closes the socket on every way out.
class TSocket {
public:
  explicit TSocket(int Fd) : FFd(Fd) {}
  ~TSocket() {
    if (FFd >= 0) ::close(FFd);
  }
  TSocket(const TSocket&) = delete;
  TSocket& operator=(const TSocket&) = delete;
  int Fd() const { return FFd; }

private:
  int FFd;
};

int MillisecondsLeft(TClock::time_point Deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - TClock::now());
  return left.count() > 0 ? int(left.count()) : 0;
}

bool WaitFor(int Fd, short Events, TClock::time_point Deadline) {
  pollfd p{Fd, Events, 0};
  int rc;
  do {
    rc = ::poll(&p, 1, MillisecondsLeft(Deadline));
  } while (rc < 0 && errno == EINTR);
  return rc > 0 && (p.revents & Events);
}

// Connects without blocking past the deadline; true when connected.
bool Connect(int Fd, const sockaddr* Address, socklen_t Length, TClock::time_point Deadline) {
  ::fcntl(Fd, F_SETFL, ::fcntl(Fd, F_GETFL) | O_NONBLOCK);
  if (::connect(Fd, Address, Length) == 0) return true;
  if (errno != EINPROGRESS && errno != EAGAIN) return false;
  if (!WaitFor(Fd, POLLOUT, Deadline)) return false;
  int error = 0;
  socklen_t size = sizeof error;
  return ::getsockopt(Fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

bool Answers(int Fd, TClock::time_point Deadline) {
  const unsigned char request[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  if (::send(Fd, request, sizeof request, MSG_NOSIGNAL) != ssize_t(sizeof request)) return false;
  unsigned char reply = 0;
  return WaitFor(Fd, POLLIN, Deadline) && ::recv(Fd, &reply, 1, 0) == 1;
}

// The server's local socket: the abstract name Xorg and Xvfb listen on
// first, then the file.
bool LocalAnswers(const std::string& Number, TClock::time_point Deadline) {
  const std::string path = "/tmp/.X11-unix/X" + Number;
  for (bool abstract : {true, false}) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0; // the abstract name starts with a NUL
    if (path.size() + offset >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size());
    TSocket socket(::socket(AF_UNIX, SOCK_STREAM, 0));
    if (socket.Fd() >= 0 &&
        Connect(socket.Fd(), reinterpret_cast<sockaddr*>(&address), length, Deadline))
      return Answers(socket.Fd(), Deadline);
  }
  return false;
}

bool TcpAnswers(const std::string& Host, int Port, TClock::time_point Deadline) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(Host.c_str(), std::to_string(Port).c_str(), &hints, &found) != 0) return false;
  bool answers = false;
  for (addrinfo* a = found; a && !answers && MillisecondsLeft(Deadline) > 0; a = a->ai_next) {
    TSocket socket(::socket(a->ai_family, a->ai_socktype, a->ai_protocol));
    answers = socket.Fd() >= 0 && Connect(socket.Fd(), a->ai_addr, a->ai_addrlen, Deadline) &&
              Answers(socket.Fd(), Deadline);
  }
  ::freeaddrinfo(found);
  return answers;
}

} // namespace

bool XDisplayAnswers(const std::string& Display, int TimeoutMs) {
  const size_t colon = Display.rfind(':');
  if (colon == std::string::npos) return true;
  const std::string host = Display.substr(0, colon);
  std::string number = Display.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  if (number.empty() || number.size() > 4 ||
      number.find_first_not_of("0123456789") != std::string::npos ||
      host.find('/') != std::string::npos)
    return true; // not a form this check knows
  const TClock::time_point deadline = TClock::now() + std::chrono::milliseconds(TimeoutMs);
  // Xlib falls back to TCP on the local host when ":N" has no local socket.
  if (host.empty())
    return LocalAnswers(number, deadline) ||
           TcpAnswers("localhost", 6000 + std::stoi(number), deadline);
  if (host == "unix") return LocalAnswers(number, deadline);
  return TcpAnswers(host, 6000 + std::stoi(number), deadline);
}

} // namespace lumora

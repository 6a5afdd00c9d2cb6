// A socket of its own in front of the test server's, passing every byte
// through; on request it cuts a connection the moment the server answered a
// COMMIT, so the client never hears that its change was saved.
#pragma once

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lumora::test {

class TPgCutProxy {
public:
  // Listens in Folder under the same file name as ServerSocket, so a client
  // reaches it with "host=Folder" and the server's port.
  TPgCutProxy(const std::string& ServerSocket, const std::filesystem::path& Folder)
      : FServer(ServerSocket) {
    FListen = Bind((Folder / std::filesystem::path(ServerSocket).filename()).string());
    FAccept = std::thread([this] { AcceptLoop(); });
  }
  ~TPgCutProxy() {
    FStop = true;
    FAccept.join();
    std::lock_guard<std::mutex> lock(FMutex);
    for (std::thread& pump : FPumps)
      pump.join();
    ::close(FListen);
  }
  TPgCutProxy(const TPgCutProxy&) = delete;
  TPgCutProxy& operator=(const TPgCutProxy&) = delete;

  void CutAfterNextCommit() { FCutArmed = true; }
  bool Cut() const { return FCutDone; }

private:
  static int Bind(const std::string& Path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, Path.c_str(), sizeof(address.sun_path) - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0) << Path;
    ::listen(fd, 8);
    return fd;
  }
  int ConnectServer() const {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, FServer.c_str(), sizeof(address.sun_path) - 1);
    ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    return fd;
  }
  void AcceptLoop() {
    while (!FStop) {
      pollfd listening{FListen, POLLIN, 0};
      if (::poll(&listening, 1, 20) <= 0) continue;
      int client = ::accept(FListen, nullptr, nullptr);
      if (client < 0) continue;
      std::lock_guard<std::mutex> lock(FMutex);
      FPumps.emplace_back([this, client] { Pump(client, ConnectServer()); });
    }
  }
  static bool Forward(int From, int To, char* Buffer, size_t Size, ssize_t& Read) {
    Read = ::read(From, Buffer, Size);
    if (Read <= 0) return false;
    for (ssize_t sent = 0; sent < Read;) {
      ssize_t n = ::write(To, Buffer + sent, size_t(Read - sent));
      if (n <= 0) return false;
      sent += n;
    }
    return true;
  }
  void Pump(int Client, int Server) {
    char buffer[65536];
    bool commitSent = false;
    pollfd ends[2] = {{Client, POLLIN, 0}, {Server, POLLIN, 0}};
    while (!FStop) {
      if (::poll(ends, 2, 20) <= 0) continue;
      ssize_t n = 0;
      if (ends[0].revents) {
        if (!Forward(Client, Server, buffer, sizeof buffer, n)) break;
        if (FCutArmed && memmem(buffer, size_t(n), "COMMIT", 6)) commitSent = true;
      }
      if (ends[1].revents) {
        if (commitSent) { // the server's answer to the COMMIT: dropped with the connection
          FCutArmed = false;
          FCutDone = true;
          break;
        }
        if (!Forward(Server, Client, buffer, sizeof buffer, n)) break;
      }
    }
    ::close(Client);
    ::close(Server);
  }

  std::string FServer;
  int FListen = -1;
  std::atomic<bool> FStop{false}, FCutArmed{false}, FCutDone{false};
  std::thread FAccept;
  std::mutex FMutex;
  std::vector<std::thread> FPumps;
};

} // namespace lumora::test

// A man in the middle on loopback: takes a client's connections, opens one
// to the server for each, and passes the bytes on both ways, cut into
// frames. Every frame from the client goes through the attack, which says
// what goes on to the server instead: the frame, an altered one, none, or
// several. The server's frames pass unchanged.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "common/filedescriptor.h"
#include "platform/fsuipc/wire.h"

namespace faults {

using Bytes = std::vector<uint8_t>;
using Frames = std::vector<Bytes>;

class LinkRelay {
 public:
  // connection: 0 for the first one taken, and so on; index: the frame's
  // place on its connection. Sees every frame of the connection before it.
  using Attack = std::function<Frames(int connection, size_t index, const Bytes& frame, const Frames& earlier)>;

  LinkRelay(uint16_t serverPort, Attack attack) : serverPort_(serverPort), attack_(std::move(attack)) {
    listen_.Reset(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in a = Loopback(0);
    socklen_t n = sizeof a;
    if (bind(listen_.Get(), reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listen_.Get(), 4) != 0 ||
        getsockname(listen_.Get(), reinterpret_cast<sockaddr*>(&a), &n) != 0)
      return;
    port_ = ntohs(a.sin_port);
    stop_.Reset(eventfd(0, EFD_CLOEXEC));
    thread_ = std::thread([this] { Run(); });
  }
  ~LinkRelay() {
    if (thread_.joinable()) {
      uint64_t one = 1;
      (void)!write(stop_.Get(), &one, sizeof one);
      thread_.join();
    }
  }

  uint16_t Port() const { return port_; }
  // The relay's own port towards the server on the latest connection: the
  // server logs the client by it.
  uint16_t UpstreamPort() {
    std::lock_guard lock(mutex_);
    return upstreamPort_;
  }

 private:
  static sockaddr_in Loopback(uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
  }

  static bool SendAll(int fd, const Bytes& bytes) {
    return send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
  }

  void Run() {
    for (int connection = 0;; ++connection) {
      pollfd waiting[2] = {{stop_.Get(), POLLIN, 0}, {listen_.Get(), POLLIN, 0}};
      if (poll(waiting, 2, -1) < 0 || (waiting[0].revents & POLLIN)) return;
      common::FileDescriptor client(accept4(listen_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
      common::FileDescriptor server(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
      sockaddr_in a = Loopback(serverPort_);
      if (!client.Valid() || connect(server.Get(), reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) continue;
      socklen_t n = sizeof a;
      getsockname(server.Get(), reinterpret_cast<sockaddr*>(&a), &n);
      {
        std::lock_guard lock(mutex_);
        upstreamPort_ = ntohs(a.sin_port);
      }
      if (!Pump(connection, client.Get(), server.Get())) return;
    }
  }

  // False when told to stop.
  bool Pump(int connection, int client, int server) {
    Bytes pending;
    Frames earlier;
    uint8_t chunk[64 * 1024];
    for (;;) {
      pollfd fds[3] = {{stop_.Get(), POLLIN, 0}, {client, POLLIN, 0}, {server, POLLIN, 0}};
      if (poll(fds, 3, -1) < 0 || (fds[0].revents & POLLIN)) return false;
      if (fds[2].revents & (POLLIN | POLLHUP | POLLERR)) {
        const ssize_t got = recv(server, chunk, sizeof chunk, 0);
        if (got <= 0 || !SendAll(client, Bytes(chunk, chunk + got))) return true;
      }
      if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
        const ssize_t got = recv(client, chunk, sizeof chunk, 0);
        if (got <= 0) return true;
        pending.insert(pending.end(), chunk, chunk + got);
        while (pending.size() >= fsuipc::wire::HeaderSize) {
          const size_t size = fsuipc::wire::HeaderSize + fsuipc::wire::ReadU32(pending.data() + 4);
          if (pending.size() < size) break;
          const Bytes frame(pending.begin(), pending.begin() + ptrdiff_t(size));
          pending.erase(pending.begin(), pending.begin() + ptrdiff_t(size));
          for (const Bytes& out : attack_(connection, earlier.size(), frame, earlier))
            if (!SendAll(server, out)) return true;
          earlier.push_back(frame);
        }
      }
    }
  }

  uint16_t serverPort_;
  Attack attack_;
  common::FileDescriptor listen_;
  common::FileDescriptor stop_;
  uint16_t port_ = 0;
  std::mutex mutex_;
  uint16_t upstreamPort_ = 0;
  std::thread thread_;
};

}  // namespace faults

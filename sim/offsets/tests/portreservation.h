// A loopback port kept for a test's server across a stop and a start: a
// socket bound to it with SO_REUSEADDR that never listens, which the
// server's own SO_REUSEADDR bind shares. A port-0 bind anywhere else never
// picks a port that is bound, so the restarted server gets the same address
// back without racing anyone for it, and while it is stopped a connection
// there is refused.
#pragma once

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <string>

#include "common/filedescriptor.h"

namespace offsets::testing {

class PortReservation {
 public:
  explicit PortReservation(const std::string& address = "127.0.0.1") {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV | AI_NUMERICHOST;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), "0", &hints, &found) != 0 || found == nullptr) return;
    fd_.Reset(socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    int one = 1;
    const bool bound = fd_.Valid() && setsockopt(fd_.Get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) == 0 &&
                       bind(fd_.Get(), found->ai_addr, found->ai_addrlen) == 0;
    freeaddrinfo(found);
    if (!bound) {
      fd_.Reset();
      return;
    }
    sockaddr_storage bound_address{};
    socklen_t length = sizeof bound_address;
    getsockname(fd_.Get(), reinterpret_cast<sockaddr*>(&bound_address), &length);
    port_ = ntohs(bound_address.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound_address)->sin6_port
                                                      : reinterpret_cast<sockaddr_in*>(&bound_address)->sin_port);
  }

  // 0 when no port could be bound.
  uint16_t Port() const { return port_; }

 private:
  common::FileDescriptor fd_;
  uint16_t port_ = 0;
};

}  // namespace offsets::testing

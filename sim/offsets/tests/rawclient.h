// A bare TCP client for feeding the server bytes no real client would send.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/fsuipc/wire.h"

namespace offsets::testing {

namespace wire = fsuipc::wire;

struct RawFrame {
  wire::FrameType type;
  std::vector<uint8_t> payload;
};

class RawClient {
 public:
  explicit RawClient(uint16_t port, int timeoutMs = 5000) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    SetTimeout(timeoutMs);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected = connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    socklen_t n = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    localPort = ntohs(a.sin_port);
  }
  ~RawClient() { Close(); }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  // Bounds every receive, and also the connect and every send: a server
  // that stopped accepting or reading must not hang the test.
  void SetTimeout(int timeoutMs) {
    timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  }

  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  // Close with a reset instead of an orderly shutdown.
  void Reset() {
    linger l{1, 0};
    setsockopt(fd_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    Close();
  }

  bool Send(const std::vector<uint8_t>& bytes) {
    return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
  }

  // One whole frame, or nothing on end of stream, reset or timeout.
  std::optional<RawFrame> Receive() {
    uint8_t header[wire::HeaderSize];
    if (!ReceiveAll(header, sizeof header)) return std::nullopt;
    RawFrame f{wire::FrameType(header[3]), std::vector<uint8_t>(wire::ReadU32(header + 4))};
    if (!f.payload.empty() && !ReceiveAll(f.payload.data(), f.payload.size())) return std::nullopt;
    return f;
  }

  // True when the server has closed the connection (within the timeout).
  bool ClosedByServer() {
    uint8_t byte;
    ssize_t n = recv(fd_, &byte, 1, 0);
    return n == 0 || (n < 0 && errno == ECONNRESET);
  }

  // True once bytes (or the end of the stream) wait to be read.
  bool WaitReadable(int timeoutMs) {
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, timeoutMs) > 0;
  }

  bool Handshake() {
    if (!Send(Hello())) return false;
    auto f = Receive();
    return f && f->type == wire::FrameType::Welcome;
  }

  static std::vector<uint8_t> Hello() { return Frame(wire::FrameType::Hello, {}); }

  static std::vector<uint8_t> Frame(wire::FrameType type, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> f(wire::HeaderSize);
    wire::WriteHeader(f.data(), type, uint32_t(payload.size()));
    f.insert(f.end(), payload.begin(), payload.end());
    return f;
  }

  bool connected = false;
  uint16_t localPort = 0;

 private:
  bool ReceiveAll(uint8_t* out, size_t size) {
    size_t have = 0;
    while (have < size) {
      ssize_t n = recv(fd_, out + have, size - have, 0);
      if (n <= 0) return false;
      have += size_t(n);
    }
    return true;
  }

  int fd_ = -1;
};

}  // namespace offsets::testing

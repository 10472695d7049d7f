// The network variant: one TCP connection, a handshake, then one frame and
// one reply per exchange, both sealed when the server asked for the key.
// Every wait has a deadline so a dead or stalled server costs a caller at
// most about a second.
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "common/filedescriptor.h"
#include "platform/fsuipc/link.h"
#include "platform/fsuipc/linkkey.h"
#include "platform/fsuipc/linkseal.h"

namespace fsuipc {

namespace {

using Clock = std::chrono::steady_clock;

// Clamps at 0 once the deadline has passed. poll then returns at once instead of taking a negative
// value as an infinite wait.
int RemainingMs(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? int(left) : 0;
}

// True when fd is ready for `events` before the deadline.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
  // After EINTR it polls again with the time now left, so interruptions never extend the deadline.
  // A return of 0 means the deadline passed; any other error counts as not ready.
  for (;;) {
    pollfd p{fd, events, 0};
    int n = poll(&p, 1, RemainingMs(deadline));
    if (n > 0) return true;
    if (n == 0) return false;
    if (errno != EINTR) return false;
  }
}

// The socket is non-blocking, so send may take part of the bytes or none; the loop resumes at the
// first unsent byte. MSG_NOSIGNAL makes a closed peer an error return rather than SIGPIPE. A
// return of 0 ends in SendFailed.
bool SendAll(int fd, std::span<const uint8_t> bytes, Clock::time_point deadline, Result* result) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += size_t(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(fd, POLLOUT, deadline)) {
        *result = Result::Timeout;
        return false;
      }
      continue;
    }
    *result = Result::SendFailed;
    return false;
  }
  return true;
}

// Receives exactly one frame. Bytes beyond it mean the peer is not speaking
// our protocol, since it may only answer what was asked.
bool ReceiveFrame(int fd, uint8_t* out, size_t capacity, size_t* size, Clock::time_point deadline, Result* result) {
  // Before each recv, the bytes so far are decoded, so a frame that is already complete needs no
  // wait. The limit is capacity less one header, the largest payload out can hold. A recv may
  // return more than one frame, hence the exact-size check below. A recv of 0, meaning the peer
  // closed, ends in ReceiveFailed.
  size_t have = 0;
  for (;;) {
    auto decoded = wire::DecodeFrame({out, have}, uint32_t(capacity - wire::HeaderSize));
    if (decoded.status == wire::DecodeStatus::Bad) {
      *result = decoded.error == wire::ErrorCode::VersionMismatch ? Result::VersionMismatch : Result::BadReply;
      return false;
    }
    if (decoded.status == wire::DecodeStatus::Ok) {
      if (decoded.frameSize != have) {
        *result = Result::BadReply;
        return false;
      }
      *size = have;
      return true;
    }
    // The buffer is full and still holds no whole frame, so the frame can never fit.
    if (have == capacity) {
      *result = Result::BadReply;
      return false;
    }
    ssize_t n = recv(fd, out + have, capacity - have, 0);
    if (n > 0) {
      have += size_t(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(fd, POLLIN, deadline)) {
        *result = Result::Timeout;
        return false;
      }
      continue;
    }
    *result = Result::ReceiveFailed;
    return false;
  }
}

// Connects without blocking: EINPROGRESS is awaited as writability, then SO_ERROR gives the real
// outcome, with refusal told apart from other failures. An empty descriptor returned means
// failure, with result set.
common::FileDescriptor ConnectOne(const addrinfo* ai, Clock::time_point deadline, Result* result) {
  common::FileDescriptor socketFd(
      socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol));
  const int fd = socketFd.Get();
  if (fd < 0) {
    *result = Result::ConnectFailed;
    return {};
  }
  if (connect(fd, ai->ai_addr, ai->ai_addrlen) != 0) {
    if (errno != EINPROGRESS) {
      *result = errno == ECONNREFUSED ? Result::ConnectRefused : Result::ConnectFailed;
      return {};
    }
    if (!WaitFor(fd, POLLOUT, deadline)) {
      *result = Result::Timeout;
      return {};
    }
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
      *result = error == ECONNREFUSED ? Result::ConnectRefused : Result::ConnectFailed;
      return {};
    }
  }
  int one = 1;
  // Small frames go out at once rather than being held back by Nagle's algorithm; a failure here
  // is ignored.
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return socketFd;
}

class NetworkTransport : public Transport {
 public:
  NetworkTransport(common::FileDescriptor fd, std::chrono::milliseconds timeout)
      : fd_(std::move(fd)), timeout_(timeout) {}

  // One deadline covers both send and receive, so a slow send leaves less time to wait for the
  // reply.
  bool RoundTrip(std::span<const uint8_t> frame, uint8_t* reply, size_t replyCapacity, size_t* replySize,
                 Result* result) override {
    if (!fd_.Valid()) {
      *result = Result::LinkLost;
      return false;
    }
    auto deadline = Clock::now() + timeout_;
    // Without StartSealing, the frame is sent as given and the reply must be one plain frame.
    const bool answered = seal_ ? SealedRoundTrip(frame, reply, replyCapacity, replySize, deadline, result)
                                : SendAll(fd_.Get(), frame, deadline, result) &&
                                      ReceiveFrame(fd_.Get(), reply, replyCapacity, replySize, deadline, result);
    if (answered) return true;
    // A late or partial reply would be taken for the next one's; after a
    // frame that failed its seal the two sides no longer agree on the count.
    fd_.Reset();
    return false;
  }

  // From here on every round trip is sealed, with both counts starting at zero. This always
  // returns true.
  bool StartSealing(const SessionKeys& keys) override {
    seal_ = std::make_unique<SealedChannel>(keys, SealedChannel::Side::Client);
    return true;
  }

 private:
  bool SealedRoundTrip(std::span<const uint8_t> frame, uint8_t* reply, size_t replyCapacity, size_t* replySize,
                       Clock::time_point deadline, Result* result) {
    // Sized to exactly the capacity Seal demands for this frame; the vector grows only when a
    // larger frame comes.
    sealed_.resize(frame.size() + SealOverhead);
    const size_t sealedSize = seal_->Seal(frame, sealed_.data(), sealed_.size());
    if (sealedSize == 0) {
      *result = Result::SendFailed;
      return false;
    }
    if (!SendAll(fd_.Get(), {sealed_.data(), sealedSize}, deadline, result)) return false;
    // Leaves room for a Sealed reply whose inner frame fills replyCapacity.
    received_.resize(replyCapacity + SealOverhead);
    size_t receivedSize = 0;
    if (!ReceiveFrame(fd_.Get(), received_.data(), received_.size(), &receivedSize, deadline, result)) return false;
    const auto type = wire::FrameType(received_[3]);
    if (type != wire::FrameType::Sealed) {
      // Until the server has sealed a frame it may refuse our proof in
      // clear; the handshake then reports why, and the connection ends.
      if (openedAny_ || type != wire::FrameType::Error || receivedSize > replyCapacity) {
        *result = Result::BadReply;
        return false;
      }
      std::memcpy(reply, received_.data(), receivedSize);
      *replySize = receivedSize;
      // The error is handed back as a reply, but the connection is closed, so the next round trip
      // reports LinkLost.
      fd_.Reset();
      return true;
    }
    const std::optional<size_t> opened = seal_->Open({received_.data(), receivedSize}, reply, replyCapacity);
    if (!opened) {
      *result = Result::BadReply;
      return false;
    }
    // Once set, a clear reply is always a BadReply.
    openedAny_ = true;
    *replySize = *opened;
    return true;
  }

  common::FileDescriptor fd_;
  std::chrono::milliseconds timeout_;
  std::unique_ptr<SealedChannel> seal_;
  bool openedAny_ = false;
  // Kept between round trips, so a display's ticks allocate nothing.
  std::vector<uint8_t> sealed_;
  std::vector<uint8_t> received_;
};

}  // namespace

// Resolves the host, which may be IPv4 or IPv6, with the port given as a number. It tries each
// address in turn under one shared connect deadline and stops at the first that connects. The
// result is left from the last failed attempt. Exchanges after connecting use the separate
// exchange timeout.
std::unique_ptr<Transport> OpenNetworkTransport(const ServerAddress& server, NetworkTimeouts timeouts,
                                                std::string_view key, Result* result) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  std::string port = std::to_string(server.port);
  if (getaddrinfo(server.host.c_str(), port.c_str(), &hints, &found) != 0 || found == nullptr) {
    *result = Result::ConnectFailed;
    return nullptr;
  }
  auto deadline = Clock::now() + timeouts.connect;
  common::FileDescriptor fd;
  *result = Result::ConnectFailed;
  for (addrinfo* ai = found; ai != nullptr && !fd.Valid(); ai = ai->ai_next) fd = ConnectOne(ai, deadline, result);
  freeaddrinfo(found);
  if (!fd.Valid()) return nullptr;

  auto transport = std::make_unique<NetworkTransport>(std::move(fd), timeouts.exchange);
  uint8_t scratch[2 * wire::HeaderSize + NonceSize + 1 + wire::MaxReasonLength];
  // The handshake runs through the transport itself, so the key can switch it to sealing before it
  // is returned.
  if (!Handshake(*transport, scratch, sizeof scratch, result, key)) return nullptr;
  return transport;
}

}  // namespace fsuipc

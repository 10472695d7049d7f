/*
 * Serves the offset space over TCP on a thread of its own. Start binds the listening socket and an
 * eventfd, then runs Loop::Run, which polls the wake-up fd, the listener and every connection. A
 * connection starts with Hello; an unkeyed server answers with Welcome, while a keyed one sends a
 * Challenge nonce and expects a Proof before Welcome, and from then on every frame in both
 * directions is sealed. After that, Exchange and Key frames are answered one at a time from
 * OffsetSpace. Any refusal sends an Error frame and closes the connection, and Stop writes to the
 * eventfd to end the loop.
 */
#include "sim/offsets/offsetserver.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <list>
#include <memory>
#include <span>
#include <vector>

#include "common/filedescriptor.h"
#include "platform/fsuipc/linkkey.h"
#include "platform/fsuipc/linkseal.h"

namespace offsets {

namespace wire = fsuipc::wire;
using Clock = std::chrono::steady_clock;

namespace {

// HOST:PORT, an IPv6 host in brackets.
std::string HostPort(const std::string& host, const std::string& port) {
  // A host containing ':' is taken as IPv6: "::1" and "9000" give "[::1]:9000".
  return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + port;
}

bool IsLoopback(const sockaddr* address) {
  if (address->sa_family == AF_INET) {
    return (ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) >> 24) == 127;
  }
  if (address->sa_family == AF_INET6) {
    const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    if (IN6_IS_ADDR_LOOPBACK(&a)) return true;
    // Byte 12 is the first octet of the embedded IPv4 address, as in ::ffff:127.0.0.1.
    return IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 127;
  }
  return false;
}

}  // namespace

// Numeric addresses only; a host name or unparsable text counts as not loopback, which makes Start
// print its warning whenever no key is set.
bool IsLoopbackAddress(const std::string& numericHost) {
  addrinfo hints{};
  hints.ai_flags = AI_NUMERICHOST;
  addrinfo* found = nullptr;
  if (getaddrinfo(numericHost.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return false;
  const bool loopback = IsLoopback(found->ai_addr);
  freeaddrinfo(found);
  return loopback;
}

namespace {

std::string PeerName(const sockaddr* address, socklen_t length) {
  char host[NI_MAXHOST] = "?";
  char port[NI_MAXSERV] = "?";
  // When getnameinfo fails, the "?" placeholders stay in place.
  getnameinfo(address, length, host, sizeof host, port, sizeof port, NI_NUMERICHOST | NI_NUMERICSERV);
  return HostPort(host, port);
}

// Per-client state. `in` holds inUsed received bytes, and `out` holds outSize bytes of one reply,
// of which outSent are already written.
struct Connection {
  common::FileDescriptor fd;
  std::string peer;
  std::vector<uint8_t> in;
  size_t inUsed = 0;
  std::vector<uint8_t> out;
  size_t outSize = 0;
  size_t outSent = 0;
  bool greeted = false;
  bool challenged = false;  // a keyed server sent its nonce; a Proof must follow
  std::array<uint8_t, fsuipc::NonceSize> nonce{};
  std::array<uint8_t, fsuipc::NonceSize> clientNonce{};
  // Keyed: from the client's Proof on, every frame both ways is sealed.
  // None when the client's Hello brought no nonce: it holds no key.
  std::unique_ptr<fsuipc::SealedChannel> seal;
  std::vector<uint8_t> opened;     // the frame inside the last Sealed one
  std::vector<uint8_t> sealedOut;  // the reply, sealed; swapped with out
  bool closing = false;            // refused: flush the Error frame, then close
  Clock::time_point waitingSince;  // start of the handshake or of a partial frame
  Clock::time_point closeBy;

  bool Sending() const { return outSent < outSize; }
  // Such a connection runs against frameTimeout, measured from waitingSince.
  bool MidFrame() const { return !greeted || inUsed > 0; }
};

// The buffer grows by this much per read, and buffers above it are released once idle.
constexpr size_t ReadChunk = 64 * 1024;

}  // namespace

class OffsetServer::Loop {
 public:
  explicit Loop(OffsetServer& server) : server_(server) {}

  // fds and owners run in parallel: entry 0 is the wake-up fd, entry 1 is the listener while
  // accepts are not paused, and the rest are connections.
  void Run() {
    std::vector<pollfd> fds;
    std::vector<Connection*> owners;
    for (;;) {
      auto now = Clock::now();
      ExpireStalled(now);
      fds.clear();
      owners.clear();
      fds.push_back({server_.wakeFd_.Get(), POLLIN, 0});
      owners.push_back(nullptr);
      bool accepting = now >= acceptPausedUntil_;
      if (accepting) {
        fds.push_back({server_.listenFd_.Get(), POLLIN, 0});
        owners.push_back(nullptr);
      }
      for (Connection& c : connections_) {
        // While a reply is going out, nothing is read, so a client that does not read its answers
        // stops being read as well. A closing connection with nothing left to send asks for no
        // events and waits for its deadline.
        short events = c.Sending() ? POLLOUT : (c.closing ? 0 : POLLIN);
        fds.push_back({c.fd.Get(), events, 0});
        owners.push_back(&c);
      }
      int ready = poll(fds.data(), fds.size(), TimeoutMs(now));
      // Any poll failure other than EINTR ends the loop and closes every connection.
      if (ready < 0 && errno != EINTR) break;
      if (ready <= 0) continue;
      if (fds[0].revents & POLLIN) break;  // Stop()
      if (accepting && (fds[1].revents & POLLIN)) Accept();
      for (size_t i = accepting ? 2 : 1; i < fds.size(); ++i) {
        if (fds[i].revents == 0) continue;
        Connection& c = *owners[i];
        if (fds[i].revents & POLLOUT) Flush(c);
        // Flush may have closed the connection, hence the check before Receive.
        if (c.fd.Valid() && (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) Receive(c);
      }
      // Closed connections are removed only after the loop, because owners holds pointers into the
      // list.
      Sweep();
    }
    for (Connection& c : connections_) Close(c, "disconnected (server stopping)", Routine::Yes);
    Sweep();
  }

 private:
  // Returns the wait until the nearest deadline, meaning a close deadline, a frame or handshake
  // timeout, or the end of an accept pause. The extra millisecond makes the loop wake after the
  // deadline rather than just before it; the wait is capped at 60 s and is −1 (no timeout) when
  // nothing waits.
  int TimeoutMs(Clock::time_point now) const {
    auto next = Clock::time_point::max();
    for (const Connection& c : connections_) {
      if (c.closing)
        next = std::min(next, c.closeBy);
      else if (c.MidFrame())
        next = std::min(next, c.waitingSince + server_.options_.frameTimeout);
    }
    if (now < acceptPausedUntil_) next = std::min(next, acceptPausedUntil_);
    if (next == Clock::time_point::max()) return -1;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1;
    return int(std::clamp<long long>(ms, 0, 60000));
  }

  // The listener is non-blocking, so accepting continues until EAGAIN or an error returns.
  void Accept() {
    for (;;) {
      sockaddr_storage address{};
      socklen_t length = sizeof address;
      int fd = accept4(server_.listenFd_.Get(), reinterpret_cast<sockaddr*>(&address), &length,
                       SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        // Pausing accepts for 200 ms keeps poll from spinning on a listener that stays ready.
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
          // Out of descriptors: the backlog would wake us at once again.
          server_.Log("offsets: cannot accept a connection: " + std::string(std::strerror(errno)));
          acceptPausedUntil_ = Clock::now() + std::chrono::milliseconds(200);
        }
        return;
      }
      common::FileDescriptor accepted(fd);
      std::string peer = PeerName(reinterpret_cast<sockaddr*>(&address), length);
      // Over the limit, the client is sent a Busy error with a single send call, and the
      // connection is not kept.
      if (connections_.size() >= server_.options_.maxConnections) {
        uint8_t frame[wire::HeaderSize + 1 + 32];
        size_t size = wire::WriteError(frame, sizeof frame, wire::ErrorCode::Busy, "too many connections");
        (void)!send(fd, frame, size, MSG_NOSIGNAL);
        ++server_.rejected_;
        server_.Log("offsets: refused " + peer + ": too many connections");
        continue;
      }
      int one = 1;
      // Replies are small frames; TCP_NODELAY sends them without waiting to merge.
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      Connection& c = connections_.emplace_back();
      c.fd = std::move(accepted);
      c.peer = peer;
      // The handshake timer starts at accept.
      c.waitingSince = Clock::now();
      server_.connections_ = connections_.size();
      server_.LogConnection("offsets: " + peer + " connected");
    }
  }

  // Reads into `in` until the buffer is full, a read comes back short, or the socket would block,
  // and then answers what it can. The buffer never grows beyond one header plus the largest sealed
  // payload.
  void Receive(Connection& c) {
    for (;;) {
      if (c.in.size() - c.inUsed < ReadChunk)
        c.in.resize(std::min(c.inUsed + ReadChunk, wire::HeaderSize + size_t(fsuipc::MaxSealedPayload)));
      if (c.in.size() == c.inUsed) break;  // a whole frame is buffered; answer it first
      ssize_t n = recv(c.fd.Get(), c.in.data() + c.inUsed, c.in.size() - c.inUsed, 0);
      if (n > 0) {
        // Once greeted, the frame timer starts at the first byte of a new frame; before that, the
        // handshake timer set at accept keeps running.
        if (c.inUsed == 0 && c.greeted) c.waitingSince = Clock::now();
        c.inUsed += size_t(n);
        if (size_t(n) < ReadChunk) break;
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      // End of stream in mid-frame, or after a Challenge that was never answered, is logged as a
      // problem; a clean end between frames is routine.
      if (n == 0 && (c.inUsed > 0 || (c.challenged && !c.greeted)))
        Close(c, c.inUsed > 0 ? "disconnected in the middle of a frame"
                              : "disconnected without the key the server requires");
      else if (n == 0)
        Close(c, "disconnected", Routine::Yes);
      else
        Close(c, std::string("connection lost: ") + std::strerror(errno));
      return;
    }
    Serve(c);
  }

  // Answers buffered frames one at a time; a client gets no new answer
  // until it has taken the last one, which bounds what we hold for it.
  void Serve(Connection& c) {
    // Stops when the connection is closed or closing, when a reply is still unsent, or when no
    // bytes are buffered.
    while (c.fd.Valid() && !c.closing && !c.Sending() && c.inUsed > 0) {
      const auto received =
          wire::DecodeFrame({c.in.data(), c.inUsed}, c.seal ? fsuipc::MaxSealedPayload : wire::MaxPayload);
      if (received.status == wire::DecodeStatus::NeedMore) break;
      if (received.status == wire::DecodeStatus::Bad) {
        Refuse(c, received.error, received.why);
        break;
      }
      wire::DecodedFrame frame = received;
      // After a Challenge every frame, the Proof included, must come sealed; frame then becomes
      // the inner frame.
      if (c.challenged && !Unseal(c, received, &frame)) break;
      Answer answer;
      if (!c.greeted) {
        // Ensures room for a Challenge (header plus nonce) or a Welcome.
        c.out.resize(std::max<size_t>(c.out.size(), wire::HeaderSize + fsuipc::NonceSize));
        if (c.challenged) {
          if (frame.header.type != wire::FrameType::Proof ||
              !fsuipc::ProofMatches(server_.options_.key, c.nonce, c.clientNonce, frame.payload)) {
            Refuse(c, wire::ErrorCode::KeyRequired, "the server requires a key (not this one)");
            break;
          }
          answer = server_.space_.Welcome(c.out.data(), c.out.size());
          c.greeted = true;
          server_.LogConnection("offsets: " + c.peer + " proved the key; the link is sealed");
        } else if (frame.header.type != wire::FrameType::Hello) {
          Refuse(c, wire::ErrorCode::NotExpected, "no Hello first");
          break;
        } else if (!server_.options_.key.empty()) {
          if (!fsuipc::FillNonce(c.nonce)) {
            Refuse(c, wire::ErrorCode::KeyRequired, "the server has no random source for its challenge");
            break;
          }
          Challenge(c, frame.payload);
          // Challenge has already written the frame into out.
          answer.replySize = wire::HeaderSize + c.nonce.size();
        } else {
          answer = server_.space_.Welcome(c.out.data(), c.out.size());
          c.greeted = true;
        }
      } else if (frame.header.type == wire::FrameType::Exchange) {
        auto check = wire::CheckExchange(frame.payload);
        // The reply needs room for the bytes the exchange reads, or for an error with its reason,
        // whichever is larger.
        size_t need = wire::HeaderSize + std::max<size_t>(check.ok ? check.readBytes : 0, 1 + wire::MaxReasonLength);
        if (c.out.size() < need) c.out.resize(need);
        answer = server_.space_.Exchange(frame.payload, check, c.out.data(), c.out.size());
      } else if (frame.header.type == wire::FrameType::Key) {
        size_t need = wire::HeaderSize + 1 + wire::MaxReasonLength;
        if (c.out.size() < need) c.out.resize(need);
        answer = server_.space_.Key(frame.payload, c.out.data(), c.out.size());
      } else {
        Refuse(c, wire::ErrorCode::NotExpected, "only Exchange and Key frames after the handshake");
        break;
      }
      if (answer.refused) {
        Refuse(c, wire::ErrorCode::BadRequest, answer.why);
        break;
      }
      // The answered frame is dropped and any bytes after it move to the front, and the frame
      // timer restarts.
      std::memmove(c.in.data(), c.in.data() + received.frameSize, c.inUsed - received.frameSize);
      c.inUsed -= received.frameSize;
      c.waitingSince = Clock::now();
      // When the reply goes out in full, Flush calls Serve again, so further buffered frames can
      // be answered from inside this call.
      Send(c, answer.replySize);
    }
    // Give back buffers a large frame grew, once they are no longer needed.
    if (c.inUsed == 0 && c.in.size() > ReadChunk) std::vector<uint8_t>().swap(c.in);
    if (c.opened.size() > ReadChunk) std::vector<uint8_t>().swap(c.opened);
  }

  // Sends the nonce, and with the client's own nonce from its Hello makes
  // the seal its Proof and everything after must come in.
  void Challenge(Connection& c, std::span<const uint8_t> hello) {
    wire::WriteHeader(c.out.data(), wire::FrameType::Challenge, uint32_t(c.nonce.size()));
    std::memcpy(c.out.data() + wire::HeaderSize, c.nonce.data(), c.nonce.size());
    c.challenged = true;
    // A Hello without a nonce of exactly NonceSize bytes gets the challenge but no seal, so
    // whatever it sends next fails in Unseal.
    if (hello.size() != fsuipc::NonceSize) return;
    std::copy(hello.begin(), hello.end(), c.clientNonce.begin());
    const auto keys = fsuipc::DeriveSessionKeys(server_.options_.key, c.nonce, c.clientNonce);
    // When key derivation fails, seal stays empty and the Proof is refused in the same way.
    if (keys) c.seal = std::make_unique<fsuipc::SealedChannel>(*keys, fsuipc::SealedChannel::Side::Server);
  }

  // On a keyed connection every frame after the Hello must open under the
  // seal; what is inside is what we answer. False, refused, for anything
  // else: nothing of such a frame is applied.
  bool Unseal(Connection& c, const wire::DecodedFrame& received, wire::DecodedFrame* inner) {
    const char* why = c.greeted ? "a frame failed its seal (altered, replayed, reordered or injected)"
                                : "the server requires a key (not this one)";
    if (!c.seal || received.header.type != wire::FrameType::Sealed) {
      why = c.greeted ? "an unsealed frame on a sealed link" : "the server requires a key";
    } else {
      c.opened.resize(received.payload.size());
      // The whole received frame, header included, goes to Open, which writes the inner bytes into
      // opened.
      const auto size = c.seal->Open({c.in.data(), received.frameSize}, c.opened.data(), c.opened.size());
      if (size) {
        *inner = wire::DecodeFrame({c.opened.data(), *size});
        // The content must be exactly one complete frame, with no bytes left over.
        if (inner->status == wire::DecodeStatus::Ok && inner->frameSize == *size) return true;
        why = "a sealed frame without one whole frame inside";
      }
    }
    Refuse(c, c.greeted ? wire::ErrorCode::BadFrame : wire::ErrorCode::KeyRequired, why);
    return false;
  }

  // Sends the first `size` bytes of out, sealed once the link is.
  void Send(Connection& c, size_t size) {
    c.outSize = size;
    c.outSent = 0;
    // The Welcome after a good Proof is sent with greeted already set, so it goes out sealed;
    // Challenge and earlier refusals go out plain.
    if (c.greeted && c.seal) {
      c.sealedOut.resize(size + fsuipc::SealOverhead);
      c.outSize = c.seal->Seal({c.out.data(), size}, c.sealedOut.data(), c.sealedOut.size());
      // The swap puts the sealed bytes in out and keeps the old buffer as sealedOut, ready for the
      // next reply.
      std::swap(c.out, c.sealedOut);
    }
    Flush(c);
  }

  void Refuse(Connection& c, wire::ErrorCode code, const std::string& why) {
    ++server_.rejected_;
    server_.Log("offsets: rejected a frame from " + c.peer + ": " + why);
    c.out.resize(std::max<size_t>(c.out.size(), wire::HeaderSize + 1 + wire::MaxReasonLength));
    // closing stops further reads and serving, and Flush closes the connection once the Error has
    // been sent; closeBy limits how long that can take.
    c.closing = true;
    c.closeBy = Clock::now() + server_.options_.frameTimeout;
    Send(c, wire::WriteError(c.out.data(), c.out.size(), code, why));
  }

  // Writes until the reply is done or the socket would block. When it finishes, a refused
  // connection is closed; otherwise serving carries on with frames that are already buffered.
  void Flush(Connection& c) {
    while (c.fd.Valid() && c.Sending()) {
      ssize_t n = send(c.fd.Get(), c.out.data() + c.outSent, c.outSize - c.outSent, MSG_NOSIGNAL);
      if (n > 0) {
        c.outSent += size_t(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      Close(c, std::string("connection lost: ") + std::strerror(errno));
      return;
    }
    if (!c.fd.Valid()) return;
    if (c.closing) {
      Close(c, "closed after a rejected frame");
      return;
    }
    // Frames that arrived while the reply was going out.
    Serve(c);
  }

  // Connections closed here are removed right away, before the new poll set is built.
  void ExpireStalled(Clock::time_point now) {
    for (Connection& c : connections_) {
      if (!c.fd.Valid()) continue;
      if (c.closing && now >= c.closeBy) {
        Close(c, "closed: the rejection could not be delivered");
      } else if (!c.closing && c.MidFrame() && now - c.waitingSince >= server_.options_.frameTimeout) {
        Refuse(c, wire::ErrorCode::Timeout, c.greeted ? "frame not completed in time" : "no handshake in time");
      }
    }
    Sweep();
  }

  // A routine end is logged only where connections are.
  enum class Routine { No, Yes };
  void Close(Connection& c, const std::string& why, Routine routine = Routine::No) {
    if (!c.fd.Valid()) return;
    // Only the fd is reset; Sweep removes the entry later, so pointers held in Run stay valid.
    c.fd.Reset();
    const std::string line = "offsets: " + c.peer + " " + why;
    routine == Routine::Yes ? server_.LogConnection(line) : server_.Log(line);
  }

  void Sweep() {
    connections_.remove_if([](const Connection& c) { return !c.fd.Valid(); });
    // Keeps the server's connection count in step with the list.
    server_.connections_ = connections_.size();
  }

  OffsetServer& server_;
  // A list, so a connection's address stays put while others come and go.
  std::list<Connection> connections_;
  // Accepts are paused until this time point; the default, which lies in the past, means no pause.
  Clock::time_point acceptPausedUntil_{};
};

OffsetServer::OffsetServer(OffsetSpace& space, ServerOptions options) : space_(space), options_(std::move(options)) {}

OffsetServer::~OffsetServer() { Stop(); }

void OffsetServer::Log(const std::string& line) const {
  if (options_.log)
    options_.log(line);
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

void OffsetServer::LogConnection(const std::string& line) const {
  if (options_.logConnections) Log(line);
}

// Uses the port actually bound, so a requested port of 0 shows the one the system chose.
std::string OffsetServer::Address() const { return HostPort(options_.listenAddress, std::to_string(boundPort_)); }

// A server that is already running returns true without doing anything. On any failure, both fds
// are reset so that Running() stays false.
bool OffsetServer::Start(std::string* error) {
  if (Running()) return true;
  auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = why;
    listenFd_.Reset();
    wakeFd_.Reset();
    return false;
  };
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // Numeric host and port only, so no name lookup; AI_PASSIVE makes an empty host mean every
  // interface.
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV | AI_NUMERICHOST;
  addrinfo* found = nullptr;
  std::string port = std::to_string(options_.port);
  int rc = getaddrinfo(options_.listenAddress.c_str(), port.c_str(), &hints, &found);
  if (rc != 0 || found == nullptr)
    return fail("cannot listen on " + options_.listenAddress + ": not a numeric address");
  // Only the first address getaddrinfo returns is tried.
  listenFd_.Reset(socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  int one = 1;
  // SO_REUSEADDR lets the port be bound again while connections from an earlier run linger in
  // TIME_WAIT.
  if (listenFd_.Valid()) setsockopt(listenFd_.Get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  bool bound = listenFd_.Valid() && bind(listenFd_.Get(), found->ai_addr, found->ai_addrlen) == 0 &&
               listen(listenFd_.Get(), 128) == 0;
  // errno is saved before freeaddrinfo, which may change it.
  int bindError = errno;
  freeaddrinfo(found);
  if (!bound)
    return fail("cannot listen on " + HostPort(options_.listenAddress, port) + ": " + std::strerror(bindError));
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  getsockname(listenFd_.Get(), reinterpret_cast<sockaddr*>(&address), &length);
  // Reads the bound port back, which matters when options_.port is 0.
  boundPort_ = ntohs(address.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&address)->sin6_port
                                                   : reinterpret_cast<sockaddr_in*>(&address)->sin_port);
  wakeFd_.Reset(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!wakeFd_.Valid()) return fail(std::string("cannot create the wake-up event: ") + std::strerror(errno));
  // The thread starts only once both fds exist, because Run polls them from its first pass.
  thread_ = std::thread([this] { Loop(*this).Run(); });
  Log("offsets: listening on " + Address() + (options_.key.empty() ? "" : ", clients must prove the key"));
  if (!IsLoopbackAddress(options_.listenAddress) && options_.key.empty()) {
    Log("offsets: warning: " + Address() +
        " can be reached from other computers and asks for no key: anyone there can press keys and "
        "write offsets (lock it with --key-file FILE)");
  }
  return true;
}

void OffsetServer::Stop() {
  if (!Running()) return;
  uint64_t one = 1;
  (void)!write(wakeFd_.Get(), &one, sizeof one);
  thread_.join();
  listenFd_.Reset();
  wakeFd_.Reset();
  // Cleared here because the loop no longer runs to keep it current.
  connections_ = 0;
  Log("offsets: stopped listening on " + Address());
}

}  // namespace offsets

// The offset service's TCP listener: one thread that serves every client
// with non-blocking sockets, so no client can hold up another or the
// simulator's frame loop.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "common/filedescriptor.h"
#include "sim/offsets/offsetspace.h"

namespace offsets {

struct ServerOptions {
  std::string listenAddress = "127.0.0.1";
  uint16_t port = 8002;  // 0: any free port; Port() tells which
  // A handshake or a started frame must arrive whole within this, so a
  // client that trickles bytes cannot keep a connection forever.
  std::chrono::milliseconds frameTimeout{5000};
  size_t maxConnections = 512;
  // Not empty: every client must prove it holds this key before anything
  // else is served (see platform/fsuipc/linkkey.h).
  std::string key;
  // One line per event, without a newline; called on the server's thread.
  std::function<void(const std::string&)> log;
  // Also a line for every client that connects, proves the key or leaves as
  // it should; refusals, rejected frames and lost connections always have one.
  bool logConnections = true;
};

// 127.0.0.0/8, ::1 and 127.x.x.x mapped into IPv6: addresses only this
// computer reaches. False for anything else, and for a name.
bool IsLoopbackAddress(const std::string& numericHost);

class OffsetServer {
 public:
  OffsetServer(OffsetSpace& space, ServerOptions options);
  ~OffsetServer();
  OffsetServer(const OffsetServer&) = delete;
  OffsetServer& operator=(const OffsetServer&) = delete;

  // Binds and starts serving; false with a reason when the address cannot be
  // used (bad address, port taken).
  bool Start(std::string* error);
  void Stop();

  bool Running() const { return thread_.joinable(); }
  uint16_t Port() const { return boundPort_; }
  std::string Address() const;  // HOST:PORT actually bound
  size_t ConnectionCount() const { return connections_.load(); }
  uint64_t RejectedCount() const { return rejected_.load(); }

 private:
  class Loop;

  void Log(const std::string& line) const;
  void LogConnection(const std::string& line) const;

  OffsetSpace& space_;
  ServerOptions options_;
  common::FileDescriptor listenFd_;
  common::FileDescriptor wakeFd_;
  uint16_t boundPort_ = 0;
  std::thread thread_;
  std::atomic<size_t> connections_{0};
  std::atomic<uint64_t> rejected_{0};
};

}  // namespace offsets

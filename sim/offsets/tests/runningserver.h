// A real offset server on a loopback port reserved for it, serving the in-process entry
// too, with its log kept for assertions.
#pragma once

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/fsuipc/serveraddress.h"
#include "sim/offsets/hostentry.h"
#include "sim/offsets/offsetserver.h"
#include "sim/offsets/tests/portreservation.h"

namespace offsets::testsupport {

class RunningServer {
 public:
  explicit RunningServer(ServerOptions options = {})
      : reservation_(LoopbackOf(options)), server_(space, WithTestDefaults(options)) {
    std::string error;
    started = reservation_.Port() != 0 && server_.Start(&error);
    if (reservation_.Port() == 0) error = "no loopback port to reserve";
    startError = error;
    ServeInProcess(&space);
  }
  ~RunningServer() {
    ServeInProcess(nullptr);
    server_.Stop();
  }

  // Stopped and started again, it listens on the same address.
  OffsetServer& server() { return server_; }
  fsuipc::ServerAddress Address() const { return {listenAddress_, server_.Port()}; }

  std::vector<std::string> Log() {
    std::lock_guard lock(logMutex_);
    return log_;
  }
  // The server logs on its own thread, sometimes just after the client saw
  // the effect, so this waits up to two seconds for the line.
  bool LogHas(const std::string& part) {
    for (int i = 0; i < 200; ++i) {
      auto lines = Log();
      if (std::any_of(lines.begin(), lines.end(),
                      [&](const std::string& l) { return l.find(part) != std::string::npos; }))
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  OffsetSpace space;
  bool started = false;
  std::string startError;

 private:
  // Loopback always: 127.0.0.1 unless the test names another loopback address.
  static std::string LoopbackOf(const ServerOptions& options) {
    return IsLoopbackAddress(options.listenAddress) ? options.listenAddress : "127.0.0.1";
  }
  ServerOptions WithTestDefaults(ServerOptions options) {
    options.listenAddress = LoopbackOf(options);
    listenAddress_ = options.listenAddress;
    options.port = reservation_.Port();
    options.log = [this](const std::string& line) {
      std::lock_guard lock(logMutex_);
      log_.push_back(line);
    };
    return options;
  }

  PortReservation reservation_;
  std::string listenAddress_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
  OffsetServer server_;
};

}  // namespace offsets::testsupport

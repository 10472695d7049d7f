// A real offset server on a free loopback port, serving the in-process entry
// too, with its log kept for assertions.
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/fsuipc/serveraddress.h"
#include "sim/offsets/hostentry.h"
#include "sim/offsets/offsetserver.h"

namespace offsets::testing {

class RunningServer {
 public:
  explicit RunningServer(ServerOptions options = {}) : server_(space, WithTestDefaults(options)) {
    std::string error;
    started = server_.Start(&error);
    startError = error;
    ServeInProcess(&space);
  }
  ~RunningServer() {
    ServeInProcess(nullptr);
    server_.Stop();
  }

  OffsetServer& server() { return server_; }
  fsuipc::ServerAddress Address() const { return {"127.0.0.1", server_.Port()}; }

  std::vector<std::string> Log() {
    std::lock_guard lock(logMutex_);
    return log_;
  }
  bool LogHas(const std::string& part) {
    auto lines = Log();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  OffsetSpace space;
  bool started = false;
  std::string startError;

 private:
  ServerOptions WithTestDefaults(ServerOptions options) {
    options.listenAddress = "127.0.0.1";
    options.port = 0;
    options.log = [this](const std::string& line) {
      std::lock_guard lock(logMutex_);
      log_.push_back(line);
    };
    return options;
  }

  std::mutex logMutex_;
  std::vector<std::string> log_;
  OffsetServer server_;
};

}  // namespace offsets::testing

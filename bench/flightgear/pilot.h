// What the FlightGear bench programs share: the pilot's own line to
// FlightGear, the probe's commands to kestrane-sim, a bounded wait.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/testing/childprocess.h"
#include "common/testing/waituntil.h"
#include "sim/flightgear/propertyconnection.h"
#include "tools/probe/probe.h"

namespace bench {

// One request answered at a time; a slow FlightGear is waited for.
class Pilot {
 public:
  using PropertyConnection = flightgear::PropertyConnection;
  explicit Pilot(uint16_t port) : connection_(Settings(port)) {}
  static PropertyConnection::Settings Settings(uint16_t port) {
    PropertyConnection::Settings settings;
    settings.port = port;
    settings.answerTimeout = std::chrono::milliseconds(20000);
    return settings;
  }
  bool Connect(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      connection_.Poll();
      if (connection_.connected()) return Get("/sim/time/elapsed-sec").has_value();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  std::optional<std::string> Get(const std::string& path) {
    std::optional<std::string> value;
    if (!connection_.Get(path, [&](std::string_view text) { value = std::string(text); })) return std::nullopt;
    while (!value && connection_.connected()) {
      connection_.Poll();
      if (!value) std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return value;
  }
  double Number(const std::string& path) { return std::atof(Get(path).value_or("nan").c_str()); }
  void Set(const std::string& path, const std::string& value) {
    connection_.Set(path, value);
    connection_.Poll();
  }
  void Run(const std::string& command, const std::string& arguments) {
    connection_.Run(command, arguments);
    connection_.Poll();
  }

 private:
  PropertyConnection connection_;
};

inline std::string Probe(const std::string& server, std::vector<std::string> command) {
  command.insert(command.begin(), {"--server", server});
  std::ostringstream out, err;
  // A key the gauge did not take is said, not lost in a later wait.
  if (probe::RunProbe(command, out, err) != 0) std::fputs(err.str().c_str(), stderr);
  return out.str();
}

inline bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
  return common::testing::WaitUntil(done, limit, std::chrono::milliseconds(2));
}

// The CDU through the probe, as a pilot works it: each entry once the page
// and the scratchpad show it.
struct Cdu {
  std::string server;
  std::string Screen() const { return Probe(server, {"screen"}); }
  void Press(const std::string& key) const { Probe(server, {"press", key}); }
  bool Shows(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(30)) const {
    return WaitFor([&] { return Screen().find(text) != std::string::npos; }, limit);
  }
  void Enter(const std::string& text, const std::string& key) const {
    Probe(server, {"type", text});
    Shows("|" + text);
    Press(key);
  }
};

// kestrane-sim with the Boeing aircraft, bridged to FlightGear on loopback.
inline common::testing::ChildProcess BridgedSim(uint16_t fgPort) {
  const std::string bin = std::filesystem::canonical("/proc/self/exe").parent_path().string();
  const std::string root = std::filesystem::path(bin).parent_path().string() + "/simroot";
  return common::testing::ChildProcess(bin + "/kestrane-sim",
                                       {"--root", root, "--aircraft", "Kestrane 737-800", "--port", "0", "--flightgear",
                                        "127.0.0.1:" + std::to_string(fgPort)},
                                       {.input = ""});
}

// Until it serves units and has reached FlightGear; its offset server's
// address in `server`.
inline bool AwaitBridgedSim(common::testing::ChildProcess& sim, std::string& server) {
  return WaitFor(
      [&] {
        const std::string text = sim.Output();
        const size_t listening = text.find("offsets: listening on ");
        if (listening == std::string::npos || text.find("connected to FlightGear") == std::string::npos) return false;
        server = text.substr(listening + 22, text.find('\n', listening) - listening - 22);
        return true;
      },
      std::chrono::seconds(180));
}

}  // namespace bench

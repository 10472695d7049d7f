// The kestrane-sim the two-unit benches press keys on: the Boeing gauge
// loaded, in a home of its own, and KESTRANE_SERVER pointing at it so every
// session and probe of the bench finds it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/testing/childprocess.h"

namespace bench {

class BoeingSimulator {
 public:
  // `arguments` go after the simulator's own (for instance --rate).
  BoeingSimulator(const char* bench, const std::vector<std::string>& arguments) : sim_(Start(arguments)) {
    const uint16_t port = sim_.WaitForPort();
    if (port == 0) {
      std::fprintf(stderr, "%s: the simulator did not start:\n%s", bench, sim_.Output().c_str());
      return;
    }
    server_ = "127.0.0.1:" + std::to_string(port);
    ::setenv("KESTRANE_SERVER", server_.c_str(), 1);
  }

  // HOST:PORT, or empty when it did not start.
  const std::string& Server() const { return server_; }
  const std::filesystem::path& Home() const { return home_.Path(); }

 private:
  common::testing::ChildProcess Start(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{"--root", KESTRANE_SIMROOT, "--aircraft", "Kestrane 737-800", "--port", "0"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return common::testing::ChildProcess(KESTRANE_SIM_PROGRAM, all, {.home = home_.Path()});
  }

  const common::testing::PrivateHome home_;
  common::testing::ChildProcess sim_;
  std::string server_;
};

}  // namespace bench

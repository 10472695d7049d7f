// The kestrane script's functions, run as the script runs them: bash with
// the script sourced (which defines its functions and starts nothing), then
// the given commands, with $1... the given arguments.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/testing/childprocess.h"
#include "common/testing/testfiles.h"

namespace tools::testing {

class KestraneScript : public common::testing::ChildProcess {
 public:
  KestraneScript(const std::string& commands, const std::vector<std::string>& arguments,
                 common::testing::ChildOptions options = {})
      : ChildProcess("/bin/bash", Arguments(commands, arguments), std::move(options)) {}

 private:
  static std::vector<std::string> Arguments(const std::string& commands, const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {"-c", "source \"$0\" && " + commands,
                                    common::testing::SourcePath("kestrane").string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return all;
  }
};

}  // namespace tools::testing

// The simulator's console commands: one line in, one line of answer out.
// Runs on the frame-loop thread, so it may touch everything.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

class Simulation;
class GaugeHost;

class Console {
 public:
  // Problem lines (loader errors) go to report, one per call.
  // Puts the console's own commands in front of the simulation's command
  // table, for as long as the console lives.
  Console(Simulation& simulation, GaugeHost& gauges, std::filesystem::path root,
          std::function<void(const std::string&)> report);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // The answer to one command line; empty for a blank line.
  std::string Execute(std::string_view line);
  bool QuitRequested() const { return quit_; }

  // Loads an aircraft and answers with a summary; problems go to report.
  std::string LoadAircraft(std::string_view title);
  std::string StatusLine() const;

 private:
  Simulation& simulation_;
  GaugeHost& gauges_;
  std::filesystem::path root_;
  std::function<void(const std::string&)> report_;
  bool quit_ = false;
};

}  // namespace sim

// kestrane-sim: the simulator stand-in. Loads an aircraft's gauge modules,
// runs the frame loop and reads console commands from standard input.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/version.h"
#include "platform/simfolder/simulatorrecord.h"
#include "sim/app/bundledfolder.h"
#include "sim/app/commandqueue.h"
#include "sim/app/components.h"
#include "sim/app/console.h"
#include "sim/app/frameloop.h"
#include "sim/app/inputreader.h"
#include "sim/app/options.h"
#include "sim/app/simulatorfolder.h"
#include "sim/core/simulation.h"
#include "sim/host/hostfunctions.h"
#include "sim/loader/gaugehost.h"

namespace {

// Written by the signal handler and read by the frame loop through Run; atomic because the handler
// can run at any moment on the main thread.
std::atomic<bool> stopRequested{false};

void OnStopSignal(int) { stopRequested = true; }

void InstallSignalHandlers() {
  // Value-initialised, so sa_flags and every other field start at zero.
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A reader that went away must not kill the simulator mid-frame.
  std::signal(SIGPIPE, SIG_IGN);
}

void Report(const std::string& line) {
  std::fprintf(stderr, "kestrane-sim: %s\n", line.c_str());
  std::fflush(stderr);
}

void Answer(const std::string& line) {
  std::fprintf(stdout, "%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  // argv + 1 skips the program name.
  const sim::ParsedOptions parsed = sim::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.help) {
    std::fputs(sim::UsageText(), stdout);
    return 0;
  }
  if (parsed.version) {
    std::printf("kestrane-sim %s\n", common::Version());
    return 0;
  }
  // Exit codes: 0 for help and version, 2 for bad arguments, 1 when the folder or a component
  // cannot be set up.
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "kestrane-sim: %s\n%s", parsed.error.c_str(), sim::UsageText());
    return 2;
  }
  const sim::Options& options = parsed.options;

  // The installed user folder is updated only when no --root was given, and before it is opened.
  if (options.root.empty()) sim::UpdateInstalledUserFolder(Report);
  const auto root = sim::OpenSimulatorFolder(options.root);
  if (!root) {
    Report(root.problem().Text());
    return 1;
  }
  // A failed record is reported as a warning only; the run goes on.
  if (std::string recordError; !simfolder::RecordSimulatorFolder(*root, recordError)) Report("warning: " + recordError);
  sim::SearchLibrariesInSimulatorFolder(*root);

  sim::Simulation simulation;
  simulation.SetPaused(options.paused);
  // Set before the components are created and cleared again only after the gauges are unloaded.
  sim::SetCurrentSimulation(&simulation);
  if (!sim::CreateComponents(simulation, options, Report)) return 1;

  // Installed only after setup, so a stop signal before this point still uses the default action.
  InstallSignalHandlers();
  sim::GaugeHost gauges;
  sim::Console console(simulation, gauges, *root, Report);
  Report("simulator folder " + root->string() + "; " + std::to_string(static_cast<int>(options.rateHz)) +
         " frames a second; type 'help' for commands");
  if (!options.aircraftTitle.empty()) Answer(console.LoadAircraft(options.aircraftTitle));

  {
    sim::CommandQueue commands;
    // Descriptor 0 is standard input; its lines go into the queue that the frame loop reads.
    sim::InputReader reader(0, commands);
    sim::FrameLoop loop(simulation, gauges, console, commands, Answer);
    // options.frames is empty unless --frames was given.
    loop.Run(options.rateHz, options.frames, stopRequested);
  }
  // The block above has already destroyed the loop, reader and queue before the gauges are
  // unloaded.
  gauges.Unload();
  sim::SetCurrentSimulation(nullptr);
  return 0;
}

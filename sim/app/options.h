// kestrane-sim's command line, parsed into one struct that the program and
// its components read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct Options {
  std::string root;  // empty: the installed simulator folder
  std::string aircraftTitle;
  std::string flightPlanPath;
  std::string navdataFolder;
  uint16_t port = 8002;
  std::string listenAddress = "127.0.0.1";
  std::string keyFile;  // empty: the offset server asks clients for no key
  bool offsetServer = true;
  // The offset server also logs each client that connects or leaves.
  bool verbose = false;
  double rateHz = 30.0;
  std::optional<uint64_t> frames;  // run this many frames, then unload and exit
  bool paused = false;
  uint32_t gpsDelayFrames = 1;
  // Bridged to FlightGear's property interface when the port is set.
  std::string flightGearHost = "127.0.0.1";
  uint16_t flightGearPort = 0;
};

struct ParsedOptions {
  Options options;
  bool help = false;
  bool version = false;
  std::string error;  // non-empty: bad arguments
};

ParsedOptions ParseOptions(const std::vector<std::string>& arguments);
const char* UsageText();

// $XDG_DATA_HOME/kestrane/simroot, else ~/.local/share/kestrane/simroot.
std::string InstalledSimulatorFolder();

}  // namespace sim

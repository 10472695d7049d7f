/*
 * Turns the program's argument list into a ParsedOptions: each argument is matched by name, takes
 * its value either after '=' or from the next argument, and is checked before it is stored in
 * Options. Parsing stops at the first bad argument and leaves only its message in error; help and
 * version are flags that main checks before error. ParseHostPort splits the --flightgear value
 * into host and port. InstalledSimulatorFolder gives the default folder from the environment when
 * --root is absent.
 */
#include "sim/app/options.h"

#include <cstdlib>
#include <limits>

#include "common/numberparse.h"

namespace sim {

namespace {

// "5501", "127.0.0.1:5501" or "[::1]:5501".
bool ParseHostPort(const std::string& text, std::string& host, uint16_t& port) {
  const size_t colon = text.rfind(':');
  // With no colon the host keeps the caller's current value, so a bare "5501" keeps the default
  // host.
  std::string hostText = colon == std::string::npos ? host : text.substr(0, colon);
  if (hostText.size() >= 2 && hostText.front() == '[' && hostText.back() == ']') {
    hostText = hostText.substr(1, hostText.size() - 2);
  } else if (hostText.find(':') != std::string::npos) {
    return false;
  }
  uint32_t number = 0;
  // Port 0 is refused here, unlike --port; host and port are written only once both are valid.
  if (hostText.empty() || !common::ParseInteger(text.substr(colon == std::string::npos ? 0 : colon + 1), number) ||
      number == 0 || number > 65535) {
    return false;
  }
  host = hostText;
  port = static_cast<uint16_t>(number);
  return true;
}

}  // namespace

const char* UsageText() {
  return "usage: kestrane-sim [--root DIR] [--aircraft TITLE] [--flightplan FILE]\n"
         "                    [--port N] [--listen ADDR] [--no-offset-server]\n"
         "                    [--rate HZ] [--frames N] [--paused] [--navdata DIR]\n"
         "                    [--gps-delay FRAMES] [--flightgear [HOST:]PORT] [--key-file FILE]\n"
         "                    [--verbose]\n"
         "       kestrane-sim --help | --version\n"
         "  --root DIR          simulator folder (default: the installed one,\n"
         "                      $XDG_DATA_HOME/kestrane/simroot)\n"
         "  --aircraft TITLE    aircraft to load at start, by its aircraft.cfg title\n"
         "  --flightplan FILE   flight plan (.pln) to load at start\n"
         "  --port N            offset server port (default 8002; 0: any free port)\n"
         "  --listen ADDR       offset server address (default 127.0.0.1)\n"
         "  --key-file FILE     lock the offset server: clients must prove this key\n"
         "  --no-offset-server  run without the offset server\n"
         "  --verbose           log every client that connects to the offset server or leaves\n"
         "  --rate HZ           frames per second, 1 to 1000 (default 30)\n"
         "  --frames N          run N frames, unload and exit\n"
         "  --paused            start with the simulation time stopped\n"
         "  --navdata DIR       navigation data folder (apt.dat, nav.dat, fix.dat)\n"
         "  --gps-delay FRAMES  frames before the GPS answers a facility request (default 1)\n"
         "  --flightgear [HOST:]PORT  fly FlightGear: its aircraft, radios and route through\n"
         "                      its telnet property interface (host default 127.0.0.1);\n"
         "                      navigation data from its data folder unless --navdata\n"
         "  --help              print this help and exit\n"
         "  --version           print the version and exit\n"
         "Commands are read from standard input, one a line; type 'help' for the list.\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> inlineValue;
    // Only arguments beginning with "--" are split at '=': "--rate=60" gives the name "--rate" and
    // the value "60", while "-h=x" stays whole and is unknown.
    if (const size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
      inlineValue = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    // Records the message and returns a copy of the result so far, which ends parsing at the first
    // error.
    const auto fail = [&](const std::string& why) {
      parsed.error = why;
      return parsed;
    };
    // True only without an '=' value, so "--paused=yes" is refused.
    const auto flag = [&]() { return !inlineValue; };
    std::string value;
    // Uses the '=' value or else consumes the next argument and moves i past it; a value-taking
    // option as the last argument fails.
    const auto takeValue = [&]() {
      if (inlineValue) {
        value = *inlineValue;
        return true;
      }
      if (i + 1 >= arguments.size()) return false;
      value = arguments[++i];
      return true;
    };

    // Neither flag stops the loop, but main tests help and version before error, so "--help
    // --bogus" still prints the usage and exits 0.
    if (name == "--help" || name == "-h") {
      parsed.help = true;
    } else if (name == "--version") {
      parsed.version = true;
    } else if (name == "--no-offset-server" || name == "--paused" || name == "--verbose") {
      if (!flag()) return fail(name + " takes no value");
      bool& target = name == "--paused" ? o.paused : name == "--verbose" ? o.verbose : o.offsetServer;
      // --no-offset-server sets offsetServer to false; --paused and --verbose set their flags to
      // true.
      target = name != "--no-offset-server";
    } else if (name == "--root" || name == "--aircraft" || name == "--flightplan" || name == "--navdata" ||
               name == "--listen" || name == "--key-file") {
      // An empty value is refused, whether it is typed as "--root=" or as an empty next argument.
      if (!takeValue() || value.empty()) return fail(name + " needs a value");
      std::string& target = name == "--root"         ? o.root
                            : name == "--aircraft"   ? o.aircraftTitle
                            : name == "--flightplan" ? o.flightPlanPath
                            : name == "--navdata"    ? o.navdataFolder
                            : name == "--key-file"   ? o.keyFile
                                                     : o.listenAddress;
      target = value;
    } else if (name == "--port") {
      uint32_t port = 0;
      // 0 takes any free port; the offset server logs the one it got.
      if (!takeValue() || !common::ParseInteger(value, port) || port > 65535) {
        return fail("--port needs a port number from 0 to 65535");
      }
      o.port = static_cast<uint16_t>(port);
    } else if (name == "--rate") {
      double rate = 0;
      // The negated range test also refuses NaN, which fails both comparisons.
      if (!takeValue() || !common::ParseDouble(value, rate) || !(rate >= 1.0 && rate <= 1000.0)) {
        return fail("--rate needs frames per second from 1 to 1000");
      }
      o.rateHz = rate;
    } else if (name == "--frames") {
      uint64_t frames = 0;
      // 0 is accepted, and main passes it on to the frame loop unchanged.
      if (!takeValue() || !common::ParseInteger(value, frames)) return fail("--frames needs a whole number of frames");
      o.frames = frames;
    } else if (name == "--gps-delay") {
      uint32_t delay = 0;
      if (!takeValue() || !common::ParseInteger(value, delay))
        return fail("--gps-delay needs a whole number of frames");
      o.gpsDelayFrames = delay;
    } else if (name == "--flightgear") {
      if (!takeValue() || !ParseHostPort(value, o.flightGearHost, o.flightGearPort)) {
        return fail("--flightgear needs PORT or HOST:PORT (a numeric address, port 1 to 65535)");
      }
    } else {
      // The message quotes the argument as typed, including any "=value".
      return fail("unknown argument '" + arguments[i] + "'");
    }
  }
  return parsed;
}

// A set but empty XDG_DATA_HOME is ignored; with no HOME either, the path is relative to the
// working directory: "./.local/share/kestrane/simroot".
std::string InstalledSimulatorFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome) return std::string(dataHome) + "/kestrane/simroot";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/kestrane/simroot";
}

}  // namespace sim

#include "bench/flightgear/fly.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/flightgear/pilot.h"
#include "sim/flightgear/propertyconnection.h"
#include "sim/flightgear/routemanager.h"
#include "sim/geo/greatcircle.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;
using flightgear::FormatNumber;
using flightgear::WaypointPath;

// Where the aircraft is put, 3 NM south of KSEA, and the route around it:
// three fixes of FlightGear's data, 4 to 11 NM away.
constexpr geo::LatLon Start{47.40, -122.31};
const char* const Fixes[] = {"BUCKK", "AMPSO", "FAVDU"};
constexpr double AltitudeFt = 3000;
constexpr double SpeedUp = 4;

// PROGRESS's active waypoint: the first word of its second data line, inside
// the frame (the probe notes a highlight after the frame's right border).
// PROGRESS rather than LEGS, whose list ends before the destination.
std::string ProgressActive(const std::string& screen) {
  std::istringstream lines(screen);
  std::string line;
  for (int i = 0; i < 6 && std::getline(lines, line); ++i) {
  }
  const size_t left = line.find('|');
  const size_t right = line.find('|', left + 1);
  if (left == std::string::npos || right == std::string::npos) return "";
  std::istringstream words(line.substr(left + 1, right - left - 1));
  std::string word;
  words >> word;
  return word;
}

// Off the leg from `from` to `to`, in NM; flat, as the legs here are short.
double CrossTrackNm(geo::LatLon from, geo::LatLon to, geo::LatLon here) {
  constexpr double Radians = 3.14159265358979323846 / 180;
  const double off = geo::InitialCourseTrueDeg(from, here) - geo::InitialCourseTrueDeg(from, to);
  return std::abs(geo::DistanceNm(from, here) * std::sin(off * Radians));
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The autopilot on the active route, every way FlightGear offers it (each
// write is harmless to an aircraft without that system).
void EngageAutopilot(Pilot& pilot) {
  pilot.Set("/instrumentation/gps/command", "leg");
  // The generic autopilot: the GPS drives the true heading it holds.
  pilot.Set("/autopilot/settings/gps-driving-true-heading", "true");
  pilot.Set("/autopilot/locks/heading", "true-heading-hold");
  pilot.Set("/autopilot/settings/target-altitude-ft", FormatNumber(AltitudeFt, 0));
  pilot.Set("/autopilot/locks/altitude", "altitude-hold");
  // The c172p's KAP140: NAV on NAV 1's needle, which shows the GPS course.
  const std::string kap = "/autopilot/KAP140/";
  pilot.Set("/instrumentation/nav[0]/slaved-to-gps", "true");
  pilot.Set(kap + "settings/target-alt-pressure", FormatNumber(pilot.Number("/systems/static/pressure-inhg"), 3));
  for (const char* lock : {"roll-axis", "nav-hold", "pitch-axis", "alt-hold"}) pilot.Set(kap + "locks/" + lock, "true");
}

// In the air over the start, heading for the first waypoint, engine running.
void Launch(Pilot& pilot, double headingDeg) {
  const std::pair<const char*, std::string> presets[] = {
      {"latitude-deg", FormatNumber(Start.latDeg, 6)}, {"longitude-deg", FormatNumber(Start.lonDeg, 6)},
      {"altitude-ft", FormatNumber(AltitudeFt, 0)},    {"airspeed-kt", "110"},
      {"heading-deg", FormatNumber(headingDeg, 0)},    {"onground", "false"},
  };
  for (const auto& [name, value] : presets) pilot.Set(std::string("/sim/presets/") + name, value);
  pilot.Run("reposition", "");
  std::this_thread::sleep_for(std::chrono::seconds(5));
  pilot.Set("/fdm/jsbsim/propulsion/set-running", "0");
  pilot.Set("/controls/engines/engine[0]/mixture", "1");
  // The ufo's throttle is its speed: 0.03 is a light aircraft's, 120 kt.
  const bool ufo = pilot.Get("/sim/aircraft").value_or("") == "ufo";
  pilot.Set("/controls/engines/engine[0]/throttle", ufo ? "0.03" : "1");
}

}  // namespace

int Fly(uint16_t fgPort) {
  // A flight takes minutes: each line as it happens, into a file too.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Pilot pilot(fgPort);
  if (!pilot.Connect(std::chrono::seconds(10))) {
    std::printf("bench_flightgear --fly: no FlightGear answers on 127.0.0.1:%u\n", unsigned(fgPort));
    return 1;
  }
  pilot.Set("/position/latitude-deg", FormatNumber(Start.latDeg, 6));
  pilot.Set("/position/longitude-deg", FormatNumber(Start.lonDeg, 6));
  // FlightGear's route empty, so the CDU's route is the one flown.
  pilot.Set("/autopilot/route-manager/input", "@CLEAR");
  pilot.Set(flightgear::DepartureAirportPath, "");
  pilot.Set(flightgear::DestinationAirportPath, "");
  common::testing::ChildProcess sim = BridgedSim(fgPort);
  std::string server;
  const auto stop = [&](int code) {
    pilot.Set("/sim/speed-up", "1");
    sim.Signal(SIGTERM);
    sim.Wait();
    return code;
  };
  if (!AwaitBridgedSim(sim, server)) {
    std::fprintf(stderr, "bench_flightgear --fly: kestrane-sim did not start or reach FlightGear:\n%s",
                 sim.Output().c_str());
    return stop(1);
  }
  const Cdu cdu{server};
  const auto screen = [&] { return cdu.Screen(); };
  const auto press = [&](const std::string& key) { cdu.Press(key); };
  // FlightGear answering slowly, the CDU's lookups may take a while.
  const auto shows = [&](const std::string& text) { return cdu.Shows(text, std::chrono::seconds(60)); };
  const auto enter = [&](const std::string& text, const std::string& key) { cdu.Enter(text, key); };

  // The route on the CDU: origin, destination, then the fixes before the
  // destination, each on RTE 2's end-of-route row.
  press("RTE");
  shows("ORIGIN");
  enter("KSEA", "1L");
  shows("KSEA      ");
  enter("KTIW", "1R");
  // Right-aligned against the frame: on the page, not in the scratchpad.
  bool built = shows("KTIW|");
  press("NEXT PAGE");
  for (size_t i = 0; built && i < std::size(Fixes); ++i) {
    enter(Fixes[i], std::to_string(i + 1) + "R");
    // A name several fixes share: the nearest, listed first.
    if (cdu.Shows("SELECT DESIRED", std::chrono::seconds(5))) press("1L");
    built = shows(std::string(Fixes[i]) + "|");
  }
  // FlightGear holds it: KSEA, the fixes, KTIW.
  const size_t count = std::size(Fixes) + 2;
  built = built && WaitFor(
                       [&] {
                         return pilot.Number(flightgear::RouteCountPath) == double(count) &&
                                pilot.Get(WaypointPath(count - 2, "id")) == Fixes[std::size(Fixes) - 1];
                       },
                       std::chrono::seconds(60));
  if (!built) {
    std::fprintf(stderr, "bench_flightgear --fly: the route did not reach FlightGear; the CDU:\n%s", screen().c_str());
    return stop(1);
  }
  std::vector<geo::LatLon> positions;
  for (size_t i = 0; i < count; ++i) {
    positions.push_back(
        {pilot.Number(WaypointPath(i, "latitude-deg")), pilot.Number(WaypointPath(i, "longitude-deg"))});
  }
  for (size_t i = 1; i + 1 < count; ++i) {
    std::printf("waypoint %-6s %4.1f NM from the start\n", Fixes[i - 1], geo::DistanceNm(Start, positions[i]));
  }
  press("PROG");

  Launch(pilot, geo::InitialCourseTrueDeg(Start, positions[1]));
  pilot.Set("/autopilot/route-manager/active", "true");
  pilot.Set(flightgear::CurrentWaypointPath, "1");
  EngageAutopilot(pilot);
  pilot.Set("/sim/speed-up", FormatNumber(SpeedUp, 0));
  std::printf("in the air at %.0f ft over N%.2f W%.2f, %s, time x%.0f\n", AltitudeFt, Start.latDeg, -Start.lonDeg,
              pilot.Get("/sim/aircraft").value_or("?").c_str(), SpeedUp);

  bool allPassed = true;
  double largest = 0, slowestCdu = 0, largestOffLeg = 0;
  const auto flying = Clock::now();
  const double simStart = pilot.Number("/sim/time/elapsed-sec");
  const auto deadline = Clock::now() + std::chrono::minutes(20);
  for (size_t target = 1; target + 1 < count; ++target) {
    double closest = INFINITY;
    double current = double(target);
    while (current == double(target) && Clock::now() < deadline) {
      const geo::LatLon here{pilot.Number("/position/latitude-deg"), pilot.Number("/position/longitude-deg")};
      if (std::isfinite(here.latDeg)) {
        closest = std::min(closest, geo::DistanceNm(here, positions[target]));
        // The first leg starts at the airport, away from the start: that one is joined, not flown.
        if (target > 1)
          largestOffLeg = std::max(largestOffLeg, CrossTrackNm(positions[target - 1], positions[target], here));
      }
      current = pilot.Number(flightgear::CurrentWaypointPath);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (current == double(target)) {
      std::printf("%s not reached in time: closest %.1f NM\n", Fixes[target - 1], closest);
      allPassed = false;
      break;
    }
    const auto sequenced = Clock::now();
    const std::string next = target + 2 < count ? Fixes[target] : "KTIW";
    const bool followed = WaitFor([&] { return ProgressActive(screen()) == next; }, std::chrono::seconds(30));
    const double cduSeconds = Seconds(sequenced);
    std::printf("passed %s at %.1f NM, CDU active %s after %.1f s\n", Fixes[target - 1], closest,
                followed ? next.c_str() : ProgressActive(screen()).c_str(), cduSeconds);
    largest = std::max(largest, closest);
    slowestCdu = std::max(slowestCdu, cduSeconds);
    allPassed = allPassed && followed && closest <= 1.0 && cduSeconds <= 5.0;
  }
  std::printf("largest distance %.1f NM, slowest CDU %.1f s, largest cross-track error %.2f NM between the waypoints\n",
              largest, slowestCdu, largestOffLeg);
  std::printf("flown in %.0f s, %.0f s of FlightGear's time, FlightGear drawing %.0f frame(s) a second\n",
              Seconds(flying), pilot.Number("/sim/time/elapsed-sec") - simStart, pilot.Number("/sim/frame-rate"));
  std::printf("%s: %zu waypoints, each passed within 1 NM and followed by the CDU within 5 s: %s\n",
              allPassed ? "passed" : "FAILED", std::size(Fixes), allPassed ? "yes" : "no");
  return stop(allPassed ? 0 : 1);
}

}  // namespace bench

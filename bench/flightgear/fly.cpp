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
constexpr double MostSpeedUp = 4;
// An autopilot updates once a frame: time runs faster only while it still
// gets this many updates a simulated second, or it weaves and circles.
constexpr double AutopilotUpdatesPerSecond = 10;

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

// Waits for this much of FlightGear's time, however slowly it runs.
void WaitSimSeconds(Pilot& pilot, double seconds) {
  const double from = pilot.Number("/sim/time/elapsed-sec");
  WaitFor([&] { return pilot.Number("/sim/time/elapsed-sec") - from >= seconds; }, std::chrono::minutes(2));
}

// The autopilot on the active route, every way FlightGear offers it (each
// write is harmless to an aircraft without that system).
void EngageAutopilot(Pilot& pilot) {
  pilot.Set("/instrumentation/gps/command", "leg");
  // The generic autopilot: the GPS drives the true heading it holds.
  pilot.Set("/autopilot/settings/gps-driving-true-heading", "true");
  pilot.Set("/autopilot/locks/heading", "true-heading-hold");
  pilot.Set("/autopilot/settings/target-altitude-ft", FormatNumber(AltitudeFt, 0));
  pilot.Set("/autopilot/locks/altitude", "altitude-hold");
  // The c172p's KAP140 in NAV as its NAV button leaves it once the needle is
  // captured: the needle (NAV 1, showing the GPS's course) bends the course
  // set on the heading bug, which SetCourse keeps on the leg's.
  const std::string kap = "/autopilot/KAP140/";
  // Off first, its controllers' outputs zeroed: they carry what they last
  // held (a flight before this one) into the next engagement.
  for (const char* lock : {"roll-axis", "hdg-hold", "nav-hold", "pitch-axis", "alt-hold"})
    pilot.Set(kap + "locks/" + lock, "false");
  for (const char* output : {"target-intercept-angle", "target-turn-rate", "target-pressure-rate"})
    pilot.Set(kap + "settings/" + output, "0");
  pilot.Set("/controls/flight/aileron", "0");
  WaitSimSeconds(pilot, 1);
  pilot.Set("/instrumentation/nav[0]/slaved-to-gps", "true");
  pilot.Set(kap + "settings/target-alt-pressure", FormatNumber(pilot.Number("/systems/static/pressure-inhg"), 3));
  for (const char* lock : {"roll-axis", "hdg-hold", "nav-hold", "pitch-axis", "alt-hold"})
    pilot.Set(kap + "locks/" + lock, "true");
  pilot.Set(kap + "locks/roll-mode", "3");   // NAV
  pilot.Set(kap + "locks/pitch-mode", "2");  // ALT
}

// The KAP140 takes the course to fly from the heading bug, as a pilot sets
// it for each leg: the GPS's desired course (magnetic) of the active leg.
void SetCourse(Pilot& pilot, double& lastCourse) {
  const double course = pilot.Number("/instrumentation/gps/desired-course-deg");
  if (!std::isfinite(course) || std::abs(course - lastCourse) < 0.5) return;
  pilot.Set("/autopilot/settings/heading-bug-deg", FormatNumber(course, 1));
  lastCourse = course;
}

// In the air over the start, heading for the first waypoint, engine running
// at full power, flaps up.
void Launch(Pilot& pilot, double headingDeg) {
  const std::pair<const char*, std::string> presets[] = {
      {"latitude-deg", FormatNumber(Start.latDeg, 6)}, {"longitude-deg", FormatNumber(Start.lonDeg, 6)},
      {"altitude-ft", FormatNumber(AltitudeFt, 0)},    {"airspeed-kt", "110"},
      {"heading-deg", FormatNumber(headingDeg, 0)},    {"onground", "false"},
  };
  for (const auto& [name, value] : presets) pilot.Set(std::string("/sim/presets/") + name, value);
  pilot.Run("reposition", "");
  pilot.Set("/fdm/jsbsim/propulsion/set-running", "0");
  // The c172p sets itself up for an approach 5 s after a start in the air
  // (power back, full flaps): power and flaps are set after that.
  WaitSimSeconds(pilot, 7);
  pilot.Set("/controls/engines/engine[0]/mixture", "1");
  // The ufo's throttle is its speed: 0.03 is a light aircraft's, 120 kt.
  const bool ufo = pilot.Get("/sim/aircraft").value_or("") == "ufo";
  for (const char* throttle : {"/controls/engines/engine[0]/throttle", "/controls/engines/current-engine/throttle"})
    pilot.Set(throttle, ufo ? "0.03" : "1");
  pilot.Set("/controls/flight/flaps", "0");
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
  const double frameRate = pilot.Number("/sim/frame-rate");
  const double speedUp =
      std::clamp(std::floor(std::isfinite(frameRate) ? frameRate / AutopilotUpdatesPerSecond : 1), 1.0, MostSpeedUp);
  pilot.Set("/sim/speed-up", FormatNumber(speedUp, 0));
  std::printf("in the air at %.0f ft over N%.2f W%.2f, %s, time x%.0f\n", AltitudeFt, Start.latDeg, -Start.lonDeg,
              pilot.Get("/sim/aircraft").value_or("?").c_str(), speedUp);

  bool allPassed = true;
  double largest = 0, slowestCdu = 0, largestOffLeg = 0;
  const auto flying = Clock::now();
  const double simStart = pilot.Number("/sim/time/elapsed-sec");
  const auto deadline = Clock::now() + std::chrono::minutes(20);
  double course = NAN;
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
      SetCourse(pilot, course);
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

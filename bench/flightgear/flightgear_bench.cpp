// Kestrane flying a running FlightGear, end to end:
//  - a CDU key that tunes NAV 1 (AUTOTUNE on DATA, with a typed ARRIVAL ILS
//    frequency) until FlightGear's NAV 1 property reads the frequency;
//  - a FlightGear position change until the CDU's POS INIT shows it;
//  - the bridge's processor time per simulated second (the FlightGear
//    component alone, in this process, and the whole kestrane-sim).
// kestrane-sim runs as its own process with the Boeing aircraft; keys and
// screens go through the offset service as kestrane-probe sends them; a
// second property connection plays the pilot in FlightGear.
//   bench_flightgear [SAMPLES]   FlightGear on 127.0.0.1:$KESTRANE_FLIGHTGEAR_PORT
//                                (default 5501); skipped when none answers
//   bench_flightgear --fly       FlightGear's autopilot flies a route built on
//                                the CDU (fly.h)
#include <signal.h>

#include <algorithm>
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

#include "bench/flightgear/fly.h"
#include "bench/flightgear/pilot.h"
#include "bench/processcpu.h"
#include "common/testing/childprocess.h"
#include "common/testing/waituntil.h"
#include "sim/core/simulation.h"
#include "sim/flightgear/aircraftfeed.h"
#include "sim/flightgear/flightgearcomponent.h"
#include "sim/flightgear/propertyconnection.h"
#include "sim/navigation/navigationsetup.h"
#include "tools/probe/probe.h"

namespace {

using bench::Cdu;
using bench::Pilot;
using bench::Probe;
using bench::WaitFor;
using Clock = std::chrono::steady_clock;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

void Report(const char* what, std::vector<double> ms) {
  if (ms.empty()) {
    std::printf("%-48s no samples\n", what);
    return;
  }
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
  std::printf("%-48s median %7.1f ms  p99 %7.1f ms  (%zu samples, min %.1f, max %.1f)\n", what, at(0.5), at(0.99),
              ms.size(), ms.front(), ms.back());
}

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// The bridge alone: a simulation with the FlightGear component at 30 frames
// a second; its frame thread's processor time over FlightGear's seconds.
void MeasureBridgeCpu(uint16_t port, Pilot& pilot, double seconds) {
  sim::Simulation simulation;
  navigation::NavigationSetup setup;
  setup.aptText = "I\n1100 Bench\n";
  flightgear::FlightGearComponent::Settings settings;
  settings.connection.port = port;
  setup.aircraft = [&](std::shared_ptr<navigation::Navigation> navigation) {
    return std::make_unique<flightgear::FlightGearComponent>(std::move(navigation), settings);
  };
  std::string error;
  if (!navigation::InstallNavigation(simulation, setup, error)) return;
  const double startSim = std::atof(pilot.Get("/sim/time/elapsed-sec").value_or("0").c_str());
  const double startCpu = ThreadCpuSeconds();
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  auto next = Clock::now();
  while (Clock::now() < end) {
    navigation::StepFrame(simulation, 1.0 / 30);
    next += std::chrono::milliseconds(33);
    std::this_thread::sleep_until(next);
  }
  const double cpu = ThreadCpuSeconds() - startCpu;
  const double simSeconds = std::atof(pilot.Get("/sim/time/elapsed-sec").value_or("0").c_str()) - startSim;
  std::printf("%-48s %.2f ms per simulated second (%.1f s simulated, %.3f s CPU)\n", "bridge component CPU",
              simSeconds > 0 ? cpu * 1000 / simSeconds : 0.0, simSeconds, cpu);
}

}  // namespace

int main(int argc, char** argv) {
  const char* portText = std::getenv("KESTRANE_FLIGHTGEAR_PORT");
  const uint16_t fgPort = uint16_t(portText ? std::atoi(portText) : 5501);
  if (argc > 1 && std::string(argv[1]) == "--fly" && fgPort != 0) return bench::Fly(fgPort);
  const int samples = argc > 1 ? std::atoi(argv[1]) : 20;
  if (samples <= 0 || fgPort == 0) {
    std::fprintf(stderr, "usage: bench_flightgear [SAMPLES | --fly]\n");
    return 2;
  }
  Pilot pilot(fgPort);
  if (!pilot.Connect(std::chrono::seconds(5))) {
    std::printf("bench_flightgear: no FlightGear answers on 127.0.0.1:%u: skipped\n", unsigned(fgPort));
    return 0;
  }
  // Near KSEA, so a KPDX to KSEA route has its destination within autotune range.
  pilot.Set("/position/latitude-deg", "47.40");
  pilot.Set("/position/longitude-deg", "-122.31");

  common::testing::ChildProcess sim = bench::BridgedSim(fgPort);
  std::string server;
  const bool started = bench::AwaitBridgedSim(sim, server);
  const auto stop = [&](int code) {
    sim.Signal(SIGTERM);
    sim.Wait();
    return code;
  };
  if (!started) {
    std::fprintf(stderr, "bench_flightgear: kestrane-sim did not start or reach FlightGear:\n%s", sim.Output().c_str());
    return stop(1);
  }
  const Cdu cdu{server};
  const auto screen = [&] { return cdu.Screen(); };
  const auto press = [&](const std::string& key) { cdu.Press(key); };
  const auto shows = [&](const std::string& text) { return cdu.Shows(text); };
  const auto enter = [&](const std::string& text, const std::string& key) { cdu.Enter(text, key); };
  // Route KPDX to KSEA, ARRIVAL ILS typed on DATA.
  press("RTE");
  shows("ORIGIN");
  enter("KPDX", "1L");
  shows("|KPDX ");
  enter("KSEA", "1R");
  const bool routed = shows("KPDX                KSEA");
  press("MENU");
  shows("INIT/REF INDEX");
  press("1R");
  shows("ARRIVAL ILS");
  enter("111.30", "1R");
  if (!routed || !shows("111.300")) {
    std::fprintf(stderr, "bench_flightgear: the CDU did not take the route or the ILS frequency:\n%s",
                 screen().c_str());
    return stop(1);
  }

  std::vector<double> tuneMs;
  for (int i = 0; i < samples; ++i) {
    if (screen().find("                 ON|") != std::string::npos) press("6R");
    WaitFor([&] { return screen().find("                OFF|") != std::string::npos; }, std::chrono::seconds(10));
    pilot.Set("/instrumentation/nav[0]/frequencies/selected-mhz", "108.00");
    WaitFor([&] { return pilot.Get("/instrumentation/nav[0]/frequencies/selected-mhz") == "108"; },
            std::chrono::seconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto start = Clock::now();
    press("6R");
    if (WaitFor([&] { return pilot.Get("/instrumentation/nav[0]/frequencies/selected-mhz") == "111.3"; },
                std::chrono::seconds(20))) {
      tuneMs.push_back(Ms(start));
    } else {
      std::fprintf(stderr, "NAV 1 not tuned; FlightGear NAV 1 %s, the CDU:\n%s",
                   pilot.Get("/instrumentation/nav[0]/frequencies/selected-mhz").value_or("?").c_str(),
                   screen().c_str());
    }
  }

  press("INIT REF");
  std::vector<double> positionMs;
  for (int i = 0; i < samples; ++i) {
    // 47°30'18" and 47°24'18" north, in turn.
    const bool north = i % 2 == 0;
    const std::string expected = north ? "N47°30'18" : "N47°24'18";
    pilot.Set("/position/latitude-deg", north ? "47.505" : "47.405");
    const auto start = Clock::now();
    if (WaitFor([&] { return screen().find(expected) != std::string::npos; }, std::chrono::seconds(20))) {
      positionMs.push_back(Ms(start));
    } else {
      std::fprintf(stderr, "POS INIT did not show %s:\n%s", expected.c_str(), screen().c_str());
    }
  }
  Report("CDU key tuning NAV 1 -> FlightGear NAV 1", tuneMs);
  Report("FlightGear position -> CDU POS INIT", positionMs);

  const double simStart = std::atof(pilot.Get("/sim/time/elapsed-sec").value_or("0").c_str());
  const double cpuStart = bench::ProcessCpuSeconds(sim.Pid());
  std::this_thread::sleep_for(std::chrono::seconds(30));
  const double cpu = bench::ProcessCpuSeconds(sim.Pid()) - cpuStart;
  const double simSeconds = std::atof(pilot.Get("/sim/time/elapsed-sec").value_or("0").c_str()) - simStart;
  std::printf("%-48s %.1f ms per simulated second (%.1f s simulated)\n", "kestrane-sim bridged, whole process CPU",
              simSeconds > 0 ? cpu * 1000 / simSeconds : 0.0, simSeconds);
  const int code = stop(0);
  MeasureBridgeCpu(fgPort, pilot, 30);
  return code;
}

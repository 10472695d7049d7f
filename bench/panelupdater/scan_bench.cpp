// Scans a generated aircraft library the size of a well-stocked simulator
// and prints how long the scan and the list refills take.
//
//   bench_panelupdater_scan [--aircraft N] [--keep DIR]
//
// --keep writes the library to DIR (with fsx.exe) and leaves it there, to
// try the dialog on it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "common/testing/testfiles.h"
#include "panelupdater/core/aircraftchoices.h"
#include "panelupdater/core/aircraftscan.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Wall milliseconds since `start`, from the steady clock.
double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The machine may be shared: the process's own CPU time tells the cost.
double CpuMilliseconds() {
  // CPU time of the whole process, all threads, so time the machine spends on other work is left
  // out.
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// About the size of a real aircraft.cfg: four variations and the usual
// engineering sections after them.
std::string AircraftConfig(int aircraft) {
  static const char* const Makers[] = {"Boeing",       "Airbus",  "Cessna", "Beechcraft", "Bombardier",
                                       "de Havilland", "Embraer", "Mooney", "Piper",      "Extra"};
  // Maker and model both come from the aircraft index. As 250 is a multiple of 10, each maker
  // pairs with only 25 models: for example "Boeing" (index % 10 == 0) gets Model 0, 10, ..., 240.
  std::string maker = Makers[aircraft % 10];
  std::string model = "Model " + std::to_string(aircraft % 250);
  std::string text;
  for (int n = 0; n < 4; ++n) {
    // Each variation's title and ui_variation use aircraft * 4 + n, so no two variations in the
    // library share one. Only the fourth variation names panel "2 // alt".
    text += "[fltsim." + std::to_string(n) + "]\r\ntitle=" + maker + " " + model + " livery " +
            std::to_string(aircraft * 4 + n) + "\r\nsim=generic\r\nmodel=\r\npanel=" + (n == 3 ? "2 // alt" : "") +
            "\r\nsound=\r\ntexture=" + std::to_string(n) + "\r\nkb_checklists=checklist\r\nui_manufacturer=" + maker +
            "\r\nui_type=" + model + "\r\nui_variation=Livery " + std::to_string(aircraft * 4 + n) +
            "\r\ndescription=A generated aircraft for measuring the library scan.\r\n\r\n";
  }
  text += "[General]\r\natc_type=GENERIC\r\natc_model=G1\r\nEditable=1\r\nperformance=none\r\n\r\n";
  // Fourteen sections of twelve key lines each, padding the file to a real aircraft.cfg's size.
  for (const char* section : {"weight_and_balance", "flight_tuning", "airplane_geometry", "GeneralEngineData",
                              "TurbineEngineData", "jet_engine", "electrical", "hydraulic_system",
                              "gear_warning_system", "contact_points", "flaps.0", "Views", "Radios", "lights"}) {
    text += "[" + std::string(section) + "]\r\n";
    for (int k = 0; k < 12; ++k) {
      text += "key_" + std::to_string(k) + "= " + std::to_string(k * 17.5) + ", 0.0, 1.0  // tuned value\r\n";
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  // With the default 5000 folders and four variations each, the scan sees 20 000 variations.
  int aircraftCount = 5000;
  std::string keep;
  // An unknown argument, or a flag without its value, prints the usage and exits with status 2.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--aircraft" && i + 1 < argc) {
      aircraftCount = std::atoi(argv[++i]);
    } else if (arg == "--keep" && i + 1 < argc) {
      keep = argv[++i];
    } else {
      std::fprintf(stderr, "usage: bench_panelupdater_scan [--aircraft N] [--keep DIR]\n");
      return 2;
    }
  }
  // atoi gives 0 for text that is not a number, so that case ends here too.
  if (aircraftCount <= 0) {
    std::fprintf(stderr, "bench_panelupdater_scan: --aircraft needs a positive number\n");
    return 2;
  }

  // The temporary folder is made only without --keep. With --keep, DIR is used as given and left
  // in place.
  std::optional<common::testing::TempFolder> scratch;
  if (keep.empty()) scratch.emplace();
  const fs::path root = keep.empty() ? scratch->Path() : fs::path(keep);
  auto start = Clock::now();
  common::testing::WriteFileBytes(root / "fsx.exe", "");
  std::string panel = "[Window00]\r\ngauge00=a!b, 0, 0\r\ngauge01=a!c, 0, 0\r\n";
  for (int a = 0; a < aircraftCount; ++a) {
    // Every fifth aircraft goes under Rotorcraft, the rest under Airplanes. Each gets panel and
    // panel.2 folders holding the same two-gauge panel.cfg.
    fs::path folder =
        root / "SimObjects" / (a % 5 == 0 ? "Rotorcraft" : "Airplanes") / ("Aircraft " + std::to_string(a));
    common::testing::WriteFileBytes(folder / "aircraft.cfg", AircraftConfig(a));
    common::testing::WriteFileBytes(folder / "panel" / "panel.cfg", panel);
    common::testing::WriteFileBytes(folder / "panel.2" / "panel.cfg", panel);
  }
  std::printf("generated %d aircraft folders (%d variations) in %.0f ms\n", aircraftCount, aircraftCount * 4,
              MillisecondsSince(start));

  panelupdater::AircraftList list;
  start = Clock::now();
  double cpuStart = CpuMilliseconds();
  panelupdater::ScanAircraftLibrary(root.string(), list);
  double scanMs = MillisecondsSince(start);
  double cpuMs = CpuMilliseconds() - cpuStart;
  // CPU per folder in microseconds is cpuMs * 1000 / aircraftCount. Example: 900 ms over 5000
  // folders prints 180.0.
  std::printf("scan: %zu entries in %.0f ms wall, %.0f ms CPU (%.1f us CPU per aircraft folder)\n",
              list.entries().size(), scanMs, cpuMs, cpuMs * 1000.0 / aircraftCount);

  start = Clock::now();
  // One refill of each list: the manufacturers, the first manufacturer's models, then that model's
  // variations, all timed together.
  auto manufacturers = panelupdater::Manufacturers(list);
  auto models = panelupdater::Models(list, manufacturers.front());
  auto variations = panelupdater::Variations(list, manufacturers.front(), models.front());
  std::printf("list refill: %zu manufacturers, %zu models, %zu variations in %.1f ms\n", manufacturers.size(),
              models.size(), variations.size(), MillisecondsSince(start));

  if (!keep.empty()) std::printf("library kept in %s\n", root.c_str());
  return 0;
}

// kestrane-fault-writer MODE PATH: one write of a file the system keeps, as
// its own code makes it, for the fault suite to kill at any point. Says
// "writing" just before it starts and "written" when it is done.
//   panel PANELCFG     the panel updater's gauge insertion
//   settings CFGFILE   a display saving its settings (ExtKestrane.cfg)
//   export NAME        the FMC's flight plan export into the documents folder
//   save PLNFILE       the simulator's `flightplan save`
#include <cstdio>
#include <string>

#include "display/shell/displaysettings.h"
#include "fmc/core/flightplanfile.h"
#include "panelupdater/core/gaugeinsertion.h"
#include "sim/flightplan/plnfile.h"

namespace {

// Big enough that a write takes a while, so a kill can land inside it.
flightplan::FlightPlan LongPlan() {
  flightplan::FlightPlan plan([](geo::LatLon) { return 0.0; });
  std::vector<flightplan::Waypoint> waypoints;
  for (int i = 0; i < 4000; ++i) {
    flightplan::Waypoint w;
    w.ident = "WPT" + std::to_string(i);
    w.position = {45.0 + i * 0.001, -122.0 + i * 0.001};
    waypoints.push_back(w);
  }
  plan.Replace(std::move(waypoints));
  plan.SetTitle("Fault suite plan");
  return plan;
}

std::string LongDocument() {
  std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
  for (int i = 0; i < 40000; ++i) document += "<!-- new export line " + std::to_string(i) + " -->\r\n";
  return document;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kestrane-fault-writer panel|settings|export|save PATH\n");
    return 2;
  }
  const std::string mode = argv[1];
  const std::string path = argv[2];
  const flightplan::FlightPlan plan = LongPlan();
  const std::string document = LongDocument();
  std::printf("writing\n");
  std::fflush(stdout);
  bool ok = false;
  if (mode == "panel") {
    ok = panelupdater::InsertGauge(path, panelupdater::GaugeLook::Boeing737).find("Could not") == std::string::npos;
  } else if (mode == "settings") {
    display::DisplaySettings settings;
    settings.menuVisible = 0;
    settings.alwaysOnTop = 1;
    settings.noBorder = 1;
    settings.rotation = 90;
    settings.timerPeriodMs = 50;
    ok = display::SaveSettings(path, "KSTRN-Boeing", settings, {100, 200, 624, 1000});
  } else if (mode == "export") {
    ok = fmc::WriteFlightPlanFile(path, document);
  } else if (mode == "save") {
    std::string error;
    ok = flightplan::SavePlnFile(path, plan, error);
  }
  std::printf(ok ? "written\n" : "failed\n");
  return ok ? 0 : 1;
}

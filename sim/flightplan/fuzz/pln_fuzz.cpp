// libFuzzer target for the .pln reader: any bytes give a plan or a reason,
// and a plan read writes out as a file that reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sim/flightplan/plnfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const navdata::NavDatabase database;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const common::Parsed<flightplan::LoadedPlan> loaded = flightplan::ParsePln(text, database);
  if (!loaded) {
    if (loaded.problem().reason.empty()) std::abort();
    return 0;
  }
  flightplan::FlightPlan plan([](geo::LatLon) { return 0.0; });
  plan.Replace(loaded->waypoints);
  plan.SetDescription(loaded->description);
  plan.SetTitle(loaded->title);
  plan.SetCruisingAltitudeM(loaded->cruisingAltitudeM);
  const std::string written = flightplan::WritePln(plan);
  if (!flightplan::ParsePln(written, database)) std::abort();
  return 0;
}

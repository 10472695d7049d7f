/*
 * Works out which station ident each tuned receiver hears. The two public lookups turn the dialed
 * frequency into whole hertz and pass it to Heard. Heard scans the database's stations on that
 * frequency, keeps those of the receiver's kind whose range reaches the aircraft, and returns the
 * nearest one's ident, or empty text. UpdateRadioIdents runs the lookup for both NAV and both ADF
 * receivers at the aircraft's current position.
 */
#include "sim/aircraft/stationreception.h"

#include <cmath>

namespace aircraft {

namespace {

// Ranges for stations whose data gives none.
float DefaultRangeNm(navdata::Navaid::Kind kind) {
  switch (kind) {
    case navdata::Navaid::Kind::Vor: return 40.0f;
    case navdata::Navaid::Kind::Localizer: return 18.0f;
    case navdata::Navaid::Kind::Ndb: return 25.0f;
  }
  // Reached only for a kind value outside the three enumerators.
  return 25.0f;
}

std::string Heard(const navdata::NavDatabase& database, double frequencyHz, bool nav, geo::LatLon at) {
  // The negated test also rejects NaN. The 4e9 ceiling keeps the llround result within what
  // uint32_t can hold.
  if (!(frequencyHz > 0) || frequencyHz > 4e9) return {};
  const navdata::Navaid* best = nullptr;
  double bestNm = 0;
  for (const auto& [hz, index] : database.NavaidsOnFrequency(uint32_t(std::llround(frequencyHz)))) {
    const navdata::Navaid& station = database.navaids()[index];
    // A NAV receiver skips NDBs, and an ADF receiver keeps nothing but NDBs.
    if (nav == (station.kind == navdata::Navaid::Kind::Ndb)) continue;
    const double nm = geo::DistanceNm(at, station.position);
    const float range = station.rangeNm > 0 ? station.rangeNm : DefaultRangeNm(station.kind);
    // Only a strictly nearer station replaces the best, so on a tie the first one met wins.
    if (nm <= range && (!best || nm < bestNm)) {
      best = &station;
      bestNm = nm;
    }
  }
  return best ? std::string(best->ident.view()) : std::string();
}

}  // namespace

std::string NavIdentHeard(const navdata::NavDatabase& database, double frequencyMHz, geo::LatLon at) {
  // Receivers tune in 50 kHz or 25 kHz steps; the data holds 10 kHz units.
  return Heard(database, std::round(frequencyMHz * 100.0) * 10000.0, true, at);
}

// For example, 379.46 kHz rounds to 3795 tenths, which gives 379500 Hz.
std::string AdfIdentHeard(const navdata::NavDatabase& database, double frequencyKHz, geo::LatLon at) {
  return Heard(database, std::round(frequencyKHz * 10.0) * 100.0, false, at);
}

void UpdateRadioIdents(const navdata::NavDatabase& database, sim::AircraftState& aircraft) {
  const geo::LatLon at{aircraft.latitudeDeg, aircraft.longitudeDeg};
  aircraft.nav1Ident = NavIdentHeard(database, aircraft.nav1MHz, at);
  aircraft.nav2Ident = NavIdentHeard(database, aircraft.nav2MHz, at);
  aircraft.adf1Ident = AdfIdentHeard(database, aircraft.adf1KHz, at);
  aircraft.adf2Ident = AdfIdentHeard(database, aircraft.adf2KHz, at);
}

}  // namespace aircraft

// The cruise altitude a pilot types. It goes into the GPS plan as well, so
// the mirror's refresh, which copies the plan's cruise altitude, reads the
// typed value back instead of putting the plan's old one over it; only a
// plan loaded afterwards brings its own.
#include <cmath>

#include "common/units.h"
#include "fmc/core/fmc.h"

namespace fmc {

int32_t AltitudeFromEntry(int32_t value) { return value >= 1000 ? value : value * 100; }

bool SameCruiseAltitude(double feet, int32_t typedFeet) { return std::fabs(feet - typedFeet) < 0.5; }

// The simulator keeps what it can hold; a value it refused reads back as
// the one it had.
bool FMC::EnterCruiseAltitude(int32_t feet) {
  if (gpsLink && gpsLink->Connected()) {
    gpsLink->SetNumber(GpsProperty::FlightPlanCruisingAltitude, feet / common::FeetPerMetre);
    const double heldFeet = gpsLink->Number(GpsProperty::FlightPlanCruisingAltitude) * common::FeetPerMetre;
    if (!SameCruiseAltitude(heldFeet, feet)) return false;
  }
  cruiseAltitude = feet;
  return true;
}

}  // namespace fmc

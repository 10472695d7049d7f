// The cruise altitude a pilot types. It goes into the GPS plan as well, so
// the mirror's refresh, which copies the plan's cruise altitude, reads the
// typed value back instead of putting the plan's old one over it; only a
// plan loaded afterwards brings its own.
#include "common/units.h"
#include "fmc/core/fmc.h"

namespace fmc {

int32_t AltitudeFromEntry(int32_t value) { return value >= 1000 ? value : value * 100; }

void FMC::EnterCruiseAltitude(int32_t feet) {
  cruiseAltitude = feet;
  if (gpsLink) gpsLink->SetNumber(GpsProperty::FlightPlanCruisingAltitude, feet / common::FeetPerMetre);
}

}  // namespace fmc

// The selected runway ends, published as named variables for other gauges.
#include "fmc/core/debuglog.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/fmc.h"
#include "fmc/core/namedvars.h"
#include "fmc/core/runwaydesignation.h"

namespace fmc {
namespace {

// The four named variables one runway end is published under.
struct RunwayVariables {
  const char* latitude;
  const char* longitude;
  const char* orientation;
  const char* designation;
};

constexpr RunwayVariables Departure = {"KSTRN_DEP_RWY_LATITUDE", "KSTRN_DEP_RWY_LONGITUDE", "KSTRN_DEP_RWY_ORIENTATION",
                                       "KSTRN_DEP_RWY_DESIGNATION"};
// LATITIDE is the name other gauges read.
constexpr RunwayVariables Arrival = {"KSTRN_ARR_RWY_LATITIDE", "KSTRN_ARR_RWY_LONGITUDE", "KSTRN_ARR_RWY_ORIENTATION",
                                     "KSTRN_ARR_RWY_DESIGNATION"};

// Writes the end's latitude, longitude, direction and packed designation. WriteNamedVar's result
// is not checked, so without a host nothing is published and nothing is reported.
void Publish(const RunwayVariables& names, const RunwayEnd& end) {
  WriteNamedVar(names.latitude, end.latitude);
  WriteNamedVar(names.longitude, end.longitude);
  WriteNamedVar(names.orientation, end.direction);
  WriteNamedVar(names.designation, PackRunwayDesignation(TextOf(end.designation)));
}

template <size_t N>
void ReadDesignation(const char* name, char (&out)[N]) {
  char designation[4];
  UnpackRunwayDesignation(ReadNamedVar(name), designation);
  CopyText(out, designation);
}

}  // namespace

void FMC::PublishDepartureRunway(const RunwayEnd& end) { Publish(Departure, end); }

void FMC::PublishArrivalRunway(const RunwayEnd& end) { Publish(Arrival, end); }

// A default-constructed RunwayEnd overwrites all four variables of both the departure and the
// arrival end.
void FMC::ClearRunwayVariables() {
  const RunwayEnd none{};
  PublishDepartureRunway(none);
  PublishArrivalRunway(none);
}

// Only the designations are read back, into departureRunway and arrivalRunway. A variable that
// cannot be read gives 0.0, whose all-zero bytes unpack to an empty designation.
void FMC::ReadRunwayVariables() {
  DebugLog("Reading Dep Rwy Info");
  ReadDesignation(Departure.designation, departureRunway);
  DebugLog("Dep Rwy ID: %s", departureRunway);
  ReadDesignation(Arrival.designation, arrivalRunway);
}

}  // namespace fmc

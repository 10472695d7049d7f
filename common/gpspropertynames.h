// Every property the GPS service "fs9gps" serves, named once for the FMC that
// asks for them and the simulator that serves them. Both sides take the name
// from this list, so a name spelled wrong on one side cannot silently read 0.
// The simulator's table (sim/gps/gpsproperties.cpp) describes each one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

// X(Name) for every property, in the order of their ids.
#define KESTRANE_GPS_PROPERTIES(X)            \
  /* ICAO search */                           \
  X(IcaoSearchStartCursor)                    \
  X(IcaoSearchEnterChar)                      \
  X(IcaoSearchMatchedIcaosNumber)             \
  X(IcaoSearchMatchedIcao)                    \
  X(IcaoSearchCurrentIcao)                    \
  X(IcaoSearchCurrentIdent)                   \
  /* Airport facility */                      \
  X(WaypointAirportICAO)                      \
  X(WaypointAirportIdent)                     \
  X(WaypointAirportName)                      \
  X(WaypointAirportLatitude)                  \
  X(WaypointAirportLongitude)                 \
  X(WaypointAirportElevation)                 \
  X(WaypointAirportRunwaysNumber)             \
  X(WaypointAirportCurrentRunway)             \
  X(WaypointAirportRunwayDesignation)         \
  X(WaypointAirportRunwayLatitude)            \
  X(WaypointAirportRunwayLongitude)           \
  X(WaypointAirportRunwayElevation)           \
  X(WaypointAirportRunwayDirection)           \
  X(WaypointAirportRunwayLength)              \
  X(WaypointAirportRunwayWidth)               \
  X(WaypointAirportFrequenciesNumber)         \
  X(WaypointAirportCurrentFrequency)          \
  X(WaypointAirportFrequencyType)             \
  X(WaypointAirportFrequencyName)             \
  X(WaypointAirportFrequencyValue)            \
  /* VOR facility */                          \
  X(WaypointVorICAO)                          \
  X(WaypointVorIdent)                         \
  X(WaypointVorName)                          \
  X(WaypointVorLatitude)                      \
  X(WaypointVorLongitude)                     \
  X(WaypointVorElevation)                     \
  X(WaypointVorFrequency)                     \
  /* NDB facility */                          \
  X(WaypointNdbICAO)                          \
  X(WaypointNdbIdent)                         \
  X(WaypointNdbName)                          \
  X(WaypointNdbLatitude)                      \
  X(WaypointNdbLongitude)                     \
  X(WaypointNdbElevation)                     \
  X(WaypointNdbFrequency)                     \
  /* Any facility */                          \
  X(FacilityICAO)                             \
  X(FacilityIdent)                            \
  X(FacilityName)                             \
  X(FacilityLatitude)                         \
  X(FacilityLongitude)                        \
  /* Flight plan */                           \
  X(FlightPlanIsActiveFlightPlan)             \
  X(FlightPlanWaypointsNumber)                \
  X(FlightPlanActiveWaypoint)                 \
  X(FlightPlanIsActiveWaypointLocked)         \
  X(FlightPlanCruisingAltitude)               \
  X(FlightPlanDescription)                    \
  X(FlightPlanTitle)                          \
  X(FlightPlanWaypointIndex)                  \
  X(FlightPlanWaypointIdent)                  \
  X(FlightPlanWaypointICAO)                   \
  X(FlightPlanWaypointType)                   \
  X(FlightPlanWaypointLatitude)               \
  X(FlightPlanWaypointLongitude)              \
  X(FlightPlanWaypointAltitude)               \
  X(FlightPlanWaypointAirwayIdent)            \
  X(FlightPlanWaypointDistance)               \
  X(FlightPlanWaypointMagneticHeading)        \
  X(FlightPlanWaypointRemainingDistance)      \
  X(FlightPlanWaypointRemainingTotalDistance) \
  /* Flight plan editing */                   \
  X(FlightPlanNewWaypointICAO)                \
  X(FlightPlanNewWaypointIdent)               \
  X(FlightPlanNewWaypointLatitude)            \
  X(FlightPlanNewWaypointLongitude)           \
  X(FlightPlanAddWaypoint)                    \
  X(FlightPlanDeleteWaypoint)                 \
  X(FlightPlanDirectToDestination)

namespace common {

// Ids from 1, in list order; the simulator answers a name with this id.
enum class GpsProperty : int32_t {
  None = 0,
#define KESTRANE_GPS_PROPERTY_ID(name) name,
  KESTRANE_GPS_PROPERTIES(KESTRANE_GPS_PROPERTY_ID)
#undef KESTRANE_GPS_PROPERTY_ID
      Count
};

inline constexpr const char* GpsPropertyNames[] = {"",
#define KESTRANE_GPS_PROPERTY_NAME(name) #name,
                                                   KESTRANE_GPS_PROPERTIES(KESTRANE_GPS_PROPERTY_NAME)
#undef KESTRANE_GPS_PROPERTY_NAME
};
static_assert(std::size(GpsPropertyNames) == static_cast<size_t>(GpsProperty::Count));

// The name the GPS knows the property by; "" for None and out-of-range ids.
constexpr const char* GpsPropertyName(GpsProperty property) {
  const auto index = static_cast<size_t>(property);
  return index < std::size(GpsPropertyNames) ? GpsPropertyNames[index] : "";
}

}  // namespace common

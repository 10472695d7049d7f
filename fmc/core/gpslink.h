// The FMC's way into the simulator's GPS module "fs9gps": properties by
// name, and the one pending facility request (airport, VOR, NDB or other
// facility) whose answer arrives on a later tick.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/gpspropertynames.h"
#include "fmc/core/facilityrecords.h"
#include "platform/gauges/gauges.h"

namespace fmc {

enum PendingRequest : int32_t {
  PendingNone = 0,
  PendingAirport = 1,
  PendingVor = 2,
  PendingNdb = 3,
  PendingFacility = 4,
};

using common::GpsProperty;

// The properties one kind of facility request is written and answered in.
struct FacilityProperties {
  GpsProperty icao;
  GpsProperty ident;
  GpsProperty latitude;
  GpsProperty longitude;
  GpsProperty elevation;    // None: the GPS gives none for this kind
  GpsProperty frequency;    // None: as elevation
  double frequencyDivisor;  // Hz to the unit the FMC keeps (MHz, kHz)
};

inline constexpr FacilityProperties VorProperties = {GpsProperty::WaypointVorICAO,
                                                     GpsProperty::WaypointVorIdent,
                                                     GpsProperty::WaypointVorLatitude,
                                                     GpsProperty::WaypointVorLongitude,
                                                     GpsProperty::WaypointVorElevation,
                                                     GpsProperty::WaypointVorFrequency,
                                                     1000000.0};
inline constexpr FacilityProperties NdbProperties = {GpsProperty::WaypointNdbICAO,
                                                     GpsProperty::WaypointNdbIdent,
                                                     GpsProperty::WaypointNdbLatitude,
                                                     GpsProperty::WaypointNdbLongitude,
                                                     GpsProperty::WaypointNdbElevation,
                                                     GpsProperty::WaypointNdbFrequency,
                                                     1000.0};
inline constexpr FacilityProperties AnyFacilityProperties = {GpsProperty::FacilityICAO,
                                                             GpsProperty::FacilityIdent,
                                                             GpsProperty::FacilityLatitude,
                                                             GpsProperty::FacilityLongitude,
                                                             GpsProperty::None,
                                                             GpsProperty::None,
                                                             1.0};

class GpsLink {
 public:
  // Takes the GPS interfaces from the host once; without a host or a GPS
  // every read gives nothing and every write is dropped.
  explicit GpsLink(const HostFunctions* host);
  ~GpsLink();
  GpsLink(const GpsLink&) = delete;
  GpsLink& operator=(const GpsLink&) = delete;

  bool Connected() const { return values_ != nullptr && properties_ != nullptr; }

  // Property access; the GPS is asked by the property's name. A text is the
  // GPS's own and must be copied before the next call; none when the GPS
  // gives none. A property the GPS does not serve reads 0 or none.
  double Number(GpsProperty property) const;
  std::optional<std::string_view> Text(GpsProperty property) const;
  void SetNumber(GpsProperty property, double value) const;
  void SetText(GpsProperty property, std::string_view text) const;

  // Each starts a request by writing one key and replaces any pending one.
  void RequestAirport(std::string_view ident);
  void RequestVor(std::string_view icao);
  void RequestNdb(std::string_view icao);
  void RequestFacility(std::string_view icao);

  // Collects the answer of the pending request when the GPS has it.
  void PollRequest();

  int32_t PendingType() const { return pendingType_; }
  // The record of the last completed request; it stays while a newer
  // request is pending, so a waiting step must check PendingType too.
  bool HasResult() const { return result_ != ResultKind::None; }
  bool Completed() const { return pendingType_ == PendingNone && HasResult(); }
  const AirportRecord* AirportResult() const { return result_ == ResultKind::Airport ? &airport_ : nullptr; }
  const NavaidRecord* NavaidResult() const { return result_ == ResultKind::Navaid ? &navaid_ : nullptr; }

 private:
  enum class ResultKind { None, Airport, Navaid };

  int32_t PropertyId(GpsProperty property) const;
  void RequestNavaid(GpsProperty property, std::string_view icao, int32_t type);
  bool PollAirport();
  void ReadRunways(double magneticVariationDeg);
  void ReadFrequencies();
  bool PollNavaid(const FacilityProperties& properties);
  bool PollFacility();

  GpsPropertyService* properties_ = nullptr;
  GpsObject* gps_ = nullptr;
  GpsValues* values_ = nullptr;
  int32_t pendingType_ = PendingNone;
  ResultKind result_ = ResultKind::None;
  AirportRecord airport_;
  NavaidRecord navaid_;
};

}  // namespace fmc

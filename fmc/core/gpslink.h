// The FMC's way into the simulator's GPS module "fs9gps": properties by
// name, and the one pending facility request (airport, VOR, NDB or other
// facility) whose answer arrives on a later tick.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "fmc/core/facilityrecords.h"
#include "platform/gauges/gauges.h"

namespace fmc {

enum PendingRequest : int32_t {
  kRequestNone = 0,
  kRequestAirport = 1,
  kRequestVor = 2,
  kRequestNdb = 3,
  kRequestFacility = 4,
};

class GpsLink {
 public:
  // Takes the GPS interfaces from the host once; without a host or a GPS
  // every read gives nothing and every write is dropped.
  explicit GpsLink(const HostFunctions* host);
  ~GpsLink();
  GpsLink(const GpsLink&) = delete;
  GpsLink& operator=(const GpsLink&) = delete;

  bool Connected() const { return values_ != nullptr && properties_ != nullptr; }

  // Property access by name. A text is the GPS's own and must be copied
  // before the next call; none when the GPS gives none.
  double Number(const char* name) const;
  std::optional<std::string_view> Text(const char* name) const;
  void SetNumber(const char* name, double value) const;
  void SetText(const char* name, std::string_view text) const;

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
  bool Completed() const { return pendingType_ == kRequestNone && HasResult(); }
  const AirportRecord* AirportResult() const {
    return result_ == ResultKind::Airport ? &airport_ : nullptr;
  }
  const NavaidRecord* NavaidResult() const {
    return result_ == ResultKind::Navaid ? &navaid_ : nullptr;
  }

 private:
  enum class ResultKind { None, Airport, Navaid };

  int32_t PropertyId(const char* name) const;
  void RequestNavaid(const char* property, std::string_view icao, int32_t type);
  bool PollAirport();
  void ReadRunways(double magneticVariationDeg);
  void ReadFrequencies();
  bool PollNavaid(const char* identProperty, const char* prefix, double frequencyDivisor);
  bool PollFacility();

  GpsPropertyService* properties_ = nullptr;
  GpsObject* gps_ = nullptr;
  GpsValues* values_ = nullptr;
  int32_t pendingType_ = kRequestNone;
  ResultKind result_ = ResultKind::None;
  AirportRecord airport_;
  NavaidRecord navaid_;
};

}  // namespace fmc

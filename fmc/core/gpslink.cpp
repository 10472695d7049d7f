/*
 * Wraps the simulator GPS module's property interface and one pending facility request. Every read
 * or write resolves the property's name to an id first; a failed lookup makes reads return
 * defaults and writes do nothing. A Request method writes the key property and records the request
 * kind in pendingType_. PollRequest, run each tick, waits until the answering ident property is
 * filled, then copies the data into airport_ or navaid_, sets result_ and clears the pending kind.
 * Airport answers walk the runway and frequency lists by writing a current index before reading
 * each item's properties, so those reads must follow the index write.
 */
#include "fmc/core/gpslink.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/text.h"
#include "fmc/core/debuglog.h"
#include "fmc/core/entryparse.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/icaokey.h"
#include "fmc/core/simvars.h"

namespace fmc {
namespace {

// The module name passed to both host services.
constexpr const char* GpsName = "fs9gps";

// Missing text and empty text both mean the GPS has not answered yet.
bool IsMissingOrEmpty(const std::optional<std::string_view>& text) { return !text || text->empty(); }

}  // namespace

// Each pointer is fetched only if its provider exists. values_ comes from gps_, so it stays null
// without a GPS object, and every accessor then returns its default.
GpsLink::GpsLink(const HostFunctions* host) {
  if (!host) return;
  if (host->GetGpsPropertyService) properties_ = host->GetGpsPropertyService(GpsName);
  if (host->GetGpsService) gps_ = host->GetGpsService(GpsName);
  if (gps_ && gps_->ops && gps_->ops->GetValues) values_ = gps_->ops->GetValues(gps_);
}

// Only the two host objects are released; values_ has no release of its own here.
GpsLink::~GpsLink() {
  if (gps_ && gps_->ops && gps_->ops->Release) gps_->ops->Release(gps_);
  if (properties_ && properties_->ops && properties_->ops->Release) {
    properties_->ops->Release(properties_);
  }
}

// Ids are looked up on every call rather than cached. -1 means unknown, and each caller skips on a
// negative id.
int32_t GpsLink::PropertyId(GpsProperty property) const {
  int32_t id = -1;
  const char* name = common::GpsPropertyName(property);
  if (!properties_ || !properties_->ops->GetGpsPropertyId(properties_, name, &id)) return -1;
  return id;
}

// Returns 0.0 when there are no values, the property is unknown or the read fails, so a real zero
// cannot be told apart from a failure.
double GpsLink::Number(GpsProperty property) const {
  if (!values_) return 0.0;
  const int32_t id = PropertyId(property);
  double value = 0.0;
  if (id < 0 || !values_->ops->GetGpsNumber(values_, id, &value)) return 0.0;
  return value;
}

// The view points into GPS-owned text.
std::optional<std::string_view> GpsLink::Text(GpsProperty property) const {
  if (!values_) return std::nullopt;
  const int32_t id = PropertyId(property);
  const char* text = nullptr;
  if (id < 0 || !values_->ops->GetGpsString(values_, id, &text) || !text) return std::nullopt;
  return std::string_view(text);
}

void GpsLink::SetNumber(GpsProperty property, double value) const {
  if (!values_) return;
  const int32_t id = PropertyId(property);
  if (id >= 0) values_->ops->SetGpsNumber(values_, id, value);
}

void GpsLink::SetText(GpsProperty property, std::string_view text) const {
  if (!values_) return;
  const int32_t id = PropertyId(property);
  if (id < 0) return;
  // Copied into a std::string to hand the GPS a NUL-terminated text, which a string_view need not
  // be.
  const std::string terminated(text);
  values_->ops->SetGpsString(values_, id, terminated.c_str());
}

// The ident is kept in the record and the GPS is asked by airport key, so "KSEA" is written as "A
// KSEA".
void GpsLink::RequestAirport(std::string_view ident) {
  CopyText(airport_.ident, ident);
  SetText(GpsProperty::WaypointAirportICAO, AirportIcaoKey(ident));
  pendingType_ = PendingAirport;
}

// The key is stored in navaid_ before the answer arrives. The pending type decides which poll
// reads the answer.
void GpsLink::RequestNavaid(GpsProperty property, std::string_view icao, int32_t type) {
  CopyText(navaid_.icao, icao);
  SetText(property, icao);
  pendingType_ = type;
}

void GpsLink::RequestVor(std::string_view icao) { RequestNavaid(VorProperties.icao, icao, PendingVor); }
void GpsLink::RequestNdb(std::string_view icao) { RequestNavaid(NdbProperties.icao, icao, PendingNdb); }
// A facility of any kind; its answer carries no elevation or frequency.
void GpsLink::RequestFacility(std::string_view icao) {
  RequestNavaid(AnyFacilityProperties.icao, icao, PendingFacility);
}

void GpsLink::PollRequest() {
  // Keeps the GPS from holding the active waypoint against the FMC's edits.
  SetNumber(GpsProperty::FlightPlanIsActiveWaypointLocked, 0.0);
  bool done = false;
  switch (pendingType_) {
    case PendingAirport: done = PollAirport(); break;
    case PendingVor: done = PollNavaid(VorProperties); break;
    case PendingNdb: done = PollNavaid(NdbProperties); break;
    case PendingFacility: done = PollFacility(); break;
    default: break;
  }
  // A request stays pending until its poll sees an answer. One that never gets an answer stays
  // pending until a later Request replaces it.
  if (done) pendingType_ = PendingNone;
}

// The answer is present once the airport ident property is nonempty.
bool GpsLink::PollAirport() {
  const std::optional<std::string_view> ident = Text(GpsProperty::WaypointAirportIdent);
  if (IsMissingOrEmpty(ident)) return false;
  DebugLog("Airport Info received for '%.*s'", static_cast<int>(ident->size()), ident->data());
  airport_.latitude = Number(GpsProperty::WaypointAirportLatitude);
  airport_.longitude = Number(GpsProperty::WaypointAirportLongitude);
  airport_.elevation = Number(GpsProperty::WaypointAirportElevation);
  // ReadRunways does not touch the landing-aid fields, so they are cleared here. This gives runway
  // ends without an aid zero rather than the previous airport's value.
  for (RunwayEnd& end : airport_.runways) {
    end.designation[0] = '\0';
    end.landingAidName[0] = '\0';
    end.landingAidFrequency = 0.0;
  }
  for (AirportFrequency& frequency : airport_.frequencies) {
    frequency.name[0] = '\0';
    frequency.value = 0.0;
  }
  // Runways are read first because ReadFrequencies attaches landing aids to runway ends by
  // designation.
  ReadRunways(MagneticVariationDeg());
  ReadFrequencies();
  for (uint32_t i = 0; i < airport_.runwayCount; ++i) {
    const RunwayEnd& end = airport_.runways[i];
    DebugLog("RWY %s (%.0f) : %.0f by %.0f - %s %.3f", end.designation, end.direction, end.length, end.width,
             end.landingAidName, end.landingAidFrequency);
  }
  airport_.valid = 1;
  result_ = ResultKind::Airport;
  return true;
}

// Each GPS runway has two ends ("16L-34R"), or one ("H1"); ends past the
// table's room are dropped.
void GpsLink::ReadRunways(double magneticVariationDeg) {
  // The count is truncated from a double; zero or a negative value reads no runways.
  const int count = static_cast<int>(Number(GpsProperty::WaypointAirportRunwaysNumber));
  DebugLog("%d runways", count);
  airport_.runwayCount = 0;
  for (int r = 0; r < count; ++r) {
    // Selecting index r makes the runway properties read below describe that runway.
    SetNumber(GpsProperty::WaypointAirportCurrentRunway, r);
    const std::optional<std::string_view> designation = Text(GpsProperty::WaypointAirportRunwayDesignation);
    const std::string text(designation.value_or(std::string_view()));
    DebugLog("Runway: %s", text.c_str());
    // Splits on "-", so "16L-34R" gives "16L" and "34R".
    const std::vector<std::string> pieces = SplitEntry(text, "-");
    if (pieces.empty()) continue;
    if (airport_.runwayCount >= MaxRunwayEnds) break;
    RunwayEnd& first = airport_.runways[airport_.runwayCount++];
    CopyText(first.designation, pieces[0]);
    first.latitude = Number(GpsProperty::WaypointAirportRunwayLatitude);
    first.longitude = Number(GpsProperty::WaypointAirportRunwayLongitude);
    first.elevation = Number(GpsProperty::WaypointAirportRunwayElevation);
    // The GPS direction less the magnetic variation: 163 with a variation of 15 gives 148.
    first.direction = Number(GpsProperty::WaypointAirportRunwayDirection) - magneticVariationDeg;
    first.length = Number(GpsProperty::WaypointAirportRunwayLength);
    first.width = Number(GpsProperty::WaypointAirportRunwayWidth);
    if (pieces.size() < 2) continue;
    if (airport_.runwayCount >= MaxRunwayEnds) break;
    RunwayEnd& second = airport_.runways[airport_.runwayCount++];
    CopyText(second.designation, pieces[1]);
    // The second end shares the first end's position and elevation, since only one runway index is
    // read.
    second.latitude = first.latitude;
    second.longitude = first.longitude;
    second.elevation = first.elevation;
    // The reciprocal direction: 148 gives 328, and 200 gives 380, which wraps to 20. A first end
    // of exactly 180 stays at 360.
    second.direction = first.direction + 180.0;
    if (second.direction > 360.0) second.direction -= 360.0;
    second.length = Number(GpsProperty::WaypointAirportRunwayLength);
    second.width = Number(GpsProperty::WaypointAirportRunwayWidth);
  }
}

void GpsLink::ReadFrequencies() {
  // The frequency list is walked the same way, by writing the current index before each read.
  const int count = static_cast<int>(Number(GpsProperty::WaypointAirportFrequenciesNumber));
  DebugLog("%d Frequencies found", count);
  airport_.frequencyCount = 0;
  for (int f = 0; f < count; ++f) {
    SetNumber(GpsProperty::WaypointAirportCurrentFrequency, f);
    const double type = Number(GpsProperty::WaypointAirportFrequencyType);
    const int kind = static_cast<int>(type);
    // Type 1 entries are stored by name, type 2 entries become landing aids on matching runway
    // ends, and any other type is only logged.
    if (kind == 1) {
      const std::string name(Text(GpsProperty::WaypointAirportFrequencyName).value_or(std::string_view()));
      const double value = Number(GpsProperty::WaypointAirportFrequencyValue);
      DebugLog("RAW Freq Data Type 1 : %s (%.4f)", name.c_str(), value);
      // continue rather than break, so type 2 entries later in the list still reach the runways
      // once the table is full.
      if (airport_.frequencyCount >= MaxAirportFrequencies) continue;
      AirportFrequency& frequency = airport_.frequencies[airport_.frequencyCount++];
      CopyText(frequency.name, common::Upper(name));
      DebugLog("COM name : %s", frequency.name);
      // Hz to MHz: 118300000 gives 118.3.
      frequency.value = value / 1000000.0;
    } else if (kind == 2) {
      // "ILS 16L": the runway from the fifth character, the aid's kind before it.
      const std::string name(Text(GpsProperty::WaypointAirportFrequencyName).value_or(std::string_view()));
      // "ILS 16L" gives "16L". A name of four or fewer characters gives an empty runway text.
      const std::string_view runway = name.size() > 4 ? std::string_view(name).substr(4) : std::string_view();
      const double value = Number(GpsProperty::WaypointAirportFrequencyValue) / 1000000.0;
      for (uint32_t i = 0; i < airport_.runwayCount; ++i) {
        RunwayEnd& end = airport_.runways[i];
        if (runway != TextOf(end.designation)) continue;
        end.landingAidFrequency = value;
        // Every end whose designation equals the runway text gets the aid, named by its first
        // three characters ("ILS").
        CopyText(end.landingAidName, std::string_view(name).substr(0, 3));
      }
    } else {
      DebugLog("Frequency of type %.0f found !!", type);
    }
  }
}

// The answer is present once the ident is filled. The frequency is divided by the kind's divisor:
// Hz to MHz for a VOR, Hz to kHz for an NDB.
bool GpsLink::PollNavaid(const FacilityProperties& properties) {
  if (IsMissingOrEmpty(Text(properties.ident))) return false;
  navaid_.latitude = Number(properties.latitude);
  navaid_.longitude = Number(properties.longitude);
  navaid_.elevation = Number(properties.elevation);
  navaid_.frequency = Number(properties.frequency) / properties.frequencyDivisor;
  navaid_.valid = 1;
  result_ = ResultKind::Navaid;
  return true;
}

bool GpsLink::PollFacility() {
  if (IsMissingOrEmpty(Text(AnyFacilityProperties.ident))) return false;
  navaid_.latitude = Number(AnyFacilityProperties.latitude);
  navaid_.longitude = Number(AnyFacilityProperties.longitude);
  // AnyFacilityProperties has None for elevation and frequency, so both are zeroed.
  navaid_.elevation = 0.0;
  navaid_.frequency = 0.0;
  result_ = ResultKind::Navaid;
  return true;
}

}  // namespace fmc

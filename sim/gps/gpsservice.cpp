/*
 * Serves the GPS properties that the gauge shims call into, keeping facility requests, search
 * state and selections between calls. Four request slots (airport, VOR, NDB, any facility) each
 * hold one key. Writing a key through SetText starts a request, OnFrame counts its delay down once
 * per frame, and Answer marks it answered; only then do GetNumber and GetText serve that
 * facility's data. For an airport, Answer also builds the frequency list that the frequency reads
 * index. The new-waypoint fields feed AddWaypoint and DirectToDestination, which edit the shared
 * flight plan, and all text reads share one buffer.
 */
#include "sim/gps/gpsservice.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/text.h"
#include "common/units.h"
#include "sim/flightplan/facilitywaypoint.h"

namespace gps {

namespace {

using P = Property;
using navdata::FacilityKind;

// An index written as a number: whole, not negative, not absurd.
std::optional<size_t> IndexFrom(double value) {
  // NaN, infinities, negatives and values over 1e9 give nullopt; fractions are cut off, e.g. 2.7
  // gives index 2.
  if (!std::isfinite(value) || value < 0 || value > 1e9) return std::nullopt;
  return static_cast<size_t>(value);
}

// Maps a frequency row code to the fixed names the property table lists. Codes 50 and 51 are told
// apart by the upper-cased name, e.g. a code-51 row named "ctaf" gives CTAF and any other code-51
// row UNICOM; codes outside 50 to 56 keep the upper-cased name.
std::string FrequencyName(const navdata::AirportFrequency& f) {
  const std::string name = common::Upper(f.name);
  switch (f.rowCode) {
    case 50: return name.find("ATIS") != std::string::npos ? "ATIS" : "AWOS";
    case 51: return name.find("CTAF") != std::string::npos ? "CTAF" : "UNICOM";
    case 52: return "CLEARANCE";
    case 53: return "GROUND";
    case 54: return "TOWER";
    case 55: return "APPROACH";
    case 56: return "DEPARTURE";
    default: return name;
  }
}

}  // namespace

// Each shim pairs an ops table with this, so the pointers handed to gauges lead back here; they
// stay right only while the service stays at this address.
GpsService::GpsService(const navdata::NavDatabase& database, flightplan::FlightPlan& plan,
                       PositionSource aircraftPosition, uint32_t delayFrames)
    : database_(database),
      plan_(plan),
      aircraftPosition_(std::move(aircraftPosition)),
      delayFrames_(delayFrames),
      propertyShim_{{&PropertyServiceOps}, this},
      objectShim_{{&ObjectOps}, this},
      valuesShim_{{&ValuesOps}, this} {}

// Empty and answered slots are skipped. A pending slot whose count has reached 0 calls Answer on
// every frame, so an unknown key is simply retried each frame. With a delay of 2, a key written
// now is answered on the second OnFrame after it (2 to 1, then 1 to 0 and Answer).
void GpsService::OnFrame() {
  for (int s = 0; s < int(Slot::Count); ++s) {
    Request& request = requests_[s];
    if (request.answered || request.key.empty()) continue;
    if (request.framesLeft > 0) --request.framesLeft;
    if (request.framesLeft == 0) Answer(Slot(s));
  }
}

void GpsService::StartRequest(Slot slot, const char* key) {
  Request& request = requests_[int(slot)];
  // The key already asked for keeps its request: a gauge that writes it on
  // every frame until the ident shows must still get its answer.
  if (!request.key.empty() && request.key == key) return;
  // A different key resets the whole slot, answered included, so the slot's reads go empty until
  // the new key is answered.
  request = Request{};
  request.key = key;
  const auto found = database_.FindByIcaoKey(key);
  // The Facility slot takes any kind. The typed slots leave found empty for a key of another kind,
  // so e.g. a VOR key written to the airport slot is never answered.
  const bool kindFits =
      found && (slot == Slot::Facility || (slot == Slot::Airport && found->kind == FacilityKind::Airport) ||
                (slot == Slot::Vor && found->kind == FacilityKind::Vor) ||
                (slot == Slot::Ndb && found->kind == FacilityKind::Ndb));
  if (kindFits) request.found = found;
  request.framesLeft = delayFrames_;
  // With no delay the answer comes at once, so a read right after the write already sees the
  // facility.
  if (delayFrames_ == 0) Answer(slot);
}

// A key the database does not hold is never answered: its request stays
// pending and every property of that facility reads empty.
void GpsService::Answer(Slot slot) {
  Request& request = requests_[int(slot)];
  if (!request.found) return;
  request.answered = true;
  // Only an airport has derived state: its runway and frequency selections go back to 0 and its
  // frequency list is rebuilt from the new airport.
  if (slot != Slot::Airport) return;
  currentRunway_ = 0;
  currentFrequency_ = 0;
  airportFrequencies_.clear();
  const navdata::Airport& airport = database_.airports()[request.found->index];
  // A field with a UNICOM row gets type 1 for its CTAF rows; without one its CTAF rows are type 3.
  // Every other communication row is type 1.
  const bool hasUnicom = [&] {
    for (const auto& f : airport.frequencies) {
      if (f.rowCode == 51 && FrequencyName(f) == "UNICOM") return true;
    }
    return false;
  }();
  for (const auto& f : airport.frequencies) {
    const std::string name = FrequencyName(f);
    const int type = (name == "CTAF" && !hasUnicom) ? 3 : 1;
    airportFrequencies_.push_back({type, name, f.frequencyHz});
  }
  // Landing aids follow the communication rows as type 2, one entry per runway end that has an
  // aid, so a runway with an ILS at both ends adds two.
  for (const auto& runway : airport.runways) {
    for (int e = 0; e < runway.endCount; ++e) {
      const navdata::LandingAid& aid = runway.ends[size_t(e)].landingAid;
      if (aid.present) airportFrequencies_.push_back({2, aid.name, aid.frequencyHz});
    }
  }
}

const navdata::Airport* GpsService::AnsweredAirport() const {
  const Request& request = requests_[int(Slot::Airport)];
  // found is set whenever answered is true, because Answer returns before setting answered when
  // found is empty; AnsweredNavaid below relies on the same rule.
  return request.answered ? &database_.airports()[request.found->index] : nullptr;
}

const navdata::Navaid* GpsService::AnsweredNavaid(Slot slot) const {
  const Request& request = requests_[int(slot)];
  return request.answered ? &database_.navaids()[request.found->index] : nullptr;
}

// Copies value into the single buffer and points text at it; the next text read overwrites it. It
// always returns true, so callers chain it after a null check with &&.
bool GpsService::Text(const std::string& value, const char*& text) {
  textBuffer_ = value;
  text = textBuffer_.c_str();
  return true;
}

// The selection goes back to the first match on every keystroke, and the upper-cased entry is
// compared, so "ks" and "KS" search alike.
void GpsService::Search() {
  searchSelected_ = 0;
  const std::string entry = common::Upper(searchEntry_);
  searchMatches_ = database_.FindIdent(entry, searchKinds_);
  if (searchMatches_.empty()) {
    // As a GPS unit proposes while typing: the ident that follows.
    if (auto next = database_.FindFollowing(entry, searchKinds_)) searchMatches_.push_back(*next);
  }
}

// waypointIndex_ is stored unchecked from the gauge's write, so -1 or an index past the plan's end
// gives null here.
const flightplan::Waypoint* GpsService::SelectedWaypoint() const {
  if (waypointIndex_ < 0 || size_t(waypointIndex_) >= plan_.size()) return nullptr;
  return &plan_.waypoints()[size_t(waypointIndex_)];
}

// An unknown key gives nullopt, which makes AddWaypoint and DirectToDestination leave the plan
// unchanged.
std::optional<flightplan::Waypoint> GpsService::WaypointFromKey(const std::string& key) const {
  const auto found = database_.FindByIcaoKey(key);
  if (!found) return std::nullopt;
  return flightplan::WaypointFromFacility(database_, *found);
}

// newWaypointByKey_ follows whichever new-waypoint property was written last: the key, or the
// ident, latitude or longitude. A user waypoint off the globe, e.g. latitude 95, is dropped, and
// an empty ident becomes USER.
void GpsService::AddWaypoint(double indexValue) {
  const auto index = IndexFrom(indexValue);
  if (!index) return;
  if (newWaypointByKey_) {
    if (auto waypoint = WaypointFromKey(newWaypointKey_)) plan_.Insert(*index, std::move(*waypoint));
    return;
  }
  if (std::fabs(newWaypointLatDeg_) > 90 || std::fabs(newWaypointLonDeg_) > 180) return;
  flightplan::Waypoint waypoint;
  waypoint.ident = newWaypointIdent_.empty() ? "USER" : newWaypointIdent_;
  waypoint.type = flightplan::WaypointType::User;
  waypoint.position = {newWaypointLatDeg_, newWaypointLonDeg_};
  plan_.Insert(*index, std::move(waypoint));
}

// Nothing happens when the key is unknown. Without a position source the PPOS waypoint takes a
// default LatLon. The old plan's title and description are cleared along with its waypoints.
void GpsService::DirectToDestination() {
  auto destination = WaypointFromKey(newWaypointKey_);
  if (!destination) return;
  flightplan::Waypoint present;
  present.ident = "PPOS";
  present.type = flightplan::WaypointType::User;
  present.position = aircraftPosition_ ? aircraftPosition_() : geo::LatLon{};
  plan_.Replace({std::move(present), std::move(*destination)});
  plan_.SetDescription("");
  plan_.SetTitle("");
}

// value is zeroed first, so every false return reports 0. The row's kind and readable flag are
// checked before the switch, so text ids and write-only ids never reach it.
bool GpsService::GetNumber(int32_t id, double& value) {
  value = 0.0;
  const PropertyInfo* info = PropertyById(id);
  if (!info || !info->readable || info->kind != ValueKind::Number) return false;
  const navdata::Airport* airport = AnsweredAirport();
  const geo::LatLon aircraft = aircraftPosition_ ? aircraftPosition_() : geo::LatLon{};
  // runway and frequency re-check the selection on every call, since a gauge may store any index
  // from -1 up. An index outside the list makes the read false; it is never clamped.
  auto runway = [&]() -> const navdata::Runway* {
    if (!airport || currentRunway_ < 0 || size_t(currentRunway_) >= airport->runways.size()) return nullptr;
    return &airport->runways[size_t(currentRunway_)];
  };
  auto frequency = [&]() -> const AirportFrequencyEntry* {
    if (!airport || currentFrequency_ < 0 || size_t(currentFrequency_) >= airportFrequencies_.size()) return nullptr;
    return &airportFrequencies_[size_t(currentFrequency_)];
  };
  auto set = [&](double v) {
    value = v;
    return true;
  };
  switch (info->id) {
    case P::IcaoSearchMatchedIcaosNumber: return set(double(searchMatches_.size()));
    case P::IcaoSearchMatchedIcao: return set(double(searchSelected_));

    // Airport values exist only once the airport slot is answered; before that each of these reads
    // returns false with 0.
    case P::WaypointAirportLatitude: return airport && set(airport->position.latDeg);
    case P::WaypointAirportLongitude: return airport && set(airport->position.lonDeg);
    case P::WaypointAirportElevation: return airport && set(common::FeetToMetres(airport->elevationFt));
    case P::WaypointAirportRunwaysNumber: return airport && set(double(airport->runways.size()));
    case P::WaypointAirportCurrentRunway: return airport && set(double(currentRunway_));
    case P::WaypointAirportRunwayLatitude: return runway() && set(runway()->centre.latDeg);
    case P::WaypointAirportRunwayLongitude: return runway() && set(runway()->centre.lonDeg);
    // A runway reports its airport's elevation, converted from feet, since no per-runway elevation
    // is read.
    case P::WaypointAirportRunwayElevation: return runway() && set(common::FeetToMetres(airport->elevationFt));
    case P::WaypointAirportRunwayDirection: return runway() && set(runway()->headingTrueDeg);
    case P::WaypointAirportRunwayLength: return runway() && set(runway()->lengthM);
    case P::WaypointAirportRunwayWidth: return runway() && set(runway()->widthM);
    case P::WaypointAirportFrequenciesNumber: return airport && set(double(airportFrequencies_.size()));
    case P::WaypointAirportCurrentFrequency: return airport && set(double(currentFrequency_));
    case P::WaypointAirportFrequencyType: return frequency() && set(frequency()->type);
    case P::WaypointAirportFrequencyValue: return frequency() && set(frequency()->frequencyHz);

    case P::WaypointVorLatitude:
    case P::WaypointNdbLatitude:
    case P::WaypointVorLongitude:
    case P::WaypointNdbLongitude:
    case P::WaypointVorElevation:
    case P::WaypointNdbElevation:
    case P::WaypointVorFrequency:
    case P::WaypointNdbFrequency: {
      // VOR and NDB ids share one path; the slot comes from the id, e.g. WaypointNdbFrequency
      // reads the NDB slot's navaid.
      const bool vor = info->id == P::WaypointVorLatitude || info->id == P::WaypointVorLongitude ||
                       info->id == P::WaypointVorElevation || info->id == P::WaypointVorFrequency;
      const navdata::Navaid* navaid = AnsweredNavaid(vor ? Slot::Vor : Slot::Ndb);
      if (!navaid) return false;
      switch (info->id) {
        case P::WaypointVorLatitude:
        case P::WaypointNdbLatitude: return set(navaid->position.latDeg);
        case P::WaypointVorLongitude:
        case P::WaypointNdbLongitude: return set(navaid->position.lonDeg);
        case P::WaypointVorElevation:
        case P::WaypointNdbElevation: return set(common::FeetToMetres(navaid->elevationFt));
        default: return set(double(navaid->frequencyHz));
      }
    }

    case P::FacilityLatitude:
    case P::FacilityLongitude: {
      // The Facility slot may hold any kind, so the position comes from PositionOf on the
      // reference rather than from a typed table.
      const Request& request = requests_[int(Slot::Facility)];
      if (!request.answered) return false;
      const geo::LatLon at = database_.PositionOf(*request.found);
      return set(info->id == P::FacilityLatitude ? at.latDeg : at.lonDeg);
    }

    case P::FlightPlanIsActiveFlightPlan: return set(plan_.empty() ? 0 : 1);
    case P::FlightPlanWaypointsNumber: return set(double(plan_.size()));
    case P::FlightPlanActiveWaypoint: return set(double(plan_.activeIndex()));
    case P::FlightPlanIsActiveWaypointLocked: return set(locked_ ? 1 : 0);
    case P::FlightPlanCruisingAltitude: return set(plan_.cruisingAltitudeM());
    case P::FlightPlanWaypointIndex: return set(double(waypointIndex_));
    case P::FlightPlanWaypointType: return SelectedWaypoint() && set(int(SelectedWaypoint()->type));
    case P::FlightPlanWaypointLatitude: return SelectedWaypoint() && set(SelectedWaypoint()->position.latDeg);
    case P::FlightPlanWaypointLongitude: return SelectedWaypoint() && set(SelectedWaypoint()->position.lonDeg);
    case P::FlightPlanWaypointAltitude: return SelectedWaypoint() && set(SelectedWaypoint()->altitudeM);
    // The selection is checked before waypointIndex_ is cast, so these leg and remaining-distance
    // calls never see -1 turned into a huge size_t.
    case P::FlightPlanWaypointDistance: return SelectedWaypoint() && set(plan_.LegDistanceM(size_t(waypointIndex_)));
    case P::FlightPlanWaypointMagneticHeading:
      return SelectedWaypoint() && set(plan_.LegCourseMagneticDeg(size_t(waypointIndex_)));
    case P::FlightPlanWaypointRemainingDistance:
      return SelectedWaypoint() && set(plan_.RemainingDistanceM(size_t(waypointIndex_), aircraft));
    // The total needs no selected waypoint, so it is read straight from the plan and the aircraft
    // position.
    case P::FlightPlanWaypointRemainingTotalDistance: return set(plan_.RemainingTotalDistanceM(aircraft));

    case P::FlightPlanNewWaypointLatitude: return set(newWaypointLatDeg_);
    case P::FlightPlanNewWaypointLongitude: return set(newWaypointLonDeg_);
    default: return false;
  }
}

bool GpsService::GetText(int32_t id, const char*& text) {
  // text starts at a static empty string, so even a false return leaves the gauge a readable
  // pointer.
  static const char Empty[] = "";
  text = Empty;
  const PropertyInfo* info = PropertyById(id);
  if (!info || !info->readable || info->kind != ValueKind::Text) return false;
  const navdata::Airport* airport = AnsweredAirport();
  switch (info->id) {
    case P::IcaoSearchCurrentIcao:
    case P::IcaoSearchCurrentIdent: {
      // searchSelected_ may be -1 or past the matches after a write; then nothing is read.
      if (searchSelected_ < 0 || size_t(searchSelected_) >= searchMatches_.size()) return false;
      const navdata::FacilityRef ref = searchMatches_[size_t(searchSelected_)];
      return Text(info->id == P::IcaoSearchCurrentIcao ? database_.IcaoKey(ref) : std::string(database_.IdentOf(ref)),
                  text);
    }
    case P::WaypointAirportICAO:
    case P::WaypointVorICAO:
    case P::WaypointNdbICAO:
    case P::FacilityICAO:
    case P::WaypointAirportIdent:
    case P::WaypointVorIdent:
    case P::WaypointNdbIdent:
    case P::FacilityIdent:
    case P::WaypointAirportName:
    case P::WaypointVorName:
    case P::WaypointNdbName:
    case P::FacilityName: {
      // Airport, VOR and NDB ids name their own slot; FacilityICAO, FacilityIdent and FacilityName
      // fall through to the Facility slot.
      Slot slot = Slot::Facility;
      if (info->id == P::WaypointAirportICAO || info->id == P::WaypointAirportIdent ||
          info->id == P::WaypointAirportName)
        slot = Slot::Airport;
      if (info->id == P::WaypointVorICAO || info->id == P::WaypointVorIdent || info->id == P::WaypointVorName)
        slot = Slot::Vor;
      if (info->id == P::WaypointNdbICAO || info->id == P::WaypointNdbIdent || info->id == P::WaypointNdbName)
        slot = Slot::Ndb;
      const Request& request = requests_[int(slot)];
      // Until answered the ident reads empty: that is how a gauge waits.
      if (!request.answered) return false;
      // Safe to dereference: an answered request always has found set.
      const auto ref = *request.found;
      if (info->id == P::WaypointAirportICAO || info->id == P::WaypointVorICAO || info->id == P::WaypointNdbICAO ||
          info->id == P::FacilityICAO) {
        return Text(database_.IcaoKey(ref), text);
      }
      if (info->id == P::WaypointAirportName || info->id == P::WaypointVorName || info->id == P::WaypointNdbName ||
          info->id == P::FacilityName) {
        return Text(std::string(database_.NameOf(ref)), text);
      }
      return Text(std::string(database_.IdentOf(ref)), text);
    }
    case P::WaypointAirportRunwayDesignation:
      if (!airport || currentRunway_ < 0 || size_t(currentRunway_) >= airport->runways.size()) return false;
      return Text(airport->runways[size_t(currentRunway_)].Designation(), text);
    case P::WaypointAirportFrequencyName:
      if (!airport || currentFrequency_ < 0 || size_t(currentFrequency_) >= airportFrequencies_.size()) return false;
      return Text(airportFrequencies_[size_t(currentFrequency_)].name, text);

    case P::FlightPlanDescription: return Text(plan_.description(), text);
    case P::FlightPlanTitle: return Text(plan_.title(), text);
    case P::FlightPlanWaypointIdent: return SelectedWaypoint() && Text(SelectedWaypoint()->ident, text);
    case P::FlightPlanWaypointICAO: return SelectedWaypoint() && Text(SelectedWaypoint()->icaoKey, text);
    case P::FlightPlanWaypointAirwayIdent: return SelectedWaypoint() && Text(SelectedWaypoint()->airway, text);
    case P::FlightPlanNewWaypointICAO: return Text(newWaypointKey_, text);
    case P::FlightPlanNewWaypointIdent: return Text(newWaypointIdent_, text);
    default: return false;
  }
}

bool GpsService::SetNumber(int32_t id, double value) {
  const PropertyInfo* info = PropertyById(id);
  if (!info || !info->writable || info->kind != ValueKind::Number || !std::isfinite(value)) return false;
  switch (info->id) {
    // Selection indexes are clamped to -1..1e9 and stored even when out of range, e.g. writing 7
    // at an airport with three runways keeps 7, and runway reads fail until a valid index is
    // written.
    case P::IcaoSearchMatchedIcao: searchSelected_ = int64_t(std::clamp(value, -1.0, 1e9)); return true;
    case P::WaypointAirportCurrentRunway: currentRunway_ = int64_t(std::clamp(value, -1.0, 1e9)); return true;
    case P::WaypointAirportCurrentFrequency: currentFrequency_ = int64_t(std::clamp(value, -1.0, 1e9)); return true;
    case P::FlightPlanWaypointIndex: waypointIndex_ = int64_t(std::clamp(value, -1.0, 1e9)); return true;
    case P::FlightPlanActiveWaypoint: {
      const auto index = IndexFrom(value);
      // The plan decides whether the index fits, and its answer is passed back to the gauge.
      return index && plan_.SetActiveIndex(*index);
    }
    case P::FlightPlanIsActiveWaypointLocked: locked_ = value != 0; return true;
    case P::FlightPlanCruisingAltitude:
      // An altitude outside 0 to 30000 metres is refused and the old one kept.
      if (value < 0 || value > 30000) return false;
      plan_.SetCruisingAltitudeM(value);
      return true;
    case P::FlightPlanNewWaypointLatitude:
      newWaypointLatDeg_ = value;
      // Writing a coordinate makes the next added waypoint a user waypoint, even if a key was
      // written earlier.
      newWaypointByKey_ = false;
      return true;
    case P::FlightPlanNewWaypointLongitude:
      newWaypointLonDeg_ = value;
      newWaypointByKey_ = false;
      return true;
    // Returns true even when AddWaypoint drops the insert for a bad index, an unknown key or an
    // off-globe position.
    case P::FlightPlanAddWaypoint: AddWaypoint(value); return true;
    case P::FlightPlanDeleteWaypoint: {
      const auto index = IndexFrom(value);
      return index && plan_.Erase(*index);
    }
    case P::FlightPlanDirectToDestination:
      // Any non-zero value acts; writing 0 is accepted and does nothing.
      if (value != 0) DirectToDestination();
      return true;
    default: return false;
  }
}

bool GpsService::SetText(int32_t id, const char* text) {
  const PropertyInfo* info = PropertyById(id);
  if (!info || !info->writable || info->kind != ValueKind::Text || !text) return false;
  // Texts longer than any key or description are refused rather than kept.
  const std::string value(text, strnlen(text, 4096));
  // Exactly 4096 characters already counts as too long, since strnlen capped at 4096 cannot tell
  // that length from a longer text.
  if (value.size() >= 4096) return false;
  switch (info->id) {
    case P::IcaoSearchStartCursor:
      // Starting a search clears the entry and matches, so the next EnterChar searches afresh over
      // the newly chosen kinds.
      searchKinds_ = navdata::FacilityKindsFromLetters(value);
      searchEntry_.clear();
      searchMatches_.clear();
      searchSelected_ = 0;
      return true;
    case P::IcaoSearchEnterChar:
      // Each write appends before searching, e.g. writing K and then S searches "K" and then "KS".
      searchEntry_ += value;
      Search();
      return true;
    // The c_str pointer is only read during StartRequest, which copies it into the slot's key
    // before value goes away.
    case P::WaypointAirportICAO: StartRequest(Slot::Airport, value.c_str()); return true;
    case P::WaypointVorICAO: StartRequest(Slot::Vor, value.c_str()); return true;
    case P::WaypointNdbICAO: StartRequest(Slot::Ndb, value.c_str()); return true;
    case P::FacilityICAO: StartRequest(Slot::Facility, value.c_str()); return true;
    case P::FlightPlanDescription: plan_.SetDescription(value); return true;
    case P::FlightPlanTitle: plan_.SetTitle(value); return true;
    case P::FlightPlanNewWaypointICAO:
      // The key and the ident each switch the source of the next added waypoint; the field not
      // written keeps its old value for later.
      newWaypointKey_ = value;
      newWaypointByKey_ = true;
      return true;
    case P::FlightPlanNewWaypointIdent:
      newWaypointIdent_ = value;
      newWaypointByKey_ = false;
      return true;
    default: return false;
  }
}

std::string GpsService::Describe() const {
  // Names is indexed by slot number, so it needs one entry per slot in Slot's order.
  static const char* Names[] = {"airport", "VOR", "NDB", "facility"};
  std::string text;
  for (int s = 0; s < int(Slot::Count); ++s) {
    const Request& request = requests_[s];
    if (request.key.empty()) continue;
    text += text.empty() ? "" : ", ";
    // A key the database lacks, or one whose kind does not fit its slot, shows as unknown, because
    // both leave found empty.
    text += std::string(Names[s]) + " '" + request.key + "' " +
            (request.answered ? "answered"
             : request.found  ? "pending"
                              : "unknown");
  }
  return text.empty() ? "no requests" : text;
}

}  // namespace gps

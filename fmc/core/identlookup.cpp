// Finding facilities by ident through the GPS's ICAO search, choosing among
// several matches, and handing a found key to the operation that wanted it.
#include <algorithm>
#include <cstring>
#include <string>

#include "fmc/core/debuglog.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/fmc.h"
#include "fmc/core/icaokey.h"
#include "fmc/core/positionmath.h"
#include "fmc/core/simvars.h"

namespace fmc {

// Writing the type filter to the start cursor and then the ident as entered characters runs the
// search. LookUpIdent reads the match count immediately afterwards, in the same tick.
void FMC::StartIcaoSearch(const char* ident, const char* types) {
  if (!gpsLink) return;
  gpsLink->SetText(GpsProperty::IcaoSearchStartCursor, types);
  gpsLink->SetText(GpsProperty::IcaoSearchEnterChar, ident);
}

// Zero or negative counts read as no matches; a fraction is truncated.
int32_t FMC::IcaoSearchMatchCount() const {
  if (!gpsLink) return 0;
  const double count = gpsLink->Number(GpsProperty::IcaoSearchMatchedIcaosNumber);
  return count > 0.0 ? static_cast<int32_t>(count) : 0;
}

// Selecting the index makes the current-ICAO property give that match. Gives an empty string when
// the GPS returns no text.
std::string FMC::IcaoSearchMatch(int32_t index) const {
  gpsLink->SetNumber(GpsProperty::IcaoSearchMatchedIcao, index);
  return std::string(gpsLink->Text(GpsProperty::IcaoSearchCurrentIcao).value_or(std::string_view()));
}

// kind is the request code that UseFoundIcao switches on.
void FMC::LookUpIdent(const char* identText, const char* types, int32_t kind) {
  // The ident is often the scratchpad, which the found key's use may change.
  const std::string ident(identText);
  StartIcaoSearch(ident.c_str(), types);
  const int32_t count = IcaoSearchMatchCount();
  DebugLog("%d results found for %s", count, ident.c_str());
  if (count == 0) {
    SetMessage("NOT FOUND");
    return;
  }
  if (count == 1) {
    const std::string key = IcaoSearchMatch(0);
    DebugLog("%s ident found : %s", ident.c_str(), key.c_str());
    // The GPS offers the next ident in sort order when none is equal; a
    // longer ident that starts with the typed one is taken.
    if (key.size() < IcaoIdentOffset || key.compare(IcaoIdentOffset, ident.size(), ident) != 0) {
      SetMessage("NOT FOUND");
      return;
    }
    UseFoundIcao(kind, key.c_str());
    // The scratchpad is cleared only after a key is used; on NOT FOUND it is left for correction.
    ClearScratchpad();
    return;
  }

  // The GPS may list the same key more than once, so the kept list holds distinct keys only.
  candidateCount = 0;
  for (int32_t i = 0; i < count; ++i) {
    const std::string key = IcaoSearchMatch(i);
    DebugLog("Found: %s", key.c_str());
    bool known = false;
    for (int32_t c = 0; c < candidateCount && !known; ++c) known = TextOf(candidates[c].icao) == key;
    if (known) continue;
    // More distinct matches than the list holds: the rest are not offered.
    if (candidateCount >= MaxCandidates) break;
    // The slot is reset so that no position or distance from a previous list remains.
    candidates[candidateCount] = Candidate{};
    CopyText(candidates[candidateCount].icao, key);
    DebugLog("KEPT : %s", key.c_str());
    ++candidateCount;
  }
  // When every match turned out to be the same key, it is used at once.
  if (candidateCount == 1) {
    const std::string key(TextOf(candidates[0].icao));
    UseFoundIcao(kind, key.c_str());
    ClearScratchpad();
    return;
  }
  // Otherwise the kind is saved and RunActivityStep reads one candidate per tick. The Multiples
  // page appears only after the last candidate has been read.
  requestKind = kind;
  candidateReadIndex = 0;
  firstListedMultiple = 0;
  activity = ActivityReadingCandidates;
}

// Tune and info kinds start a GPS request, then set the activity and resultCallback that
// RunActivityStep runs once the answer is in. navaidInfo.valid is cleared when such a request
// starts. Waypoint kinds act at once, and an unknown kind does nothing.
void FMC::UseFoundIcao(int32_t kind, const char* icaoText) {
  if (!gpsLink) return;
  const std::string icao(icaoText);
  switch (kind) {
    case RequestInsertWaypoint: AddWaypointFromMultiple(icao.c_str()); break;
    case RequestPlaceBearingDistance: StartPlaceBearingDistance(icao.c_str()); break;
    case RequestDirectTo:
      AddWaypointFromMultiple(icao.c_str());
      // Direct-to inserts the found waypoint, then the present position at insertIndex.
      InsertPresentPosition(insertIndex);
      break;
    case RequestTuneNav1:
    case RequestTuneNav2:
      gpsLink->RequestVor(icao);
      activity = kind == RequestTuneNav1 ? ActivityTuneNav1 : ActivityTuneNav2;
      resultCallback = &FMC::TuneNavReceiver;
      navaidInfo.valid = 0;
      break;
    case RequestTuneAdf1:
    case RequestTuneAdf2:
      gpsLink->RequestNdb(icao);
      activity = kind == RequestTuneAdf1 ? ActivityTuneAdf1 : ActivityTuneAdf2;
      resultCallback = &FMC::TuneAdfReceiver;
      navaidInfo.valid = 0;
      break;
    case RequestVorInfo:
    case RequestNdbInfo:
      if (kind == RequestVorInfo) {
        gpsLink->RequestVor(icao);
      } else {
        gpsLink->RequestNdb(icao);
      }
      activity = ActivityNavaidInfo;
      resultCallback = &FMC::OnNavaidInfoReceived;
      navaidInfo.valid = 0;
      break;
    default: break;
  }
}

// One candidate per tick: its data comes from the GPS's current facility of
// its kind, which may take ticks to arrive.
void FMC::ReadNextCandidate() {
  // An index outside the list ends the reading and returns to idle.
  if (!gpsLink || candidateReadIndex < 0 || candidateReadIndex >= candidateCount) {
    activity = ActivityIdle;
    return;
  }
  Candidate& candidate = candidates[candidateReadIndex];
  const char kind = IcaoKind(candidate.icao);
  // 'V' uses the VOR properties, 'N' the NDB properties, and any other kind the generic facility
  // properties.
  const FacilityProperties& properties = kind == 'V'   ? VorProperties
                                         : kind == 'N' ? NdbProperties
                                                       : AnyFacilityProperties;
  gpsLink->SetText(properties.icao, TextOf(candidate.icao));
  const std::optional<std::string_view> ident = gpsLink->Text(properties.ident);
  // The key is written again on every tick until the ident appears. Returning without advancing
  // retries the same candidate.
  if (!ident || ident->empty()) return;
  candidate.latitude = gpsLink->Number(properties.latitude);
  candidate.longitude = gpsLink->Number(properties.longitude);
  // The generic facility properties have no elevation or frequency, so those values are zero.
  if (kind == 'V' || kind == 'N') {
    candidate.elevation = gpsLink->Number(properties.elevation);
    candidate.frequency = gpsLink->Number(properties.frequency) / properties.frequencyDivisor;
  } else {
    candidate.elevation = 0.0;
    candidate.frequency = 0.0;
  }
  const AircraftPosition aircraft = ReadAircraftPosition();
  candidate.distance =
      GreatCircleDistanceNm(candidate.latitude, candidate.longitude, aircraft.latitudeDeg, aircraft.longitudeDeg);
  DebugLog("%s located at %.2fNM (%.4f / %.4f)", candidate.icao, candidate.distance, candidate.latitude,
           candidate.longitude);
  // After the last candidate the Multiples page is shown.
  if (++candidateReadIndex >= candidateCount) {
    currentPage = BasePage::Multiples;
    activity = ActivityIdle;
  }
}

uint32_t FMC::CandidatesKept() const {
  return static_cast<uint32_t>(std::clamp<int32_t>(candidateCount, 0, MaxCandidates));
}

bool FMC::IsNearDepartureAirport(double latitudeDeg, double longitudeDeg) {
  const AircraftPosition aircraft = ReadAircraftPosition();
  const float distanceNm =
      GreatCircleDistanceNm(latitudeDeg, longitudeDeg, aircraft.latitudeDeg, aircraft.longitudeDeg);
  DebugLog("%.2f NM from departure airport", distanceNm);
  // Within 10 NM of the aircraft counts as near.
  return distanceNm < 10.0f;
}

}  // namespace fmc

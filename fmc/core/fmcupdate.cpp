// The FMC's tick: GPS poll, page drawing, radio idents, autotune, the
// half-second flight plan refresh and the request machine.
#include <string>

#include "fmc/core/debuglog.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/fmc.h"
#include "fmc/core/icaokey.h"
#include "fmc/core/simvars.h"
#include "fmc/core/textformat.h"

namespace fmc {
namespace {

// Refresh period in simulated seconds; Update compares it against SimulationTimeSeconds.
constexpr double RefreshIntervalSeconds = 0.5;
// RunAutoTune fires once distanceRemaining falls below this many nautical miles.
constexpr float AutoTuneDistanceNm = 30.0f;

// The ident of a navaid's key, cut to an ident text.
template <size_t N>
void CopyIdentOfKey(char (&out)[N], const char* icao) {
  // Keeps only the ident part of the key, so "VK1    SEA" gives "SEA". A key of seven or fewer
  // characters gives an empty ident.
  CopyText(out, IcaoIdent(icao));
}

// An ident the simulator cannot fill yet stays "---" and is asked again.
void RefreshIdent(char* ident, size_t size, const std::string& fromSimulator) {
  // An empty answer leaves the old text ("---") in place, so RefreshRadioIdents asks again on the
  // next tick.
  if (!fromSimulator.empty()) CopyText(ident, size, fromSimulator);
}

}  // namespace

// PollRequest runs before RunActivityStep, so an answer the GPS delivers during this tick's poll
// is handled by the waiting step in the same tick.
void FMC::Update() {
  if (gpsLink) gpsLink->PollRequest();
  DrawPage();
  RefreshRadioIdents();
  RunAutoTune();
  const double now = SimulationTimeSeconds();
  // Strict comparison against the last refresh time. With the last refresh at 10.0 s, the next
  // fires on the first tick after 10.5 s, and lastRefreshTime takes that tick's time.
  if (lastRefreshTime + RefreshIntervalSeconds < now) {
    RefreshFlightPlan();
    lastRefreshTime = now;
  }
  SideScope scope(*this, activity.Owner());
  RunActivityStep();
}

// Only idents still showing "---" are read from the simulator. Tuning through the FMC writes them
// directly with CopyIdentOfKey.
void FMC::RefreshRadioIdents() {
  if (std::string_view(nav1Ident) == "---") {
    RefreshIdent(nav1Ident, sizeof nav1Ident, ReadModuleVarText(MODULE_VAR_NAV1_IDENT));
  }
  if (std::string_view(nav2Ident) == "---") {
    RefreshIdent(nav2Ident, sizeof nav2Ident, ReadModuleVarText(MODULE_VAR_NAV2_IDENT));
  }
  if (std::string_view(adf1Ident) == "---") {
    // A failed calculator evaluation becomes an empty string, which keeps "---".
    RefreshIdent(adf1Ident, sizeof adf1Ident, CalculatorText("(A:ADF IDENT:1, string)").value_or(std::string()));
  }
  if (std::string_view(adf2Ident) == "---") {
    RefreshIdent(adf2Ident, sizeof adf2Ident, CalculatorText("(A:ADF IDENT:2, string)").value_or(std::string()));
  }
}

// Disarming also clears autoTuneDone so that a later arming can fire again. Arming requires an ILS
// frequency above zero; otherwise only the message is shown.
void FMC::ToggleAutoTune() {
  if (autoTuneArmed) {
    autoTuneArmed = false;
    autoTuneDone = false;
  } else if (ilsFrequencyMHz > 0.0f) {
    autoTuneArmed = true;
  } else {
    SetMessage("ENTER ILS FREQ");
  }
}

// Fires once per arming, when the destination is near and has an ILS.
void FMC::RunAutoTune() {
  // The negated comparison also returns when distanceRemaining is NaN.
  if (autoTuneDone || !autoTuneArmed || !(distanceRemaining < AutoTuneDistanceNm)) return;
  // The frequency is checked again because SelectArrivalRunway can set it to zero after arming.
  if (!(ilsFrequencyMHz > 0.0f)) return;
  TriggerSimEvent(EventNav1Set, NavFrequencyToBcd(ilsFrequencyMHz));
  // A negative course (-1 when no runway is selected) tunes only the frequency and sets no OBS.
  if (ilsCourseDeg >= 0) TriggerSimEvent(EventVor1ObsSet, static_cast<uint32_t>(ilsCourseDeg));
  autoTuneDone = true;
}

void FMC::SelectArrivalRunway(const RunwayEnd& end) {
  CopyText(arrivalRunway, TextOf(end.designation));
  ilsFrequencyMHz = static_cast<float>(end.landingAidFrequency);
  // The runway's magnetic direction is the localizer course.
  ilsCourseDeg = arrivalRunway[0] == '\0' ? -1 : WholeCourseDeg(end.direction);
  PublishArrivalRunway(end);
  // A new runway re-enables the one-shot tune. The armed state is left unchanged.
  autoTuneDone = false;
}

// True only when nothing is pending and a record is held. The record may be of either kind, so
// callers also check which kind it is.
bool FMC::RequestCompleted() const { return gpsLink && gpsLink->Completed(); }

void FMC::LogNavaidResult() {
  const NavaidRecord* navaid = gpsLink ? gpsLink->NavaidResult() : nullptr;
  if (navaid) {
    DebugLog("NavInfo received for %s (%X) / Freq = %.3f", navaid->icao,
             static_cast<unsigned>(reinterpret_cast<uintptr_t>(navaid)), navaid->frequency);
  } else {
    DebugLog("NavInfo received for <NULL> (0) / Freq = 0.0");
  }
}

// resultCallback is the member function that UseFoundIcao chose for the request; it is called on
// this FMC.
void FMC::RunResultCallback() {
  if (!resultCallback) {
    DebugLog("Result received with no step waiting for it");
    return;
  }
  (this->*resultCallback)();
}

// Each waiting case returns without changing activity until an answer of the matching kind is in,
// so the same case is checked again on the next tick.
void FMC::RunActivityStep() {
  switch (activity) {
    case ActivityFromAirportEntry:
      DebugLog("Activity: FROM Airport Entry");
      OnFromAirportEntry();
      break;
    case ActivityFromAirportCheck:
      DebugLog("Activity: FROM Airport Check");
      OnFromAirportCheck();
      break;
    case ActivityToAirportEntry:
      DebugLog("Activity: TO Airport Entry");
      OnToAirportEntry();
      break;
    case ActivityToAirportDetails:
      DebugLog("Activity: TO Airport Details");
      OnToAirportDetails();
      break;
    case ActivityReadingCandidates: ReadNextCandidate(); break;
    case ActivityNavaidInfo:
    case ActivityTuneNav1:
    case ActivityTuneNav2:
    case ActivityTuneAdf1:
    case ActivityTuneAdf2:
      // Requiring a navaid record keeps an airport record left from an earlier request from firing
      // the navaid callback.
      if (!RequestCompleted() || !gpsLink->NavaidResult()) return;
      LogNavaidResult();
      RunResultCallback();
      break;
    case ActivityAirportInfo:
      if (!RequestCompleted() || !gpsLink->AirportResult()) return;
      RunResultCallback();
      break;
    case ActivityPlaceBearingDistance: {
      if (!RequestCompleted() || !gpsLink->NavaidResult()) return;
      const NavaidRecord facility = *gpsLink->NavaidResult();
      // The facility's own position is used as the place for the new waypoint.
      InsertPlaceBearingDistanceWaypoint(facility, facility.latitude, facility.longitude);
      // This wait has no callback, so it ends itself by going idle.
      activity = ActivityIdle;
      break;
    }
    default: break;
  }
}

// Runs as the callback only after RunActivityStep has seen a navaid record, so the dereference has
// one. Any activity other than ActivityTuneNav1 is treated as NAV2.
void FMC::TuneNavReceiver() {
  const NavaidRecord& navaid = *gpsLink->NavaidResult();
  const bool nav1 = activity == ActivityTuneNav1;
  if (nav1) {
    CopyIdentOfKey(nav1Ident, navaid.icao);
  } else {
    CopyIdentOfKey(nav2Ident, navaid.icao);
  }
  // The frequency is in MHz (VorProperties divides Hz by 1000000) and is converted to BCD for the
  // set event.
  TriggerSimEvent(nav1 ? EventNav1Set : EventNav2Set, NavFrequencyToBcd(navaid.frequency));
  currentPage = BasePage::RadioNav;
  activity = ActivityIdle;
}

// The ADF counterpart of TuneNavReceiver. The frequency here is in kHz, from the NdbProperties
// divisor.
void FMC::TuneAdfReceiver() {
  const NavaidRecord& navaid = *gpsLink->NavaidResult();
  RadioEvent tuning;
  if (activity == ActivityTuneAdf1) {
    CopyIdentOfKey(adf1Ident, navaid.icao);
    tuning = Adf1Tuning(navaid.frequency);
  } else {
    CopyIdentOfKey(adf2Ident, navaid.icao);
    tuning = Adf2Tuning(navaid.frequency);
  }
  TriggerSimEvent(tuning.event, tuning.parameter);
  activity = ActivityIdle;
  currentPage = BasePage::RadioNav;
}

}  // namespace fmc

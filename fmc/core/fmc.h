// The flight management computer: screen model, scratchpad and keys, the
// page framework and the GPS service interfaces. The page sets (BoeingFMC,
// AirbusFMC) derive from it and add their pages, keys and keyboard hook.
//
// Virtual operations, in slot order (the page sets continue from 63):
//
//  0 Update                    21 IsKeyboardCaptured         42 DrawPage (pure)
//  1 AdjustBrightness          22 SetPresence                43 (not called)
//  2 GetTitle                  23 StartIcaoSearch            44 RefreshFlightPlan
//  3 GetScratchpad             24 LookUpIdent                45 ClearDataLines
//  4 GetMessageLine            25 UseFoundIcao               46 ClearLabelLines
//  5 GetDataLine               26 OnFromAirportEntry         47 ClearScreen
//  6 GetLabelLine              27 OnFromAirportCheck         48 EnterWaypointAt
//  7 GetDataLineShownColour    28 OnToAirportEntry           49 InsertLatLonWaypoint
//  8 GetDataLineColour         29 OnToAirportDetails         50 AddWaypointFromMultiple
//  9 GetLabelLineShownColour   30 IsNearDepartureAirport     51 StartPlaceBearingDistance
// 10 GetLabelLineColour        31 CreateRoute                52 InsertPlaceBearingDistanceWaypoint
// 11 GetScreenColour1          32 RefreshRadioIdents         53 DirectToEntry
// 12 GetScreenColour2          33 ExportFlightPlan           54 DirectToWaypoint
// 13 GetScreenColour3          34 ShowWaypointPage           55 DrawDataIndexPage
// 14 ScaleColour               35 ToggleAutoTune             56 DrawNavaidPage
// 15 IsFirstLineHighlighted    36 RunAutoTune                57 DrawAirportPage
// 16 OnCharacter               37 PublishDepartureRunway     58 DrawRunwaysPage
// 17 OnLineSelectKey (pure)    38 PublishArrivalRunway       59 DrawComsPage
// 18 OnClear (pure)            39 ClearRunwayVariables       60 OnDataIndexLsk
// 19 IsDeleteMode              40 ReadRunwayVariables        61 OnAirportInfoLsk
// 20 ToggleKeyboardCapture     41 ApplyBrightness            62 ToDegrees
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/unitside.h"
#include "fmc/core/basepages.h"
#include "fmc/core/facilityrecords.h"
#include "fmc/core/flightplanwaypoint.h"
#include "fmc/core/gpslink.h"
#include "fmc/core/navdisplayrecord.h"
#include "fmc/core/positionmath.h"
#include "fmc/core/screenline.h"
#include "fmc/core/unitstate.h"
#include "platform/winapi/keyboardhook.h"

namespace fmc {

constexpr int MaxScratchpadChars = 49;
constexpr int RunwayTextSize = 10;
constexpr double PresenceMarker = 3735928559.0;
constexpr const char* PresenceVariable = "KSTRN_PRESENCE";
constexpr float MaxBrightness = 1.8f;

// The simulator's fixed-point position: three signed 64-bit values whose
// lowest 16 bits carry nothing.
struct SimPosition {
  int64_t latitude = 0;
  int64_t longitude = 0;
  int64_t altitude = 0;
};

// A typed altitude: 1000 and above in feet, below that in hundreds of feet
// (350 is FL350). Callers refuse values below 1 first, so nothing overflows.
int32_t AltitudeFromEntry(int32_t value);
// A cruise altitude read back in feet is the one typed: the same to the foot.
bool SameCruiseAltitude(double feet, int32_t typedFeet);

// The request machine's step, and the side that set it: the side selected
// at each assignment, so a step a side starts, and every step after it,
// belongs to that side.
class OwnedActivity {
 public:
  explicit OwnedActivity(const common::UnitSide& selected) : selected_(selected) {}
  OwnedActivity(const OwnedActivity&) = delete;
  OwnedActivity& operator=(const OwnedActivity&) = delete;
  OwnedActivity& operator=(int32_t step) {
    step_ = step;
    owner_ = selected_;
    return *this;
  }
  operator int32_t() const { return step_; }
  common::UnitSide Owner() const { return owner_; }

 private:
  const common::UnitSide& selected_;
  int32_t step_ = ActivityIdle;
  common::UnitSide owner_ = common::UnitSide::L;
};

class FMC;
// A completed GPS request goes to this operation; it reads the result from
// the GpsLink.
using ResultCallback = void (FMC::*)();

class FMC : public UnitState {
 public:
  FMC();
  // Resets the presence marker, removes the keyboard hook, releases the GPS
  // service and the screen lines.
  virtual ~FMC();
  FMC(const FMC&) = delete;
  FMC& operator=(const FMC&) = delete;

  /* 0 */ virtual void Update();
  /* 1 */ virtual void AdjustBrightness(float delta);
  /* 2 */ virtual const char* GetTitle();
  /* 3 */ virtual const char* GetScratchpad();
  /* 4 */ virtual const char* GetMessageLine();
  /* 5 */ virtual const char* GetDataLine(uint32_t i);
  /* 6 */ virtual const char* GetLabelLine(uint32_t i);
  /* 7 */ virtual uint32_t GetDataLineShownColour(uint32_t i);
  /* 8 */ virtual uint32_t GetDataLineColour(uint32_t i);
  /* 9 */ virtual uint32_t GetLabelLineShownColour(uint32_t i);
  /* 10 */ virtual uint32_t GetLabelLineColour(uint32_t i);
  /* 11 */ virtual uint32_t GetScreenColour1();
  /* 12 */ virtual uint32_t GetScreenColour2();
  /* 13 */ virtual uint32_t GetScreenColour3();
  /* 14 */ virtual uint32_t ScaleColour(uint32_t colour);
  /* 15 */ virtual bool IsFirstLineHighlighted() = 0;
  /* 16 */ virtual void OnCharacter(char c);
  /* 17 */ virtual void OnLineSelectKey(uint32_t j) = 0;
  /* 18 */ virtual void OnClear() = 0;
  /* 19 */ virtual bool IsDeleteMode();
  /* 20 */ virtual bool ToggleKeyboardCapture();
  /* 21 */ virtual bool IsKeyboardCaptured();
  /* 22 */ virtual void SetPresence(bool present);
  /* 23 */ virtual void StartIcaoSearch(const char* ident, const char* types);
  /* 24 */ virtual void LookUpIdent(const char* ident, const char* types, int32_t kind);
  /* 25 */ virtual void UseFoundIcao(int32_t kind, const char* icao);
  /* 26 */ virtual void OnFromAirportEntry();
  /* 27 */ virtual void OnFromAirportCheck();
  /* 28 */ virtual void OnToAirportEntry();
  /* 29 */ virtual void OnToAirportDetails();
  /* 30 */ virtual bool IsNearDepartureAirport(double latitudeDeg, double longitudeDeg);
  /* 31 */ virtual void CreateRoute();
  /* 32 */ virtual void RefreshRadioIdents();
  /* 33 */ virtual bool ExportFlightPlan();
  /* 34 */ virtual void ShowWaypointPage(uint32_t index);
  /* 35 */ virtual void ToggleAutoTune();
  /* 36 */ virtual void RunAutoTune();
  /* 37 */ virtual void PublishDepartureRunway(const RunwayEnd& end);
  /* 38 */ virtual void PublishArrivalRunway(const RunwayEnd& end);
  /* 39 */ virtual void ClearRunwayVariables();
  /* 40 */ virtual void ReadRunwayVariables();
  /* 41 */ virtual void ApplyBrightness();
  /* 42 */ virtual void DrawPage() = 0;
  /* 43 */ virtual void Reserved43() {}
  /* 44 */ virtual void RefreshFlightPlan();
  /* 45 */ virtual void ClearDataLines();
  /* 46 */ virtual void ClearLabelLines();
  /* 47 */ virtual void ClearScreen();
  /* 48 */ virtual void EnterWaypointAt(uint32_t index);
  /* 49 */ virtual void InsertLatLonWaypoint(double latitudeDeg, double longitudeDeg);
  /* 50 */ virtual void AddWaypointFromMultiple(const char* icao);
  /* 51 */ virtual void StartPlaceBearingDistance(const char* icao);
  /* 52 */ virtual void InsertPlaceBearingDistanceWaypoint(const NavaidRecord& facility, double latitudeDeg,
                                                           double longitudeDeg);
  /* 53 */ virtual void DirectToEntry();
  /* 54 */ virtual void DirectToWaypoint(uint32_t index);
  /* 55 */ virtual void DrawDataIndexPage();
  /* 56 */ virtual void DrawNavaidPage();
  /* 57 */ virtual void DrawAirportPage();
  /* 58 */ virtual void DrawRunwaysPage();
  /* 59 */ virtual void DrawComsPage();
  /* 60 */ virtual void OnDataIndexLsk(uint32_t j);
  /* 61 */ virtual void OnAirportInfoLsk(uint32_t j);
  /* 62 */ virtual GeoPosition ToDegrees(const SimPosition& position);

  // The arrival runway chosen (none: RunwayEnd{}): named, published for
  // other gauges, and its ILS (frequency and course) set for AUTOTUNE,
  // which a new runway arms again.
  void SelectArrivalRunway(const RunwayEnd& end);

  // Result steps of the request machine (resultCallback).
  void TuneNavReceiver();
  void TuneAdfReceiver();
  void OnNavaidInfoReceived();
  void OnAirportInfoReceived();

  // Sets the cruise altitude the pilot typed, to the foot; it stays until a
  // plan with a cruise altitude of its own is loaded. False, and nothing
  // changed, when the simulator's plan cannot hold it.
  bool EnterCruiseAltitude(int32_t feet);

  // The GPS's active waypoint, truncated; 0 without a GPS.
  uint32_t ActiveWaypointIndex() const;
  // The candidates a lookup kept, never more than the list holds.
  uint32_t CandidatesKept() const;

  // Removes count waypoints from index on; the later ones move up.
  void DeleteWaypoints(uint32_t index, uint32_t count);

  // The record of the plan's origin (or destination) airport, when it is
  // that airport's: the records keep the airports last looked up, which
  // belong elsewhere once the plan changed or while its end is no airport.
  const AirportRecord* PlanAirport(bool origin) const;

  // Opens an airport's information on `page` (the airport page, or a page
  // set's runway pages) once the GPS has sent it.
  void StartAirportInfo(const char* ident, int32_t page);

  // Message line and scratchpad, for the pages and the page sets' keys.
  void SetMessage(const char* text);
  void ClearMessage();
  bool HasMessage() const;
  void ClearScratchpad();
  bool IsScratchpadEmpty() const;
  void RemoveLastScratchpadChar();

  // The second unit. Side L exists from the start; side R is opened when
  // a unit first asks for it and starts on the page set's first page. The
  // operations above act on the side selected; L is selected between the
  // gauge's steps.
  void OpenSide(common::UnitSide side);
  bool IsSideOpen(common::UnitSide side) const;
  common::UnitSide SelectedSide() const { return activeSide_; }
  // Puts the side's state in place; a side never opened stays unselected.
  void SelectSide(common::UnitSide side);
  // Runs f once as every open side, then selects the side selected before.
  template <typename F>
  void ForEachOpenSide(F f) {
    const common::UnitSide before = activeSide_;
    for (common::UnitSide side : {common::UnitSide::L, common::UnitSide::R}) {
      if (!IsSideOpen(side)) continue;
      SelectSide(side);
      f();
    }
    SelectSide(before);
  }

  // The page set allocates each unit's lines, lineCount each.
  uint32_t lineCount = ScreenLineCount;

  // Keyboard: the simulator's keyboard types into side L.
  bool keyboardCapture = false;
  winapi::HHOOK keyboardHook = nullptr;

  // Flight data kept for the pages.
  char flightNumber[EntryTextSize] = {};
  char nav1Ident[RadioIdentSize] = "---";
  char nav2Ident[RadioIdentSize] = "---";
  char adf1Ident[RadioIdentSize] = "---";
  char adf2Ident[RadioIdentSize] = "---";
  char routeFrom[RadioIdentSize] = {};
  char routeTo[RadioIdentSize] = {};
  int32_t costIndex = 50;
  int32_t cruiseAltitude = 33000;      // feet
  int32_t transitionAltitude = 18000;  // feet
  float ilsFrequencyMHz = 0.0f;        // 0: none
  int32_t ilsCourseDeg = -1;           // -1: none
  bool autoTuneArmed = false;
  bool autoTuneDone = false;

  // Flight plan mirror: records 0..waypointCount-1 are the route while
  // flightPlanActive; otherwise they are the last active plan's.
  std::vector<FlightPlanWaypoint> flightPlan;
  uint32_t waypointCapacity = 0;
  bool flightPlanActive = false;
  uint32_t waypointCount = 0;
  float distanceToActive = 0.0f;   // NM
  float distanceRemaining = 0.0f;  // NM
  double lastRefreshTime = 0.0;    // simulation seconds
  char requestedDeparture[RunwayTextSize] = {};
  char requestedArrival[RunwayTextSize] = {};
  char departureRunway[RunwayTextSize] = {};
  char arrivalRunway[RunwayTextSize] = {};
  // A destination typed before an origin was found waits for it; the
  // origin's check step then looks it up and builds the route.
  bool lookUpArrivalAfterDeparture = false;
  // The loaded plan's description as last seen: another one is read again
  // even with the same airports.
  std::string loadedPlanDescription;

  // The navigation display that shares its plan centre, if any.
  NavDisplayRecord navDisplay;

  // Airports and navaids.
  AirportRecord departureAirport;
  AirportRecord arrivalAirport;
  // Request machine: one request at a time for both units; its steps and
  // its result run as the side that started it.
  OwnedActivity activity{activeSide_};
  ResultCallback resultCallback = nullptr;
  std::unique_ptr<GpsLink> gpsLink;

 protected:
  // For the page set constructors: the line arrays, lineCount each.
  void AllocateScreenLines();
  // Sets a new unit's state: its lines, colours and first page.
  virtual void StartUnit() { AllocateScreenLines(); }
  // Exchanges the selected unit's state with the parked one; page sets
  // exchange their own unit state too.
  virtual void SwapUnitState();

  // Screen text of one line, cut to the line.
  void SetDataLine(uint32_t i, std::string_view text);
  void SetLabelLine(uint32_t i, std::string_view text);
  // Rows of a runway or frequency list page.
  uint32_t ListRows() const;
  // ExportFlightPlan, then "FPLN EXPORTED" (the scratchpad emptied) or
  // "EXPORT FAILED" on the message line.
  void ExportFlightPlanAndReport();
  // The ident of the one airport an ICAO search finds for the text; none
  // when it finds none or several.
  std::optional<std::string> FindAirportExactly(const char* ident);

 private:
  void RunActivityStep();
  bool RequestCompleted() const;
  void LogNavaidResult();
  void RunResultCallback();
  void ReadNextCandidate();
  int32_t IcaoSearchMatchCount() const;
  std::string IcaoSearchMatch(int32_t index) const;
  void WatchOrigin();
  void WatchDestination();
  void EnterLatLon(const std::string& latitudePiece, const std::string& longitudePiece);
  void InsertNamedWaypoint(const std::string& name, double latitudeDeg, double longitudeDeg);
  void InsertPresentPosition(uint32_t index);

  common::UnitSide activeSide_ = common::UnitSide::L;
  // The side not selected, while side R is open.
  std::unique_ptr<UnitState> parkedUnit_;
};

// Selects a side for a scope and the one before again at its end.
class SideScope {
 public:
  SideScope(FMC& fmc, common::UnitSide side) : fmc_(fmc), before_(fmc.SelectedSide()) { fmc_.SelectSide(side); }
  ~SideScope() { fmc_.SelectSide(before_); }
  SideScope(const SideScope&) = delete;
  SideScope& operator=(const SideScope&) = delete;

 private:
  FMC& fmc_;
  common::UnitSide before_;
};

}  // namespace fmc

// What each unit of a two-unit cockpit keeps for itself: its screen, its
// scratchpad and message line, its page and the state of an entry in
// progress. Everything else in the FMC (the route, the airports, the
// runways, the cruise data, the GPS link and its one pending request) is
// shared by both units.
#pragma once

#include <cstdint>
#include <vector>

#include "fmc/core/basepages.h"
#include "fmc/core/facilityrecords.h"
#include "fmc/core/screenline.h"

namespace fmc {

constexpr int EntryTextSize = 50;
constexpr int RadioIdentSize = 10;

struct UnitState {
  // Screen. The page set allocates the lines.
  char title[EntryTextSize] = {};
  std::vector<ScreenLine> dataLines;
  std::vector<ScreenLine> labelLines;
  ScreenColour screenColours[3] = {};
  float brightness = 1.0f;

  // Entry.
  char scratchpad[EntryTextSize] = {};
  char messageLine[EntryTextSize] = {};
  char entrySeparator[4] = {};
  char directToName[RadioIdentSize] = {};
  bool deleteMode = false;

  // Pages.
  int32_t currentPage = 9;
  int32_t previousPage = 9;

  // The information pages this unit shows.
  AirportRecord infoAirport;
  NavaidRecord navaidInfo;
  int32_t airportInfoPage = BasePage::AirportInfo;

  // The facilities this unit's last look-up found and how it reads them;
  // held on the heap so that changing units moves a pointer.
  std::vector<Candidate> candidates = std::vector<Candidate>(MaxCandidates);
  int32_t candidateCount = 0;
  int32_t candidateReadIndex = 0;
  int32_t requestKind = 0;
  uint32_t firstListedMultiple = 0;  // first item a MULTIPLES list shows

  // Entry and editing.
  uint32_t insertIndex = 0;
  int32_t entryBearing = -1;   // whole degrees; -1 while not parsed
  float entryDistance = 0.0f;  // NM
  uint32_t infoWaypointIndex = 0;
  uint32_t listOffset = 0;  // first runway end or frequency a list page shows
};

}  // namespace fmc

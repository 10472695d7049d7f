// The Airbus MCDU page set: page identifiers, line colours, scrolling by the
// arrow keys instead of sub-pages, the MCDU MENU start page and the keyboard
// hook.
//
// Virtual operations beyond the base, in slot order:
//
// 63 DrawInitPage   64 DrawFlightPlanPage   65 DrawDirectToPage
// 66 DrawMultiplesPage   67 DrawWaypointPage
//
// Each page has a file of its own: initpage.cpp, flightplanpage.cpp,
// directtopage.cpp, waypointpage.cpp, radionavpage.cpp, multiplespage.cpp.
//
// Base slots overridden here: 15..18, 31, 34, 42, 44, 46, 55..59.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "fmc/airbus/airbuspages.h"
#include "fmc/core/fmc.h"
#include "fmc/core/pagetable.h"

namespace fmc {

// What each Airbus unit keeps for itself besides the common unit state.
struct AirbusUnitState {
  uint32_t firstFlightPlanLine = 0;
  uint32_t lowestFirstLine = 0;
  bool airportKeyShowsActive = false;  // which of its two positions AIRPORT goes to next
};

class AirbusFMC : public FMC, public AirbusUnitState {
 public:
  AirbusFMC();

  /* 15 */ bool IsFirstLineHighlighted() override;
  /* 16 */ void OnCharacter(char c) override;
  /* 17 */ void OnLineSelectKey(uint32_t j) override;
  /* 18 */ void OnClear() override;
  /* 31 */ void CreateRoute() override;
  /* 34 */ void ShowWaypointPage(uint32_t index) override;
  /* 42 */ void DrawPage() override;
  /* 44 */ void RefreshFlightPlan() override;
  /* 46 */ void ClearLabelLines() override;
  /* 55 */ void DrawDataIndexPage() override;
  /* 56 */ void DrawNavaidPage() override;
  /* 57 */ void DrawAirportPage() override;
  /* 58 */ void DrawRunwaysPage() override;
  /* 59 */ void DrawComsPage() override;

  /* 63 */ virtual void DrawInitPage();
  /* 64 */ virtual void DrawFlightPlanPage();
  /* 65 */ virtual void DrawDirectToPage();
  /* 66 */ virtual void DrawMultiplesPage();
  /* 67 */ virtual void DrawWaypointPage();

  void DrawRadioNavPage();
  // Line select keys of the pages.
  void OnInitLsk(uint32_t j);
  void OnFlightPlanLsk(uint32_t j);
  void OnDirectToLsk(uint32_t j);
  void OnWaypointLsk(uint32_t j);
  void OnRadioNavLsk(uint32_t j);
  void OnMultiplesLsk(uint32_t j);

  // The arrow keys move the list of the page shown; the scroll tests say
  // whether they would, for the display's arrow indicators.
  void OnUpArrow();
  void OnDownArrow();
  bool HasMoreBelow();
  bool HasMoreAbove();
  void OnAirportKey();

  static constexpr uint32_t FlightPlanLinesShown = 6;  // half the screen
  // The MCDU's scratchpad line shows 24 characters; it takes no more, so
  // what is seen is what is entered and CLR removes the last one seen.
  static constexpr size_t ScratchpadColumns = 24;

 protected:
  void StartUnit() override;
  void SwapUnitState() override;

 private:
  std::unique_ptr<AirbusUnitState> parkedAirbusUnit_;

  // The list the arrow keys move on the page shown.
  struct ScrollList {
    uint32_t* first;       // index of the first item shown
    uint32_t lowestFirst;  // first never goes below it
    uint32_t itemCount;
    uint32_t shownCount;
  };
  bool FindScrollList(ScrollList* list);

  // The pages: drawing, line select handler and plain page jumps.
  static const PageTable<AirbusFMC>& Pages();
  void DrawMcduMenuPage();
  // F-PLN.
  void KeepActiveLegShown();
  void ShowActiveLeg();
  std::string PlanShown() const;
  // Waypoint page.
  bool ShowsPlanAirport(bool* origin) const;
  bool KnowsFrequencyOf(const FlightPlanWaypoint& waypoint) const;
  void DrawPlanAirportRunways(bool origin);
  // INIT.
  void RememberRouteIdents();
  void EnterFromTo();
  // MULTIPLES.
  void DrawMultiple(const Candidate& item, uint32_t line);
  void PaintData(std::initializer_list<uint32_t> rows, uint32_t colour);
  void PaintLabels(std::initializer_list<uint32_t> rows, uint32_t colour);
};

}  // namespace fmc

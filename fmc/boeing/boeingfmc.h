// The Boeing CDU page set: page identifiers, sub-pages for the "%d/%d" page
// number, six centre lines, the function keys, line select dispatch and the
// keyboard hook.
//
// Virtual operations beyond the base, in slot order:
//
// 63 OnDelete          69 NextPage              75 DrawRoutePage          81 DrawDepArrRunwaysPage
// 64 ShowPosInit       70 ShowDepArrIndex       76 DrawPerfInitPage       82 OnRouteLsk
// 65 ShowInitRefIndex  71 ShowProgress          77 DrawLegsPage           83 OnMultiplesLsk
// 66 ShowRoute         72 DrawInitRefIndexPage  78 DrawProgressPage       84 OnPerfInitLsk
// 67 ShowLegs          73 DrawIdentPage         79 DrawMultiplesPage      85 OnLegsLsk
// 68 PreviousPage      74 DrawPosInitPage       80 DrawDepArrIndexPage    86 OnDepArrLsk
//
// Each page has a file of its own: initrefpages.cpp, rtepage.cpp,
// legspage.cpp, deparrpages.cpp, progresspage.cpp, multiplespage.cpp.
//
// Base slots overridden here: 0, 15, 17, 18, 26, 42, 45, 46, 47, 50, 55,
// 58, 59, 60, 61.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "fmc/boeing/boeingpages.h"
#include "fmc/core/fmc.h"
#include "fmc/core/pagetable.h"

namespace fmc {

constexpr uint32_t CentreLineCount = ScreenLineCount / 2;

// What each Boeing unit keeps for itself besides the common unit state.
struct BoeingUnitState {
  uint32_t pageIndex = 0;  // zero-based sub-page
  uint32_t pageCount = 1;
  std::vector<ScreenLine> centreLines;
  int32_t returnPage = 0;
  uint32_t returnPageIndex = 0;
  uint32_t selectedLegIndex = 0;  // 0: none
  // Waypoint on the first listed line of RTE (later sub-pages) or LEGS.
  uint32_t firstListedWaypoint = 0;
};

class BoeingFMC : public FMC, public BoeingUnitState {
 public:
  BoeingFMC();

  /* 0 */ void Update() override;
  /* 15 */ bool IsFirstLineHighlighted() override;
  /* 17 */ void OnLineSelectKey(uint32_t j) override;
  /* 18 */ void OnClear() override;
  /* 26 */ void OnFromAirportEntry() override;
  /* 42 */ void DrawPage() override;
  /* 45 */ void ClearDataLines() override;
  /* 46 */ void ClearLabelLines() override;
  /* 47 */ void ClearScreen() override;
  /* 50 */ void AddWaypointFromMultiple(const char* icao) override;
  /* 55 */ void DrawDataIndexPage() override;
  /* 58 */ void DrawRunwaysPage() override;
  /* 59 */ void DrawComsPage() override;
  /* 60 */ void OnDataIndexLsk(uint32_t j) override;
  /* 61 */ void OnAirportInfoLsk(uint32_t j) override;

  /* 63 */ virtual void OnDelete();
  /* 64 */ virtual void ShowPosInit();
  /* 65 */ virtual void ShowInitRefIndex();
  /* 66 */ virtual void ShowRoute();
  /* 67 */ virtual void ShowLegs();
  /* 68 */ virtual void PreviousPage();
  /* 69 */ virtual void NextPage();
  /* 70 */ virtual void ShowDepArrIndex();
  /* 71 */ virtual void ShowProgress();
  /* 72 */ virtual void DrawInitRefIndexPage();
  /* 73 */ virtual void DrawIdentPage();
  /* 74 */ virtual void DrawPosInitPage();
  /* 75 */ virtual void DrawRoutePage();
  /* 76 */ virtual void DrawPerfInitPage();
  /* 77 */ virtual void DrawLegsPage();
  /* 78 */ virtual void DrawProgressPage();
  /* 79 */ virtual void DrawMultiplesPage();
  /* 80 */ virtual void DrawDepArrIndexPage();
  /* 81 */ virtual void DrawDepArrRunwaysPage();
  /* 82 */ virtual void OnRouteLsk(uint32_t j);
  /* 83 */ virtual void OnMultiplesLsk(uint32_t j);
  /* 84 */ virtual void OnPerfInitLsk(uint32_t j);
  /* 85 */ virtual void OnLegsLsk(uint32_t j);
  /* 86 */ virtual void OnDepArrLsk(uint32_t j);

  // Centre line k (0..5) as published; empty beyond.
  const char* GetCentreLine(uint32_t k) const;

  bool flightPlanWasActive = false;  // on the previous tick

 protected:
  void StartUnit() override;
  void SwapUnitState() override;

 private:
  std::unique_ptr<BoeingUnitState> parkedBoeingUnit_;

  // The pages: drawing, line select handler and plain page jumps.
  static const PageTable<BoeingFMC>& Pages();
  // Sub-pages of five items over a runway or frequency list.
  void PageList(uint32_t itemCount);

  // A page of one sub-page: its title, page 1/1.
  void BeginSinglePage(const char* pageTitle);
  // RTE.
  void DrawRouteEntries();
  void DrawRouteWaypoints();
  void OnRouteEntryLsk(uint32_t j);
  void OnRouteWaypointLsk(uint32_t j);
  void EnterOrigin();
  void SelectDepartureRunwayByName();
  // LEGS.
  uint32_t FirstLegIndex() const;
  void StepPlanCentre();
  // DEP/ARR.
  void OnDepArrIndexLsk(uint32_t j);
  void OnDepArrRunwaysLsk(uint32_t j);
  void ShowRunways(const AirportRecord* airport, int32_t page);
  void LookUpOtherAirport(int32_t page);
  // MULTIPLES.
  void DrawCandidate(const Candidate& item, uint32_t row);
};

}  // namespace fmc

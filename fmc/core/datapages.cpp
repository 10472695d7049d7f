// The reference pages both page sets share: DATA, navaid, airport, runway
// list and frequency list, with their keys and the steps that open them.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/units.h"
#include "fmc/core/debuglog.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/fmc.h"
#include "fmc/core/icaokey.h"
#include "fmc/core/screenline.h"
#include "fmc/core/textformat.h"

namespace fmc {

// Indices past the end of dataLines are ignored, and text longer than a line's field is cut by
// CopyText.
void FMC::SetDataLine(uint32_t i, std::string_view text) {
  if (i < dataLines.size()) CopyText(dataLines[i].text, text);
}

void FMC::SetLabelLine(uint32_t i, std::string_view text) {
  if (i < labelLines.size()) CopyText(labelLines[i].text, text);
}

// Rows a list page shows: the half screen less its "<RETURN" row.
uint32_t FMC::ListRows() const { return lineCount / 2 - 1; }

void FMC::DrawDataIndexPage() {
  CopyText(title, "DATA");
  SetDataLine(Left(1), "<AIRPORT");
  SetDataLine(Left(2), "<VOR");
  SetDataLine(Left(3), "<NDB");
  SetDataLine(Left(6), "<EXPORT FPLN");
  SetLabelLine(Right(4), "VERSION");
  SetDataLine(Right(4), "1.0.0");
}

void FMC::OnDataIndexLsk(uint32_t j) {
  // The export key works with an empty scratchpad; every other key needs an ident there and
  // otherwise only sets ENTER IDENT.
  if (j == Left(6)) {
    ExportFlightPlanAndReport();
    return;
  }
  if (IsScratchpadEmpty()) {
    SetMessage("ENTER IDENT");
    return;
  }
  switch (j) {
    case Left(1): {
      // No airport or several: nothing is said.
      const std::optional<std::string> found = FindAirportExactly(scratchpad);
      if (!found) return;
      // FindAirportExactly can return the next ident in order when no airport has the typed one,
      // so a different ident here means the typed airport does not exist and the page is not
      // opened.
      if (*found != TextOf(scratchpad)) {
        SetMessage("NOT FOUND");
        return;
      }
      StartAirportInfo(scratchpad, BasePage::AirportInfo);
      break;
    }
    case Left(2): LookUpIdent(scratchpad, "V", RequestVorInfo); break;
    case Left(3): LookUpIdent(scratchpad, "N", RequestNdbInfo); break;
    default: break;
  }
}

// Without a GPS link nothing changes; otherwise the record is marked unfilled, the target page is
// kept in airportInfoPage and the request machine waits with OnAirportInfoReceived as its
// callback, so the page changes only in that callback.
void FMC::StartAirportInfo(const char* ident, int32_t page) {
  if (!gpsLink) return;
  const std::string typed(ident);
  CopyText(infoAirport.ident, typed);
  infoAirport.valid = 0;
  airportInfoPage = page;
  gpsLink->RequestAirport(typed);
  activity = ActivityAirportInfo;
  resultCallback = &FMC::OnAirportInfoReceived;
}

void FMC::OnAirportInfoReceived() {
  // Replaces the whole record, valid flag included, then opens the page StartAirportInfo kept and
  // empties the scratchpad.
  infoAirport = *gpsLink->AirportResult();
  currentPage = airportInfoPage;
  activity = ActivityIdle;
  ClearScratchpad();
}

void FMC::OnNavaidInfoReceived() {
  navaidInfo = *gpsLink->NavaidResult();
  // The key then ends after its ident: "VK1    SEA".
  const size_t length = TextOf(navaidInfo.icao).size();
  // Cuts the key at the first blank at or after IcaoIdentOffset so that IcaoIdent and the title
  // see only the ident; a key with no blank there stays whole.
  for (size_t i = IcaoIdentOffset; i < length; ++i) {
    if (navaidInfo.icao[i] == ' ') {
      navaidInfo.icao[i] = '\0';
      break;
    }
  }
  const std::string ident(IcaoIdent(navaidInfo.icao));
  FormatText(title, "%s %s", ident.c_str(), IcaoKind(navaidInfo.icao) == 'V' ? "VOR" : "NDB");
  currentPage = BasePage::NavaidInfo;
  activity = ActivityIdle;
  ClearScratchpad();
}

void FMC::DrawNavaidPage() {
  char text[ScreenLineTextSize];
  SetLabelLine(Left(1), "FREQ");
  std::snprintf(text, sizeof text, "%.3f", navaidInfo.frequency);
  SetDataLine(Left(1), text);
  SetLabelLine(Left(4), "LAT");
  SetLabelLine(Right(4), "LON");
  SetDataLine(Left(4), FormatLatitude(navaidInfo.latitude));
  SetDataLine(Right(4), FormatLongitude(navaidInfo.longitude));
  SetDataLine(Left(6), "<RETURN");
}

void FMC::DrawAirportPage() {
  FormatText(title, "%s AIRPORT", infoAirport.ident);
  SetLabelLine(Left(4), "LAT");
  SetLabelLine(Right(4), "LON");
  SetDataLine(Left(4), FormatLatitude(infoAirport.latitude));
  SetDataLine(Right(4), FormatLongitude(infoAirport.longitude));
  SetDataLine(Left(5), "<RWYS");
  SetDataLine(Right(5), "COMS>");
  SetDataLine(Left(6), "<RETURN");
}

void FMC::OnAirportInfoLsk(uint32_t j) {
  switch (j) {
    case Left(5):
      currentPage = BasePage::AirportRunways;
      listOffset = 0;
      break;
    case Left(6): currentPage = BasePage::DataIndex; break;
    case Right(5):
      currentPage = BasePage::AirportComs;
      listOffset = 0;
      break;
    default: break;
  }
}

void FMC::DrawRunwaysPage() {
  FormatText(title, "%s RUNWAYS", infoAirport.ident);
  char text[ScreenLineTextSize];
  const uint32_t rows = ListRows();
  // Shows at most ListRows() runways from listOffset, which the airport page resets to 0; e.g.
  // with 5 rows and offset 0, runways 0 to 4 fill rows 1 to 5.
  for (uint32_t k = listOffset; k < listOffset + rows && k < infoAirport.runwayCount; ++k) {
    const uint32_t row = k - listOffset + 1;
    const RunwayEnd& end = infoAirport.runways[k];
    std::snprintf(text, sizeof text, "RW%s", end.designation);
    SetDataLine(Left(row), text);
    // The length is kept in metres and shown in both units in one label.
    std::snprintf(text, sizeof text, "  %.0fm (%.0fft)", end.length, end.length * common::FeetPerMetre);
    SetLabelLine(Left(row + 1), text);  // the label below the line
    // The right column stays blank for a runway end without a landing aid name.
    if (end.landingAidName[0] != '\0') {
      std::snprintf(text, sizeof text, "%s %.3f", end.landingAidName, end.landingAidFrequency);
      SetDataLine(Right(row), text);
    }
  }
  SetDataLine(Left(6), "<RETURN");
}

void FMC::DrawComsPage() {
  FormatText(title, "%s COMS", infoAirport.ident);
  char text[ScreenLineTextSize];
  const uint32_t rows = ListRows();
  // Same paging as the runway list, one frequency per row with no label.
  for (uint32_t k = listOffset; k < listOffset + rows && k < infoAirport.frequencyCount; ++k) {
    const uint32_t row = k - listOffset + 1;
    const AirportFrequency& frequency = infoAirport.frequencies[k];
    SetDataLine(Left(row), frequency.name);
    std::snprintf(text, sizeof text, "%.3f", frequency.value);
    SetDataLine(Right(row), text);
  }
  SetDataLine(Left(6), "<RETURN");
}

void FMC::ShowWaypointPage(uint32_t index) {
  currentPage = BasePage::WaypointInfo;
  infoWaypointIndex = index;
  // The page and index are set even when nothing is shown: with no active plan, an index out of
  // range, the origin or the destination, no title is set and nothing is requested.
  if (!flightPlanActive || index >= waypointCount || index == 0 || index == waypointCount - 1) return;
  const FlightPlanWaypoint& waypoint = flightPlan[index];
  // Only the VOR-titled type asks the GPS for more: its navaid record is marked unfilled and the
  // request machine waits, and OnNavaidInfoReceived then trims the key and sets the final title.
  switch (waypoint.type) {
    case 2: FormatText(title, "INT %s", waypoint.ident); break;
    case 3:
      FormatText(title, "VOR %s", waypoint.ident);
      DebugLog("Request for %s", waypoint.icao);
      if (gpsLink) gpsLink->RequestVor(waypoint.icao);
      navaidInfo.valid = 0;
      activity = ActivityNavaidInfo;
      resultCallback = &FMC::OnNavaidInfoReceived;
      break;
    case 4: FormatText(title, "NDB %s", waypoint.ident); break;
    case 5: FormatText(title, "WPT %s", waypoint.ident); break;
    default: break;
  }
}

}  // namespace fmc

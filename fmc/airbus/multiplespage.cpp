// MULTIPLES: the facilities that share a typed ident, five at a time, the
// arrows scrolling; the one picked goes on with the lookup that found them.
#include <algorithm>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/core/debuglog.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/icaokey.h"
#include "fmc/core/screenline.h"

namespace fmc {
namespace {

constexpr uint32_t ListedMultiples = 5;

}  // namespace

void AirbusFMC::DrawMultiplesPage() {
  CopyText(title, "MULTIPLES");
  // With no candidates, NO NAVAID shows and the loop below draws nothing, leaving only RETURN.
  const uint32_t count = CandidatesKept();
  if (count == 0) {
    SetDataLine(Left(1), "NO NAVAID");
  }
  const uint32_t first = firstListedMultiple;
  for (uint32_t i = first; i < std::min(first + ListedMultiples, count); ++i) {
    DrawMultiple(candidates[i], i - first + 1);
  }
  SetDataLine(Left(6), "<RETURN");
  PaintData({Left(6)}, White);
}

void AirbusFMC::DrawMultiple(const Candidate& item, uint32_t line) {
  const uint32_t left = Left(line), right = Right(line);
  const std::string ident(IcaoIdent(TextOf(item.icao)));
  SetDataLine(left, ident);
  // Tuning requests show just the frequency: NAV with three decimals, ADF with one.
  switch (requestKind) {
    case RequestTuneNav1:
    case RequestTuneNav2: FormatText(dataLines[right].text, "%.3f", item.frequency); break;
    case RequestTuneAdf1:
    case RequestTuneAdf2: FormatText(dataLines[right].text, "%.1f", item.frequency); break;
    default:
      // Other requests show the kind letter: an NDB or VOR gets its frequency beside the ident and
      // its type on the right, a 'W' shows INT, and any other kind shows its letter.
      switch (IcaoKind(TextOf(item.icao))) {
        case 'N':
          FormatText(dataLines[left].text, "%s %.1f", ident.c_str(), item.frequency);
          SetDataLine(right, "NDB");
          break;
        case 'V':
          FormatText(dataLines[left].text, "%s %.3f", ident.c_str(), item.frequency);
          SetDataLine(right, "VOR");
          break;
        case 'W': SetDataLine(right, "INT"); break;
        default: FormatText(dataLines[right].text, "%c", IcaoKind(TextOf(item.icao))); break;
      }
      break;
  }
  FormatText(labelLines[line].text, "  %d NM   ", static_cast<int>(item.distance));
  PaintData({left, right}, Cyan);
  PaintLabels({Left(line + 1), Right(line + 1)}, Cyan);  // the labels below the line
}

void AirbusFMC::OnMultiplesLsk(uint32_t j) {
  DebugLog("LSK%d pressed on MULTIPLE page", static_cast<int>(j));
  // Left keys above RETURN pick the candidate at firstListedMultiple offset by j, so the pick
  // follows the scroll position.
  if (j < Left(6)) {
    const uint32_t item = firstListedMultiple + j;
    // A key beside an empty line does nothing.
    if (item >= CandidatesKept()) return;
    DebugLog("Trigger action %d on Multiple #%d", requestKind, static_cast<int>(item));
    UseFoundIcao(requestKind, candidates[item].icao);
    ClearScratchpad();
    return;
  }
  // Right keys are ignored.
  if (j != Left(6)) return;
  // RETURN goes back to the page that started the lookup.
  switch (requestKind) {
    case RequestInsertWaypoint:
    case RequestPlaceBearingDistance: currentPage = AirbusPage::FlightPlan; break;
    case RequestDirectTo: currentPage = AirbusPage::DirectTo; break;
    case RequestVorInfo:
    case RequestNdbInfo: currentPage = AirbusPage::DataIndex; break;
    // Only the tuning requests are expected here; they return to RADIO NAV.
    default: currentPage = AirbusPage::RadioNav; break;
  }
}

}  // namespace fmc

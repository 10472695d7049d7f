// SELECT DESIRED WPT: the facilities that share a typed ident, nearest
// distance shown, five per sub-page; the one picked goes on with the lookup
// that found them.
#include <algorithm>

#include "fmc/boeing/boeingfmc.h"
#include "fmc/boeing/boeinglines.h"
#include "fmc/core/basepages.h"
#include "fmc/core/debuglog.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/icaokey.h"
#include "fmc/core/screenline.h"

namespace fmc {

void BoeingFMC::DrawMultiplesPage() {
  CopyText(title, "SELECT DESIRED WPT");
  const uint32_t count = CandidatesKept();
  if (count >= 1) {
    pageCount = count / ListRowCount + 1;
    const uint32_t first = ListRowCount * pageIndex;
    firstListedMultiple = first;
    uint32_t row = 1;
    for (uint32_t i = first; i < std::min(first + ListRowCount, count); ++i, ++row) {
      DrawCandidate(candidates[i], row);
    }
  }
  SetDataLine(Left(6), "<RETURN");
}

void BoeingFMC::DrawCandidate(const Candidate& item, uint32_t row) {
  ScreenLine& frequency = dataLines[Left(row)];
  SetLabelLine(Left(row), IcaoIdent(item.icao));
  switch (requestKind) {
    case RequestTuneNav1:
    case RequestTuneNav2: FormatText(frequency.text, "%.3f", item.frequency); break;
    case RequestTuneAdf1:
    case RequestTuneAdf2: FormatText(frequency.text, "%.1f", item.frequency); break;
    default:
      switch (IcaoKind(item.icao)) {
        case 'N':
          FormatText(frequency.text, "%.1f", item.frequency);
          SetLabelLine(Right(row), "NDB");
          break;
        case 'V':
          FormatText(frequency.text, "%.3f", item.frequency);
          SetLabelLine(Right(row), "VOR");
          break;
        case 'W':
          SetDataLine(Left(row), "---");
          SetLabelLine(Right(row), "INT");
          break;
        default: FormatText(labelLines[Right(row)].text, "%c", IcaoKind(item.icao)); break;
      }
      break;
  }
  FormatText(dataLines[Right(row)].text, "%d NM", static_cast<int>(item.distance));
}

// Left and right keys of a row pick the same item.
void BoeingFMC::OnMultiplesLsk(uint32_t j) {
  const uint32_t row = RowOfKey(j);
  DebugLog("Multiple selected = %d", static_cast<int>(row));
  if (row < ListRowCount) {
    const uint32_t item = row + ListRowCount * pageIndex;
    if (item < CandidatesKept()) {
      UseFoundIcao(requestKind, candidates[item].icao);
      pageIndex = returnPageIndex;
      ClearScratchpad();
    }
    return;
  }
  if (j != Left(6)) return;
  // RETURN goes back to where the lookup started: the DATA page for its
  // navaid lookups, else the page that handed over the entry.
  if (requestKind == RequestVorInfo || requestKind == RequestNdbInfo) {
    currentPage = BasePage::DataIndex;
  } else {
    currentPage = returnPage;
    pageIndex = returnPageIndex;
  }
}

}  // namespace fmc

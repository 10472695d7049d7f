// INIT/REF INDEX, IDENT, POS INIT and PERF INIT: identification, the present
// position and weights, and the three performance entries.
#include <optional>

#include "fmc/boeing/boeingfmc.h"
#include "fmc/boeing/boeinglines.h"
#include "fmc/core/entryparse.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/host.h"
#include "fmc/core/screenline.h"
#include "fmc/core/simvars.h"
#include "fmc/core/textformat.h"

namespace fmc {

namespace {

// A weight the simulator gives in pounds; 0 without a simulator.
double ReadWeightPounds(const char* variable) { return ReadAircraftVarNumber(variable, "Pound", 0); }

}  // namespace

void BoeingFMC::DrawInitRefIndexPage() {
  BeginSinglePage("INIT/REF INDEX");
  SetDataLine(Left(1), "<IDENT");
  SetDataLine(Right(1), "NAV DATA>");
  SetDataLine(Left(2), "<POS");
  SetDataLine(Left(3), "<PERF");
  SetDataLine(Left(4), "<TAKEOFF");
  SetDataLine(Left(5), "<APPROACH");
}

void BoeingFMC::DrawIdentPage() {
  BeginSinglePage("IDENT");
  SetLabelLine(Left(1), "MODEL");
  SetDataLine(Left(1), "BOEING");
  SetLabelLine(Left(2), "NAV DATA");
  SetDataLine(Left(2), "FSX GPS");
}

void BoeingFMC::DrawPosInitPage() {
  BeginSinglePage("POS INIT");
  const AircraftPosition position = ReadAircraftPosition();
  const char* latitude = FormatLatitude(position.latitudeDeg);
  const char* longitude = FormatLongitude(position.longitudeDeg);
  SetDataLine(Left(1), latitude);
  SetLabelLine(Right(1), "LAST POS");
  SetDataLine(Right(1), longitude);
  SetDataLine(Left(5), latitude);
  SetLabelLine(Right(5), "SET IRS POS");
  SetDataLine(Right(5), longitude);
  SetLabelLine(Left(6), Dashes);
  SetDataLine(Left(6), "<INDEX");
  SetLabelLine(Right(6), Dashes);
  SetDataLine(Right(6), "ROUTE>");
}

void BoeingFMC::DrawPerfInitPage() {
  BeginSinglePage("PERF INIT");
  const double grossWeightLb = ReadWeightPounds("TOTAL WEIGHT");
  const double fuelLb = ReadWeightPounds("FUEL TOTAL QUANTITY WEIGHT");
  // Thousands of pounds; the centre of gravity is not modelled.
  SetLabelLine(Left(1), "GW/CRZ CG");
  FormatText(dataLines[Left(1)].text, "%.1f/25.0%%", grossWeightLb / 1000.0);
  SetLabelLine(Right(1), "CRZ ALT");
  FormatText(dataLines[Right(1)].text, "%d", cruiseAltitude);
  SetLabelLine(Left(2), "FUEL");
  FormatText(dataLines[Left(2)].text, "%.1f", fuelLb / 1000.0);
  SetLabelLine(Right(2), "CRZ WIND");
  SetDataLine(Right(2), "---\xB0/---");
  SetLabelLine(Left(3), "ZFW");
  FormatText(dataLines[Left(3)].text, "%.1f", (grossWeightLb - fuelLb) / 1000.0);
  SetLabelLine(Left(4), "RESERVES");
  SetDataLine(Left(4), "--.-");
  SetLabelLine(Left(5), "COST INDEX");
  FormatText(dataLines[Left(5)].text, "%d", costIndex);
  SetLabelLine(Right(5), "TRANS ALT");
  FormatText(dataLines[Right(5)].text, "%d", transitionAltitude);
  SetLabelLine(Left(6), Dashes);
  SetDataLine(Left(6), "<INDEX");
  SetLabelLine(Right(6), Dashes);
}

// Zero, a negative number or text that does not start with a number is
// refused and stays in the scratchpad for correction. The cruise altitude
// typed holds over the plan's until another plan is loaded.
void BoeingFMC::OnPerfInitLsk(uint32_t j) {
  if (j == Left(6)) {
    currentPage = BoeingPage::InitRefIndex;
    return;
  }
  if (j != Left(5) && j != Right(1) && j != Right(5)) return;
  const std::optional<int> value = ReadLeadingInt(TextOf(scratchpad));
  if (!value || *value <= 0) {
    SetMessage("INVALID ENTRY");
    return;
  }
  if (j == Right(1) && !EnterCruiseAltitude(AltitudeFromEntry(*value))) {
    SetMessage("ENTRY OUT OF RANGE");
    return;
  }
  switch (j) {
    case Left(5): costIndex = *value; break;
    case Right(5): transitionAltitude = AltitudeFromEntry(*value); break;
    default: break;
  }
  ClearScratchpad();
}

}  // namespace fmc

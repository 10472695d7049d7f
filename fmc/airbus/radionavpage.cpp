// RADIO NAV: the VOR, ILS and ADF receivers of the aircraft as the
// simulator has them tuned, and their entries: a frequency tunes, an ident
// is looked up and the station found is tuned.
#include <optional>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/core/entryparse.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/positionmath.h"
#include "fmc/core/screenline.h"
#include "fmc/core/simvars.h"
#include "fmc/core/textformat.h"
#include "platform/gauges/gauges.h"

namespace fmc {
namespace {

// The four digits after the leading 1 of a NAV frequency: 0x1030 is 110.30.
struct NavDigits {
  // d[0] is the highest nibble of the word.
  int d[4];
};

NavDigits ReadNavDigits(int32_t variable) {
  const auto word = static_cast<uint32_t>(ReadModuleVarInteger(variable));
  // Each nibble is one digit. For example, 0x1030 gives 1,0,3,0, which DrawRadioNavPage prints as
  // 110.300.
  return {{int(word >> 12 & 0xF), int(word >> 8 & 0xF), int(word >> 4 & 0xF), int(word & 0xF)}};
}

// Half-open range: 108.0 counts as a NAV frequency, 118.0 does not.
bool IsVhfNavFrequency(double frequencyMHz) { return frequencyMHz >= 108.0 && frequencyMHz < 118.0; }

}  // namespace

void AirbusFMC::DrawRadioNavPage() {
  CopyText(title, "RADIO NAV");
  PaintData({Left(1), Left(2), Left(3), Left(4), Left(5), Left(6), Right(1), Right(2), Right(3), Right(4), Right(5)},
            Cyan);
  // While autoTuneDone is set, the VOR1 frequency and course show dashes instead of the simulator
  // values.
  const bool ilsTuned = autoTuneDone;
  const NavDigits nav1 = ReadNavDigits(MODULE_VAR_NAV1_FREQUENCY);
  const NavDigits nav2 = ReadNavDigits(MODULE_VAR_NAV2_FREQUENCY);
  SetLabelLine(Left(1), "VOR1");
  if (ilsTuned) {
    SetDataLine(Left(1), "---/---.--");
  } else {
    // The leading 1 and a trailing 0 are added around the four stored digits to make three
    // decimals.
    FormatText(dataLines[Left(1)].text, "%s/1%d%d.%d%d0", nav1Ident, nav1.d[0], nav1.d[1], nav1.d[2], nav1.d[3]);
  }
  SetLabelLine(Right(1), "VOR2");
  FormatText(dataLines[Right(1)].text, "1%d%d.%d%d0/%s", nav2.d[0], nav2.d[1], nav2.d[2], nav2.d[3], nav2Ident);

  SetLabelLine(Left(2), "CRS");
  if (ilsTuned) {
    SetDataLine(Left(2), "---");
  } else {
    FormatText(dataLines[Left(2)].text, "%.0f", ReadModuleVarNumber(MODULE_VAR_VOR1_OBS));
  }
  SetLabelLine(Right(2), "CRS");
  FormatText(dataLines[Right(2)].text, "%.0f", ReadModuleVarNumber(MODULE_VAR_VOR2_OBS));

  SetLabelLine(Left(3), "ILS");
  // A zero ILS frequency shows as dashes.
  if (ilsFrequencyMHz > 0.0f) {
    FormatText(dataLines[Left(3)].text, "%.3f", ilsFrequencyMHz);
  } else {
    SetDataLine(Left(3), "---.---");
  }
  SetLabelLine(Left(4), "CRS");
  // A negative course shows as dashes.
  if (ilsCourseDeg >= 0) {
    FormatText(dataLines[Left(4)].text, "%d", ilsCourseDeg);
  } else {
    SetDataLine(Left(4), "---");
  }

  // ADF 1: hundreds, tens and units in one word, thousands and tenths in
  // the extended one.
  const auto adf1 = static_cast<uint32_t>(ReadModuleVarInteger(MODULE_VAR_ADF1_FREQUENCY));
  const auto adf1Extended = static_cast<uint32_t>(ReadModuleVarInteger(MODULE_VAR_ADF1_EXTENDED_FREQUENCY));
  SetLabelLine(Left(5), "ADF1");
  // The digits are taken in order: thousands from bits 8–11 of the extended word, hundreds, tens
  // and units from the main word, and tenths from the extended word's low nibble. For example, a
  // main word of 0x0345 and an extended word of 0x0102 give 1345.2.
  FormatText(dataLines[Left(5)].text, "%s/%u%u%u%u.%u", adf1Ident, adf1Extended >> 8 & 0xF, adf1 >> 8 & 0xF,
             adf1 >> 4 & 0xF, adf1 & 0xF, adf1Extended & 0xF);
  SetLabelLine(Right(5), "ADF2");
  // ADF2 is read as an aircraft variable in kHz, index 2, rather than a module variable.
  FormatText(dataLines[Right(5)].text, "%.1f/%s", ReadAircraftVarNumber("ADF ACTIVE FREQUENCY", "khz", 2), adf2Ident);

  SetLabelLine(Right(6), "AUTOTUNE");
  SetDataLine(Right(6), autoTuneArmed ? "ON" : "OFF");
  PaintData({Right(6)}, Green);
}

// Every entry key needs an entry; AUTOTUNE needs none.
void AirbusFMC::OnRadioNavLsk(uint32_t j) {
  // AUTOTUNE is handled before the empty-scratchpad test because it takes no entry.
  if (j == Right(6)) {
    ToggleAutoTune();
    return;
  }
  // An empty scratchpad makes every other key do nothing, with no message.
  if (IsScratchpadEmpty()) return;
  const std::optional<double> frequency = ReadLeadingDouble(TextOf(scratchpad));
  const std::optional<int> course = ReadLeadingInt(TextOf(scratchpad));
  switch (j) {
    case Left(1):
    case Right(1): {
      const bool nav1 = j == Left(1);
      // Anything that is not a number in 108–118 MHz is taken as an ident and looked up among
      // VORs; that may lead to MULTIPLES.
      if (frequency && IsVhfNavFrequency(*frequency)) {
        TriggerSimEvent(nav1 ? EventNav1Set : EventNav2Set, NavFrequencyToBcd(*frequency));
        // The station ident is unknown once the receiver is tuned by frequency, so it shows
        // dashes.
        CopyText(nav1 ? nav1Ident : nav2Ident, "---");
        ClearScratchpad();
      } else {
        // The scratchpad is kept here; it is cleared only when a station is picked.
        LookUpIdent(scratchpad, "V", nav1 ? RequestTuneNav1 : RequestTuneNav2);
      }
      break;
    }
    case Left(2):
    case Right(2):
      // A negative or non-numeric course is refused and stays in the scratchpad.
      if (!course || *course < 0) {
        SetMessage("ENTRY OUT OF RANGE");
        return;
      }
      TriggerSimEvent(j == Left(2) ? EventVor1ObsSet : EventVor2ObsSet, static_cast<uint32_t>(WholeCourseDeg(*course)));
      ClearScratchpad();
      break;
    case Left(3):
      // The ILS frequency is only stored for display; no simulator event is sent for it here.
      if (!frequency || !IsVhfNavFrequency(*frequency)) {
        SetMessage("ENTRY OUT OF RANGE");
        return;
      }
      ilsFrequencyMHz = static_cast<float>(*frequency);
      ClearScratchpad();
      break;
    case Left(4):
      if (!course || *course < 0) {
        SetMessage("ENTRY OUT OF RANGE");
        return;
      }
      ilsCourseDeg = WholeCourseDeg(*course);
      ClearScratchpad();
      break;
    case Left(5):
    case Right(5): {
      const bool adf1 = j == Left(5);
      // Any positive number tunes the ADF directly; anything else is looked up among NDBs.
      if (frequency && *frequency > 0.0) {
        CopyText(adf1 ? adf1Ident : adf2Ident, "---");
        const RadioEvent tuning = adf1 ? Adf1Tuning(*frequency) : Adf2Tuning(*frequency);
        TriggerSimEvent(tuning.event, tuning.parameter);
        ClearScratchpad();
      } else {
        LookUpIdent(scratchpad, "N", adf1 ? RequestTuneAdf1 : RequestTuneAdf2);
      }
      break;
    }
    // Other keys leave the entry in the scratchpad.
    default: break;
  }
}

}  // namespace fmc

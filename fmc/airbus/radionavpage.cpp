// RADIO NAV: the VOR, ILS and ADF receivers of the aircraft as the
// simulator has them tuned, and their entries: a frequency tunes, an ident
// is looked up and the station found is tuned.
#include <optional>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/airbus/airbuslines.h"
#include "fmc/core/entryparse.h"
#include "fmc/core/fixedtext.h"
#include "fmc/core/positionmath.h"
#include "fmc/core/simvars.h"
#include "fmc/core/textformat.h"
#include "platform/gauges/gauges.h"

namespace fmc {
namespace {

// The four digits after the leading 1 of a NAV frequency: 0x1030 is 110.30.
struct NavDigits {
  int d[4];
};

NavDigits ReadNavDigits(int32_t variable) {
  const auto word = static_cast<uint32_t>(ReadModuleVarInteger(variable));
  return {{int(word >> 12 & 0xF), int(word >> 8 & 0xF), int(word >> 4 & 0xF), int(word & 0xF)}};
}

bool IsVhfNavFrequency(double frequencyMHz) { return frequencyMHz >= 108.0 && frequencyMHz < 118.0; }

}  // namespace

void AirbusFMC::DrawRadioNavPage() {
  CopyText(title, "RADIO NAV");
  PaintData({k1L, k2L, k3L, k4L, k5L, k6L, k1R, k2R, k3R, k4R, k5R}, Cyan);
  const bool ilsTuned = autoTuneDone;
  const NavDigits nav1 = ReadNavDigits(MODULE_VAR_NAV1_FREQUENCY);
  const NavDigits nav2 = ReadNavDigits(MODULE_VAR_NAV2_FREQUENCY);
  SetLabelLine(k1L, "VOR1");
  if (ilsTuned) {
    SetDataLine(k1L, "---/---.--");
  } else {
    FormatText(dataLines[k1L].text, "%s/1%d%d.%d%d0", nav1Ident, nav1.d[0], nav1.d[1], nav1.d[2], nav1.d[3]);
  }
  SetLabelLine(k1R, "VOR2");
  FormatText(dataLines[k1R].text, "1%d%d.%d%d0/%s", nav2.d[0], nav2.d[1], nav2.d[2], nav2.d[3], nav2Ident);

  SetLabelLine(k2L, "CRS");
  if (ilsTuned) {
    SetDataLine(k2L, "---");
  } else {
    FormatText(dataLines[k2L].text, "%.0f", ReadModuleVarNumber(MODULE_VAR_VOR1_OBS));
  }
  SetLabelLine(k2R, "CRS");
  FormatText(dataLines[k2R].text, "%.0f", ReadModuleVarNumber(MODULE_VAR_VOR2_OBS));

  SetLabelLine(k3L, "ILS");
  if (ilsFrequencyMHz > 0.0f) {
    FormatText(dataLines[k3L].text, "%.3f", ilsFrequencyMHz);
  } else {
    SetDataLine(k3L, "---.---");
  }
  SetLabelLine(k4L, "CRS");
  if (ilsCourseDeg >= 0) {
    FormatText(dataLines[k4L].text, "%d", ilsCourseDeg);
  } else {
    SetDataLine(k4L, "---");
  }

  // ADF 1: hundreds, tens and units in one word, thousands and tenths in
  // the extended one.
  const auto adf1 = static_cast<uint32_t>(ReadModuleVarInteger(MODULE_VAR_ADF1_FREQUENCY));
  const auto adf1Extended = static_cast<uint32_t>(ReadModuleVarInteger(MODULE_VAR_ADF1_EXTENDED_FREQUENCY));
  SetLabelLine(k5L, "ADF1");
  FormatText(dataLines[k5L].text, "%s/%u%u%u%u.%u", adf1Ident, adf1Extended >> 8 & 0xF, adf1 >> 8 & 0xF,
             adf1 >> 4 & 0xF, adf1 & 0xF, adf1Extended & 0xF);
  SetLabelLine(k5R, "ADF2");
  FormatText(dataLines[k5R].text, "%.1f/%s", ReadAircraftVarNumber("ADF ACTIVE FREQUENCY", "khz", 2), adf2Ident);

  SetLabelLine(k6R, "AUTOTUNE");
  SetDataLine(k6R, autoTuneArmed ? "ON" : "OFF");
  PaintData({k6R}, Green);
}

// Every entry key needs an entry; AUTOTUNE needs none.
void AirbusFMC::OnRadioNavLsk(uint32_t j) {
  if (j == k6R) {
    ToggleAutoTune();
    return;
  }
  if (IsScratchpadEmpty()) return;
  const std::optional<double> frequency = ReadLeadingDouble(TextOf(scratchpad));
  const std::optional<int> course = ReadLeadingInt(TextOf(scratchpad));
  switch (j) {
    case k1L:
    case k1R: {
      const bool nav1 = j == k1L;
      if (frequency && IsVhfNavFrequency(*frequency)) {
        TriggerSimEvent(nav1 ? EventNav1Set : EventNav2Set, NavFrequencyToBcd(*frequency));
        CopyText(nav1 ? nav1Ident : nav2Ident, "---");
        ClearScratchpad();
      } else {
        LookUpIdent(scratchpad, "V", nav1 ? RequestTuneNav1 : RequestTuneNav2);
      }
      break;
    }
    case k2L:
    case k2R:
      if (!course || *course < 0) {
        SetMessage("ENTRY OUT OF RANGE");
        return;
      }
      TriggerSimEvent(j == k2L ? EventVor1ObsSet : EventVor2ObsSet, static_cast<uint32_t>(WholeCourseDeg(*course)));
      ClearScratchpad();
      break;
    case k3L:
      if (!frequency || !IsVhfNavFrequency(*frequency)) {
        SetMessage("ENTRY OUT OF RANGE");
        return;
      }
      ilsFrequencyMHz = static_cast<float>(*frequency);
      ClearScratchpad();
      break;
    case k4L:
      if (!course || *course < 0) {
        SetMessage("ENTRY OUT OF RANGE");
        return;
      }
      ilsCourseDeg = WholeCourseDeg(*course);
      ClearScratchpad();
      break;
    case k5L:
    case k5R: {
      const bool adf1 = j == k5L;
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
    default: break;
  }
}

}  // namespace fmc

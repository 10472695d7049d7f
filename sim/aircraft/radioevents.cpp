/*
 * Decodes the packed decimal parameters of the radio key events and, after range checks, writes
 * the tuned frequency or course into the aircraft state, leaving the state unchanged on any
 * rejection.
 */
#include "sim/aircraft/radioevents.h"

#include <cmath>

namespace aircraft {

// Reads from the most significant nibble down: 0x1795 with 4 digits gives 1, 7, 9, 5 and the value
// 1795. With eight digits the whole word is used, so the check for higher bits is skipped, which
// also avoids a shift by 32.
std::optional<uint32_t> DecodeBcd(uint32_t packed, int digits) {
  uint32_t value = 0;
  for (int i = digits - 1; i >= 0; --i) {
    const uint32_t digit = (packed >> (4 * i)) & 0xF;
    if (digit > 9) return std::nullopt;
    value = value * 10 + digit;
  }
  // Bits above the digits must be clear.
  if (digits < 8 && (packed >> (4 * digits)) != 0) return std::nullopt;
  return value;
}

bool IsNavFrequency(double mhz) { return mhz >= 108.0 && mhz < 118.0; }
bool IsAdfFrequency(double khz) { return khz >= 100.0 && khz < 2000.0; }

bool ApplyRadioEvent(int32_t event, uint32_t parameter, sim::AircraftState& aircraft) {
  switch (event) {
    case Nav1Set:
    case Nav2Set: {
      const auto hundredths = DecodeBcd(parameter, 4);
      if (!hundredths) return false;
      // 0x1795 gives 1795 hundredths, and 100 + 17.95 is 117.95 MHz; 0x0750 gives 107.50, which
      // the range refuses.
      const double mhz = 100.0 + *hundredths / 100.0;
      if (!IsNavFrequency(mhz)) return false;
      (event == Nav1Set ? aircraft.nav1MHz : aircraft.nav2MHz) = mhz;
      return true;
    }
    case Obs1Set:
    case Obs2Set: {
      // 360 is accepted and stored as 0.
      if (parameter > 360) return false;
      (event == Obs1Set ? aircraft.obs1Deg : aircraft.obs2Deg) = double(parameter % 360);
      return true;
    }
    case Adf1Set:
    case Adf1HighSet: {
      const auto tenths = DecodeBcd(parameter, 4);
      if (!tenths) return false;
      // The thousands digit is not sent: the event says whether it is 1.
      // The low event's 0000 is 1000.0 kHz, the top of its range.
      double khz = *tenths / 10.0;
      // 0x0999 on the high event gives 99.9 + 1000 = 1099.9 kHz; a low-event value under 100.0,
      // such as 0x0500 (50.0), is refused by the range.
      if (event == Adf1HighSet || *tenths == 0) khz += 1000.0;
      if (!IsAdfFrequency(khz)) return false;
      aircraft.adf1KHz = khz;
      return true;
    }
    case Adf2Set: {
      const auto tenThousandths = DecodeBcd(parameter, 8);
      if (!tenThousandths) return false;
      // Eight digits in ten-thousandths: 0x01234500 gives 1234500, which is 123.45 kHz.
      const double khz = *tenThousandths / 10000.0;
      if (!IsAdfFrequency(khz)) return false;
      aircraft.adf2KHz = khz;
      return true;
    }
    default: return false;
  }
}

}  // namespace aircraft

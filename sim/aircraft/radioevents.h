// The key events that retune the aircraft's radios, with the packed
// decimal parameters gauges send (four bits per digit):
//   65708 / 65709  NAV 1 / 2      0x1030 -> 110.30 MHz (the leading 1 implied)
//   65716 / 65717  OBS 1 / 2      whole degrees
//   66122          ADF 1 to 1000 kHz   0x3505 -> 350.5 kHz (0x0000 -> 1000.0)
//   66123          ADF 1 above 1000    0x2345 -> 1234.5 kHz
//   66556          ADF 2          0x03505000 -> 350.5 kHz (eight digits, kHz x 10000)
#pragma once

#include <cstdint>
#include <optional>

#include "sim/core/aircraftstate.h"

namespace aircraft {

enum RadioEvent : int32_t {
  Nav1Set = 65708,
  Nav2Set = 65709,
  Obs1Set = 65716,
  Obs2Set = 65717,
  Adf1Set = 66122,
  Adf1HighSet = 66123,
  Adf2Set = 66556,
};

// The value of packed decimal digits; null when a nibble is not a digit.
std::optional<uint32_t> DecodeBcd(uint32_t packed, int digits);

// Applies a radio event. False (and nothing changes) for another event or
// a parameter that is not a frequency or course the radio can take.
bool ApplyRadioEvent(int32_t event, uint32_t parameter, sim::AircraftState& aircraft);

// The ranges the receivers tune, shared with the console.
bool IsNavFrequency(double mhz);
bool IsAdfFrequency(double khz);

}  // namespace aircraft

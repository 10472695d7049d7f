// Position texts of the pages and of flight plan files, and the packed
// decimal (BCD) parameters the simulator's radio events take.
#pragma once

#include <cstdint>

namespace fmc {

// Screen forms, e.g. N47°26'56.40 with the degree sign as the byte 0xB0.
// Each function has its own result buffer, overwritten by its next call, so
// the latitude and longitude text of one position may be used together.
const char* FormatLatitude(double latitudeDeg);
const char* FormatLongitude(double longitudeDeg);

// File forms for the UTF-8 flight plan file, e.g. N47° 26' 56.40" with the
// degree sign as 0xC2 0xB0.
const char* FormatLatitudeDms(double latitudeDeg);
const char* FormatLongitudeDms(double longitudeDeg);

// 110.30 MHz -> 0x1030: four BCD digits of (f - 100) with two decimals.
uint32_t NavFrequencyToBcd(double frequencyMHz);
// 350.5 kHz -> 0x03505000: eight BCD digits of f × 10000.
uint32_t AdfFrequencyToBcd(double frequencyKHz);

struct RadioEvent {
  int32_t event = 0;
  uint32_t parameter = 0;
};

constexpr int32_t EventNav1Set = 65708;
constexpr int32_t EventNav2Set = 65709;
constexpr int32_t EventVor1ObsSet = 65716;
constexpr int32_t EventVor2ObsSet = 65717;
constexpr int32_t EventAdf1Set = 66122;
constexpr int32_t EventAdf1SetHigh = 66123;
constexpr int32_t EventAdf2Set = 66556;

// The event that tunes ADF 1: four BCD digits of f × 10 without its leading
// digit, with the high-band event above 1000 kHz (1234.5 kHz -> 0x2345).
RadioEvent Adf1Tuning(double frequencyKHz);
RadioEvent Adf2Tuning(double frequencyKHz);

// Ends the text at its first space.
void CutAtSpace(char* text);

}  // namespace fmc

/*
 * Turns radio frequencies into packed decimal words. Each frequency is scaled to a whole count of
 * its smallest digit, then clamped and rounded. One decimal digit is placed in each four bits.
 */
#include "sim/host/radiowords.h"

#include <cmath>

namespace sim {

namespace {

uint32_t Digit(int64_t value, int64_t unit) { return static_cast<uint32_t>((value / unit) % 10); }

int64_t Clamped(double value, int64_t high) {
  // Testing !(value > 0) also catches NaN, which fails every comparison.
  if (!(value > 0.0)) return 0;  // negatives and NaN
  const double rounded = std::llround(std::fmin(value, static_cast<double>(high)));
  return static_cast<int64_t>(rounded);
}

}  // namespace

uint32_t NavFrequencyWord(double frequencyMHz) {
  // Digits from the thousands down, with the leading 1 left out. For example, 117.95 MHz gives
  // 11795 and the word 0x1795. The clamp caps the result at 199.99 MHz.
  const int64_t hundredths = Clamped(frequencyMHz * 100.0, 19999);
  return Digit(hundredths, 1000) << 12 | Digit(hundredths, 100) << 8 | Digit(hundredths, 10) << 4 |
         Digit(hundredths, 1);
}

uint32_t AdfFrequencyWord(double frequencyKHz) {
  const int64_t tenths = Clamped(frequencyKHz * 10.0, 99999);
  // The tenths digit is left out here and goes in the extended word. For example, 415.0 kHz gives
  // 4150 tenths and the word 0x415.
  return Digit(tenths, 1000) << 8 | Digit(tenths, 100) << 4 | Digit(tenths, 10);
}

uint32_t AdfExtendedWord(double frequencyKHz) {
  const int64_t tenths = Clamped(frequencyKHz * 10.0, 99999);
  return Digit(tenths, 10000) << 8 | Digit(tenths, 1);
}

}  // namespace sim

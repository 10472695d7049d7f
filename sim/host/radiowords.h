// The packed-decimal words the radio module variables carry, four bits per
// digit, as a gauge decodes them.
#pragma once

#include <cstdint>

namespace sim {

// NAV active frequency: the four digits after the leading 1, to 10 kHz.
// 110.30 MHz -> 0x1030, 108.00 -> 0x0800.
uint32_t NavFrequencyWord(double frequencyMHz);
// ADF frequency: hundreds, tens and units of kHz. 350.5 kHz -> 0x350.
uint32_t AdfFrequencyWord(double frequencyKHz);
// ADF extended word: thousands digit in bits 8..11, tenths in bits 0..3.
// 1234.5 kHz -> 0x105.
uint32_t AdfExtendedWord(double frequencyKHz);

}  // namespace sim

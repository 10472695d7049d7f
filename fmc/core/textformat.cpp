#include "fmc/core/textformat.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace fmc {
namespace {

// Frequencies such as 350.3 are a hair below their decimal value in binary;
// without this nudge truncation would tune 350.2999.
constexpr double TruncationNudge = 1e-6;

// Room for the widest text either form can print, seconds of any double
// included, so no coordinate is ever cut.
constexpr size_t DmsTextSize = 352;

struct DmsParts {
  char hemisphere;
  int degrees;
  int minutes;
  double seconds;
};

// Minutes are never carried into degrees: seconds that format as 60.00 stay.
DmsParts SplitDegrees(double value, char positive, char negative) {
  DmsParts parts;
  parts.hemisphere = value > 0.0 ? positive : negative;
  const double whole = std::trunc(value);
  const double minutes = std::fabs(value - whole) * 60.0;
  parts.degrees = static_cast<int>(std::fabs(whole));
  parts.minutes = static_cast<int>(minutes);
  parts.seconds = std::fabs(minutes - std::trunc(minutes)) * 60.0;
  return parts;
}

const char* ScreenForm(char (&out)[DmsTextSize], double value, char positive, char negative) {
  const DmsParts p = SplitDegrees(value, positive, negative);
  std::snprintf(out, sizeof out, "%c%d\260%02d'%.2f", p.hemisphere, p.degrees, p.minutes, p.seconds);
  return out;
}

const char* FileForm(char (&out)[DmsTextSize], double value, char positive, char negative) {
  const DmsParts p = SplitDegrees(value, positive, negative);
  std::snprintf(out, sizeof out, "%c%d\xC2\xB0 %02d' %05.2f\"", p.hemisphere, p.degrees, p.minutes, p.seconds);
  return out;
}

uint32_t DigitsToBcd(const char* digits, size_t count) {
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = digits[i];
    value = (value << 4) | static_cast<uint32_t>(c >= '0' && c <= '9' ? c - '0' : 0);
  }
  return value;
}

// Whole count of `unit`s in the frequency, kept inside [0, limit).
long long TruncatedUnits(double frequency, double scale, long long limit) {
  if (!(frequency > 0.0)) return 0;
  const double units = std::trunc(frequency * scale + TruncationNudge);
  if (units >= static_cast<double>(limit)) return static_cast<long long>(std::fmod(units, limit));
  return static_cast<long long>(units);
}

}  // namespace

const char* FormatLatitude(double latitudeDeg) {
  static char text[DmsTextSize];
  return ScreenForm(text, latitudeDeg, 'N', 'S');
}

const char* FormatLongitude(double longitudeDeg) {
  static char text[DmsTextSize];
  return ScreenForm(text, longitudeDeg, 'E', 'W');
}

const char* FormatLatitudeDms(double latitudeDeg) {
  static char text[DmsTextSize];
  return FileForm(text, latitudeDeg, 'N', 'S');
}

const char* FormatLongitudeDms(double longitudeDeg) {
  static char text[DmsTextSize];
  return FileForm(text, longitudeDeg, 'E', 'W');
}

uint32_t NavFrequencyToBcd(double frequencyMHz) {
  // "10.300" for 110.30: the digits are at 0, 1, 3 and 4.
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%06.3f", frequencyMHz - 100.0);
  if (length != 6) return 0;  // outside 100.00 to 199.99 MHz
  const char digits[4] = {text[0], text[1], text[3], text[4]};
  return DigitsToBcd(digits, 4);
}

uint32_t AdfFrequencyToBcd(double frequencyKHz) {
  char text[16];
  std::snprintf(text, sizeof text, "%08lld", TruncatedUnits(frequencyKHz, 10000.0, 100000000LL));
  return DigitsToBcd(text, 8);
}

RadioEvent Adf1Tuning(double frequencyKHz) {
  char text[16];
  std::snprintf(text, sizeof text, "%05lld", TruncatedUnits(frequencyKHz, 10.0, 100000LL));
  RadioEvent tuning;
  tuning.parameter = DigitsToBcd(text + 1, 4);
  tuning.event = frequencyKHz * 10.0 > 10000.0 ? EventAdf1SetHigh : EventAdf1Set;
  return tuning;
}

RadioEvent Adf2Tuning(double frequencyKHz) {
  RadioEvent tuning;
  tuning.event = EventAdf2Set;
  tuning.parameter = AdfFrequencyToBcd(frequencyKHz);
  return tuning;
}

void CutAtSpace(char* text) {
  if (char* space = std::strchr(text, ' ')) *space = '\0';
}

}  // namespace fmc

/*
 * Converts between flight plan position text and numbers. ParseWorldPosition splits a
 * "lat,lon[,alt]" string at commas and hands each coordinate to ParseCoordinate, which accepts a
 * hemisphere letter at either end and up to three numbers. The Format functions write the fixed
 * form back. Parsing returns nullopt rather than a partial result whenever any piece is rejected.
 */
#include "sim/flightplan/worldposition.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/numberparse.h"
#include "common/text.h"
#include "sim/loader/cfgfile.h"

namespace flightplan {

namespace {

std::string FormatDms(double value, char positive, char negative) {
  const double degrees = std::trunc(value);
  const double minutesFull = std::fabs(value - degrees) * 60.0;
  const double minutes = std::trunc(minutesFull);
  const double seconds = std::fabs(minutesFull - minutes) * 60.0;
  char text[64];
  std::snprintf(text, sizeof text, "%c%d\xC2\xB0 %02d' %05.2f\"", value > 0 ? positive : negative,
                static_cast<int>(std::fabs(degrees)), static_cast<int>(minutes), seconds);
  return text;
}

}  // namespace

std::optional<double> ParseCoordinate(std::string_view text, bool isLatitude) {
  text = common::Trim(text);
  if (text.empty()) return std::nullopt;
  int sign = 0;
  auto hemisphere = [&](char c) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
      case 'N': return isLatitude ? 1 : 0;
      case 'S': return isLatitude ? -1 : 0;
      case 'E': return isLatitude ? 0 : 1;
      case 'W': return isLatitude ? 0 : -1;
      default: return 0;
    }
  };
  // A letter that names the other axis, such as E on a latitude, gives sign 0 and rejects the
  // text. With no letter, the sign comes later from the first number.
  if (std::isalpha(static_cast<unsigned char>(text.front()))) {
    sign = hemisphere(text.front());
    if (sign == 0) return std::nullopt;
    text.remove_prefix(1);
  } else if (std::isalpha(static_cast<unsigned char>(text.back()))) {
    sign = hemisphere(text.back());
    if (sign == 0) return std::nullopt;
    text.remove_suffix(1);
  }
  // Split into numbers at any mark: degree signs, *, ', ", blanks.
  std::vector<std::string_view> numbers;
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Exponent letters are taken only inside a number that began with a digit, sign or point, so a
    // stray letter elsewhere falls through to rejection.
    if (std::isdigit(c) || c == '.' || c == '-' || c == '+') {
      const size_t start = i;
      while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.' ||
                                 text[i] == '-' || text[i] == '+' || text[i] == 'e' || text[i] == 'E')) {
        ++i;
      }
      numbers.push_back(text.substr(start, i - start));
    } else if (c == ' ' || c == '\t' || c == '*' || c == '\'' || c == '"' || c == 0xB0 || c == 0xC2) {
      ++i;
    } else {
      return std::nullopt;
    }
  }
  if (numbers.empty() || numbers.size() > 3) return std::nullopt;
  double parts[3] = {0, 0, 0};
  for (size_t k = 0; k < numbers.size(); ++k) {
    if (!common::ParseDouble(numbers[k], parts[k])) return std::nullopt;
    // Minutes and seconds must lie in 0..60, and only the degrees may be negative. "N47 26 56.40"
    // gives 47 + 26/60 + 56.4/3600 = 47.4490.
    if (k > 0 && (parts[k] < 0 || parts[k] > 60)) return std::nullopt;
  }
  if (sign != 0 && parts[0] < 0) return std::nullopt;
  double value = std::fabs(parts[0]) + parts[1] / 60.0 + parts[2] / 3600.0;
  if (sign == 0) sign = parts[0] < 0 ? -1 : 1;
  value *= sign;
  // Checked after the sign is applied, so S90 passes but 91 fails, and "W180 30" (180.5) fails.
  if (std::fabs(value) > (isLatitude ? 90.0 : 180.0)) return std::nullopt;
  return value;
}

std::optional<WorldPosition> ParseWorldPosition(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    // Every comma-separated part is kept, empty ones included, so "47,-122," has three parts; the
    // empty altitude is accepted and left at 0.
    parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  WorldPosition result;
  const auto lat = ParseCoordinate(parts[0], true);
  const auto lon = ParseCoordinate(parts[1], false);
  if (!lat || !lon) return std::nullopt;
  result.position = {*lat, *lon};
  if (parts.size() == 3 && !common::Trim(parts[2]).empty()) {
    if (!common::ParseDouble(common::Trim(parts[2]), result.altitudeFt) || std::fabs(result.altitudeFt) > 100000)
      return std::nullopt;
  }
  return result;
}

std::string FormatLatitudeDms(double latitudeDeg) { return FormatDms(latitudeDeg, 'N', 'S'); }
std::string FormatLongitudeDms(double longitudeDeg) { return FormatDms(longitudeDeg, 'E', 'W'); }

std::string FormatAltitudeFt(double feet) {
  char text[32];
  // The sign is always written, and the text is zero-padded to ten characters including the sign
  // and two decimals: 433 gives "+000433.00" and -12.5 gives "-000012.50".
  std::snprintf(text, sizeof text, "%+010.2f", feet);
  return text;
}

}  // namespace flightplan

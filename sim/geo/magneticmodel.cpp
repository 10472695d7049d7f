/*
 * Computes magnetic declination from spherical-harmonic coefficients. Parse reads the coefficient
 * text into four tables indexed by degree n and order m. Wmm2025 parses the compiled-in text once,
 * on first use, and keeps the result for the rest of the run. DeclinationDeg converts the geodetic
 * position to geocentric and builds the Legendre functions and their derivatives by recursion. It
 * then sums the field components, using coefficients advanced from the epoch, and turns the
 * horizontal components into an angle.
 */
#include "sim/geo/magneticmodel.h"

#include <cmath>
#include <ctime>

#include "common/numberparse.h"
#include "common/units.h"

namespace geo {

extern const char Wmm2025Coefficients[];  // generated from WMM2025.COF

namespace {

// Returns the next blank-separated token and cuts it off the front of line. An empty view means
// the line is used up.
std::string_view NextToken(std::string_view& line) {
  size_t start = line.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) {
    line = {};
    return {};
  }
  size_t end = line.find_first_of(" \t\r", start);
  if (end == std::string_view::npos) end = line.size();
  std::string_view token = line.substr(start, end - start);
  line.remove_prefix(end);
  return token;
}

}  // namespace

common::Parsed<MagneticModel> MagneticModel::Parse(std::string_view text) {
  MagneticModel model;
  size_t lineNumber = 0;
  bool haveHeader = false;
  int coefficientCount = 0;
  auto fail = [&](const char* why) { return common::Problem{.line = lineNumber, .reason = why}; };
  while (!text.empty()) {
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    // The last line needs no newline. A CR before a newline is dropped by NextToken as a blank.
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    ++lineNumber;
    std::string_view rest = line;
    std::string_view first = NextToken(rest);
    if (first.empty()) continue;
    // The file ends with a line of nines; degree 9 lines also start with a 9.
    if (first.size() >= 6 && first.find_first_not_of('9') == std::string_view::npos) break;
    if (!haveHeader) {
      // Only the header's first token is read; the rest of that line is ignored.
      if (!common::ParseDouble(first, model.epoch_)) return fail("epoch is not a number");
      haveHeader = true;
      continue;
    }
    double values[6];
    values[0] = 0;
    std::string_view tokens[6] = {first,           NextToken(rest), NextToken(rest),
                                  NextToken(rest), NextToken(rest), NextToken(rest)};
    for (int i = 0; i < 6; ++i) {
      // A line with fewer than six tokens fails here because its missing tokens are empty. Tokens
      // after the sixth are ignored.
      if (!common::ParseDouble(tokens[i], values[i])) return fail("expected n m g h gdot hdot");
    }
    const int n = static_cast<int>(values[0]), m = static_cast<int>(values[1]);
    if (n < 1 || n > MaxDegree || m < 0 || m > n) return fail("degree or order out of range");
    // A repeated n m pair overwrites the earlier values, and pairs never given stay zero.
    model.g_[n][m] = values[2];
    model.h_[n][m] = values[3];
    model.gDot_[n][m] = values[4];
    model.hDot_[n][m] = values[5];
    ++coefficientCount;
  }
  if (!haveHeader || coefficientCount == 0) return fail("no coefficients");
  return model;
}

const MagneticModel& MagneticModel::Wmm2025() {
  static const MagneticModel model = [] {
    auto parsed = Parse(Wmm2025Coefficients);
    // A failed parse gives a default model with every coefficient zero, and no problem is
    // reported.
    return parsed ? *parsed : MagneticModel{};
  }();
  return model;
}

double MagneticModel::DeclinationDeg(double latDeg, double lonDeg, double heightKm, double decimalYear) const {
  // WGS84 ellipsoid and the model's reference radius, in km.
  constexpr double a = 6378.137;
  constexpr double f = 1.0 / 298.257223563;
  constexpr double e2 = f * (2.0 - f);
  constexpr double referenceRadius = 6371.2;

  const double lat = common::DegToRad(latDeg);
  const double lon = common::DegToRad(lonDeg);
  // Prime-vertical radius of curvature. From it, p is the distance from the polar axis and z the
  // distance from the equatorial plane, giving the geocentric radius r and latitude.
  const double radiusOfCurvature = a / std::sqrt(1.0 - e2 * std::sin(lat) * std::sin(lat));
  const double p = (radiusOfCurvature + heightKm) * std::cos(lat);
  const double z = (radiusOfCurvature * (1.0 - e2) + heightKm) * std::sin(lat);
  const double r = std::sqrt(p * p + z * z);
  const double geocentricLat = std::asin(z / r);

  // Colatitude form of the Schmidt semi-normalised Legendre functions.
  const double x = std::sin(geocentricLat);  // cos(colatitude)
  double s = std::cos(geocentricLat);        // sin(colatitude)
  if (s < 1e-10) s = 1e-10;                  // the pole: keep the east component finite
  Table P{}, dP{};
  P[0][0] = 1.0;
  for (int n = 1; n <= MaxDegree; ++n) {
    for (int m = 0; m <= n; ++m) {
      // Diagonal terms come from the previous diagonal term. The others come from the two terms
      // below them in the same order m, with degree n-2 taken as zero when n is 1.
      if (n == m) {
        const double k = n == 1 ? 1.0 : std::sqrt((2.0 * n - 1.0) / (2.0 * n));
        P[n][n] = k * s * P[n - 1][n - 1];
        dP[n][n] = k * (s * dP[n - 1][n - 1] + x * P[n - 1][n - 1]);
      } else {
        const double k1 = 2.0 * n - 1.0;
        const double k2 = n >= 2 ? std::sqrt(double((n - 1) * (n - 1) - m * m)) : 0.0;
        const double k3 = std::sqrt(double(n * n - m * m));
        const double pPrev2 = n >= 2 ? P[n - 2][m] : 0.0;
        const double dPrev2 = n >= 2 ? dP[n - 2][m] : 0.0;
        P[n][m] = (k1 * x * P[n - 1][m] - k2 * pPrev2) / k3;
        dP[n][m] = (k1 * (x * dP[n - 1][m] - s * P[n - 1][m]) - k2 * dPrev2) / k3;
      }
    }
  }

  // Coefficients change linearly with years from the epoch. At 2027.5 with epoch 2025.0, t is 2.5,
  // so g becomes g + 2.5 * gDot.
  const double t = decimalYear - epoch_;
  double north = 0.0, east = 0.0, down = 0.0;
  double ratio = referenceRadius / r;
  // Starts at (a/r)^2 so that the first multiplication in the loop gives (a/r)^3 for n = 1.
  double ratioPower = ratio * ratio;
  for (int n = 1; n <= MaxDegree; ++n) {
    ratioPower *= ratio;  // (a/r)^(n+2)
    for (int m = 0; m <= n; ++m) {
      const double g = g_[n][m] + t * gDot_[n][m];
      const double h = h_[n][m] + t * hDot_[n][m];
      const double cosM = std::cos(m * lon), sinM = std::sin(m * lon);
      north += ratioPower * (g * cosM + h * sinM) * dP[n][m];
      // The sum is divided by s, the sine of colatitude, which is why s is kept away from zero.
      east += ratioPower * m * (g * sinM - h * cosM) * P[n][m] / s;
      down -= ratioPower * (n + 1) * (g * cosM + h * sinM) * P[n][m];
    }
  }
  // Back from the geocentric to the geodetic frame.
  const double tilt = geocentricLat - lat;
  // Only the north component is rotated, by the angle between the two latitudes. East needs no
  // rotation, and atan2 gives degrees with east positive.
  const double northGeodetic = north * std::cos(tilt) - down * std::sin(tilt);
  return common::RadToDeg(std::atan2(east, northGeodetic));
}

double CurrentDecimalYearForModel() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  // gmtime_r is the POSIX reentrant form that fills utc.
  gmtime_r(&now, &utc);
  // tm_yday is 0 on January 1, so the start of 2026 gives 2026.0 and day 182 gives about 2026.498.
  double year = 1900.0 + utc.tm_year + utc.tm_yday / 365.25;
  if (year < 2025.0) year = 2025.0;
  if (year > 2029.99) year = 2029.99;
  return year;
}

}  // namespace geo

#include "sim/navdata/navparser.h"

#include <cmath>
#include <set>
#include <string>

#include "sim/navdata/datafile.h"
#include "sim/navdata/rowtokens.h"

namespace navdata {

namespace {

// 810:   3 47.4354 -122.3096 354 11680 130 19.0 SEA SEATTLE VORTAC
// 1100:  3 47.4354 -122.3096 354 11680 130 19.000 SEA ENRT K1 SEATTLE VORTAC
//        4 47.4294 -122.3081 338 11030 18 180.343 ISNQ KSEA K1 16L ILS-cat-I
// In 810 a localizer's name starts with its airport and runway instead.
enum NavField { kCode, kLat, kLon, kElevationFt, kFrequency, kRangeNm, kMultiUse, kIdent,
                kTerminalRegion, kIcaoRegion, kName1100 };
constexpr size_t kName810 = kTerminalRegion;

enum NavRow { kNdb = 2, kVor = 3, kIlsLocalizer = 4, kLocalizerOnly = 5 };

bool IsKnownUnusedRow(int64_t code) {
  // Glideslopes, markers, DMEs, FPAP/GLS/threshold points.
  return code == 6 || code == 7 || code == 8 || code == 9 || (code >= 12 && code <= 16);
}

}  // namespace

size_t ParseNavText(std::string_view text, std::string_view path, NavDatabase& database,
                    Diagnostics& diagnostics) {
  size_t added = 0;
  std::set<int64_t> unknownReported;
  ForEachDataRow(text, path, diagnostics, [&](std::string_view line, size_t lineNumber, int version) {
    auto bad = [&](const std::string& reason) { diagnostics.Report(path, lineNumber, reason); };
    RowTokens t(line);
    int64_t code = 0;
    if (!ParseInteger(t[kCode], code)) return bad("row code is not a number");
    if (code != kNdb && code != kVor && code != kIlsLocalizer && code != kLocalizerOnly) {
      if (!IsKnownUnusedRow(code) && unknownReported.insert(code).second) {
        bad("row code " + std::to_string(code) + " is not known; such rows are skipped");
      }
      return;
    }
    const bool layout810 = version != 0 && version < 1100;
    const bool localizer = code == kIlsLocalizer || code == kLocalizerOnly;
    const size_t needed = layout810 ? (localizer ? kName810 + 2 : kIdent + 1) : (localizer ? kName1100 + 1 : kIcaoRegion + 1);
    if (t.size() < needed) return bad("row has too few fields");

    Navaid navaid;
    double lat = 0, lon = 0, elevation = 0, frequency = 0, range = 0, multiUse = 0;
    if (!ParseDouble(t[kLat], lat) || !ParseDouble(t[kLon], lon) || std::fabs(lat) > 90 || std::fabs(lon) > 180) {
      return bad("position is not a valid latitude and longitude");
    }
    if (!ParseDouble(t[kElevationFt], elevation) || std::fabs(elevation) > 30000) return bad("elevation is not sensible");
    if (!ParseDouble(t[kFrequency], frequency)) return bad("frequency is not a number");
    if (!ParseDouble(t[kRangeNm], range) || range < 0 || range > 10000) return bad("range is not sensible");
    if (!ParseDouble(t[kMultiUse], multiUse) || std::fabs(multiUse) > 1e9) return bad("course/variation field is not sensible");
    if (!Ident::From(t[kIdent], navaid.ident)) return bad("ident is longer than 7 characters");

    if (code == kNdb) {
      if (frequency < 1 || frequency > 2000) return bad("NDB frequency is out of range");
      navaid.kind = Navaid::Kind::Ndb;
      navaid.frequencyHz = uint32_t(std::llround(frequency * 1000));
    } else {
      // Tens of kHz: 11680 is 116.80 MHz.
      if (frequency < 1 || frequency > 99999) return bad("frequency is out of range");
      navaid.frequencyHz = uint32_t(std::llround(frequency * 10000));
      navaid.kind = localizer ? Navaid::Kind::Localizer : Navaid::Kind::Vor;
    }
    navaid.glideslope = code == kIlsLocalizer;
    navaid.position = {lat, lon};
    navaid.elevationFt = float(elevation);
    navaid.rangeNm = float(range);
    // Newer localizer rows pack the magnetic bearing in front of the true one.
    navaid.multiUse = float(localizer ? std::fmod(multiUse, 360.0) : multiUse);

    std::string_view airport, runway, name;
    if (layout810) {
      if (localizer) {
        airport = t[kName810];
        runway = t[kName810 + 1];
        name = t.RestFrom(kName810 + 2);
      } else {
        name = t.RestFrom(kName810);
      }
    } else {
      navaid.region = Region::From(t[kIcaoRegion]);
      if (localizer) {
        airport = t[kTerminalRegion];
        runway = t[kName1100];
        name = t.RestFrom(kName1100 + 1);
      } else {
        name = t.RestFrom(kName1100);
      }
    }
    if (localizer) {
      if (!Ident::From(airport, navaid.airport) || runway.empty() || runway.size() > 3) {
        return bad("localizer names no airport and runway");
      }
      std::copy(runway.begin(), runway.end(), navaid.runway.begin());
    }
    navaid.name = std::string(name.substr(0, 60));
    database.AddNavaid(std::move(navaid));
    ++added;
  });
  return added;
}

}  // namespace navdata

#include "sim/navdata/navparser.h"

#include <cmath>
#include <set>
#include <string>

#include "sim/navdata/datafile.h"
#include "sim/navdata/rowtokens.h"

namespace navdata {

namespace {

// 810:   3 47.4354 -122.3096 354 11680 130 19.0 SEA SEATTLE VORTAC
//        4 47.4294 -122.3081 338 11030 18 180.343 ISNQ KSEA 16L ILS-cat-I
// 1100:  3 47.4354 -122.3096 354 11680 130 19.000 SEA ENRT K1 SEATTLE VORTAC
//        4 47.4294 -122.3081 338 11030 18 180.343 ISNQ KSEA K1 16L ILS-cat-I
// Rows that serve a runway (localizer, glideslope, marker, ILS DME) name
// the airport and the runway end; 1100 puts the region between them.
enum NavField { kCode, kLat, kLon, kElevationFt, kFrequency, kRangeNm, kMultiUse, kIdent };

enum NavRow {
  kNdb = 2, kVor = 3, kIlsLocalizer = 4, kLocalizerOnly = 5, kGlideslope = 6,
  kOuterMarker = 7, kMiddleMarker = 8, kInnerMarker = 9, kDmeWithNavaid = 12, kDmeAlone = 13
};

// Where a layout keeps the fields after the ident.
struct Layout {
  bool hasRegions;
  size_t airport, region, runway, name, runwayName;
};
constexpr Layout kLayout810{false, kIdent + 1, 0, kIdent + 2, kIdent + 1, kIdent + 3};
constexpr Layout kLayout1100{true, kIdent + 1, kIdent + 2, kIdent + 3, kIdent + 3, kIdent + 4};

bool IsKnownUnusedRow(int64_t code) {
  // Stand-alone DMEs, FPAP/GLS/threshold points.
  return code == kDmeAlone || (code >= 14 && code <= 16);
}

bool ReadRunway(std::string_view airport, std::string_view runway, Ident& airportOut, std::array<char, 4>& runwayOut) {
  if (!Ident::From(airport, airportOut) || runway.empty() || runway.size() > 3) return false;
  runwayOut.fill('\0');
  std::copy(runway.begin(), runway.end(), runwayOut.begin());
  return true;
}

class NavReader {
 public:
  NavReader(std::string_view path, NavDatabase& database, Diagnostics& diagnostics)
      : path_(path), database_(database), diagnostics_(diagnostics) {}

  void Row(std::string_view line, size_t lineNumber, int version) {
    line_ = lineNumber;
    const Layout& layout = version != 0 && version < 1100 ? kLayout810 : kLayout1100;
    const RowTokens t(line);
    int64_t code = 0;
    if (!ParseInteger(t[kCode], code)) return Bad("row code is not a number");
    if (code == kDmeWithNavaid) return Dme(t, layout);
    if (code == kGlideslope || code == kOuterMarker || code == kMiddleMarker || code == kInnerMarker) {
      return RunwayAid(t, layout, code);
    }
    if (code != kNdb && code != kVor && code != kIlsLocalizer && code != kLocalizerOnly) {
      if (!IsKnownUnusedRow(code) && unknownReported_.insert(code).second) {
        Bad("row code " + std::to_string(code) + " is not known; such rows are skipped");
      }
      return;
    }
    Navaid(t, layout, code);
  }

  size_t added() const { return added_; }

 private:
  void Bad(const std::string& reason) { diagnostics_.Report(path_, line_, reason); }

  // The fields every row has, up to the ident.
  bool Common(const RowTokens& t, double& lat, double& lon, double& elevation, double& frequency, double& range,
              double& multiUse) {
    if (!ParseDouble(t[kLat], lat) || !ParseDouble(t[kLon], lon) || std::fabs(lat) > 90 || std::fabs(lon) > 180) {
      Bad("position is not a valid latitude and longitude");
      return false;
    }
    if (!ParseDouble(t[kElevationFt], elevation) || std::fabs(elevation) > 30000) {
      Bad("elevation is not sensible");
      return false;
    }
    if (!ParseDouble(t[kFrequency], frequency)) {
      Bad("frequency is not a number");
      return false;
    }
    if (!ParseDouble(t[kRangeNm], range) || range < 0 || range > 10000) {
      Bad("range is not sensible");
      return false;
    }
    if (!ParseDouble(t[kMultiUse], multiUse) || std::fabs(multiUse) > 1e9) {
      Bad("course/variation field is not sensible");
      return false;
    }
    return true;
  }

  void Navaid(const RowTokens& t, const Layout& layout, int64_t code) {
    const bool localizer = code == kIlsLocalizer || code == kLocalizerOnly;
    const size_t needed = localizer ? layout.runway + 1 : layout.hasRegions ? layout.region + 1 : kIdent + 1;
    if (t.size() < needed) return Bad(localizer ? "localizer names no airport and runway" : "row has too few fields");
    navdata::Navaid navaid;
    double lat = 0, lon = 0, elevation = 0, frequency = 0, range = 0, multiUse = 0;
    if (!Common(t, lat, lon, elevation, frequency, range, multiUse)) return;
    if (!Ident::From(t[kIdent], navaid.ident)) return Bad("ident is longer than 7 characters");

    if (code == kNdb) {
      if (frequency < 1 || frequency > 2000) return Bad("NDB frequency is out of range");
      navaid.kind = Navaid::Kind::Ndb;
      navaid.frequencyHz = uint32_t(std::llround(frequency * 1000));
    } else {
      // Tens of kHz: 11680 is 116.80 MHz.
      if (frequency < 1 || frequency > 99999) return Bad("frequency is out of range");
      navaid.frequencyHz = uint32_t(std::llround(frequency * 10000));
      navaid.kind = localizer ? Navaid::Kind::Localizer : Navaid::Kind::Vor;
    }
    navaid.glideslope = code == kIlsLocalizer;
    navaid.position = {lat, lon};
    navaid.elevationFt = float(elevation);
    navaid.rangeNm = float(range);
    // Newer localizer rows pack the magnetic bearing in front of the true one.
    navaid.multiUse = float(localizer ? std::fmod(multiUse, 360.0) : multiUse);
    if (layout.hasRegions) navaid.region = Region::From(t[layout.region]);
    if (localizer && !ReadRunway(t[layout.airport], t[layout.runway], navaid.airport, navaid.runway)) {
      return Bad("localizer names no airport and runway");
    }
    navaid.name = std::string(t.RestFrom(localizer ? layout.runwayName : layout.name).substr(0, 60));
    database_.AddNavaid(std::move(navaid));
    ++added_;
  }

  void RunwayAid(const RowTokens& t, const Layout& layout, int64_t code) {
    if (t.size() < layout.runway + 1) return Bad("row names no airport and runway");
    double lat = 0, lon = 0, elevation = 0, frequency = 0, range = 0, multiUse = 0;
    if (!Common(t, lat, lon, elevation, frequency, range, multiUse)) return;
    RunwayAidRow row;
    if (!ReadRunway(t[layout.airport], t[layout.runway], row.airport, row.runway)) {
      return Bad("row names no airport and runway");
    }
    switch (code) {
      case kGlideslope:
        // Angle × 100000 + true course: 300180.343 is 3.00° on 180.343°.
        row.kind = RunwayAidRow::Kind::Glideslope;
        row.glideslopeAngleDeg = float(std::floor(multiUse / 1000.0) / 100.0);
        break;
      case kOuterMarker: row.kind = RunwayAidRow::Kind::OuterMarker; break;
      case kMiddleMarker: row.kind = RunwayAidRow::Kind::MiddleMarker; break;
      default: row.kind = RunwayAidRow::Kind::InnerMarker; break;
    }
    database_.AddRunwayAid(row);
  }

  // A DME with a VOR or an ILS; the ILS ones ("... KSEA 16L DME-ILS") are
  // kept for their runway, a VOR's adds nothing its VOR row lacks.
  void Dme(const RowTokens& t, const Layout& layout) {
    if (t.size() <= kIdent || t[t.size() - 1] != "DME-ILS") return;
    if (t.size() < layout.runway + 1) return Bad("row names no airport and runway");
    double lat = 0, lon = 0, elevation = 0, frequency = 0, range = 0, bias = 0;
    if (!Common(t, lat, lon, elevation, frequency, range, bias)) return;
    RunwayAidRow row;
    row.kind = RunwayAidRow::Kind::Dme;
    if (!ReadRunway(t[layout.airport], t[layout.runway], row.airport, row.runway)) {
      return Bad("row names no airport and runway");
    }
    database_.AddRunwayAid(row);
  }

  std::string_view path_;
  NavDatabase& database_;
  Diagnostics& diagnostics_;
  size_t line_ = 0;
  std::set<int64_t> unknownReported_;
  size_t added_ = 0;
};

}  // namespace

size_t ParseNavRows(std::string_view path, NavDatabase& database, Diagnostics& diagnostics, const TextFeed& feed) {
  NavReader reader(path, database, diagnostics);
  DataRows rows(path, diagnostics, [&](std::string_view line, size_t lineNumber, int version) {
    reader.Row(line, lineNumber, version);
  });
  feed([&](std::string_view piece) { return rows.Feed(piece); });
  return reader.added();
}

size_t ParseNavText(std::string_view text, std::string_view path, NavDatabase& database,
                    Diagnostics& diagnostics) {
  return ParseNavRows(path, database, diagnostics, WholeText(text));
}

}  // namespace navdata

/*
 * Parses the rows of a nav.dat-style navaid file into a NavDatabase and reports bad rows to
 * Diagnostics. ParseNavRows hands each text piece to DataRows, which calls NavReader::Row once per
 * row with that row's line number and the file's layout version. Row picks the 810 or 1100 field
 * layout and sends the row by its code: NDB, VOR and localizer rows go to Navaid, glideslope and
 * marker rows go to RunwayAid, and DME rows go to Dme. Every handler first checks the shared
 * fields in Common and then adds a record. Only navaids are counted in the returned total.
 */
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
enum NavField {
  // Token indexes 0 to 7, which are the same in both layouts; fields after the ident move, and
  // Layout records where they are.
  CodeColumn,
  LatColumn,
  LonColumn,
  ElevationFtColumn,
  FrequencyColumn,
  RangeNmColumn,
  MultiUseColumn,
  IdentColumn
};

// Row codes in the first field; any other code is skipped by Row.
enum NavRow {
  Ndb = 2,
  Vor = 3,
  IlsLocalizer = 4,
  LocalizerOnly = 5,
  Glideslope = 6,
  OuterMarker = 7,
  MiddleMarker = 8,
  InnerMarker = 9,
  DmeWithNavaid = 12,
  DmeAlone = 13
};

// Where a layout keeps the fields after the ident.
struct Layout {
  // Token indexes; region is read only when hasRegions is set, so Layout810's zero there is never
  // used.
  bool hasRegions;
  size_t airport, region, runway, name, runwayName;
};
// With the 810 VOR example, airport sits at 8, runway at 9 and the runway name at 10, and name,
// which is also 8, begins at "SEATTLE".
constexpr Layout Layout810{false, IdentColumn + 1, 0, IdentColumn + 2, IdentColumn + 1, IdentColumn + 3};
// With the 1100 localizer example, airport is 8 ("KSEA"), region 9 ("K1"), runway 10 ("16L") and
// runwayName 11.
constexpr Layout Layout1100{true, IdentColumn + 1, IdentColumn + 2, IdentColumn + 3, IdentColumn + 3, IdentColumn + 4};

// These codes are skipped without a report, whereas Row reports the first sighting of any other
// unhandled code.
bool IsKnownUnusedRow(int64_t code) {
  // Stand-alone DMEs, FPAP/GLS/threshold points.
  return code == DmeAlone || (code >= 14 && code <= 16);
}

// Accepts a runway of 1 to 3 characters, so the 4-byte array always keeps at least one trailing
// zero; fails when the airport is not a valid Ident.
bool ReadRunway(std::string_view airport, std::string_view runway, Ident& airportOut, std::array<char, 4>& runwayOut) {
  if (!Ident::From(airport, airportOut) || runway.empty() || runway.size() > 3) return false;
  runwayOut.fill('\0');
  std::copy(runway.begin(), runway.end(), runwayOut.begin());
  return true;
}

// Holds the state for one file: the current line number used in reports, the unknown codes already
// reported, and the count of navaids added.
class NavReader {
 public:
  NavReader(std::string_view path, NavDatabase& database, Diagnostics& diagnostics)
      : path_(path), database_(database), diagnostics_(diagnostics) {}

  // line_ is set first so that every Bad call made for this row names this line.
  void Row(std::string_view line, size_t lineNumber, int version) {
    line_ = lineNumber;
    // Version 0 (none known) reads as the 1100 layout, and so does every version from 1100 on;
    // versions 1 to 1099 use 810.
    const Layout& layout = version != 0 && version < 1100 ? Layout810 : Layout1100;
    const RowTokens t(line);
    int64_t code = 0;
    // A row whose first field is not an integer is reported, and nothing else in it is read.
    if (!ParseInteger(t[CodeColumn], code)) return Bad("row code is not a number");
    if (code == DmeWithNavaid) return Dme(t, layout);
    if (code == Glideslope || code == OuterMarker || code == MiddleMarker || code == InnerMarker) {
      return RunwayAid(t, layout, code);
    }
    if (code != Ndb && code != Vor && code != IlsLocalizer && code != LocalizerOnly) {
      // unknownReported_ ensures each unknown code is reported only once per file, however many
      // rows carry it.
      if (!IsKnownUnusedRow(code) && unknownReported_.insert(code).second) {
        Bad("row code " + std::to_string(code) + " is not known; such rows are skipped");
      }
      return;
    }
    Navaid(t, layout, code);
  }

  size_t added() const { return added_; }

 private:
  // Every report carries the file path and the line of the current row.
  void Bad(const std::string& reason) { diagnostics_.Report(path_, line_, reason); }

  // The fields every row has, up to the ident.
  bool Common(const RowTokens& t, double& lat, double& lon, double& elevation, double& frequency, double& range,
              double& multiUse) {
    // Each check fails on the first bad field and reports it, so a row yields at most one message.
    // Frequency is only checked to be a number here; the callers apply their own ranges to it.
    if (!ParseDouble(t[LatColumn], lat) || !ParseDouble(t[LonColumn], lon) || std::fabs(lat) > 90 ||
        std::fabs(lon) > 180) {
      Bad("position is not a valid latitude and longitude");
      return false;
    }
    if (!ParseDouble(t[ElevationFtColumn], elevation) || std::fabs(elevation) > 30000) {
      Bad("elevation is not sensible");
      return false;
    }
    if (!ParseDouble(t[FrequencyColumn], frequency)) {
      Bad("frequency is not a number");
      return false;
    }
    if (!ParseDouble(t[RangeNmColumn], range) || range < 0 || range > 10000) {
      Bad("range is not sensible");
      return false;
    }
    if (!ParseDouble(t[MultiUseColumn], multiUse) || std::fabs(multiUse) > 1e9) {
      Bad("course/variation field is not sensible");
      return false;
    }
    return true;
  }

  void Navaid(const RowTokens& t, const Layout& layout, int64_t code) {
    const bool localizer = code == IlsLocalizer || code == LocalizerOnly;
    // Minimum token counts: an 810 VOR or NDB needs 8 (up to the ident), a 1100 one needs 10 (up
    // to the region), and a localizer needs 10 or 11 (up to the runway).
    const size_t needed = localizer ? layout.runway + 1 : layout.hasRegions ? layout.region + 1 : IdentColumn + 1;
    // The count is checked before Common, so a short row gets only this message.
    if (t.size() < needed) return Bad(localizer ? "localizer names no airport and runway" : "row has too few fields");
    navdata::Navaid navaid;
    double lat = 0, lon = 0, elevation = 0, frequency = 0, range = 0, multiUse = 0;
    if (!Common(t, lat, lon, elevation, frequency, range, multiUse)) return;
    // Ident::From also fails on an empty ident, which the length check above already excludes.
    if (!Ident::From(t[IdentColumn], navaid.ident)) return Bad("ident is longer than 7 characters");

    if (code == Ndb) {
      // NDB frequencies are whole kHz: 362 becomes 362000 Hz.
      if (frequency < 1 || frequency > 2000) return Bad("NDB frequency is out of range");
      navaid.kind = Navaid::Kind::Ndb;
      navaid.frequencyHz = uint32_t(std::llround(frequency * 1000));
    } else {
      // Tens of kHz: 11680 is 116.80 MHz.
      if (frequency < 1 || frequency > 99999) return Bad("frequency is out of range");
      // 11680 × 10000 = 116800000 Hz.
      navaid.frequencyHz = uint32_t(std::llround(frequency * 10000));
      navaid.kind = localizer ? Navaid::Kind::Localizer : Navaid::Kind::Vor;
    }
    // Only code 4 has a glideslope; code 5 is a localizer without one.
    navaid.glideslope = code == IlsLocalizer;
    navaid.position = {lat, lon};
    navaid.elevationFt = float(elevation);
    navaid.rangeNm = float(range);
    // Newer localizer rows pack the magnetic bearing in front of the true one.
    navaid.multiUse = float(localizer ? std::fmod(multiUse, 360.0) : multiUse);
    // In the 1100 layout the region token is cut to its first two characters by Region::From.
    if (layout.hasRegions) navaid.region = Region::From(t[layout.region]);
    if (localizer && !ReadRunway(t[layout.airport], t[layout.runway], navaid.airport, navaid.runway)) {
      return Bad("localizer names no airport and runway");
    }
    // The name is the rest of the line, cut to 60 characters; it is empty when the row ends before
    // the name field, for example an 810 localizer with exactly 10 tokens.
    navaid.name = std::string(t.RestFrom(localizer ? layout.runwayName : layout.name).substr(0, 60));
    database_.AddNavaid(std::move(navaid));
    ++added_;
  }

  void RunwayAid(const RowTokens& t, const Layout& layout, int64_t code) {
    // Runway aids need the airport and runway tokens, which means 10 tokens in 810 and 11 in 1100.
    if (t.size() < layout.runway + 1) return Bad("row names no airport and runway");
    double lat = 0, lon = 0, elevation = 0, frequency = 0, range = 0, multiUse = 0;
    if (!Common(t, lat, lon, elevation, frequency, range, multiUse)) return;
    RunwayAidRow row;
    if (!ReadRunway(t[layout.airport], t[layout.runway], row.airport, row.runway)) {
      return Bad("row names no airport and runway");
    }
    switch (code) {
      case Glideslope:
        // Angle × 100000 + true course: 300180.343 is 3.00° on 180.343°.
        row.kind = RunwayAidRow::Kind::Glideslope;
        // Dividing by 1000 and flooring drops the course part, provided the course is below 1000;
        // 300180.343 → 300 → 3.00.
        row.glideslopeAngleDeg = float(std::floor(multiUse / 1000.0) / 100.0);
        break;
      case OuterMarker: row.kind = RunwayAidRow::Kind::OuterMarker; break;
      case MiddleMarker: row.kind = RunwayAidRow::Kind::MiddleMarker; break;
      // Only codes 7, 8 and 9 can reach the default case, so it stands for 9.
      default: row.kind = RunwayAidRow::Kind::InnerMarker; break;
    }
    // Runway aids are not counted in added_, so the return value of ParseNavRows counts navaids
    // only.
    database_.AddRunwayAid(row);
  }

  // A DME with a VOR or an ILS; the ILS ones ("... KSEA 16L DME-ILS") are
  // kept for their runway, a VOR's adds nothing its VOR row lacks.
  void Dme(const RowTokens& t, const Layout& layout) {
    // A row that ends in anything other than "DME-ILS", such as a DME that belongs to a VOR,
    // returns without a report.
    if (t.size() <= IdentColumn || t[t.size() - 1] != "DME-ILS") return;
    if (t.size() < layout.runway + 1) return Bad("row names no airport and runway");
    double lat = 0, lon = 0, elevation = 0, frequency = 0, range = 0, bias = 0;
    // The value in the multi-use column is only range-checked here and is not stored.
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
  // Lives as long as the reader, which means one parse.
  std::set<int64_t> unknownReported_;
  size_t added_ = 0;
};

}  // namespace

// Feeds the text piece by piece into DataRows, which splits it into rows and passes each to
// reader.Row along with its number and the version. The result is the number of navaids added.
size_t ParseNavRows(std::string_view path, NavDatabase& database, Diagnostics& diagnostics, const TextFeed& feed) {
  NavReader reader(path, database, diagnostics);
  DataRows rows(path, diagnostics,
                [&](std::string_view line, size_t lineNumber, int version) { reader.Row(line, lineNumber, version); });
  // rows.Feed's result goes back to the feed, which is how the feed can tell whether to go on.
  feed([&](std::string_view piece) { return rows.Feed(piece); });
  return reader.added();
}

// Parses text that is already fully in memory, supplied as a single feed.
size_t ParseNavText(std::string_view text, std::string_view path, NavDatabase& database, Diagnostics& diagnostics) {
  return ParseNavRows(path, database, diagnostics, WholeText(text));
}

}  // namespace navdata

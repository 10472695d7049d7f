/*
 * Turns apt.dat rows into airports for a NavDatabase. ParseAptRows passes each data row from
 * DataRows to AptReader::Row, which dispatches on the row code. An airport header completes the
 * previous airport and opens a new one in current_; runway, water runway, helipad, frequency and
 * 1302 metadata rows add to it. Flush, run by the next header or by Finish, gives the airport a
 * position and then adds or reports it. After a refused header, skipping_ drops the rows that
 * follow silently until the next good header.
 */
#include "sim/navdata/aptparser.h"

#include <cmath>
#include <optional>
#include <string>

#include "sim/navdata/datafile.h"
#include "sim/navdata/rowtokens.h"

namespace navdata {

namespace {

// Airport header, rows 1 (land), 16 (seaplane base), 17 (heliport):
//   1    433 1 0 KSEA Seattle Tacoma Intl
enum AirportField { AptCode, AptElevationFt, AptDeprecated1, AptDeprecated2, AptIdent, AptName };

// Land runway, row 100; the second end repeats fields 8..16 from 17:
//   100 45.72 2 0 0.25 1 2 1 16L 47.46380 -122.30800 0 0 3 8 1 0 34R 47.43120 -122.30800 0 0 3 5 1 0
enum LandRunwayField {
  RwyCode,
  RwyWidthM,
  RwySurface,
  RwyShoulder,
  RwySmoothness,
  RwyCentreLights,
  RwyEdgeLights,
  RwySigns,
  RwyEnd1Designator,
  RwyEnd1Lat,
  RwyEnd1Lon,
  RwyEnd1DisplacedM,
  // The stride between the two ends: end 2's designator is field 8 + 9 = 17, like "34R" in the
  // example.
  RwyEndFieldCount = 9
};

// Water runway, row 101:  101 49 0 16 47.5 -122.3 34 47.4 -122.3
enum WaterRunwayField {
  WaterCode,
  WaterWidthM,
  WaterBuoys,
  WaterEnd1,
  WaterLat1,
  WaterLon1,
  WaterEnd2,
  WaterLat2,
  WaterLon2
};

// Helipad, row 102:  102 H1 47.5 -122.3 2.00 10.06 10.06 1 0 0 0.25 0
enum HelipadField { PadCode, PadDesignator, PadLat, PadLon, PadHeadingTrue, PadLengthM, PadWidthM };

// Bounds are inclusive, so ±90 and ±180 pass.
bool ValidLatLon(double lat, double lon) { return std::fabs(lat) <= 90.0 && std::fabs(lon) <= 180.0; }

class AptReader {
 public:
  AptReader(std::string_view path, NavDatabase& database, Diagnostics& diagnostics)
      : path_(path), database_(database), diagnostics_(diagnostics) {}

  void Row(std::string_view line, size_t lineNumber) {
    // Set first so that every report from this row names its line.
    line_ = lineNumber;
    int64_t code = 0;
    if (!ParseInteger(FirstField(line), code)) return Bad("row code is not a number");
    // Taxiways and the like are most of a real file: skipped unsplit.
    if (IsKnownUnusedRow(code)) return;
    const RowTokens t(line);
    switch (code) {
      case 1:
      case 16:
      case 17: return Header(t, code);
      case 100: return LandRunway(t);
      case 101: return WaterRunway(t);
      case 102: return Helipad(t);
      case 50:
      case 51:
      case 52:
      case 53:
      case 54:
      case 55:
      case 56: return Frequency(t, code, false);
      case 1050:
      case 1051:
      case 1052:
      case 1053:
      case 1054:
      case 1055:
      // Stored under the plain code, so a 1054 row keeps rowCode 54 and is read in kHz.
      case 1056: return Frequency(t, code - 1000, true);
      case 1302: return Metadata(t);
      // Only the first unknown code in a file is reported, at its line; later unknown rows of any
      // code are skipped silently.
      default: ReportUnknownOnce(code); return;
    }
  }

  void Finish() { Flush(); }
  size_t added() const { return added_; }

 private:
  // Taxiways, signs, lighting, ATC flows, start-up positions and the like
  // (16 and 17, seaplane bases and heliports, are airports).
  static bool IsKnownUnusedRow(int64_t code) {
    return (code >= 10 && code <= 15) || (code >= 18 && code <= 21) || (code >= 110 && code <= 130) ||
           (code >= 1000 && code <= 1004) || (code >= 1100 && code <= 1101) || (code >= 1110 && code <= 1112) ||
           (code >= 1200 && code <= 1206) || code == 1300 || code == 1301 || code == 1400 || code == 1401;
  }

  void ReportUnknownOnce(int64_t code) {
    if (reportedUnknown_) return;
    reportedUnknown_ = true;
    Bad("row code " + std::to_string(code) + " is not known; such rows are skipped");
  }

  void Bad(const std::string& reason) { diagnostics_.Report(path_, line_, reason); }

  bool InAirport() {
    if (current_) return true;
    // Rows before any header are reported; rows after a refused header are dropped without a
    // report.
    if (!skipping_) Bad("row outside an airport");
    return false;
  }

  void Header(const RowTokens& t, int64_t code) {
    // The previous airport is completed first, with its own datum, before this header can be
    // refused.
    Flush();
    headerLine_ = line_;
    skipping_ = true;  // until this header proves good
    double elevation = 0;
    // Five fields are needed to reach the ident at index 4.
    if (t.size() < 5) return Bad("airport row needs elevation, two flags and an ident");
    if (!ParseDouble(t[AptElevationFt], elevation) || std::fabs(elevation) > 30000) {
      return Bad("airport elevation is not a sensible number");
    }
    Airport airport;
    if (!Ident::From(t[AptIdent], airport.ident)) return Bad("airport ident is longer than 7 characters");
    airport.kind = code == 16 ? Airport::Kind::Seaplane : code == 17 ? Airport::Kind::Heliport : Airport::Kind::Land;
    airport.elevationFt = elevation;
    airport.name = std::string(t.RestFrom(AptName).substr(0, 120));
    current_ = std::move(airport);
    skipping_ = false;
  }

  bool ReadEnd(const RowTokens& t, size_t first, RunwayEnd& end) {
    double lat = 0, lon = 0;
    // The end is written only after the designator and coordinates all pass, so a refused end
    // leaves it untouched.
    if (!ParseDouble(t[first + 1], lat) || !ParseDouble(t[first + 2], lon) || !ValidLatLon(lat, lon)) return false;
    if (t[first].empty() || t[first].size() > 7) return false;
    end.designator = std::string(t[first]);
    end.threshold = {lat, lon};
    return true;
  }

  void AddRunway(Runway runway) {
    const geo::LatLon a = runway.ends[0].threshold, b = runway.ends[1].threshold;
    // Length, heading and centre all come from the two thresholds; the heading runs from end 1
    // towards end 2, and the centre is their midpoint.
    runway.lengthM = geo::DistanceMetres(a, b);
    runway.headingTrueDeg = geo::InitialCourseTrueDeg(a, b);
    runway.centre = geo::Interpolate(a, b, 0.5);
    current_->runways.push_back(std::move(runway));
  }

  void LandRunway(const RowTokens& t) {
    if (!InAirport()) return;
    // Both ends up to their displaced thresholds; the lighting fields after them are not needed.
    if (t.size() < RwyEnd1Designator + RwyEndFieldCount + 4) return Bad("runway row has too few fields");
    Runway runway;
    double width = 0;
    // Real data has glider strips listed 2800 m wide: only nonsense is refused.
    if (!ParseDouble(t[RwyWidthM], width) || width < 0 || width > 5000) return Bad("runway width is not sensible");
    runway.widthM = width;
    for (size_t e = 0; e < 2; ++e) {
      const size_t first = RwyEnd1Designator + e * RwyEndFieldCount;
      if (!ReadEnd(t, first, runway.ends[e])) return Bad("runway end " + std::to_string(e + 1) + " is not readable");
      double displaced = 0;
      // The displaced threshold is optional: an unreadable or out-of-range value leaves the
      // default and reports nothing.
      if (ParseDouble(t[first + 3], displaced) && displaced >= 0 && displaced < 10000) {
        runway.ends[e].displacedThresholdM = displaced;
      }
    }
    AddRunway(std::move(runway));
  }

  void WaterRunway(const RowTokens& t) {
    if (!InAirport()) return;
    // Nine fields run through WaterLon2 at index 8.
    if (t.size() < 9) return Bad("water runway row has too few fields");
    Runway runway;
    runway.kind = Runway::Kind::Water;
    double width = 0;
    if (!ParseDouble(t[WaterWidthM], width) || width < 0 || width > 5000)
      return Bad("water runway width is not sensible");
    runway.widthM = width;
    if (!ReadEnd(t, WaterEnd1, runway.ends[0]) || !ReadEnd(t, WaterEnd2, runway.ends[1])) {
      return Bad("water runway end is not readable");
    }
    AddRunway(std::move(runway));
  }

  void Helipad(const RowTokens& t) {
    if (!InAirport()) return;
    if (t.size() < 7) return Bad("helipad row has too few fields");
    Runway pad;
    pad.kind = Runway::Kind::Helipad;
    // Only ends[0] is filled; its point also serves as the centre below.
    pad.endCount = 1;
    double heading = 0, length = 0, width = 0;
    if (!ReadEnd(t, PadDesignator, pad.ends[0]) || !ParseDouble(t[PadHeadingTrue], heading) ||
        !ParseDouble(t[PadLengthM], length) || !ParseDouble(t[PadWidthM], width) || length < 0 || width < 0 ||
        length > 10000 || width > 10000) {
      return Bad("helipad row is not readable");
    }
    pad.headingTrueDeg = geo::NormalizeDegrees360(heading);
    pad.lengthM = length;
    pad.widthM = width;
    pad.centre = pad.ends[0].threshold;
    current_->runways.push_back(std::move(pad));
  }

  // 50..56 give tens of kHz, where a final 2 or 7 stands for a further
  // 5 kHz (12712 is 127.125 MHz); 1050..1056 give kHz.
  void Frequency(const RowTokens& t, int64_t code, bool inKhz) {
    if (!InAirport()) return;
    int64_t value = 0;
    if (t.size() < 2 || !ParseInteger(t[1], value)) return Bad("frequency is not a whole number");
    uint64_t hz = 0;
    if (inKhz) {
      if (value <= 0 || value > 1000000) return Bad("frequency is out of range");
      hz = uint64_t(value) * 1000;
    } else {
      if (value <= 0 || value > 100000) return Bad("frequency is out of range");
      const int64_t lastDigit = value % 10;
      // For example, 11885 gives 118,850,000 Hz with no 5 kHz added. Both caps keep hz at most
      // 1,000,000,000, so the uint32_t below holds it.
      hz = uint64_t(value) * 10000 + ((lastDigit == 2 || lastDigit == 7) ? 5000 : 0);
    }
    AirportFrequency frequency;
    frequency.rowCode = int(code);
    frequency.frequencyHz = uint32_t(hz);
    // The rest of the row from field 2 is the name, cut to 60 characters.
    frequency.name = std::string(t.RestFrom(2).substr(0, 60));
    current_->frequencies.push_back(std::move(frequency));
  }

  // 1302 datum_lat 47.449
  void Metadata(const RowTokens& t) {
    if (!InAirport()) return;
    const std::string_view key = t[1], value = t[2];
    if (key == "datum_lat" || key == "datum_lon") {
      double number = 0;
      if (value.empty()) return;  // X-Plane writes the key with no value when unknown
      if (!ParseDouble(value, number) || std::fabs(number) > (key == "datum_lat" ? 90.0 : 180.0)) {
        return Bad(std::string(key) + " is not a valid coordinate");
      }
      (key == "datum_lat" ? datumLat_ : datumLon_) = number;
    } else if (key == "region_code" && value.size() == 2) {
      current_->region = Region::From(value);
    }
  }

  void Flush() {
    if (!current_) return;
    Airport& airport = *current_;
    // With only one datum key, or none, the centre of the first runway row is used; a helipad
    // listed first gives its own point.
    if (datumLat_ && datumLon_) {
      airport.position = {*datumLat_, *datumLon_};
      airport.hasPosition = true;
    } else if (!airport.runways.empty()) {
      airport.position = airport.runways.front().centre;
      airport.hasPosition = true;
    }
    if (airport.hasPosition) {
      database_.AddAirport(std::move(airport));
      ++added_;
    } else {
      // Reported at the header's line, since the airport ends at whichever row follows it.
      diagnostics_.Report(
          path_, headerLine_,
          "airport " + std::string(airport.ident.view()) + " has neither runways nor a datum position; skipped");
    }
    current_.reset();
    // Cleared so that the next airport cannot inherit this datum.
    datumLat_.reset();
    datumLon_.reset();
  }

  std::string_view path_;
  NavDatabase& database_;
  Diagnostics& diagnostics_;
  size_t line_ = 0;
  size_t headerLine_ = 0;
  std::optional<Airport> current_;
  std::optional<double> datumLat_, datumLon_;
  // True from a refused header until a good one, so that header's rows are not each reported.
  bool skipping_ = false;
  bool reportedUnknown_ = false;
  size_t added_ = 0;
};

}  // namespace

size_t ParseAptRows(std::string_view path, NavDatabase& database, Diagnostics& diagnostics, const TextFeed& feed) {
  AptReader reader(path, database, diagnostics);
  DataRows rows(path, diagnostics,
                [&](std::string_view line, size_t lineNumber, int) { reader.Row(line, lineNumber); });
  feed([&](std::string_view piece) { return rows.Feed(piece); });
  // Flushes the last airport, which no later header completes.
  reader.Finish();
  return reader.added();
}

size_t ParseAptText(std::string_view text, std::string_view path, NavDatabase& database, Diagnostics& diagnostics) {
  // The whole text goes to the reader as one piece.
  return ParseAptRows(path, database, diagnostics, WholeText(text));
}

}  // namespace navdata

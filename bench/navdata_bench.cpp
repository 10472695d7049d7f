// Navigation data at world size: a generated set in the X-Plane text
// formats (about 40 000 airports, 250 000 navaids and fixes, plus the
// taxiway rows that make up most of a real apt.dat), loaded plain and
// gzip-compressed, against a plain read of the same bytes in the same run;
// then the GPS service's ICAO search and facility answers on it, and the
// memory the database holds. First, when FlightGear's world data is
// installed, the load of its three files against zcat of the same files.
// Prints tables; asserts nothing.
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/testing/testfiles.h"
#include "sim/flightplan/flightplan.h"
#include "sim/gps/gpsservice.h"
#include "sim/navdata/datafile.h"
#include "sim/navdata/navdataloader.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Sizes of the generated set. Forty thousand airports with TaxiRowsPerAirport rows each give 400
// 000 "111" rows, more than all the other apt.dat rows together. The navaid count printed by main
// is Vors + Ndbs + Airports / 8 = 25 000.
constexpr int Airports = 40000;
constexpr int Vors = 10000;
constexpr int Ndbs = 10000;
constexpr int Fixes = 230000;
constexpr int TaxiRowsPerAirport = 10;

// Wall seconds since `since`. It uses the steady clock, so a change to the system clock during a
// run can't make a time negative.
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Resident set in KiB, read from the "VmRSS:" line of /proc/self/status. substr(6) drops the
// label, and stol skips the spaces and stops at the " kB" unit. Without that file or line it
// returns 0, so both memory rows then print only the after value or zero.
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// Writes n in base 26 with 'A' as zero, most significant letter first, keeping only the low
// `length` digits. Example: n = 27, length 3 gives "ABB" (27 % 26 = 1 is 'B', 27 / 26 = 1 is 'B',
// then 'A'). Four letters hold 456 976 values, so all 40 000 airport idents differ before any
// sharing.
std::string Letters(uint32_t n, int length) {
  std::string text(size_t(length), 'A');
  for (int i = length - 1; i >= 0; --i) {
    text[size_t(i)] = char('A' + n % 26);
    n /= 26;
  }
  return text;
}

// About one ident in five is shared by two facilities in different
// regions, as in real data.
std::string SharedIdent(uint32_t i, int length) { return Letters(i % 5 == 4 ? i - 1 : i, length); }

// Writes apt.dat, nav.dat and fix.dat into `folder` from a generator seeded with 42, so every run
// writes the same bytes and timings compare across runs. Each file begins with "I" and a 1100
// header line and ends with "99". Each stream lives in its own block, so it is closed and flushed
// before Compress reads it.
void Generate(const fs::path& folder) {
  std::mt19937 random(42);
  std::uniform_real_distribution<double> lat(-60, 70), lon(-179, 179), unit(0, 1);
  char row[256];
  {
    std::ofstream apt(folder / "apt.dat", std::ios::binary);
    apt << "I\n1100 Generated world-sized set.\n\n";
    for (int a = 0; a < Airports; ++a) {
      const double la = lat(random), lo = lon(random);
      // Airport row 1 with an elevation of 0 to 4999 and Letters(a, 4) as its ident. The datum
      // position and region follow as 1302 rows. The region cycles K1 to K7 by a % 7 + 1.
      std::snprintf(row, sizeof row,
                    "1 %d 1 0 %s Generated Field %d\n1302 datum_lat %.6f\n1302 datum_lon %.6f\n1302 region_code K%d\n",
                    int(unit(random) * 5000), Letters(uint32_t(a), 4).c_str(), a, la, lo, a % 7 + 1);
      apt << row;
      // One to three runways, cycling with the airport index. The first end is 1 + (a + 6r) % 18
      // and the opposite end is that plus 18. Example, a = 2: 03/21, 09/27, 15/33. Each later
      // runway sits 0.01 degree further north.
      const int runways = 1 + a % 3;
      for (int r = 0; r < runways; ++r) {
        const int number = 1 + (a + r * 6) % 18;
        std::snprintf(row, sizeof row,
                      "100 45.00 1 0 0.25 1 2 1 %02d %.6f %.6f 0 0 3 8 1 0 %02d %.6f %.6f 0 0 3 5 1 0\n", number,
                      la + 0.01 * r, lo, number + 18, la + 0.01 * r + 0.02, lo + 0.01);
        apt << row;
      }
      // Taxiway node rows, stepped 1e-4 degree north, only there to give apt.dat its real bulk.
      for (int t = 0; t < TaxiRowsPerAirport; ++t) {
        std::snprintf(row, sizeof row, "111 %.8f %.8f\n", la + t * 1e-4, lo);
        apt << row;
      }
      // Every airport gets the same three frequency rows, so each facility request below has three
      // frequencies to read.
      apt << "50 12800 ATIS\n53 12170 GND\n54 11990 TWR\n";
    }
    apt << "99\n";
  }
  {
    std::ofstream nav(folder / "nav.dat", std::ios::binary);
    nav << "I\n1100 Generated world-sized set.\n";
    // VOR rows, code 3, with frequencies 10800 + 5 * (v % 200), that is 10800 to 11795. The
    // three-letter idents are shared by pairs, as SharedIdent does.
    for (int v = 0; v < Vors; ++v) {
      std::snprintf(row, sizeof row, "3 %.6f %.6f 100 %d 130 10.0 %s ENRT K%d VOR %d\n", lat(random), lon(random),
                    10800 + (v % 200) * 5, SharedIdent(uint32_t(v), 3).c_str(), v % 7 + 1, v);
      nav << row;
    }
    // NDB rows, code 2, with frequencies 200 to 1699. Their idents start at index 3000, so NDBs 0
    // to 6999 reuse the letters of VORs 3000 to 9999.
    for (int n = 0; n < Ndbs; ++n) {
      std::snprintf(row, sizeof row, "2 %.6f %.6f 0 %d 25 0.0 %s ENRT K%d NDB %d\n", lat(random), lon(random),
                    200 + n % 1500, SharedIdent(uint32_t(n + 3000), 3).c_str(), n % 7 + 1, n);
      nav << row;
    }
    // One ILS row, code 4, for each of the first Airports / 8 = 5000 airports. Its ident is "I"
    // plus three letters, and it names that airport's four-letter ident and runway 1 + a % 18. Its
    // position is drawn at random, not taken from the airport.
    for (int a = 0; a < Airports / 8; ++a) {
      std::snprintf(row, sizeof row, "4 %.6f %.6f 100 %d 18 90.0 I%s %s K1 %02d ILS-cat-I\n", lat(random), lon(random),
                    10810 + a % 40 * 5, Letters(uint32_t(a), 3).c_str(), Letters(uint32_t(a), 4).c_str(), 1 + a % 18);
      nav << row;
    }
    nav << "99\n";
  }
  {
    std::ofstream fix(folder / "fix.dat", std::ios::binary);
    fix << "I\n1100 Generated world-sized set.\n";
    // Fix rows carry no row code: position, five-letter shared ident, region, then a fixed last
    // field.
    for (int f = 0; f < Fixes; ++f) {
      std::snprintf(row, sizeof row, "%.6f %.6f %s ENRT K%d 2097152\n", lat(random), lon(random),
                    SharedIdent(uint32_t(f), 5).c_str(), f % 7 + 1);
      fix << row;
    }
    fix << "99\n";
  }
}

// Gzip copy at level 6, read whole and written with one gzwrite. The .gz files hold the same text
// as the plain ones, so the two loads differ only by decompression.
void Compress(const fs::path& from, const fs::path& to) {
  const std::string text = common::testing::ReadFileBytes(from);
  gzFile out = gzopen(to.string().c_str(), "wb6");
  gzwrite(out, text.data(), unsigned(text.size()));
  gzclose(out);
}

// Times ReadDataFile over each file, summing the sizes of the pieces its callback receives. The
// callback returns true to keep reading. The sum is what the table prints as decompressed bytes,
// so plain and gzip should match. Any failure ends the process with status 1.
double ReadAll(const fs::path& folder, const std::vector<std::string>& names, size_t& bytes) {
  const auto start = Clock::now();
  bytes = 0;
  for (const std::string& name : names) {
    const auto read = navdata::ReadDataFile((folder / name).string(), [&](std::string_view piece) {
      bytes += piece.size();
      return true;
    });
    if (!read) {
      std::fprintf(stderr, "read failed: %s\n", read.problem().Text().c_str());
      std::exit(1);
    }
  }
  return Seconds(start);
}

// FlightGear's world data as Debian installs it (flightgear-data-base):
// the load against zcat of the same three files in the same run, and the
// resident memory once loaded. The best of three runs of each.
bool FlightGearWorld() {
  // The environment variable replaces the default install folder.
  const char* configured = std::getenv("KESTRANE_FLIGHTGEAR_DATA");
  const fs::path root = configured ? configured : "/usr/share/games/flightgear";
  const std::vector<fs::path> files = {root / "Airports/apt.dat.gz", root / "Navaids/nav.dat.gz",
                                       root / "Navaids/fix.dat.gz"};
  // A missing file is not an error: it prints why and returns true, so main goes on to the
  // generated set. Only a failed load returns false.
  for (const fs::path& file : files) {
    if (!fs::is_regular_file(file)) {
      std::printf(
          "FlightGear's world data: skipped, %s is missing (apt-get install flightgear-data-base, or set "
          "KESTRANE_FLIGHTGEAR_DATA to its folder)\n\n",
          file.c_str());
      return true;
    }
  }
  // One shell command that decompresses all three files to /dev/null, so only decompression and
  // the pipe write are timed.
  std::string zcat = "zcat";
  for (const fs::path& file : files) zcat += " '" + file.string() + "'";
  zcat += " > /dev/null";
  // Runs `run` three times and keeps the least, the run least disturbed by other work on the
  // machine. 1e9 seeds the minimum.
  auto best = [](auto run) {
    double fastest = 1e9;
    for (int i = 0; i < 3; ++i) fastest = std::min(fastest, run());
    return fastest;
  };
  const double zcatSeconds = best([&] {
    const auto start = Clock::now();
    if (std::system(zcat.c_str()) != 0) std::fprintf(stderr, "zcat failed\n");
    return Seconds(start);
  });

  // Memory is read before and after the first load only. `database` keeps that load alive for the
  // printed rows, while each timed reload builds and frees its own.
  const long rssBefore = ResidentKiB();
  navdata::NavDatabase database;
  navdata::Diagnostics diagnostics;
  auto start = Clock::now();
  const auto summary = navdata::LoadNavDataFolder(root.string(), database, diagnostics);
  if (!summary) {
    std::fprintf(stderr, "FlightGear's world data: %s\n", summary.problem().Text().c_str());
    return false;
  }
  // The first load's time joins the minimum of the three reloads, so the printed load is the best
  // of four runs.
  double loadSeconds = Seconds(start);
  const long rssAfter = ResidentKiB();
  // `reloaded` stays true only if every run succeeds, and `error` keeps the text of the last
  // failure.
  bool reloaded = true;
  std::string error;
  loadSeconds = std::min(loadSeconds, best([&] {
                           navdata::NavDatabase again;
                           navdata::Diagnostics d;
                           const auto t = Clock::now();
                           const auto s = navdata::LoadNavDataFolder(root.string(), again, d);
                           if (!s) error = s.problem().Text();
                           reloaded = s && reloaded;
                           return Seconds(t);
                         }));
  if (!reloaded) {
    std::fprintf(stderr, "FlightGear's world data, reload: %s\n", error.c_str());
    return false;
  }

  // For comparison: each file read whole, then parsed, one after the other.
  const double serialSeconds = best([&] {
    const auto t = Clock::now();
    std::string texts[3];
    // `texts` follows the order of `files`, apt then nav then fix, which is the order
    // LoadNavDataTexts takes them. Each .gz file goes through ReadDataFile, so decompression is in
    // this time too.
    for (size_t i = 0; i < files.size(); ++i) {
      const auto read = navdata::ReadDataFile(files[i].string(), [&](std::string_view piece) {
        texts[i] += piece;
        return true;
      });
      if (!read) error = read.problem().Text();
      reloaded = read && reloaded;
    }
    navdata::NavDatabase again;
    navdata::Diagnostics d;
    navdata::LoadNavDataTexts(texts[0], texts[1], texts[2], again, d);
    return Seconds(t);
  });

  if (!reloaded) {
    std::fprintf(stderr, "FlightGear's world data, whole read: %s\n", error.c_str());
    return false;
  }
  std::printf("FlightGear's world data in %s: %s; %s\n", root.c_str(), summary->Describe().c_str(),
              diagnostics.Summary().c_str());
  std::printf("%-44s %10.3f\n", "zcat of the three files (s)", zcatSeconds);
  std::printf("%-44s %10.3f\n", "load: read, parse, index (s)", loadSeconds);
  // Both ratios divide by the best zcat time. Example: 0.9 s to load against 0.3 s of zcat prints
  // 3.00.
  std::printf("%-44s %10.2f\n", "load / zcat", loadSeconds / zcatSeconds);
  std::printf("%-44s %10.2f\n", "read whole, then parse / zcat", serialSeconds / zcatSeconds);
  std::printf("%-44s %10.1f\n", "resident set after the load (MiB)", rssAfter / 1024.0);
  std::printf("%-44s %10.1f\n", "resident set growth over the load (MiB)", (rssAfter - rssBefore) / 1024.0);
  // Counted by the database itself, beside the kernel's resident figures above. The two can differ
  // by allocator overhead and by freed but unreturned memory.
  std::printf("%-44s %10.1f\n\n", "database held (MiB, counted)", database.MemoryBytes() / 1048576.0);
  return true;
}

}  // namespace

int main() {
  // First, while the process holds nothing else.
  if (!FlightGearWorld()) return 1;
  // Set, this variable stops the run after the installed data.
  if (std::getenv("KESTRANE_BENCH_WORLD_ONLY")) return 0;

  const common::testing::TempFolder folder;
  const fs::path& plain = folder.Path();
  const fs::path gz = plain / "gz";
  fs::create_directories(gz);
  // The navaid count is 10 000 VORs + 10 000 NDBs + 5 000 ILS = 25 000.
  std::printf("generating %d airports, %d navaids and %d fixes in %s ...\n", Airports, Vors + Ndbs + Airports / 8,
              Fixes, plain.c_str());
  Generate(plain);
  for (const char* name : {"apt.dat", "nav.dat", "fix.dat"}) Compress(plain / name, gz / (std::string(name) + ".gz"));

  size_t plainBytes = 0, gzBytes = 0;
  // Reading the bytes alone is the floor each load is divided by in the "load / read" row.
  const double readPlain = ReadAll(plain, {"apt.dat", "nav.dat", "fix.dat"}, plainBytes);
  const double readGz = ReadAll(gz, {"apt.dat.gz", "nav.dat.gz", "fix.dat.gz"}, gzBytes);

  const long rssBefore = ResidentKiB();
  navdata::NavDatabase database;
  navdata::Diagnostics diagnostics;
  auto start = Clock::now();
  const auto summary = navdata::LoadNavDataFolder(plain.string(), database, diagnostics);
  if (!summary) {
    std::fprintf(stderr, "load failed: %s\n", summary.problem().Text().c_str());
    return 1;
  }
  // `rssAfter` is taken while `database` still lives, so the growth row is what one loaded
  // database holds.
  const double loadPlain = Seconds(start);
  const long rssAfter = ResidentKiB();
  double loadGz = 0;
  {
    // This database lives only in this block, so after it only `database` stays resident for the
    // GPS measurements.
    navdata::NavDatabase again;
    navdata::Diagnostics d;
    start = Clock::now();
    const auto s = navdata::LoadNavDataFolder(gz.string(), again, d);
    if (!s) {
      std::fprintf(stderr, "gzip load failed: %s\n", s.problem().Text().c_str());
      return 1;
    }
    // Taken before the database goes out of scope: its teardown is not load time.
    loadGz = Seconds(start);
  }

  std::printf("\nloaded %s; %s\n", summary->Describe().c_str(), diagnostics.Summary().c_str());
  std::printf("%-44s %10s %10s\n", "", "plain", "gzip");
  std::printf("%-44s %10.1f %10.1f\n", "decompressed bytes (MiB)", plainBytes / 1048576.0, gzBytes / 1048576.0);
  std::printf("%-44s %10.3f %10.3f\n", "read the bytes only (s)", readPlain, readGz);
  std::printf("%-44s %10.3f %10.3f\n", "load: read, parse, index (s)", loadPlain, loadGz);
  // Example: a 0.2 s read and a 1.0 s load print 5.0.
  std::printf("%-44s %10.1f %10.1f\n", "load / read", loadPlain / readPlain, loadGz / readGz);
  std::printf("%-44s %10.1f\n", "database held (MiB, counted)", database.MemoryBytes() / 1048576.0);
  std::printf("%-44s %10.1f\n", "resident set growth over the load (MiB)", (rssAfter - rssBefore) / 1024.0);

  // A flight plan whose callback answers 0.0 for every position, and a GPS service on the loaded
  // database whose position callback is fixed at 47, -122.
  flightplan::FlightPlan plan([](geo::LatLon) { return 0.0; });
  gps::GpsService service(
      database, plan,
      [] {
        return geo::LatLon{47, -122};
      },
      1);
  // Both services are reached through tables of function pointers. Property names become ids once,
  // through `id`, so the timed loops pay no name lookups.
  GpsValues* values = service.Values();
  GpsPropertyService* properties = service.PropertyService();
  auto id = [&](const char* name) {
    int32_t value = 0;
    properties->ops->GetGpsPropertyId(properties, name, &value);
    return value;
  };
  const int32_t cursor = id("IcaoSearchStartCursor"), enter = id("IcaoSearchEnterChar"),
                count = id("IcaoSearchMatchedIcaosNumber"), select = id("IcaoSearchMatchedIcao"),
                current = id("IcaoSearchCurrentIcao");

  std::mt19937 random(7);
  // One search: set the type filter `types` through the start cursor, enter the ident, then select
  // and read every match's key. The time includes reading all matches. It returns the match count
  // so the caller can sum it.
  auto search = [&](const char* types, const std::string& ident) {
    values->ops->SetGpsString(values, cursor, types);
    values->ops->SetGpsString(values, enter, ident.c_str());
    double n = 0;
    values->ops->GetGpsNumber(values, count, &n);
    const char* key = nullptr;
    for (int i = 0; i < int(n); ++i) {
      values->ops->SetGpsNumber(values, select, i);
      values->ops->GetGpsString(values, current, &key);
    }
    return int(n);
  };
  // Each `existing` ident is a fix's shared five-letter ident, so it is in fix.dat. Each `missing`
  // ident has six letters, so it equals no generated fix ident. One generator, seeded 7, fills
  // both lists alternately.
  constexpr int Searches = 200000;
  std::vector<std::string> existing, missing;
  for (int i = 0; i < Searches; ++i) {
    existing.push_back(SharedIdent(uint32_t(random() % Fixes), 5));
    missing.push_back(Letters(uint32_t(random() % Fixes), 5) + "Q");
  }
  // The summed match count is printed at the end, so the search results are used.
  long matches = 0;
  start = Clock::now();
  for (const std::string& ident : existing) matches += search("VNW", ident);
  const double searchExact = Seconds(start) / Searches;
  start = Clock::now();
  for (const std::string& ident : missing) matches += search("VNW", ident);
  const double searchNext = Seconds(start) / Searches;

  // A facility request as the FMC makes it: the key, one frame, then every
  // property it reads (ten per runway, four per frequency).
  const int32_t airportKey = id("WaypointAirportICAO"), airportIdent = id("WaypointAirportIdent");
  const int32_t runways = id("WaypointAirportRunwaysNumber"), runway = id("WaypointAirportCurrentRunway");
  const int32_t frequencies = id("WaypointAirportFrequenciesNumber"), frequency = id("WaypointAirportCurrentFrequency");
  const int32_t runwayReads[] = {id("WaypointAirportRunwayDesignation"), id("WaypointAirportRunwayLatitude"),
                                 id("WaypointAirportRunwayLongitude"),   id("WaypointAirportRunwayElevation"),
                                 id("WaypointAirportRunwayDirection"),   id("WaypointAirportRunwayLength"),
                                 id("WaypointAirportRunwayWidth")};
  const int32_t frequencyReads[] = {id("WaypointAirportFrequencyType"), id("WaypointAirportFrequencyName"),
                                    id("WaypointAirportFrequencyValue")};
  // Each key is "A", six spaces and the four-letter ident of a random generated airport, so every
  // request names an airport in the database.
  constexpr int Requests = 100000;
  start = Clock::now();
  for (int i = 0; i < Requests; ++i) {
    const std::string key = "A      " + Letters(uint32_t(random() % Airports), 4);
    values->ops->SetGpsString(values, airportKey, key.c_str());
    // One frame between setting the key and reading, as the comment above the request describes.
    service.OnFrame();
    const char* text = nullptr;
    values->ops->GetGpsString(values, airportIdent, &text);
    double n = 0, value = 0;
    values->ops->GetGpsNumber(values, runways, &n);
    for (int r = 0; r < int(n); ++r) {
      values->ops->SetGpsNumber(values, runway, r);
      // Each property id is read both as a number and as a string.
      for (int32_t p : runwayReads) {
        values->ops->GetGpsNumber(values, p, &value);
        values->ops->GetGpsString(values, p, &text);
      }
    }
    values->ops->GetGpsNumber(values, frequencies, &n);
    for (int f = 0; f < int(n); ++f) {
      values->ops->SetGpsNumber(values, frequency, f);
      for (int32_t p : frequencyReads) {
        values->ops->GetGpsNumber(values, p, &value);
        values->ops->GetGpsString(values, p, &text);
      }
    }
  }
  // Mean time per request, including the frame and every read.
  const double airportAnswer = Seconds(start) / Requests;

  std::printf("%-44s %10.2f\n", "ICAO search, ident found (us)", searchExact * 1e6);
  std::printf("%-44s %10.2f\n", "ICAO search, next ident proposed (us)", searchNext * 1e6);
  std::printf("%-44s %10.2f\n", "airport request answered and read (us)", airportAnswer * 1e6);
  std::printf("(%ld matches read)\n", matches);
  return 0;
}

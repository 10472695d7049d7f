/*
 * Turns fix.dat rows into Fix records: ParseFixRows gives DataRows the per-row callback, then runs
 * the feed, whose pieces go to DataRows::Feed, which calls back with each row, its line number and
 * the file's version. A row failing a check is reported at its line and skipped, and only fixes
 * handed to AddFix are counted.
 */
#include "sim/navdata/fixparser.h"

#include <cmath>

#include "sim/navdata/datafile.h"
#include "sim/navdata/rowtokens.h"

namespace navdata {

namespace {
// 600:   47.878333 -122.843333 JAWBN
// 1100:  47.878333 -122.843333 JAWBN ENRT K1 [ARINC type [spoken name]]
enum FixField { LatColumn, LonColumn, IdentColumn, TerminalRegionColumn, IcaoRegionColumn };
}  // namespace

size_t ParseFixRows(std::string_view path, NavDatabase& database, Diagnostics& diagnostics, const TextFeed& feed) {
  size_t added = 0;
  DataRows rows(path, diagnostics, [&](std::string_view line, size_t lineNumber, int version) {
    auto bad = [&](const char* reason) { diagnostics.Report(path, lineNumber, reason); };
    RowTokens t(line);
    // Without a header, three fields can only be the old layout.
    const bool layout600 = (version != 0 && version < 1100) || (version == 0 && t.size() == 3);
    if (t.size() < (layout600 ? 3u : 5u)) return bad("row has too few fields");
    double lat = 0, lon = 0;
    if (!ParseDouble(t[LatColumn], lat) || !ParseDouble(t[LonColumn], lon) || std::fabs(lat) > 90 ||
        std::fabs(lon) > 180) {
      return bad("position is not a valid latitude and longitude");
    }
    Fix fix;
    if (!Ident::From(t[IdentColumn], fix.ident)) return bad("ident is longer than 7 characters");
    fix.position = {lat, lon};
    // 600 rows have no region column and keep the default Region.
    if (!layout600) fix.region = Region::From(t[IcaoRegionColumn]);
    database.AddFix(fix);
    ++added;
  });
  feed([&](std::string_view piece) { return rows.Feed(piece); });
  return added;
}

size_t ParseFixText(std::string_view text, std::string_view path, NavDatabase& database, Diagnostics& diagnostics) {
  return ParseFixRows(path, database, diagnostics, WholeText(text));
}

}  // namespace navdata

/*
 * Finds the data files a folder holds, parses each one as it is read, then finishes the database.
 * FindFiles lists, per kind, the fixed names that exist (plain before .gz) followed by sorted
 * extras under NavData; LoadNavDataFolder runs airport, then navaid, then fix files, handing each
 * parser a feed that calls ReadDataFile and keeps its outcome. Files that cannot be read are noted
 * and left out of the summary, while damaged ones still count. LoadNavDataTexts does the same for
 * texts in memory.
 */
#include "sim/navdata/navdataloader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "sim/navdata/aptparser.h"
#include "sim/navdata/datafile.h"
#include "sim/navdata/fixparser.h"
#include "sim/navdata/navparser.h"

namespace navdata {

namespace fs = std::filesystem;

namespace {

enum class FileKind { Apt, Nav, Fix };

std::vector<std::string> FindFiles(const fs::path& folder, FileKind kind) {
  static const char* const AptNames[] = {"apt.dat", "Airports/apt.dat", "Earth nav data/apt.dat"};
  static const char* const NavNames[] = {"nav.dat", "earth_nav.dat", "Navaids/nav.dat", "Earth nav data/earth_nav.dat"};
  static const char* const FixNames[] = {"fix.dat", "earth_fix.dat", "Navaids/fix.dat", "Earth nav data/earth_fix.dat"};
  std::vector<std::string> found;
  std::error_code ec;
  auto consider = [&](const fs::path& candidate) {
    // Each listed name is tried as given, then with .gz; filesystem errors land in ec and count as
    // absent, and every listed name that exists is loaded, not just the first.
    for (const fs::path& p : {candidate, fs::path(candidate.string() + ".gz")}) {
      if (fs::is_regular_file(p, ec)) {
        found.push_back(p.string());
        return;  // the plain file wins over a compressed copy beside it
      }
    }
  };
  const auto& names = kind == FileKind::Apt   ? std::vector<const char*>(std::begin(AptNames), std::end(AptNames))
                      : kind == FileKind::Nav ? std::vector<const char*>(std::begin(NavNames), std::end(NavNames))
                                              : std::vector<const char*>(std::begin(FixNames), std::end(FixNames));
  for (const char* name : names) consider(folder / name);

  // Extra sets: NavData/apt/*.dat[.gz] and the like, in name order.
  const char* sub = kind == FileKind::Apt ? "apt" : kind == FileKind::Nav ? "nav" : "fix";
  const fs::path extra = folder / "NavData" / sub;
  std::vector<std::string> extras;
  if (fs::is_directory(extra, ec)) {
    for (const auto& entry : fs::directory_iterator(extra, ec)) {
      const std::string name = entry.path().filename().string();
      // The length checks demand a name before the extension, so a file called just ".dat" is
      // skipped.
      const bool dat = name.size() > 4 && name.ends_with(".dat");
      const bool gz = name.size() > 7 && name.ends_with(".dat.gz");
      if ((dat || gz) && entry.is_regular_file(ec)) extras.push_back(entry.path().string());
    }
  }
  // std::sort on the full path strings orders by character codes; these extras come after the
  // fixed names.
  std::sort(extras.begin(), extras.end());
  found.insert(found.end(), extras.begin(), extras.end());
  return found;
}

}  // namespace

std::string LoadSummary::Describe() const {
  return std::to_string(airports) + " airports, " + std::to_string(navaids) + " navaids, " + std::to_string(fixes) +
         " fixes from " + std::to_string(files.size()) + " file(s)";
}

common::Parsed<LoadSummary> LoadNavDataFolder(const std::string& folder, NavDatabase& database,
                                              Diagnostics& diagnostics) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return common::Problem{.path = folder, .reason = "not a folder"};
  LoadSummary summary;
  bool any = false;
  for (FileKind kind : {FileKind::Apt, FileKind::Nav, FileKind::Fix}) {
    for (const std::string& path : FindFiles(folder, kind)) {
      // The file is parsed as it is read: each parser calls the feed once.
      common::Parsed<DataFileRead> read = DataFileRead{};
      // read starts as an empty DataFileRead, so a parser that never runs the feed leaves a
      // success with no damage.
      const TextFeed feed = [&](const PieceConsumer& take) { read = ReadDataFile(path, take); };
      size_t added = 0;
      switch (kind) {
        case FileKind::Apt: added = ParseAptRows(path, database, diagnostics, feed); break;
        case FileKind::Nav: added = ParseNavRows(path, database, diagnostics, feed); break;
        case FileKind::Fix: added = ParseFixRows(path, database, diagnostics, feed); break;
      }
      // A file that could not be opened, or was damaged before its first piece, is noted and not
      // counted as found.
      if (!read) {
        diagnostics.Note(read.problem().Text());
        continue;
      }
      // Damage part way still counts the file, and the rows already parsed stay in the database.
      if (read->damage) diagnostics.Note(read->damage->Text() + " (the rows before the damage are used)");
      any = true;
      summary.files.push_back(path);
      (kind == FileKind::Apt ? summary.airports : kind == FileKind::Nav ? summary.navaids : summary.fixes) += added;
    }
  }
  // When no file was read, Finish is not called.
  if (!any) return common::Problem{.path = folder, .reason = "no apt.dat, nav.dat or fix.dat (plain or .gz) found"};
  database.Finish(diagnostics);
  return summary;
}

LoadSummary LoadNavDataTexts(std::string_view aptText, std::string_view navText, std::string_view fixText,
                             NavDatabase& database, Diagnostics& diagnostics) {
  LoadSummary summary;
  // Empty texts are skipped; the fixed labels name the source in diagnostics.
  if (!aptText.empty()) summary.airports = ParseAptText(aptText, "apt.dat", database, diagnostics);
  if (!navText.empty()) summary.navaids = ParseNavText(navText, "nav.dat", database, diagnostics);
  if (!fixText.empty()) summary.fixes = ParseFixText(fixText, "fix.dat", database, diagnostics);
  // Finish runs even when all three texts are empty.
  database.Finish(diagnostics);
  return summary;
}

}  // namespace navdata

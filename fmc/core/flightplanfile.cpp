/*
 * Works out where an exported flight plan goes and writes it there. FlightPlanFilePath accepts
 * only a plain name and joins the documents folder, the folder name from FlightPlanFolderName, the
 * name and ".pln", refusing paths of PATH_MAX or more. The folder name is cached in
 * folderNameCache, which an empty first character marks as unread. WriteFlightPlanFile builds that
 * path, creates the folder, writes the file atomically and logs the full path.
 */
#include "fmc/core/flightplanfile.h"

#include <climits>

#include "fmc/core/debuglog.h"
#include "platform/winapi/atomicfile.h"
#include "platform/winapi/hostlog.h"
#include "platform/winapi/knownfolders.h"
#include "platform/winapi/stringresources.h"

namespace fmc {
namespace {

constexpr size_t FolderNameSize = 260;
// Module-wide, as the language library is the simulator's and does not
// change while the module is loaded.
char folderNameCache[FolderNameSize] = {};

}  // namespace

std::string FlightPlanFolderName() {
  // Retries on every call until a read succeeds, since a failed read leaves the first character
  // empty.
  if (folderNameCache[0] == '\0') {
    DebugLog("Reading flight path from language.dll");
    if (winapi::HMODULE library = winapi::LoadLibraryA("Language.dll")) {
      if (winapi::LoadStringA(library, FlightPlanFolderResource, folderNameCache, static_cast<int>(FolderNameSize)) >
          0) {
        DebugLog("Successful... %s", folderNameCache);
      } else {
        // Marks the cache unread again, so this call returns the default and the next one retries.
        folderNameCache[0] = '\0';
      }
      winapi::FreeLibrary(library);
    }
  }
  return folderNameCache[0] != '\0' ? std::string(folderNameCache) : DefaultFlightPlanFolder;
}

bool IsPlainFileName(std::string_view name) {
  // With no separator and no "." or "..", the file can only land in the flight plan folder; an
  // embedded NUL would cut the path short in C-string calls.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::optional<std::string> FlightPlanFilePath(std::string_view name) {
  if (!IsPlainFileName(name)) return std::nullopt;
  const std::string documents = winapi::DocumentsFolder();
  if (documents.empty()) return std::nullopt;
  std::string path = documents + "/" + FlightPlanFolderName() + "/" + std::string(name) + ".pln";
  if (path.size() >= PATH_MAX) return std::nullopt;
  return path;
}

bool WriteFlightPlanFile(std::string_view name, const std::string& document) {
  const std::optional<std::string> path = FlightPlanFilePath(name);
  if (!path) return false;
  DebugLog("Exporting FPLN to %s", path->c_str());
  // The last '/' is the one added before the name, because the name holds no separator.
  const std::string folder = path->substr(0, path->rfind('/'));
  if (!winapi::EnsureFolder(folder) || !winapi::WriteFileAtomically(*path, document)) return false;
  // The screen's message has no room for where it went.
  winapi::WriteHostLogLine("flight plan exported to " + *path);
  return true;
}

}  // namespace fmc

#include "sim/flightplan/exportfolder.h"

#include "platform/winapi/knownfolders.h"
#include "platform/winapi/stringresources.h"

namespace flightplan {

namespace {
// The language library's string for the folder, and the name the FMC uses
// when the library lacks it.
constexpr unsigned FolderNameResource = 36864;
constexpr const char* DefaultFolderName = "Flight Simulator X Files";
}  // namespace

std::string FmcExportFolder() {
  const std::string documents = winapi::DocumentsFolder();
  if (documents.empty()) return {};
  std::string name = DefaultFolderName;
  if (winapi::HMODULE library = winapi::LoadLibraryA("Language.dll")) {
    char text[260] = {};
    if (winapi::LoadStringA(library, FolderNameResource, text, sizeof text) > 0) name = text;
    winapi::FreeLibrary(library);
  }
  return documents + "/" + name;
}

}  // namespace flightplan

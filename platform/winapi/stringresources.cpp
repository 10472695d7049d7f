/*
 * Emulates string resources. LoadLibraryA finds a .strings file for the library name, parses it
 * into a heap StringTable and hands out its pointer as the HMODULE. LoadStringA looks ids up in
 * that table, and FreeLibrary deletes it, so each handle must be freed once and not used
 * afterwards.
 */
#include "platform/winapi/stringresources.h"

#include <dirent.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/numberparse.h"
#include "common/text.h"
#include "platform/winapi/atomicfile.h"
#include "platform/winapi/knownfolders.h"
#include "platform/winapi/profiletext.h"

namespace winapi {

namespace {

struct StringTable {
  std::map<uint32_t, std::string> strings;
};

// Where a library would be found: beside the program, then each folder of
// KESTRANE_LIBRARY_PATH, then the current folder.
std::vector<std::string> SearchFolders() {
  std::vector<std::string> folders;
  if (std::string program = ProgramFolder(); !program.empty()) folders.push_back(program);
  // Empty entries of the colon-separated list, as from "a::b" or a trailing colon, are skipped.
  if (const char* list = std::getenv("KESTRANE_LIBRARY_PATH")) {
    std::string_view rest = list;
    while (true) {
      size_t colon = rest.find(':');
      std::string_view folder = rest.substr(0, colon);
      if (!folder.empty()) folders.emplace_back(folder);
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  folders.emplace_back(".");
  return folders;
}

// Windows file names ignore case, so "language.dll" finds Language.strings.
std::string FindInFolder(const std::string& folder, const std::string& fileName) {
  // The exact name is tried first; only if it is not readable is the folder scanned, and the first
  // case-insensitive match in directory order wins.
  std::string exact = folder + "/" + fileName;
  if (::access(exact.c_str(), R_OK) == 0) return exact;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return {};
  std::string found;
  while (const dirent* entry = ::readdir(dir)) {
    if (EqualIgnoringCase(entry->d_name, fileName)) {
      found = folder + "/" + entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

// One string per line, "36864=Flight Simulator X Files"; blank lines and
// lines starting with ';' are skipped, as are lines without a number id.
StringTable ParseStrings(std::string_view text) {
  StringTable table;
  while (!text.empty()) {
    size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == ';') continue;
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::optional<uint32_t> id = common::ParseInteger<uint32_t>(common::Trim(line.substr(0, equals)));
    if (!id) continue;
    // A repeated id keeps its last text, and the text after '=' is kept untrimmed.
    table.strings[*id] = std::string(line.substr(equals + 1));
  }
  return table;
}

}  // namespace

HMODULE LoadLibraryA(const char* name) {
  if (name == nullptr || name[0] == '\0') return nullptr;
  std::string path = name;
  std::string folder;
  // Both '/' and '\' separate folders, and a folder in the name limits the search to that folder
  // alone.
  if (size_t slash = path.find_last_of("/\\"); slash != std::string::npos) {
    folder = path.substr(0, slash);
    path = path.substr(slash + 1);
  }
  size_t dot = path.rfind('.');
  // The last extension is replaced: "Language.dll" gives "Language.strings", and "Lang" gives
  // "Lang.strings".
  std::string fileName = (dot == std::string::npos ? path : path.substr(0, dot)) + ".strings";

  std::vector<std::string> folders = folder.empty() ? SearchFolders() : std::vector<std::string>{folder};
  for (const std::string& candidate : folders) {
    std::string found = FindInFolder(candidate, fileName);
    if (found.empty()) continue;
    std::optional<std::string> text = ReadWholeFile(found);
    // An unreadable match does not end the search; the next folder is tried.
    if (!text) continue;
    return new StringTable(ParseStrings(*text));
  }
  return nullptr;
}

int32_t LoadStringA(HMODULE module, uint32_t id, char* out, int32_t outSize) {
  if (module == nullptr || out == nullptr || outSize <= 0) return 0;
  const auto& strings = static_cast<StringTable*>(module)->strings;
  auto it = strings.find(id);
  std::string_view text = it == strings.end() ? std::string_view{} : std::string_view(it->second);
  // The copy is cut to outSize - 1 characters: "Flight" with outSize 4 yields "Fli" and returns 3,
  // and outSize 1 yields an empty string; an absent id yields an empty string and 0.
  size_t count = text.size() < static_cast<size_t>(outSize) - 1 ? text.size() : static_cast<size_t>(outSize) - 1;
  if (count > 0) std::memcpy(out, text.data(), count);
  out[count] = '\0';
  return static_cast<int32_t>(count);
}

bool FreeLibrary(HMODULE module) {
  // A null handle reports failure without deleting anything.
  if (module == nullptr) return false;
  delete static_cast<StringTable*>(module);
  return true;
}

}  // namespace winapi

/*
 * Fills the three dependent choice lists from a scanned AircraftList and finds the entry a full
 * selection names. Each list runs through UniqueSorted with a filter on the choices above it and a
 * field getter. FindAircraft repeats the same case-blind comparison on all three texts.
 */
#include "panelupdater/core/aircraftchoices.h"

#include <algorithm>
#include <set>

#include "panelupdater/core/textorder.h"
#include "platform/winapi/profiletext.h"

namespace panelupdater {

namespace {

using winapi::EqualIgnoringCase;

// Drops case-blind duplicates, keeping the first spelling in list order ("Abc" kept over a later
// "ABC"), then sorts the survivors with LessIgnoringCase.
template <typename Matches, typename Field>
std::vector<std::string> UniqueSorted(const AircraftList& list, Matches matches, Field field) {
  std::vector<std::string> items;
  std::set<std::string> seen;  // folded texts
  for (const AircraftEntry& entry : list.entries()) {
    if (!matches(entry)) continue;
    const std::string& text = field(entry);
    // insert's second is false for a folded text already seen, so only the first spelling is
    // pushed.
    if (seen.insert(FoldCase(text)).second) items.push_back(text);
  }
  std::sort(items.begin(), items.end(), LessIgnoringCase);
  return items;
}

}  // namespace

std::vector<std::string> Manufacturers(const AircraftList& list) {
  return UniqueSorted(
      list, [](const AircraftEntry&) { return true; },
      [](const AircraftEntry& e) -> const std::string& { return e.manufacturer; });
}

std::vector<std::string> Models(const AircraftList& list, const std::string& manufacturer) {
  return UniqueSorted(
      list, [&](const AircraftEntry& e) { return EqualIgnoringCase(e.manufacturer, manufacturer); },
      [](const AircraftEntry& e) -> const std::string& { return e.model; });
}

std::vector<std::string> Variations(const AircraftList& list, const std::string& manufacturer,
                                    const std::string& model) {
  return UniqueSorted(
      list,
      [&](const AircraftEntry& e) {
        return EqualIgnoringCase(e.manufacturer, manufacturer) && EqualIgnoringCase(e.model, model);
      },
      [](const AircraftEntry& e) -> const std::string& { return e.variation; });
}

// Linear search in list order; returns a pointer into the list, valid only while the list lives.
const AircraftEntry* FindAircraft(const AircraftList& list, const std::string& manufacturer, const std::string& model,
                                  const std::string& variation) {
  for (const AircraftEntry& entry : list.entries()) {
    if (EqualIgnoringCase(entry.manufacturer, manufacturer) && EqualIgnoringCase(entry.model, model) &&
        EqualIgnoringCase(entry.variation, variation)) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace panelupdater

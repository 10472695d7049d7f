// What the library scan finds: one entry per usable fltsim section.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace panelupdater {

struct AircraftEntry {
  std::string manufacturer;    // ui_manufacturer
  std::string model;           // ui_type
  std::string variation;       // ui_variation
  std::string aircraftFolder;  // the folder holding the aircraft.cfg
  std::string panelFile;       // the panel.cfg to edit, alias resolved
};

// Room for a fixed number of entries; when full, further entries are dropped.
// Paths are kept whole (not cut to a fixed width): a cut path would name
// another file.
class AircraftList {
 public:
  static constexpr size_t Capacity = 20000;

  AircraftList() { entries_.reserve(Capacity); }
  bool Add(AircraftEntry entry) {
    if (entries_.size() >= Capacity) return false;
    entries_.push_back(std::move(entry));
    return true;
  }
  const std::vector<AircraftEntry>& entries() const { return entries_; }
  bool full() const { return entries_.size() >= Capacity; }

 private:
  std::vector<AircraftEntry> entries_;
};

}  // namespace panelupdater

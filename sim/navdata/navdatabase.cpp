/*
 * Keeps airports, navaids, fixes and pending runway-aid rows in vectors as loaders add them.
 * Finish calls GuessMissingRegions, trims the vectors, builds one index per facility kind sorted
 * by ident then region plus a frequency table, and hangs localizers and runway-aid rows on runway
 * ends. Lookups binary-search those indexes and answer with a FacilityRef, a kind plus a position
 * in that kind's record vector, which the IdentOf, RegionOf, PositionOf and NameOf accessors
 * resolve. Records added after Finish stay unindexed until it runs again.
 */
#include "sim/navdata/navdatabase.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "sim/navdata/regionguess.h"

namespace navdata {

namespace {

bool IdentLess(const Ident& ident, std::string_view text) { return ident.view() < text; }

// Estimates a string's heap block: a capacity above 15 is taken as heap storage of capacity plus
// one byte for the terminator, anything smaller as none.
size_t StringBytes(const std::string& text) {
  // Short texts live inside the string object itself.
  return text.capacity() > 15 ? text.capacity() + 1 : 0;
}

}  // namespace

char FacilityLetter(FacilityKind kind) {
  switch (kind) {
    case FacilityKind::Airport: return 'A';
    case FacilityKind::Vor: return 'V';
    case FacilityKind::Ndb: return 'N';
    case FacilityKind::Fix: return 'W';
  }
  // Reached only for a value outside the four enumerators; such a kind is lettered as a fix.
  return 'W';
}

// Letters are case-insensitive and unknown ones are ignored: "vx" gives only the VOR bit, while
// "xy" or an empty text gives AllFacilityKinds.
uint8_t FacilityKindsFromLetters(std::string_view letters) {
  uint8_t kinds = 0;
  for (char c : letters) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
      case 'A': kinds |= KindBit(FacilityKind::Airport); break;
      case 'V': kinds |= KindBit(FacilityKind::Vor); break;
      case 'N': kinds |= KindBit(FacilityKind::Ndb); break;
      case 'W': kinds |= KindBit(FacilityKind::Fix); break;
      default: break;
    }
  }
  return kinds == 0 ? AllFacilityKinds : kinds;
}

// The type letter is at 0, the region at 1 and 2, and the ident from 7; with fewer than 8
// characters there is no ident character. Example: "W" + "K1" + four blanks + "JAWBN " splits into
// W, K1 and JAWBN.
bool SplitIcaoKey(std::string_view key, IcaoKeyParts& out) {
  if (key.size() < 8) return false;
  out.type = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  out.region = Region::From(key.substr(1, 2));
  std::string_view ident = key.substr(7);
  ident = ident.substr(0, ident.find(' '));
  // Also false when the eighth character is already a blank.
  if (ident.empty()) return false;
  out.ident = ident;
  return true;
}

void NavDatabase::AddAirport(Airport airport) { airports_.push_back(std::move(airport)); }
void NavDatabase::AddNavaid(Navaid navaid) { navaids_.push_back(std::move(navaid)); }
void NavDatabase::AddFix(Fix fix) { fixes_.push_back(std::move(fix)); }
void NavDatabase::AddRunwayAid(RunwayAidRow row) { runwayAids_.push_back(row); }

RunwayEnd* NavDatabase::FindRunwayEnd(const Ident& airportIdent, const std::array<char, 4>& runway) {
  const Airport* found = FindAirport(airportIdent.view());
  if (!found) return nullptr;
  // The designator may fill all four chars with no terminator, so strnlen caps its length at 4.
  const std::string_view designator(runway.data(), strnlen(runway.data(), runway.size()));
  // FindAirport returns a const record; its offset in airports_ recovers a writable reference to
  // the same airport.
  Airport& airport = airports_[size_t(found - airports_.data())];
  for (Runway& r : airport.runways) {
    for (int e = 0; e < r.endCount; ++e) {
      if (r.ends[size_t(e)].designator == designator) return &r.ends[size_t(e)];
    }
  }
  return nullptr;
}

void NavDatabase::Finish(Diagnostics& diagnostics) {
  // Clearing first lets a second Finish rebuild the indexes instead of appending duplicate
  // entries.
  for (auto& index : index_) index.clear();
  byFrequency_.clear();
  // Regions are filled before any index entry copies them.
  GuessMissingRegions(airports_, navaids_, fixes_);
  // The records stay as they are from now on: give back the growth slack.
  airports_.shrink_to_fit();
  navaids_.shrink_to_fit();
  fixes_.shrink_to_fit();

  auto sortIndex = [](std::vector<IndexEntry>& index) {
    std::stable_sort(index.begin(), index.end(), [](const IndexEntry& a, const IndexEntry& b) {
      if (a.ident != b.ident) return a.ident < b.ident;
      return a.region < b.region;
    });
  };

  // Airports: the first of several with one ident wins (a later set that
  // repeats an airport adds nothing new to search).
  auto& airportIndex = index_[int(FacilityKind::Airport)];
  airportIndex.reserve(airports_.size());
  for (uint32_t i = 0; i < airports_.size(); ++i) {
    // Every airport entry gets the same blank Region, so the stable sort orders by ident alone and
    // keeps load order among equal idents, which lets unique keep the first one loaded.
    airportIndex.push_back({airports_[i].ident, Region(), i});
  }
  sortIndex(airportIndex);
  const size_t before = airportIndex.size();
  airportIndex.erase(std::unique(airportIndex.begin(), airportIndex.end(),
                                 [](const IndexEntry& a, const IndexEntry& b) { return a.ident == b.ident; }),
                     airportIndex.end());
  if (airportIndex.size() != before) {
    // Example: three airports sharing one ident leave one entry and note 2.
    diagnostics.Note(std::to_string(before - airportIndex.size()) +
                     " airport(s) repeated an ident already loaded; the first one is used");
  }

  size_t unattached = 0;
  for (uint32_t i = 0; i < navaids_.size(); ++i) {
    const Navaid& navaid = navaids_[i];
    // Any navaid with a nonzero frequency goes into the frequency table, localizers included; only
    // VORs and NDBs are indexed by ident.
    if (navaid.frequencyHz != 0) byFrequency_.push_back({navaid.frequencyHz, i});
    if (navaid.kind == Navaid::Kind::Vor) index_[int(FacilityKind::Vor)].push_back({navaid.ident, navaid.region, i});
    if (navaid.kind == Navaid::Kind::Ndb) index_[int(FacilityKind::Ndb)].push_back({navaid.ident, navaid.region, i});
  }
  sortIndex(index_[int(FacilityKind::Vor)]);
  sortIndex(index_[int(FacilityKind::Ndb)]);
  std::sort(byFrequency_.begin(), byFrequency_.end());

  // This pass needs the airport index built above, because FindRunwayEnd reaches runways through
  // FindAirport.
  for (const Navaid& navaid : navaids_) {
    if (navaid.kind != Navaid::Kind::Localizer) continue;
    RunwayEnd* end = FindRunwayEnd(navaid.airport, navaid.runway);
    if (!end) {
      ++unattached;
      continue;
    }
    LandingAid& aid = end->landingAid;
    aid.present = true;
    aid.glideslope = navaid.glideslope;
    aid.ident = std::string(navaid.ident.view());
    aid.frequencyHz = navaid.frequencyHz;
    aid.courseTrueDeg = navaid.multiUse;
    // Example: a localizer with a glideslope on end "16L" is named "ILS 16L", one without "LOC
    // 16L".
    aid.name = std::string(navaid.glideslope ? "ILS " : "LOC ") + end->designator;
  }
  // Glideslopes, DMEs and markers add to the landing aid of their runway
  // end; one whose runway the data lacks has nothing to add to.
  for (const RunwayAidRow& row : runwayAids_) {
    RunwayEnd* end = FindRunwayEnd(row.airport, row.runway);
    if (!end) continue;
    LandingAid& aid = end->landingAid;
    switch (row.kind) {
      case RunwayAidRow::Kind::Glideslope: aid.glideslopeAngleDeg = row.glideslopeAngleDeg; break;
      case RunwayAidRow::Kind::Dme: aid.dme = true; break;
      // Any other kind ORs its own enumerator value into markers, so several marker rows on one
      // end combine.
      default: aid.markers |= uint8_t(row.kind); break;
    }
  }
  runwayAids_.clear();
  runwayAids_.shrink_to_fit();
  if (unattached > 0) {
    diagnostics.Note(
        std::to_string(unattached) +
        " localizer(s) name a runway the airport data does not have; they are tunable but listed with no airport");
  }

  // Fix entries carry each fix's region, so equal idents are listed by region.
  auto& fixIndex = index_[int(FacilityKind::Fix)];
  fixIndex.reserve(fixes_.size());
  for (uint32_t i = 0; i < fixes_.size(); ++i) fixIndex.push_back({fixes_[i].ident, fixes_[i].region, i});
  sortIndex(fixIndex);
}

std::vector<FacilityRef> NavDatabase::FindIdent(std::string_view ident, uint8_t kinds) const {
  std::vector<FacilityRef> found;
  for (int k = 0; k < FacilityKindCount; ++k) {
    // Bit k of kinds selects kind k, the same bit KindBit gives.
    if (!(kinds & (1u << k))) continue;
    const auto& index = index_[k];
    // Equal idents sit together in each sorted index, so the entries from lower_bound on, until
    // the ident changes, are every match of this kind, in region order.
    auto it = std::lower_bound(index.begin(), index.end(), ident,
                               [](const IndexEntry& e, std::string_view t) { return IdentLess(e.ident, t); });
    for (; it != index.end() && it->ident.view() == ident; ++it) {
      found.push_back({FacilityKind(k), it->index});
    }
  }
  return found;
}

std::optional<FacilityRef> NavDatabase::FindFollowing(std::string_view text, uint8_t kinds) const {
  std::optional<FacilityRef> best;
  std::string_view bestIdent;
  for (int k = 0; k < FacilityKindCount; ++k) {
    if (!(kinds & (1u << k))) continue;
    const auto& index = index_[k];
    // upper_bound gives the first entry whose ident sorts strictly after the text, so an exact
    // match is passed over.
    auto it = std::upper_bound(index.begin(), index.end(), text,
                               [](std::string_view t, const IndexEntry& e) { return t < e.ident.view(); });
    if (it == index.end()) continue;
    // Kinds are visited in listing order, so a tie keeps the earlier kind.
    if (!best || it->ident.view() < bestIdent) {
      // Example: for text "ABC", an airport "ABCD" found first is kept over a fix "ABD".
      best = FacilityRef{FacilityKind(k), it->index};
      bestIdent = it->ident.view();
    }
  }
  return best;
}

std::optional<FacilityRef> NavDatabase::FindByIcaoKey(std::string_view key) const {
  IcaoKeyParts parts;
  if (!SplitIcaoKey(key, parts)) return std::nullopt;
  FacilityKind kind;
  switch (parts.type) {
    case 'A': kind = FacilityKind::Airport; break;
    case 'V': kind = FacilityKind::Vor; break;
    case 'N': kind = FacilityKind::Ndb; break;
    case 'W': kind = FacilityKind::Fix; break;
    default: return std::nullopt;
  }
  for (const FacilityRef& ref : FindIdent(parts.ident, KindBit(kind))) {
    // Airports match on ident alone, since airport keys carry blanks where the region goes; other
    // kinds take the first match in region order.
    if (kind == FacilityKind::Airport || parts.region.blank() || RegionOf(ref) == parts.region) return ref;
  }
  return std::nullopt;
}

const Airport* NavDatabase::FindAirport(std::string_view ident) const {
  const auto& index = IndexOf(FacilityKind::Airport);
  auto it = std::lower_bound(index.begin(), index.end(), ident,
                             [](const IndexEntry& e, std::string_view t) { return IdentLess(e.ident, t); });
  // Only an exact ident match counts; lower_bound alone may land on a following ident.
  if (it == index.end() || it->ident.view() != ident) return nullptr;
  return &airports_[it->index];
}

std::string NavDatabase::IcaoKey(FacilityRef facility) const {
  std::string key(1, FacilityLetter(facility.kind));
  if (facility.kind == FacilityKind::Airport) {
    // Six blanks put the ident at offset 7, where SplitIcaoKey reads it.
    key += "      ";
  } else {
    key += RegionOf(facility).view();
    key += "    ";
  }
  key += IdentOf(facility);
  return key;
}

std::string_view NavDatabase::IdentOf(FacilityRef f) const {
  switch (f.kind) {
    case FacilityKind::Airport: return airports_[f.index].ident.view();
    case FacilityKind::Vor:
    case FacilityKind::Ndb: return navaids_[f.index].ident.view();
    case FacilityKind::Fix: return fixes_[f.index].ident.view();
  }
  return {};
}

Region NavDatabase::RegionOf(FacilityRef f) const {
  switch (f.kind) {
    case FacilityKind::Airport: return airports_[f.index].region;
    case FacilityKind::Vor:
    case FacilityKind::Ndb: return navaids_[f.index].region;
    case FacilityKind::Fix: return fixes_[f.index].region;
  }
  return {};
}

geo::LatLon NavDatabase::PositionOf(FacilityRef f) const {
  switch (f.kind) {
    case FacilityKind::Airport: return airports_[f.index].position;
    case FacilityKind::Vor:
    case FacilityKind::Ndb: return navaids_[f.index].position;
    case FacilityKind::Fix: return fixes_[f.index].position;
  }
  return {};
}

std::string_view NavDatabase::NameOf(FacilityRef f) const {
  switch (f.kind) {
    case FacilityKind::Airport: return airports_[f.index].name;
    case FacilityKind::Vor:
    case FacilityKind::Ndb: return navaids_[f.index].name;
    case FacilityKind::Fix: return fixes_[f.index].ident.view();
  }
  return {};
}

std::span<const std::pair<uint32_t, uint32_t>> NavDatabase::NavaidsOnFrequency(uint32_t frequencyHz) const {
  // Pairing the frequency with index 0 makes lower_bound land on the first entry of that
  // frequency; the scan then stops at the next frequency, and an unused frequency gives an empty
  // span.
  auto first = std::lower_bound(byFrequency_.begin(), byFrequency_.end(), std::make_pair(frequencyHz, uint32_t(0)));
  auto last = first;
  while (last != byFrequency_.end() && last->first == frequencyHz) ++last;
  return {first, last};
}

size_t NavDatabase::MemoryBytes() const {
  // Capacities, not sizes, are counted, so reserved but unused slots are included.
  size_t bytes = airports_.capacity() * sizeof(Airport) + navaids_.capacity() * sizeof(Navaid) +
                 fixes_.capacity() * sizeof(Fix) + byFrequency_.capacity() * sizeof(byFrequency_[0]);
  for (const auto& index : index_) bytes += index.capacity() * sizeof(IndexEntry);
  for (const Airport& a : airports_) {
    bytes += StringBytes(a.name) + a.runways.capacity() * sizeof(Runway) +
             a.frequencies.capacity() * sizeof(AirportFrequency);
    for (const Runway& r : a.runways) {
      for (const RunwayEnd& e : r.ends) {
        bytes += StringBytes(e.designator) + StringBytes(e.landingAid.ident) + StringBytes(e.landingAid.name);
      }
    }
    for (const AirportFrequency& f : a.frequencies) bytes += StringBytes(f.name);
  }
  for (const Navaid& n : navaids_) bytes += StringBytes(n.name);
  return bytes;
}

}  // namespace navdata

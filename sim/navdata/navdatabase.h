// The simulator's navigation database: airports with runways and
// frequencies, VORs, NDBs, localizers and fixes, indexed by ident so that
// lookups stay fast on a world-sized set.
//
// Build it by adding records (the loaders do this) and calling Finish()
// once; after that it is read-only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sim/navdata/diagnostics.h"
#include "sim/navdata/records.h"

namespace navdata {

// The facility kinds the GPS searches, in the order several matches of one
// ident are listed.
enum class FacilityKind : uint8_t { Airport = 0, Vor = 1, Ndb = 2, Fix = 3 };
inline constexpr int FacilityKindCount = 4;

// Type letter of the kind in an ICAO key: A, V, N, W.
char FacilityLetter(FacilityKind kind);
// A set of kinds from type letters ("A", "VNW"); no known letter gives all.
uint8_t FacilityKindsFromLetters(std::string_view letters);
inline constexpr uint8_t KindBit(FacilityKind kind) { return uint8_t(1u << uint8_t(kind)); }
inline constexpr uint8_t AllFacilityKinds = 0x0F;

// A facility: its kind and the index of its record (airports(), the VORs
// and NDBs in navaids(), or fixes()).
struct FacilityRef {
  FacilityKind kind = FacilityKind::Airport;
  uint32_t index = 0;
  bool operator==(const FacilityRef&) const = default;
};

class NavDatabase {
 public:
  void AddAirport(Airport airport);
  void AddNavaid(Navaid navaid);
  void AddFix(Fix fix);
  void AddRunwayAid(RunwayAidRow row);
  // Attaches localizers (and their glideslopes, DMEs and markers) to their
  // runway ends and builds the indexes.
  void Finish(Diagnostics& diagnostics);

  const std::vector<Airport>& airports() const { return airports_; }
  const std::vector<Navaid>& navaids() const { return navaids_; }
  const std::vector<Fix>& fixes() const { return fixes_; }

  // Every facility of the given kinds with exactly this ident, listed by
  // kind (airport, VOR, NDB, fix) and then region.
  std::vector<FacilityRef> FindIdent(std::string_view ident, uint8_t kinds) const;
  // The first facility of the given kinds whose ident sorts after the text.
  std::optional<FacilityRef> FindFollowing(std::string_view text, uint8_t kinds) const;
  // The facility a key names; a blank region matches any region.
  std::optional<FacilityRef> FindByIcaoKey(std::string_view key) const;
  const Airport* FindAirport(std::string_view ident) const;

  // "T" + region + four blanks + ident; airports "A" + six blanks + ident.
  std::string IcaoKey(FacilityRef facility) const;
  std::string_view IdentOf(FacilityRef facility) const;
  Region RegionOf(FacilityRef facility) const;
  geo::LatLon PositionOf(FacilityRef facility) const;
  std::string_view NameOf(FacilityRef facility) const;

  // (frequency, index into navaids()) of the VORs, NDBs and localizers on
  // a frequency; no allocation, so radios may ask every frame.
  std::span<const std::pair<uint32_t, uint32_t>> NavaidsOnFrequency(uint32_t frequencyHz) const;

  // Bytes held by the records and indexes, strings included (approximate).
  size_t MemoryBytes() const;

 private:
  struct IndexEntry {
    Ident ident;
    Region region;
    uint32_t index;
  };
  const std::vector<IndexEntry>& IndexOf(FacilityKind kind) const { return index_[int(kind)]; }
  // The runway end with this designator at the airport; needs the airport index.
  RunwayEnd* FindRunwayEnd(const Ident& airport, const std::array<char, 4>& runway);

  std::vector<Airport> airports_;
  std::vector<Navaid> navaids_;
  std::vector<Fix> fixes_;
  std::vector<RunwayAidRow> runwayAids_;  // until Finish()
  std::vector<IndexEntry> index_[FacilityKindCount];
  std::vector<std::pair<uint32_t, uint32_t>> byFrequency_;  // frequency, navaid index
};

// Splits an ICAO key into its type letter, region and ident (the text from
// the eighth character up to the first blank). False for a key too short
// to hold an ident.
struct IcaoKeyParts {
  char type = ' ';
  Region region;
  std::string_view ident;
};
bool SplitIcaoKey(std::string_view key, IcaoKeyParts& out);

}  // namespace navdata

/*
 * Gives each navaid or fix that has a blank region the first two letters of the nearest airport
 * whose ident is four capital letters. AirportGrid files the indexes of those airports by
 * one-degree latitude/longitude cell. Nearest then searches square rings of cells outward from the
 * point's cell, out to 20 rings, and stops early once no farther ring can hold anything closer.
 * The grid is built only when some region is actually blank.
 */
#include "sim/navdata/regionguess.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "common/units.h"

namespace navdata {

namespace {

bool HasIcaoIdent(const Airport& airport) {
  const std::string_view ident = airport.ident.view();
  if (ident.size() != 4) return false;
  for (char c : ident) {
    // The cast to unsigned char keeps std::isupper defined for bytes above 127.
    if (!std::isupper(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Airports by one-degree cell, searched in growing rings of cells.
class AirportGrid {
 public:
  // The grid holds references to airports_, so the airport vector must outlive it and must not
  // change size while it exists.
  explicit AirportGrid(const std::vector<Airport>& airports) : airports_(airports) {
    for (uint32_t i = 0; i < airports.size(); ++i) {
      if (airports[i].hasPosition && HasIcaoIdent(airports[i]))
        cells_[Cell(Row(airports[i].position.latDeg), Column(airports[i].position.lonDeg))].push_back(i);
    }
  }
  bool empty() const { return cells_.empty(); }

  // The nearest airport within MaxRings cells, or null.
  const Airport* Nearest(geo::LatLon at) const {
    // At 47.4°, −122.3° the row is 47 and the column floor(−122.3) = −123, which wraps to 237.
    const int row = Row(at.latDeg), column = Column(at.lonDeg);
    const Airport* best = nullptr;
    double bestDistance = 0;
    for (int ring = 0; ring <= MaxRings; ++ring) {
      for (int r = row - ring; r <= row + ring; ++r) {
        for (int c = column - ring; c <= column + ring; ++c) {
          // Only cells on the ring's border are new; everything inside was searched in earlier
          // rings.
          if (std::abs(r - row) != ring && std::abs(c - column) != ring) continue;  // inner rings are done
          // Columns wrap across the antimeridian (column 0, ring 1 looks at 359); rows do not
          // wrap, and rows beyond the poles simply hold no cells.
          auto found = cells_.find(Cell(r, (c % 360 + 360) % 360));
          if (found == cells_.end()) continue;
          for (uint32_t index : found->second) {
            const double distance = Distance(at, airports_[index].position);
            if (!best || distance < bestDistance) {
              best = &airports_[index];
              bestDistance = distance;
            }
          }
        }
      }
      // Cells of the next ring lie at least `ring` degrees of latitude, or
      // of longitude (shrunk towards the poles), away.
      const double shrink = std::cos(common::DegToRad(std::min(89.0, std::fabs(at.latDeg) + ring + 1)));
      // The cosine is taken at the highest latitude the next ring can reach, capped at 89°, so the
      // bound errs toward searching on.
      if (best && bestDistance <= ring * shrink) break;
    }
    return best;
  }

 private:
  static constexpr int MaxRings = 20;
  static int Row(double lat) { return int(std::floor(lat)); }
  static int Column(double lon) { return (int(std::floor(lon)) % 360 + 360) % 360; }
  // Columns are 0 to 359, so multiplying the row by 1000 keeps every cell key distinct.
  static int64_t Cell(int row, int column) { return int64_t(row) * 1000 + column; }
  // In degrees of latitude; longitude shrinks with the cosine.
  static double Distance(geo::LatLon a, geo::LatLon b) {
    double dLon = std::fabs(a.lonDeg - b.lonDeg);
    // Taking the shorter way round: a gap of 350° counts as 10°.
    if (dLon > 180) dLon = 360 - dLon;
    const double x = dLon * std::cos(common::DegToRad((a.latDeg + b.latDeg) / 2)), y = a.latDeg - b.latDeg;
    return std::sqrt(x * x + y * y);
  }

  const std::vector<Airport>& airports_;
  std::unordered_map<int64_t, std::vector<uint32_t>> cells_;
};

}  // namespace

void GuessMissingRegions(const std::vector<Airport>& airports, std::vector<Navaid>& navaids, std::vector<Fix>& fixes) {
  bool anyBlank = false;
  // A cheap scan first, so that data where every region is known never builds the grid.
  for (const Navaid& n : navaids) anyBlank |= n.region.blank();
  for (const Fix& f : fixes) anyBlank |= f.region.blank();
  if (!anyBlank) return;
  const AirportGrid grid(airports);
  if (grid.empty()) return;
  auto guess = [&](Region& region, geo::LatLon at) {
    // A region already present is kept.
    if (!region.blank()) return;
    if (const Airport* airport = grid.Nearest(at)) region = Region::From(airport->ident.view().substr(0, 2));
  };
  for (Navaid& n : navaids) guess(n.region, n.position);
  for (Fix& f : fixes) guess(f.region, f.position);
}

}  // namespace navdata

/*
 * Merges two edited copies of a route against the route they both started from. Align matches the
 * base against one side by longest common subsequence and records which base points that side kept
 * and what it inserted in each gap. MergeRoutes aligns both sides the same way, then walks the
 * gaps in base order: our insertions, then their insertions not already among ours in that gap,
 * then the base point only if both sides kept it. When one side still equals the base, the other
 * side is returned whole.
 */
#include "sim/flightgear/routemerge.h"

#include <algorithm>
#include <cmath>

namespace flightgear {

namespace {

// How one side's route came from the base: which base waypoints it kept,
// and what it inserted before each base waypoint (the last gap is the end).
struct Alignment {
  // One flag per base waypoint; inserted has n+1 gaps, gap i lying before base[i] and gap n after
  // the last one.
  std::vector<bool> kept;
  std::vector<std::vector<RoutePoint>> inserted;
};

// Longest common subsequence of the two routes, walked back into an
// alignment. Routes are at most a few hundred waypoints.
Alignment Align(const std::vector<RoutePoint>& base, const std::vector<RoutePoint>& side) {
  const size_t n = base.size(), m = side.size();
  // common[i][j] is the common-subsequence length of base[i..] and side[j..]; row n and column m
  // stay 0 as the empty suffixes the fill reads.
  std::vector<std::vector<uint16_t>> common(n + 1, std::vector<uint16_t>(m + 1, 0));
  for (size_t i = n; i-- > 0;) {
    for (size_t j = m; j-- > 0;) {
      common[i][j] = SamePoint(base[i], side[j]) ? uint16_t(common[i + 1][j + 1] + 1)
                                                 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  Alignment alignment{std::vector<bool>(n, false), std::vector<std::vector<RoutePoint>>(n + 1)};
  size_t i = 0, j = 0;
  while (i < n && j < m) {
    // A match is taken only when it lies on a longest path, that is when the table shows it adds
    // one.
    if (SamePoint(base[i], side[j]) && common[i][j] == common[i + 1][j + 1] + 1) {
      alignment.kept[i] = true;
      ++i;
      ++j;
    } else if (common[i + 1][j] >= common[i][j + 1]) {
      ++i;
    } else {
      alignment.inserted[i].push_back(side[j++]);
    }
  }
  // Side points left once the base runs out go into the last gap, after the final base point.
  for (; j < m; ++j) alignment.inserted[n].push_back(side[j]);
  return alignment;
}

}  // namespace

bool SamePoint(const RoutePoint& a, const RoutePoint& b) {
  // 0.05 degrees of latitude is about 3 nautical miles, checked on each axis separately.
  constexpr double ToleranceDeg = 0.05;
  return a.ident == b.ident && std::fabs(a.position.latDeg - b.position.latDeg) < ToleranceDeg &&
         std::fabs(a.position.lonDeg - b.position.lonDeg) < ToleranceDeg;
}

bool SameRoute(const std::vector<RoutePoint>& a, const std::vector<RoutePoint>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!SamePoint(a[i], b[i])) return false;
  }
  return true;
}

std::vector<RoutePoint> MergeRoutes(const std::vector<RoutePoint>& base, const std::vector<RoutePoint>& ours,
                                    const std::vector<RoutePoint>& theirs) {
  // Checked first, so when neither side changed anything theirs is returned, which equals the
  // base.
  if (SameRoute(base, ours)) return theirs;
  if (SameRoute(base, theirs)) return ours;
  const Alignment mine = Align(base, ours);
  const Alignment other = Align(base, theirs);
  std::vector<RoutePoint> merged;
  for (size_t gap = 0; gap <= base.size(); ++gap) {
    const auto& added = mine.inserted[gap];
    merged.insert(merged.end(), added.begin(), added.end());
    for (const RoutePoint& point : other.inserted[gap]) {
      bool already = false;
      // A point both sides inserted into the same gap appears once, where ours put it.
      for (const RoutePoint& mineAdded : added) already = already || SamePoint(mineAdded, point);
      if (!already) merged.push_back(point);
    }
    // Base A B C, ours A C, theirs A B X C merges to A X C: B goes because one side dropped it.
    if (gap < base.size() && mine.kept[gap] && other.kept[gap]) merged.push_back(base[gap]);
  }
  return merged;
}

}  // namespace flightgear

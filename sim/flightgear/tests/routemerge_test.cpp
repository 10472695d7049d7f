/*
 * Checks the three-way route merge and the point matching it relies on. Each merge case gives a
 * base route and two edited copies as strings of one-letter idents, and expects the merged idents.
 * The other test checks that two points match only when their idents are equal and their positions
 * are within a few miles, and that routes match only point for point.
 */
#include "sim/flightgear/routemerge.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace flightgear {
namespace {

// Routes written as idents; every ident has its own place.
std::vector<RoutePoint> Route(const std::string& idents) {
  // Each letter has one fixed position, so equal letters are always the same point. at() throws
  // for a letter missing from this table.
  static const std::map<char, geo::LatLon> places = {
      {'A', {47.4, -122.3}}, {'B', {47.0, -122.5}}, {'C', {46.6, -122.6}}, {'D', {46.2, -122.7}},
      {'E', {45.9, -122.6}}, {'X', {46.8, -121.9}}, {'Y', {46.4, -121.8}}, {'Z', {45.6, -122.6}},
  };
  std::vector<RoutePoint> route;
  // Each character becomes a one-character ident, so "ABZ" gives three points.
  for (const char c : idents) route.push_back({std::string(1, c), places.at(c)});
  return route;
}

std::string Idents(const std::vector<RoutePoint>& route) {
  std::string text;
  for (const auto& point : route) text += point.ident;
  return text;
}

TEST(RouteMerge, EverySideEditIsKeptOnce) {
  struct Case {
    const char *name, *base, *ours, *theirs, *merged;
  };
  // Columns are name, base, ours, theirs and the expected merge. For example, when both sides
  // insert after B, the expected order puts ours (X) before theirs (Y).
  const Case cases[] = {
      {"only FlightGear changed", "ABCZ", "ABCZ", "ABXCZ", "ABXCZ"},
      {"only Kestrane changed", "ABCZ", "AXBCZ", "ABCZ", "AXBCZ"},
      {"inserts at different places", "ABCZ", "AXBCZ", "ABCYZ", "AXBCYZ"},
      {"the same insert on both sides", "ABCZ", "ABXCZ", "ABXCZ", "ABXCZ"},
      {"both insert at one place, ours first", "ABZ", "ABXZ", "ABYZ", "ABXYZ"},
      {"a delete and an insert beside it", "ABCZ", "ACZ", "ABYCZ", "AYCZ"},
      {"the same delete on both sides", "ABCDZ", "ABDZ", "ABDZ", "ABDZ"},
      {"deletes on both sides", "ABCDZ", "ACDZ", "ABCZ", "ACZ"},
      {"FlightGear cleared, Kestrane inserted", "ABZ", "ABXZ", "", "X"},
      {"from nothing, only one side", "", "", "AZ", "AZ"},
      {"a new destination on each side", "ABC", "ABD", "ABE", "ABDE"},
  };
  for (const Case& c : cases) {
    // The case name is streamed after the check so that a failure names its case.
    EXPECT_EQ(Idents(MergeRoutes(Route(c.base), Route(c.ours), Route(c.theirs))), c.merged) << c.name;
  }
}

TEST(RouteMerge, SamePointAllowsTheDatabasesToDifferByAFewMiles) {
  const RoutePoint sea{"SEA", {47.4353, -122.3097}};
  // 0.0147 degrees of latitude is under a nautical mile, so the two database positions still
  // match.
  EXPECT_TRUE(SamePoint(sea, {"SEA", {47.4500, -122.3000}}));
  // 0.165 degrees of latitude is about ten nautical miles.
  EXPECT_FALSE(SamePoint(sea, {"SEA", {47.6, -122.3097}})) << "a namesake 10 miles away is another waypoint";
  EXPECT_FALSE(SamePoint(sea, {"SEAx", sea.position}));
  EXPECT_TRUE(SameRoute({sea}, {{"SEA", {47.44, -122.31}}}));
  // The same point twice is a different route, so the lengths must agree as well.
  EXPECT_FALSE(SameRoute({sea}, {sea, sea}));
}

}  // namespace
}  // namespace flightgear

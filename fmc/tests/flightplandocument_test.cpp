/*
 * Checks the text of a flight plan document built from a list of waypoints, a cruise altitude and
 * optional runways. A fixed Seattle to Portland route is built and compared byte for byte with
 * stored files, with and without runways. Other tests search the output for single lines: the
 * description, the destination taken from the last waypoint, and the type text chosen by the first
 * letter of the ICAO key.
 */
#include "fmc/core/flightplandocument.h"

#include <gtest/gtest.h>

#include <vector>

#include "fmc/core/fixedtext.h"
#include "support/testfiles.h"

namespace fmc {
namespace {

FlightPlanWaypoint Waypoint(const char* ident, const char* icao, double latitude, double longitude,
                            double altitudeFt = 0.0, const char* airway = "") {
  // The ident, ICAO key and airway fields go through CopyText, so values longer than the fields
  // are cut rather than overflowing. The altitude is in feet.
  FlightPlanWaypoint waypoint;
  CopyText(waypoint.ident, ident);
  CopyText(waypoint.icao, icao);
  CopyText(waypoint.airway, airway);
  waypoint.latitude = latitude;
  waypoint.longitude = longitude;
  waypoint.altitude = altitudeFt;
  return waypoint;
}

// KSEA, the SEA VOR, a user waypoint, BTG on V23, KPDX.
std::vector<FlightPlanWaypoint> SeattleToPortland() {
  return {
      Waypoint("KSEA", "A      KSEA", 47.449, -122.309, 433.0),
      Waypoint("SEA", "VK1    SEA", 47.4354, -122.31),
      Waypoint("WPT-01", "", 46.5, -122.75),
      Waypoint("BTG", "VK1    BTG", 45.7478, -122.5915, 0.0, "V23"),
      Waypoint("KPDX", "A      KPDX", 45.5887, -122.5975, 31.0),
  };
}

TEST(FlightPlanDocument, MatchesTheFileByteForByteWithAndWithoutRunways) {
  const std::vector<FlightPlanWaypoint> route = SeattleToPortland();
  FlightPlanDocumentInput input;
  input.waypoints = route;
  input.cruiseAltitudeFt = 33000;

  input.departureRunway = "16L";
  input.arrivalRunway = "28R";
  // The whole document must match the stored file exactly, including the tab indentation and the
  // CRLF line ends.
  EXPECT_EQ(BuildFlightPlanDocument(input), testing::ReadFileBytes(testing::TestDataPath("ksea-kpdx-16L-28R.pln")));

  input.departureRunway = "";
  input.arrivalRunway = "";
  EXPECT_EQ(BuildFlightPlanDocument(input), testing::ReadFileBytes(testing::TestDataPath("ksea-kpdx.pln")));
}

TEST(FlightPlanDocument, OnlyAnArrivalRunwayGoesIntoTheDescriptionButNoPositionLine) {
  const std::vector<FlightPlanWaypoint> route = SeattleToPortland();
  FlightPlanDocumentInput input;
  input.waypoints = route;
  input.arrivalRunway = "10R";
  const std::string document = BuildFlightPlanDocument(input);
  // The arrival runway alone still goes into the description after the destination, with none
  // after KSEA. No departure position is written without a departure runway.
  EXPECT_NE(document.find("<Descr>KSTRN - KSEA, KPDX/10R</Descr>"), std::string::npos);
  EXPECT_EQ(document.find("DeparturePosition"), std::string::npos);
}

TEST(FlightPlanDocument, DestinationComesFromTheLastWaypointWhateverItIs) {
  const std::vector<FlightPlanWaypoint> route = {
      Waypoint("KSEA", "A      KSEA", 47.449, -122.309, 433.0),
      Waypoint("ANVIL", "WK1    ANVIL", 0.0, 0.0, -12.5),
  };
  FlightPlanDocumentInput input;
  input.waypoints = route;
  input.cruiseAltitudeFt = 9000;
  const std::string document = BuildFlightPlanDocument(input);
  // The last waypoint is used for the title and the destination even when it is an intersection
  // rather than an airport.
  EXPECT_NE(document.find("\t\t<Title>KSEA to ANVIL</Title>\r\n"), std::string::npos);
  EXPECT_NE(document.find("\t\t<DestinationID>ANVIL</DestinationID>\r\n"), std::string::npos);
  // Zero is south and west; a negative height keeps its sign in ten characters.
  EXPECT_NE(document.find("<DestinationLLA>S0\xC2\xB0 00' 00.00\",W0\xC2\xB0 00' 00.00\",-000012.50<"),
            std::string::npos);
  // The W kind letter of the last waypoint's key gives the Intersection type.
  EXPECT_NE(document.find("<ATCWaypointType>Intersection</ATCWaypointType>"), std::string::npos);
  EXPECT_NE(document.find("<CruisingAlt>9000</CruisingAlt>"), std::string::npos);
}

TEST(FlightPlanDocument, TypeTextByKindLetter) {
  EXPECT_STREQ(WaypointTypeText("A      KSEA"), "Airport");
  EXPECT_STREQ(WaypointTypeText("VK1    SEA"), "VOR");
  EXPECT_STREQ(WaypointTypeText("NK1    BF"), "NDB");
  EXPECT_STREQ(WaypointTypeText("WK1    ANVIL"), "Intersection");
  // An unknown kind letter or an empty key falls back to Intersection.
  EXPECT_STREQ(WaypointTypeText("X"), "Intersection");
  EXPECT_STREQ(WaypointTypeText(""), "Intersection");
}

}  // namespace
}  // namespace fmc

#include "fmc/core/flightplandescription.h"

#include <gtest/gtest.h>

namespace fmc {
namespace {

std::string Runway(std::string_view description, DescriptionToken which) {
  const std::optional<std::string> token = DescriptionTokenText(description, which);
  return token ? RunwayOfToken(*token) : std::string("<none>");
}

TEST(FlightPlanDescription, RunwaysOnlyFromKstrnDescriptions) {
  struct Case {
    const char* description;
    const char* departure;
    const char* arrival;
  };
  const Case cases[] = {
      {"KSTRN - KSEA/16L, KPDX/28R", "16L", "28R"},
      {"KSTRN - KSEA, KPDX", "", ""},
      {"KSTRN - KSEA/16L, KPDX", "16L", ""},
      {"KSTRN - KSEA/16L", "16L", "<none>"},
      {"KSEA/16L, KPDX/28R", "<none>", "<none>"},
      {"kstrn - KSEA/16L, KPDX/28R", "<none>", "<none>"},
      {"", "<none>", "<none>"},
      // Only the first 99 characters are read: the runway after them is lost.
      {"KSTRN - KSEA/16L,                                                                                  KPDX/28R",
       "16L", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(Runway(c.description, DescriptionToken::Departure), c.departure);
    EXPECT_EQ(Runway(c.description, DescriptionToken::Arrival), c.arrival);
  }
}

TEST(FlightPlanDescription, TokenKeepsItsTextAfterTheFirstSlash) {
  // The runway is everything after the first slash, later slashes included. The token keeps the
  // space that follows the comma.
  EXPECT_EQ(RunwayOfToken(" KPDX/28R/X"), "28R/X");
  EXPECT_EQ(DescriptionTokenText("KSTRN - KSEA/16L, KPDX/28R", DescriptionToken::Arrival), " KPDX/28R");
}

}  // namespace
}  // namespace fmc

// DATA's ARRIVAL ILS and AUTOTUNE against the loaded plan: the ILS follows
// the destination and the arrival runway its description names, and a new
// destination arms the tuning again.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fmc/core/textformat.h"
#include "fmc/tests/support/fmctest.h"

namespace fmc::testing {
namespace {

class AutotuneTest : public FmcTest<BoeingFMC> {
 protected:
  void Load(std::initializer_list<const char*> idents, const char* description) {
    LoadPlan(idents);
    plan.SetDescription(description);
    Settle();
  }
  // The DATA page's two ILS lines.
  std::pair<std::string, std::string> DataIls() {
    fmc->currentPage = BoeingPage::DataIndex;
    Tick();
    return {fmc->GetDataLine(6), fmc->GetDataLine(7)};
  }
  // The runway direction the GPS gives for a runway of the destination, as
  // a compass course.
  std::string CourseOf(const char* designation) {
    for (uint32_t i = 0; i < fmc->arrivalAirport.runwayCount; ++i) {
      const RunwayEnd& end = fmc->arrivalAirport.runways[i];
      if (std::string_view(end.designation) == designation) {
        return std::to_string(((static_cast<int>(end.direction) % 360) + 360) % 360);
      }
    }
    return "no runway " + std::string(designation);
  }
  // The NAV1 frequencies (BCD) the FMC set since the last call.
  std::vector<uint32_t> TakeNav1Tunings() {
    std::vector<uint32_t> tunings;
    for (const auto& [eventId, parameter] : TakeEvents()) {
      if (eventId == EventNav1Set) tunings.push_back(parameter);
    }
    return tunings;
  }

  void PlaceAircraft(double latitudeDeg, double longitudeDeg) {
    simulation.Aircraft().latitudeDeg = latitudeDeg;
    simulation.Aircraft().longitudeDeg = longitudeDeg;
    Settle();
  }
};

TEST_F(AutotuneTest, ArrivalIlsFollowsTheDestinationAndItsRunway) {
  struct Case {
    std::initializer_list<const char*> idents;
    const char* description;
    const char* frequency;  // DATA 1R
    const char* runway;     // whose course DATA 2R shows; empty: none
  };
  const Case cases[] = {
      {{"KSEA", "KPDX"}, "KSTRN - KSEA/16L, KPDX/10R", "110.500", "10R"},
      // The same airports with other runways in the description.
      {{"KSEA", "KPDX"}, "KSTRN - KSEA/34R, KPDX/10L", "111.300", "10L"},
      {{"KSEA", "KBFI"}, "KSTRN - KSEA/16L, KBFI/14R", "110.900", "14R"},
      // A runway without an ILS, then none named.
      {{"KSEA", "KOLM"}, "KSTRN - KSEA/16L, KOLM/17", "---.---", "17"},
      {{"KSEA", "KPDX"}, "KSEA to KPDX", "---.---", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    Load(c.idents, c.description);
    const auto [frequency, course] = DataIls();
    EXPECT_EQ(frequency, c.frequency);
    EXPECT_EQ(course, c.runway[0] ? CourseOf(c.runway) : "---");
    EXPECT_STREQ(fmc->arrivalRunway, c.runway);
  }
}

TEST_F(AutotuneTest, ANewDestinationArmsTheTuningAgain) {
  Load({"KSEA", "KPDX"}, "KSTRN - KSEA/16L, KPDX/10R");
  fmc->currentPage = BoeingPage::DataIndex;
  Press("6R");
  Tick();
  ASSERT_STREQ(fmc->GetDataLine(11), "ON");

  EXPECT_EQ(TakeNav1Tunings(), std::vector<uint32_t>{});
  PlaceAircraft(45.75, -122.6);  // about 10 NM north of KPDX
  EXPECT_EQ(TakeNav1Tunings(), std::vector<uint32_t>{0x1050});

  // The next flight, AUTOTUNE still on: back to KSEA's 16C.
  Load({"KPDX", "KSEA"}, "KSTRN - KPDX/28L, KSEA/16C");
  EXPECT_EQ(TakeNav1Tunings(), std::vector<uint32_t>{});  // still far from KSEA
  PlaceAircraft(47.6, -122.3);
  EXPECT_EQ(TakeNav1Tunings(), std::vector<uint32_t>{0x1170});
  fmc->currentPage = BoeingPage::DataIndex;
  Tick();
  EXPECT_STREQ(fmc->GetDataLine(11), "ON");
}

}  // namespace
}  // namespace fmc::testing

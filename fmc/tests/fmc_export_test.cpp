// Exporting the route from the DATA page, and loading the file back into
// the simulator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "fmc/boeing/boeingfmc.h"
#include "fmc/core/screenline.h"
#include "fmc/tests/support/fmcharness.h"
#include "fmc/tests/support/testfiles.h"

namespace fmc {
namespace {

// Each test gets its own private home folder, so exports land under that home's Documents folder,
// while the simulator GPS starts with the plan whose description names runways 16L and 28R.
class FmcExportTest : public ::testing::Test {
 protected:
  // Mirror and both airports up to date.
  void Settle() {
    // Two rounds: each moves the clock a second so Update refreshes the mirror, then runs the FMC
    // until idle; the origin lookup settles in the first round and the destination in the second.
    for (int i = 0; i < 2; ++i) {
      sim_.simulation.SetTimeSeconds(sim_.simulation.TimeSeconds() + 1.0);
      fmc_.Update();
      sim_.UntilIdle(fmc_);
    }
  }

  // Old message and scratchpad are cleared first, so the outcome depends only on the typed name;
  // an empty name lets the FMC build the file name from the plan.
  void ExportFromData(const std::string& name) {
    fmc_.ClearMessage();
    fmc_.ClearScratchpad();
    testing::FmcHarness::Type(fmc_, name);
    fmc_.currentPage = BoeingPage::DataIndex;
    fmc_.OnLineSelectKey(Left(6));
  }

  std::filesystem::path Folder() const { return home_.Path() / "Documents" / "Flight Simulator X Files"; }

  // Declared first, so the private home is constructed before the harness and FMC and destroyed
  // after them.
  testing::PrivateHome home_;
  testing::FmcHarness sim_{testing::SimulatorGps("ksea-kpdx-16L-28R.pln")};
  BoeingFMC fmc_;
};

TEST_F(FmcExportTest, TheExportedPlanLoadsBackWithItsRouteAndRunways) {
  Settle();
  ASSERT_STREQ(fmc_.departureRunway, "16L");
  ExportFromData("");
  EXPECT_STREQ(fmc_.GetMessageLine(), "FPLN EXPORTED");
  // With nothing typed, the file is named after the plan's description and its two airports.
  const std::filesystem::path file = Folder() / "KSTRN-KSEA to KPDX.pln";
  const std::string written = testing::ReadFileBytes(file);
  EXPECT_NE(written.find("\t\t<Descr>KSTRN - KSEA/16L, KPDX/28R</Descr>\r\n"), std::string::npos);
  EXPECT_NE(written.find("\t\t<DeparturePosition>16L</DeparturePosition>\r\n"), std::string::npos);
  const std::vector<std::string> route = sim_.PlanIdents();

  // The exported file in the simulator, read by an FMC that starts afresh:
  // the same route, and the runways from the file's description.
  sim_.ClearFlightPlan();
  sim_.LoadFlightPlan(file.string());
  // A fresh FMC holds no earlier state, so the runways it shows can come only from the reloaded
  // file; it takes the same two settle rounds as the fixture.
  BoeingFMC reloaded;
  for (int i = 0; i < 2; ++i) {
    sim_.simulation.SetTimeSeconds(sim_.simulation.TimeSeconds() + 1.0);
    reloaded.Update();
    sim_.UntilIdle(reloaded);
  }
  EXPECT_EQ(sim_.PlanIdents(), route);
  EXPECT_STREQ(reloaded.departureRunway, "16L");
  EXPECT_STREQ(reloaded.arrivalRunway, "28R");
  EXPECT_STREQ(reloaded.departureAirport.ident, "KSEA");

  // Written again from the reloaded plan, the file is the same, byte for byte.
  ASSERT_TRUE(reloaded.ExportFlightPlan());
  // A byte-identical second write shows that nothing is lost between export and reload.
  EXPECT_EQ(testing::ReadFileBytes(file), written);
}

// The plain plan replaces the fixture's plan before settling, so the description carries no
// runways.
TEST_F(FmcExportTest, WithoutRunwaysNoPositionLine) {
  sim_.LoadFlightPlan(testing::TestDataPath("ksea-kpdx.pln").string());
  Settle();
  ExportFromData("plain");
  const std::string written = testing::ReadFileBytes(Folder() / "plain.pln");
  EXPECT_NE(written.find("\t\t<Descr>KSTRN - KSEA, KPDX</Descr>\r\n"), std::string::npos);
  EXPECT_EQ(written.find("DeparturePosition"), std::string::npos);
  EXPECT_STREQ(fmc_.scratchpad, "");
}

TEST_F(FmcExportTest, FailuresKeepTheScratchpad) {
  Settle();
  // Names that climb out of the folder or contain a path separator are refused, and the typed name
  // stays for correction.
  for (const char* name : {"../escape", "sub/plan", "back\\slash"}) {
    SCOPED_TRACE(name);
    ExportFromData(name);
    EXPECT_STREQ(fmc_.GetMessageLine(), "EXPORT FAILED");
    EXPECT_STREQ(fmc_.scratchpad, name);
  }
  // Neither refused name created a file or folder.
  EXPECT_FALSE(std::filesystem::exists(home_.Path() / "Documents" / "escape.pln"));
  EXPECT_FALSE(std::filesystem::exists(Folder() / "sub"));

  // An empty flight plan gives nothing to export, even with the default name.
  sim_.ClearFlightPlan();
  Settle();
  ExportFromData("");
  EXPECT_STREQ(fmc_.GetMessageLine(), "EXPORT FAILED");
}

TEST_F(FmcExportTest, ExportingTwiceReplacesTheFile) {
  Settle();
  ExportFromData("twice");
  fmc_.cruiseAltitude = 24000;
  ExportFromData("twice");
  EXPECT_STREQ(fmc_.GetMessageLine(), "FPLN EXPORTED");
  const std::string written = testing::ReadFileBytes(Folder() / "twice.pln");
  EXPECT_NE(written.find("<CruisingAlt>24000</CruisingAlt>"), std::string::npos);
  // Exactly one entry in the folder shows the second export overwrote the file instead of adding
  // another.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 1);
}

}  // namespace
}  // namespace fmc

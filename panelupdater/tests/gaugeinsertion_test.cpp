/*
 * Tests InsertGauge on panel.cfg texts in temporary folders. Each test checks the report it
 * returns, the file's bytes afterwards and the backup. A report is always the header, then one
 * line for the 2D panel and one for the 3D panel. Expected files are built by inserting the new
 * gauge line into the original text, so every other byte must stay as it was.
 */
#include "panelupdater/core/gaugeinsertion.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "panelupdater/tests/simfixture.h"

namespace panelupdater {
namespace {

using common::testing::ReadFileBytes;
using common::testing::SourcePath;
using common::testing::TempFolder;

// Read once from the test data; the first test fails at once if the file is empty.
const std::string Panel = ReadFileBytes(SourcePath("panelupdater/tests/testdata/panel.cfg"));

const std::string BoeingLine = "KestraneData!B737 DCG, 0, 0, 1, 1";
const std::string Added2d = "- Correctly added to the 2D Panel.\n";
const std::string Added3d = "- Correctly added to the 3D Panel (virtual cockpit)";
const std::string Present2d = "- Already present in the 2D panel of this aircraft.\n";
const std::string Present3d = "- Already present in the 3D panel (VC) of this aircraft.";
const std::string No2d = "- Not added in 2D Panel (does not exist for this aircraft)\n";
const std::string No3d = "- Not added to the 3D Panel because it is not defined for this aircraft.";
const std::string Header = "Kestrane Data collector gauge:\n";

// Inserts line just after the first occurrence of after, recording a failure when that anchor is
// missing.
std::string Inserted(std::string text, const std::string& after, const std::string& line) {
  size_t at = text.find(after);
  EXPECT_NE(at, std::string::npos) << after;
  return text.insert(at + after.size(), line);
}

TEST(GaugeInsertion, AddsToBothPanelsAndKeepsABackup) {
  ASSERT_FALSE(Panel.empty());
  TempFolder folder;
  std::string panel = folder.Write("panel.cfg", Panel);

  EXPECT_EQ(InsertGauge(panel, GaugeLook::Boeing737), Header + Added2d + Added3d);
  // The new lines keep the test file's CRLF line ends, one in each panel section.
  std::string expected = Inserted(Panel, "// flap indicator\r\n", "Gauge08=" + BoeingLine + "\r\n");
  expected = Inserted(expected, "256,0,128,128\r\n", "Gauge03=" + BoeingLine + "\r\n");
  EXPECT_EQ(ReadFileBytes(panel), expected);
  // The backup holds the original bytes.
  EXPECT_EQ(ReadFileBytes(BackupPath(panel)), Panel);

  // The second time both are there already and nothing changes.
  EXPECT_EQ(InsertGauge(panel, GaugeLook::Airbus), Header + Present2d + Present3d);
  EXPECT_EQ(ReadFileBytes(panel), expected);
  EXPECT_EQ(ReadFileBytes(BackupPath(panel)), Panel);
}

TEST(GaugeInsertion, OnlyWherePanelsExist) {
  // In these cases [Window00] is the 2D panel and [VCockpit01] the 3D one. A panel gets a gauge
  // only if it has gauge00 and gauge01; the new gauge is appended as Gauge02 at the end of the
  // section, using the file's line ends.
  struct Case {
    const char* name;
    std::string panel;
    GaugeLook look;
    std::string report;
    std::string after;  // the file afterwards
  } cases[] = {
      {"no virtual cockpit", "[Window00]\ngauge00=a!b\ngauge01=a!c\n", GaugeLook::Airbus, Header + Added2d + No3d,
       "[Window00]\ngauge00=a!b\ngauge01=a!c\nGauge02=KestraneData!Airbus DCG, 0, 0, 1, 1\n"},
      {"virtual cockpit without Gauge01", "[Window00]\ngauge00=a!b\ngauge01=a!c\n[VCockpit01]\ngauge00=a!d\n",
       GaugeLook::Boeing737, Header + Added2d + No3d,
       "[Window00]\ngauge00=a!b\ngauge01=a!c\nGauge02=" + BoeingLine + "\n[VCockpit01]\ngauge00=a!d\n"},
      {"2D panel with Gauge00 only", "[Window00]\ngauge00=a!b\n[VCockpit01]\ngauge00=a!d\ngauge01=a!e\n",
       GaugeLook::Boeing737, Header + No2d + Added3d,
       "[Window00]\ngauge00=a!b\n[VCockpit01]\ngauge00=a!d\ngauge01=a!e\nGauge02=" + BoeingLine + "\n"},
      {"no panels", "[Window01]\ngauge00=a!b\ngauge01=a!c\n", GaugeLook::Boeing737, Header + No2d + No3d,
       "[Window01]\ngauge00=a!b\ngauge01=a!c\n"},
      {"a gap is filled, later lines unseen", "[Window00]\ngauge00=a!b\ngauge01=a!c\ngauge03=KestraneData!B737 DCG\n",
       GaugeLook::None, Header + Added2d + No3d,
       "[Window00]\ngauge00=a!b\ngauge01=a!c\ngauge03=KestraneData!B737 DCG\n"
       "Gauge02=Kestrane!NoGaugeDefined, 0, 0, 1, 1\n"},
      {"already there after other gauges", "[Window00]\ngauge00=a!b\ngauge01=KestraneData!Airbus DCG, 0, 0, 1, 1\n",
       GaugeLook::Boeing737, Header + Present2d + No3d,
       "[Window00]\ngauge00=a!b\ngauge01=KestraneData!Airbus DCG, 0, 0, 1, 1\n"},
  };
  // In the gap case, gauge03 already holds a gauge of this kind, but the missing gauge02 ends the
  // search. So Gauge02 is added, naming the placeholder gauge for None.
  for (const Case& c : cases) {
    TempFolder folder;
    std::string panel = folder.Write("panel.cfg", c.panel);
    EXPECT_EQ(InsertGauge(panel, c.look), c.report) << c.name;
    EXPECT_EQ(ReadFileBytes(panel), c.after) << c.name;
    // A backup only where the file was changed.
    EXPECT_EQ(std::filesystem::exists(BackupPath(panel)), c.after != c.panel) << c.name;
  }
}

TEST(GaugeInsertion, AnExistingBackupIsKept) {
  TempFolder folder;
  std::string panel = folder.Write("panel.cfg", "[Window00]\ngauge00=a!b\ngauge01=a!c\n");
  // An existing backup is not overwritten, so the first original survives repeated changes.
  folder.Write("panel.cfg.kestrane-backup", "the user's original");
  InsertGauge(panel, GaugeLook::Boeing737);
  EXPECT_EQ(ReadFileBytes(BackupPath(panel)), "the user's original");
}

// No change without a backup, and a failed write is never called a success.
TEST(GaugeInsertion, ReportsAPanelThatCannotBeChanged) {
  TempFolder folder;
  // The backup's name is too long for the file system; the panel's is not.
  std::string panel = folder.Write(std::string(245, 'p') + ".cfg", "[Window00]\ngauge00=a!b\ngauge01=a!c\n");
  // The failure line carries the system's error text, and no success is claimed for that panel.
  EXPECT_EQ(InsertGauge(panel, GaugeLook::Boeing737),
            Header + "- Could not be added to the 2D Panel: File name too long\n" + No3d);
  // The panel keeps its bytes because its backup could not be made.
  EXPECT_EQ(ReadFileBytes(panel), "[Window00]\ngauge00=a!b\ngauge01=a!c\n");
}

TEST(GaugeInsertion, GaugeNamesByLook) {
  // Each look maps to one fixed gauge name, and None maps to a placeholder.
  EXPECT_EQ(GaugeName(GaugeLook::Airbus), "KestraneData!Airbus DCG");
  EXPECT_EQ(GaugeName(GaugeLook::Boeing737), "KestraneData!B737 DCG");
  EXPECT_EQ(GaugeName(GaugeLook::None), "Kestrane!NoGaugeDefined");
}

}  // namespace
}  // namespace panelupdater

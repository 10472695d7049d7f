// Reading aircraft.cfg and panel.cfg texts.
#include "sim/loader/cfgfile.h"

#include <gtest/gtest.h>

#include "sim/loader/panelgauges.h"

namespace sim {
namespace {

// The BOM and the header comment before any section are skipped; "//" and ";" comments, CR line
// ends, surrounding spaces and quotes are stripped; lookups ignore case; and line numbers count
// from 1, including the BOM line.
TEST(CfgFile, KeepsLineNumbersAndIgnoresCaseCommentsAndLineEnds) {
  const CfgFile file = ParseCfgText(
      "\xEF\xBB\xBF// header comment\r\n"
      "[fltsim.0]\r\n"
      "title = Kestrane 737-800 \r\n"
      "; a comment\r\n"
      "panel=cargo // the freighter panel\r\n"
      "ui_manufacturer=\"Boeing\"\r\n"
      "no equals sign\r\n"
      "\r\n"
      "[ Window00 ]\n"
      "gauge00=A!B, 1, 2 ; trailing\n"
      "[broken\n"
      "gauge01=in a section of its own",
      "test.cfg");
  // The three sections are fltsim.0, Window00 and broken; text before the first section opens
  // none.
  ASSERT_EQ(file.sections.size(), 3u);
  const CfgSection* fltsim = file.Find("FLTSIM.0");
  ASSERT_NE(fltsim, nullptr);
  EXPECT_EQ(fltsim->line, 2);
  ASSERT_NE(fltsim->Find("TITLE"), nullptr);
  EXPECT_EQ(fltsim->Find("TITLE")->value, "Kestrane 737-800");
  EXPECT_EQ(fltsim->Find("title")->line, 3);
  EXPECT_EQ(fltsim->Find("panel")->value, "cargo");
  EXPECT_EQ(fltsim->Find("panel")->line, 5);
  EXPECT_EQ(fltsim->Find("ui_manufacturer")->value, "Boeing");
  // The line without '=' is dropped, leaving three entries.
  EXPECT_EQ(fltsim->entries.size(), 3u);

  const CfgSection* window = file.Find("window00");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->entries.size(), 1u);
  // A trailing ";" comment is removed but the commas inside the value stay.
  EXPECT_EQ(window->entries[0].value, "A!B, 1, 2");
  EXPECT_EQ(window->entries[0].line, 10);
  // An unclosed bracket still opens a section, as the profile functions read it.
  ASSERT_NE(file.Find("broken"), nullptr);
  // The last line, which has no line end, is still read and numbered 12.
  EXPECT_EQ(file.Find("broken")->entries.at(0).line, 12);
  EXPECT_EQ(file.Find("missing"), nullptr);
}

TEST(CfgFile, AMissingFileGivesTheReason) {
  const auto cfg = ReadCfgFile("/nonexistent/panel.cfg");
  ASSERT_FALSE(cfg);
  // The reason is the system's error text after the path.
  EXPECT_EQ(cfg.problem().Text(), "/nonexistent/panel.cfg: cannot read: No such file or directory");
}

// Only gaugeNN keys in Window and VCockpit sections count: gaugeXX and [Views] are skipped without
// error; spaces around module and gauge are trimmed; an extra field is allowed; and width and
// height default to 0.
TEST(PanelGauges, ReadsGaugeLinesOfPanelSectionsOnly) {
  std::vector<std::string> errors;
  const CfgFile panel = ParseCfgText(
      "[Window Titles]\nWindow00=Main\n"
      "[Window00]\nfile=x.bmp\ngauge00=KestraneData!B737 DCG, 0, 0, 10, 10\ngauge01=Stock!Clock,-5,7\n"
      "[VCockpit01]\ngauge00= KestraneData ! B737 DCG ,0,500,10,10,extra\n"
      "[Vcockpit02]\ngaugeXX=Stock!Clock,0,0\n"
      "[Views]\ngauge00=Not!APanel,0,0\n"
      "[Window01]\ngauge00=Stock!,0,0\ngauge01=Stock!Clock\ngauge02=Stock!Clock,1,2,3,four\n",
      "panel.cfg");
  const auto gauges = PanelGauges(panel, errors);
  ASSERT_EQ(gauges.size(), 3u);
  EXPECT_EQ(gauges[0].module, "KestraneData");
  EXPECT_EQ(gauges[0].gauge, "B737 DCG");
  EXPECT_EQ(gauges[0].section, "Window00");
  EXPECT_EQ(gauges[0].line, 5);
  EXPECT_EQ(gauges[0].width, 10);
  EXPECT_EQ(gauges[1].x, -5);
  EXPECT_EQ(gauges[1].y, 7);
  EXPECT_EQ(gauges[1].width, 0);
  EXPECT_EQ(gauges[2].module, "KestraneData");
  EXPECT_EQ(gauges[2].gauge, "B737 DCG");
  EXPECT_EQ(gauges[2].section, "VCockpit01");
  EXPECT_EQ(gauges[2].y, 500);
  // The three errors are the Window01 lines with no gauge name, no x and y, and a non-numeric
  // height.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "panel.cfg:14: expected gauge00=Module!Gauge, x, y[, w, h], got 'Stock!,0,0'");
  EXPECT_EQ(errors[1].rfind("panel.cfg:15: ", 0), 0u);
  EXPECT_EQ(errors[2].rfind("panel.cfg:16: ", 0), 0u);
}

}  // namespace
}  // namespace sim

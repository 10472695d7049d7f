// The browsers' view of the unit: link state words per page, the screen
// fields of each layout, and the changes sent on.
#include "web/unitview.h"

#include <gtest/gtest.h>

#include <cstring>

namespace web {
namespace {

// A closed link gives the no-connection word to both pages whatever the gauge, and an id of 0
// means no gauge. Otherwise the loaded gauge's page shows Operational for status 1 and Connected
// for 0 or 2, while the other page shows Wrong Gauge Loaded. gauge names the loaded layout, and is
// empty otherwise.
TEST(UnitView, EachPageGetsTheWordItsDesktopDisplayWouldShow) {
  struct Case {
    bool linkOpen;
    uint32_t id;
    uint8_t status;
    const char* boeing;
    const char* airbus;
    const char* gauge;
  } cases[] = {
      {false, 0xDEADBEEF, 1, "No FSUIPC Connection", "No FSUIPC Connection", ""},
      {true, 0, 0, "Gauge not loaded", "Gauge not loaded", ""},
      {true, 0xDEADBEEF, 0, "Connected", "Wrong Gauge Loaded", "boeing"},
      {true, 0xDEADBEEF, 1, "Operational", "Wrong Gauge Loaded", "boeing"},
      {true, 0xCAFEBABE, 1, "Wrong Gauge Loaded", "Operational", "airbus"},
      {true, 0xCAFEBABE, 2, "Wrong Gauge Loaded", "Connected", "airbus"},
  };
  for (const Case& c : cases) {
    QJsonObject view;
    SetStatusFields(view, c.linkOpen, {c.id, c.status});
    EXPECT_EQ(view["status.boeing"].toString().toStdString(), c.boeing) << std::hex << c.id;
    EXPECT_EQ(view["status.airbus"].toString().toStdString(), c.airbus) << std::hex << c.id;
    EXPECT_EQ(view["gauge"].toString().toStdString(), c.gauge) << std::hex << c.id;
  }
}

TEST(UnitView, BoeingScreenKeepsEveryByteAsOneCharacter) {
  exchange::PublishedScreen s;
  std::memcpy(s.title, "ACT RTE LEGS ABCDEFG", 20);  // full: no terminating zero
  std::strcpy(s.pageNumber, "1/2");
  std::strcpy(s.scratchpad, "KSEA");
  std::strcpy(s.dataLines[0], "SEA");
  std::strcpy(s.dataLines[11], "\x7f\x7f\x7f\x7f");
  // Bytes map one to one to characters of the same code: 0x7F stays U+007F and 0xB0 becomes
  // U+00B0.
  std::strcpy(s.labelLines[6], "164\xb0");
  std::strcpy(s.centreLines[5], "-----");
  s.row1HighlightByte = 3;
  // FinishScreenRead runs before SetScreenFields, in the same order UnitPoller::Poll uses.
  exchange::FinishScreenRead(exchange::Layout::Boeing, s);
  QJsonObject view;
  SetScreenFields(view, exchange::Layout::Boeing, s);
  EXPECT_EQ(view["screen"].toString(), "boeing");
  // The full 20-byte title has no zero after it yet comes out whole, so the field is read by its
  // width.
  EXPECT_EQ(view["title"].toString(), "ACT RTE LEGS ABCDEFG");
  EXPECT_EQ(view["page"].toString(), "1/2");
  EXPECT_EQ(view["scratchpad"].toString(), "KSEA");
  EXPECT_EQ(view["data0"].toString(), "SEA");
  EXPECT_EQ(view["data1"].toString(), "");
  EXPECT_EQ(view["data11"].toString(), QString(4, QChar(0x7F)));
  EXPECT_EQ(view["label6"].toString(), QString::fromUtf8("164\u00b0"));
  EXPECT_EQ(view["centre5"].toString(), "-----");
  // A highlight byte of 3 reads as true.
  EXPECT_EQ(view["highlight"].toBool(), true);
  // The boeing view carries no colour or scroll fields, and the airbus view below carries no
  // centre lines or highlight.
  EXPECT_FALSE(view.contains("dataColour0"));
  EXPECT_FALSE(view.contains("moreBelow"));
}

TEST(UnitView, AirbusScreenCarriesColoursAndScrollFlags) {
  exchange::PublishedScreen s;
  std::strcpy(s.title, "MCDU MENU");
  std::strcpy(s.dataLines[6], "OOOO/OOOO");
  s.dataColours[0] = 2;
  s.dataColours[6] = 3;
  s.labelColours[1] = 7;  // unknown codes are drawn green
  s.moreBelowByte = 1;
  exchange::FinishScreenRead(exchange::Layout::Airbus, s);
  QJsonObject view;
  SetScreenFields(view, exchange::Layout::Airbus, s);
  EXPECT_EQ(view["screen"].toString(), "airbus");
  EXPECT_EQ(view["title"].toString(), "MCDU MENU");
  EXPECT_EQ(view["data6"].toString(), "OOOO/OOOO");
  EXPECT_EQ(view["dataColour0"].toInt(), 2);
  EXPECT_EQ(view["dataColour6"].toInt(), 3);
  EXPECT_EQ(view["labelColour1"].toInt(), 0);
  EXPECT_EQ(view["moreBelow"].toBool(), true);
  EXPECT_EQ(view["moreAbove"].toBool(), false);
  EXPECT_FALSE(view.contains("centre0"));
  EXPECT_FALSE(view.contains("highlight"));
}

// ChangedFields returns the second object's fields that are new or differ from the first: nothing
// for equal objects and everything against an empty one. data1 is new even though its value is an
// empty string.
TEST(UnitView, OnlyChangedAndNewFieldsAreSentOn) {
  const QJsonObject before{{"title", "RTE"}, {"data0", "KSEA"}, {"highlight", false}};
  EXPECT_TRUE(ChangedFields(before, before).isEmpty());
  const QJsonObject after{{"title", "RTE"}, {"data0", "KPDX"}, {"highlight", false}, {"data1", ""}};
  EXPECT_EQ(ChangedFields(before, after), (QJsonObject{{"data0", "KPDX"}, {"data1", ""}}));
  EXPECT_EQ(ChangedFields({}, before), before);
}

}  // namespace
}  // namespace web

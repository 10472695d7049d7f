// The unit a page draws: every button presses a key the layout has, inside
// the picture, and the keys sit on the desktop face's click spots.
#include "web/pagelayout.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QMap>
#include <QSet>

#include "faces/airbus/mcdulayout.h"
#include "faces/boeing/cdulayout.h"
#include "platform/exchange/keys.h"

namespace web {
namespace {

TEST(PageLayout, EveryButtonPressesAKeyOfItsLayoutInsideThePicture) {
  for (exchange::Layout layout : {exchange::Layout::Boeing, exchange::Layout::Airbus}) {
    const QJsonObject unit = PageLayout(layout);
    const double width = unit["width"].toDouble(), height = unit["height"].toDouble();
    QSet<QString> names;
    for (const char* list : {"keys", "lineSelect"}) {
      for (const QJsonValue& value : unit[list].toArray()) {
        const QJsonObject key = value.toObject();
        const QString name = key["key"].toString();
        EXPECT_TRUE(exchange::KeyFor(layout, name.toStdString()))
            << exchange::LayoutName(layout) << " " << name.toStdString();
        EXPECT_FALSE(names.contains(name)) << "twice: " << name.toStdString();
        names.insert(name);
        EXPECT_GE(key["x"].toDouble(), 0);
        EXPECT_GE(key["y"].toDouble(), 0);
        EXPECT_LE(key["x"].toDouble() + key["w"].toDouble(), width) << name.toStdString();
        EXPECT_LE(key["y"].toDouble() + key["h"].toDouble(), height) << name.toStdString();
      }
    }
    // Every letter and digit, the twelve line select keys.
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
      EXPECT_TRUE(names.contains(QString(QChar(c)))) << exchange::LayoutName(layout) << " " << c;
    EXPECT_EQ(unit["lineSelect"].toArray().size(), 12);
  }
}

// Both units' keys come from their face's layout table: every key the face
// clicks is a button on the same spot that presses the same flag.
TEST(PageLayout, KeysSitOnTheFacesClickSpots) {
  for (const faces::FaceLayout* face : {&boeing::CduLayout, &airbus::McduLayout}) {
    const QJsonObject unit = PageLayout(face->layout);
    EXPECT_EQ(unit["width"].toInt(), face->pictureWidth);
    EXPECT_EQ(unit["height"].toInt(), face->pictureHeight);
    QJsonArray buttons = unit["keys"].toArray();
    for (const QJsonValue& value : unit["lineSelect"].toArray()) buttons.append(value);
    for (const faces::FlagKey& spot : face->flagKeys) {
      const std::string what = std::string(exchange::LayoutName(face->layout)) + " " + spot.label;
      int found = 0;
      for (const QJsonValue& value : buttons) {
        const QJsonObject key = value.toObject();
        const auto writes = exchange::KeyFor(face->layout, key["key"].toString().toStdString());
        if (!writes || writes->character || writes->offset != face->FlagOf(spot)) continue;
        ++found;
        EXPECT_EQ(key["x"].toDouble(), spot.rect.x) << what;
        EXPECT_EQ(key["y"].toDouble(), spot.rect.y) << what;
        EXPECT_EQ(key["w"].toDouble(), spot.rect.width) << what;
        EXPECT_EQ(key["h"].toDouble(), spot.rect.height) << what;
      }
      EXPECT_EQ(found, 1) << what;
    }
  }
}

TEST(PageLayout, AirbusArrowsAreNamedByTheirKeys) {
  const QJsonArray keys = PageLayout(exchange::Layout::Airbus)["keys"].toArray();
  QMap<QString, QJsonObject> byKey;
  for (const QJsonValue& value : keys) byKey[value.toObject()["key"].toString()] = value.toObject();
  EXPECT_EQ(byKey["UP"]["legend"].toString(), QString(QChar(0x2191)));
  EXPECT_EQ(byKey["UP"]["name"].toString(), "UP");
  EXPECT_EQ(byKey["DOWN"]["legend"].toString(), QString(QChar(0x2193)));
  EXPECT_EQ(byKey["AIRPORT"]["legend"].toString(), "AIR\nPORT");
  EXPECT_FALSE(byKey["AIRPORT"].contains("name"));
}

TEST(PageLayout, BoeingLetterBlockEndsWithItsOwnKeys) {
  const QJsonArray keys = PageLayout(exchange::Layout::Boeing)["keys"].toArray();
  // The letter block's last row: Z, the blank key (space), DEL, /, CLR.
  const auto at = [&](qsizetype i) { return keys[keys.size() - 12 - 5 + i].toObject()["key"].toString(); };
  EXPECT_EQ(at(0), "Z");
  EXPECT_EQ(at(1), "SP");
  EXPECT_EQ(at(2), "DEL");
  EXPECT_EQ(at(3), "/");
  EXPECT_EQ(at(4), "CLR");
}

}  // namespace
}  // namespace web

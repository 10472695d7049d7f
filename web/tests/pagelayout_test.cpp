// The unit a page draws: every button presses a key the layout has, inside
// the picture, and the Boeing keys sit on the desktop face's click spots.
#include "web/pagelayout.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QSet>

#include "display/boeing/cdulayout.h"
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
        EXPECT_TRUE(exchange::KeyFor(layout, name.toStdString())) << exchange::LayoutName(layout) << " " << name.toStdString();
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

TEST(PageLayout, BoeingKeysSitOnTheFacesClickSpots) {
  const QJsonObject unit = PageLayout(exchange::Layout::Boeing);
  const QJsonArray keys = unit["keys"].toArray();
  for (const display::FlagKey& spot : boeing::FunctionKeys) {
    const QString name = QString::fromLatin1(spot.label).replace('\n', ' ');
    bool found = false;
    for (const QJsonValue& value : keys) {
      const QJsonObject key = value.toObject();
      if (key["key"].toString() != name) continue;
      found = true;
      EXPECT_EQ(key["x"].toDouble(), spot.rect.x) << name.toStdString();
      EXPECT_EQ(key["y"].toDouble(), spot.rect.y) << name.toStdString();
      EXPECT_EQ(key["w"].toDouble(), spot.rect.width) << name.toStdString();
      EXPECT_EQ(key["h"].toDouble(), spot.rect.height) << name.toStdString();
    }
    EXPECT_TRUE(found) << name.toStdString();
  }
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

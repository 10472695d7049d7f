#include "web/pagelayout.h"

#include <QJsonArray>
#include <QString>
#include <tuple>

#include "faces/airbus/mcdulayout.h"
#include "faces/boeing/cdulayout.h"
#include "faces/facelayout.h"
#include "platform/exchange/keys.h"
#include "web/unitview.h"

namespace web {

namespace {

using faces::FaceLayout;
using faces::KeyRect;

QJsonObject Key(const QString& name, const QString& legend, double x, double y, double w, double h) {
  return {{"key", name}, {"legend", legend}, {"x", x}, {"y", y}, {"w", w}, {"h", h}};
}

QJsonObject Key(const QString& name, const QString& legend, const KeyRect& r) {
  return Key(name, legend, r.x, r.y, r.width, r.height);
}

QJsonObject Box(const KeyRect& r) { return {{"x", r.x}, {"y", r.y}, {"w", r.width}, {"h", r.height}}; }

// The name the key writer knows a block key by, from the byte it sends.
QString BlockKeyName(const FaceLayout& face, char sends) {
  if (sends == face.clearKey) return QStringLiteral("CLR");
  if (face.deleteKey != 0 && sends == face.deleteKey) return QStringLiteral("DEL");
  if (sends == ' ') return QStringLiteral("SP");
  return QString(QLatin1Char(sends));
}

// A block's cells, row by row, as the face splits its click spot.
void AddBlock(QJsonArray& keys, const FaceLayout& face, const faces::KeyBlock& block) {
  const double cellWidth = double(block.rect.width) / block.columns;
  const double cellHeight = double(block.rect.height) / block.rows;
  for (int row = 0; row < block.rows; ++row) {
    for (int column = 0; column < block.columns; ++column) {
      const int i = row * block.columns + column;
      if (block.sends[i] == 0) continue;
      keys.append(Key(BlockKeyName(face, block.sends[i]), QString::fromLatin1(block.labels[i]),
                      block.rect.x + column * cellWidth, block.rect.y + row * cellHeight, cellWidth, cellHeight));
    }
  }
}

// Where a screen field is written: the text's alignment against x (near
// starts there, centre is centred on it, far ends there), vertically centred
// on y when `middle`, else its top at y.
QJsonObject Anchor(const QString& field, double x, double y, const char* align, bool middle, const char* font) {
  return {{"field", field}, {"x", x}, {"y", y}, {"align", align}, {"middle", middle}, {"font", font}};
}

// The face's labels draw "\x18" and "\x19" as up and down arrows.
bool IsArrow(const char* label) { return label[0] == '\x18' || label[0] == '\x19'; }

QString Legend(const char* label) {
  if (IsArrow(label)) return QString(QChar(label[0] == '\x18' ? 0x2191 : 0x2193));
  return QString::fromLatin1(label);
}

QString Indexed(const char* name, int index) { return QString::fromLatin1(name) + QString::number(index); }

// What both units share, read from the face's layout table: the picture's
// size, the keys, and the title, data, label and scratchpad places.
QJsonObject FromFace(const FaceLayout& face, const KeyRect& screenArea) {
  QJsonArray keys;
  QJsonArray lineSelect;
  const size_t functionKeys = face.flagKeys.size() - exchange::LineCount;
  for (size_t i = 0; i < face.flagKeys.size(); ++i) {
    const faces::FlagKey& key = face.flagKeys[i];
    const QString name = QString::fromLatin1(key.name);
    if (i >= functionKeys) {
      lineSelect.append(Key(name, QString(), key.rect));
      continue;
    }
    QJsonObject button = Key(name, Legend(key.label), key.rect);
    // An arrow is named by the key it is, not by its picture.
    if (IsArrow(key.label)) button["name"] = name;
    keys.append(button);
  }
  AddBlock(keys, face, face.letterBlock);
  AddBlock(keys, face, face.numberBlock);

  const faces::ScreenPlaces& at = face.screen;
  QJsonArray anchors;
  anchors.append(Anchor("title", at.title.x, at.title.y, "centre", false, "large"));
  for (int r = 0; r < exchange::RowCount; ++r) {
    const double dataY = at.dataTop + at.rowStep * r;
    const double labelY = at.labelTop + at.rowStep * r;
    anchors.append(Anchor(Indexed("data", r), at.leftDataX, dataY, "near", true, "large"));
    anchors.append(Anchor(Indexed("label", r), at.leftLabelX, labelY, "near", true, "small"));
    anchors.append(Anchor(Indexed("data", 6 + r), at.rightDataX, dataY, "far", true, "large"));
    anchors.append(Anchor(Indexed("label", 6 + r), at.rightLabelX, labelY, "far", true, "small"));
  }
  anchors.append(Anchor("scratchpad", at.scratchpad.x, at.scratchpad.y, "near", true, "large"));

  return {
      {"page", PageName(face.layout)},
      {"titleBase", face.layout == exchange::Layout::Boeing ? "Kestrane (Boeing)" : "Kestrane (Airbus)"},
      {"width", face.pictureWidth},
      {"height", face.pictureHeight},
      {"screen", Box(screenArea)},
      {"keys", keys},
      {"lineSelect", lineSelect},
      {"anchors", anchors},
      {"notOperational", QJsonObject{{"x", at.notOperational.x}, {"y", at.notOperational.y}, {"align", "centre"}}},
  };
}

QString Colour(uint32_t rgb) { return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')); }

QJsonObject BoeingLayout() {
  QJsonObject unit = FromFace(boeing::CduLayout, boeing::ScreenArea);
  QJsonArray anchors = unit["anchors"].toArray();
  for (qsizetype i = 0; i < anchors.size(); ++i) {
    QJsonObject a = anchors[i].toObject();
    // Row 1 left can be highlighted; right entry boxes end a little left of
    // the line's text.
    if (a["field"] == "data0") a["highlight"] = true;
    if (a["field"].toString().startsWith("data") && a["align"] == "far") a["boxX"] = boeing::RightBoxesEndX;
    anchors[i] = a;
  }
  anchors.append(Anchor("page", boeing::PageNumberAt.x, boeing::PageNumberAt.y, "near", false, "large"));
  for (int r = 0; r < exchange::RowCount; ++r) {
    const auto& at = boeing::CduLayout.screen;
    anchors.append(Anchor(Indexed("centre", r), boeing::CentreX, at.dataTop + at.rowStep * r, "centre", true, "large"));
  }
  unit["anchors"] = anchors;
  // The face's 15 and 8 point fonts, in picture pixels.
  unit["fonts"] = QJsonObject{{"large", 20}, {"small", 32.0 / 3}};
  unit["colours"] = QJsonArray{Colour(boeing::TextColour)};
  QJsonObject notOperational = unit["notOperational"].toObject();
  notOperational["colour"] = Colour(boeing::TextColour);
  unit["notOperational"] = notOperational;
  // Exactly these four bytes ask for four entry boxes in the small font;
  // sizes in ems of that font, as the face measures them from "OOOO".
  unit["boxes"] = QJsonObject{{"marker", QString(4, QChar(0x7F))},
                              {"rightOnly", false},
                              {"font", "small"},
                              {"width", 0.835},
                              {"height", 1.15},
                              {"step", 1.043},
                              {"colour", 0}};
  return unit;
}

QJsonObject AirbusLayout() {
  QJsonObject unit = FromFace(airbus::McduLayout, airbus::ScreenArea);
  QJsonArray anchors = unit["anchors"].toArray();
  for (qsizetype i = 0; i < anchors.size(); ++i) {
    QJsonObject a = anchors[i].toObject();
    const QString field = a["field"].toString();
    // Each data and label line in its own colour; title and scratchpad white.
    if (field.startsWith("data")) a["colourField"] = "dataColour" + field.mid(4);
    if (field.startsWith("label")) a["colourField"] = "labelColour" + field.mid(5);
    if (field == "title" || field == "scratchpad") a["colour"] = airbus::WhiteCode;
    anchors[i] = a;
  }
  // The scroll indicators, drawn as arrows.
  for (const auto& [field, at, symbol] :
       {std::tuple{"moreBelow", airbus::MoreBelowAt, 0x2193}, std::tuple{"moreAbove", airbus::MoreAboveAt, 0x2191}}) {
    QJsonObject more = Anchor(field, at.x, at.y, "centre", false, "large");
    more["symbol"] = QString(QChar(symbol));
    more["colour"] = airbus::WhiteCode;
    anchors.append(more);
  }
  unit["anchors"] = anchors;
  // The face's 12 and 6 point fonts, in picture pixels.
  unit["fonts"] = QJsonObject{{"large", 16}, {"small", 8}};
  QJsonArray colours;
  for (uint32_t rgb : airbus::TextColours) colours.append(Colour(rgb));
  unit["colours"] = colours;
  QJsonObject notOperational = unit["notOperational"].toObject();
  notOperational["colour"] = Colour(airbus::TextColours[airbus::AmberCode]);
  unit["notOperational"] = notOperational;
  // A right data line of the marker is four amber boxes, a slash and four
  // more, in the large font; sizes in ems, as the face shrinks an "O".
  unit["boxes"] = QJsonObject{{"marker", airbus::BoxMarker},
                              {"rightOnly", true},
                              {"font", "large"},
                              {"width", 0.336},
                              {"height", 0.94},
                              {"step", 0.386},
                              {"colour", airbus::AmberCode}};
  return unit;
}

}  // namespace

QJsonObject PageLayout(exchange::Layout layout) {
  return layout == exchange::Layout::Boeing ? BoeingLayout() : AirbusLayout();
}

}  // namespace web

#include "web/pagelayout.h"

#include <QJsonArray>
#include <QString>
#include <array>
#include <tuple>

#include "display/boeing/cdulayout.h"
#include "display/shell/facelayout.h"
#include "web/unitview.h"

namespace web {

namespace {

using display::FaceLayout;
using display::KeyRect;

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
void AddBlock(QJsonArray& keys, const FaceLayout& face, const display::KeyBlock& block) {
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
QJsonObject Anchor(const QString& field, double x, double y, const char* align, bool middle,
                   const char* font) {
  return {{"field", field}, {"x", x}, {"y", y}, {"align", align}, {"middle", middle}, {"font", font}};
}

QString Indexed(const char* name, int index) { return QString::fromLatin1(name) + QString::number(index); }

// What both units share, read from the face's layout table: the picture's
// size, the keys, and the title, data, label and scratchpad places.
QJsonObject FromFace(const FaceLayout& face, const KeyRect& screenArea) {
  QJsonArray keys;
  QJsonArray lineSelect;
  const size_t functionKeys = face.flagKeys.size() - exchange::LineCount;
  for (size_t i = 0; i < face.flagKeys.size(); ++i) {
    const display::FlagKey& key = face.flagKeys[i];
    const QString legend = QString::fromLatin1(key.label);
    const QString name = QString(legend).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (i < functionKeys) {
      keys.append(Key(name, legend, key.rect));
    } else {
      lineSelect.append(Key(name, QString(), key.rect));
    }
  }
  AddBlock(keys, face, face.letterBlock);
  AddBlock(keys, face, face.numberBlock);

  const display::ScreenPlaces& at = face.screen;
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
  unit["boxes"] = QJsonObject{{"marker", QString(4, QChar(0x7F))}, {"rightOnly", false}, {"font", "small"},
                              {"width", 0.835}, {"height", 1.15}, {"step", 1.043}, {"colour", 0}};
  return unit;
}

// The Airbus MCDU, 361 x 567, in the geometry of the desktop face's click
// spots and text positions.
namespace mcdu {
namespace ab = exchange::airbus;
constexpr const char* LetterLabels[30] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J",
                                          "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
                                          "U", "V", "W", "X", "Y", "Z", "-", "+", "SP", "CLR"};
constexpr char LetterSends[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-+ [";
constexpr const char* NumberLabels[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", "/"};
constexpr char NumberSends[] = "123456789.0/";
constexpr auto FlagKeys = [] {
  std::array<display::FlagKey, 9 + exchange::LineCount> keys{{
      {{187, 270, 38, 30}, "INIT", ab::InitFlag},
      {{49, 270, 38, 30}, "DIR", ab::DirFlag},
      {{49, 307, 38, 30}, "F-PLN", ab::FplnFlag},
      {{95, 307, 38, 30}, "RAD\nNAV", ab::RadNavFlag},
      {{233, 270, 38, 30}, "DATA", ab::DataFlag},
      {{279, 307, 38, 30}, "MCDU\nMENU", ab::McduMenuFlag},
      {{49, 344, 38, 30}, "AIRPORT", ab::AirportFlag},
      {{95, 343, 38, 30}, "UP", ab::UpArrowFlag},
      {{95, 379, 38, 30}, "DOWN", ab::DownArrowFlag},
  }};
  constexpr int y[6] = {71, 99, 126, 154, 182, 211};
  constexpr const char* names[12] = {"1L", "2L", "3L", "4L", "5L", "6L", "1R", "2R", "3R", "4R", "5R", "6R"};
  for (int i = 0; i < exchange::LineCount; ++i)
    keys[size_t(9 + i)] = {{i < 6 ? 9 : 325, y[i % 6], 28, 20}, names[i], uint16_t(ab::LineSelectFlags + i)};
  return keys;
}();
constexpr FaceLayout McduLayout{
    exchange::Layout::Airbus,
    ab::TypedChar,
    ab::ClearKey,
    0,
    361,
    567,
    {{153, 352, 165, 198}, 6, 5, LetterLabels, LetterSends},
    {{44, 419, 105, 132}, 4, 3, NumberLabels, NumberSends},
    FlagKeys,
    {.title = {180, 37},
     .notOperational = {180, 50},
     .scratchpad = {55, 237},
     .dataTop = 81,
     .labelTop = 68,
     .rowStep = 28,
     .leftDataX = 58,
     .leftLabelX = 58,
     .rightDataX = 305,
     .rightLabelX = 305},
};
constexpr KeyRect ScreenArea{40, 18, 282, 240};
}  // namespace mcdu

QJsonObject AirbusLayout() {
  QJsonObject unit = FromFace(mcdu::McduLayout, mcdu::ScreenArea);
  QJsonArray anchors = unit["anchors"].toArray();
  for (qsizetype i = 0; i < anchors.size(); ++i) {
    QJsonObject a = anchors[i].toObject();
    const QString field = a["field"].toString();
    // Each data and label line in its own colour; title and scratchpad white.
    if (field.startsWith("data")) a["colourField"] = "dataColour" + field.mid(4);
    if (field.startsWith("label")) a["colourField"] = "labelColour" + field.mid(5);
    if (field == "title" || field == "scratchpad") a["colour"] = exchange::White;
    anchors[i] = a;
  }
  // The scroll indicators, drawn as arrows.
  for (const auto& [field, x, symbol] : {std::tuple{"moreBelow", 288, "\u2193"}, std::tuple{"moreAbove", 298, "\u2191"}}) {
    QJsonObject more = Anchor(field, x, 245, "centre", false, "large");
    more["symbol"] = QString::fromUtf8(symbol);
    more["colour"] = exchange::White;
    anchors.append(more);
  }
  unit["anchors"] = anchors;
  // The face's 12 and 6 point fonts, in picture pixels.
  unit["fonts"] = QJsonObject{{"large", 16}, {"small", 8}};
  unit["colours"] = QJsonArray{"#00ff00", "#ffffff", "#00ffff", "#ff9614", "#ff00ff"};
  QJsonObject notOperational = unit["notOperational"].toObject();
  notOperational["colour"] = "#ff9614";
  unit["notOperational"] = notOperational;
  // A right data line "OOOO/OOOO" is four amber boxes, a slash and four
  // more, in the large font; sizes in ems, as the face shrinks an "O".
  unit["boxes"] = QJsonObject{{"marker", "OOOO/OOOO"}, {"rightOnly", true}, {"font", "large"},
                              {"width", 0.336}, {"height", 0.94}, {"step", 0.386}, {"colour", exchange::Amber}};
  return unit;
}

}  // namespace

QJsonObject PageLayout(exchange::Layout layout) {
  return layout == exchange::Layout::Boeing ? BoeingLayout() : AirbusLayout();
}

}  // namespace web

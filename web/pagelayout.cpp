#include "web/pagelayout.h"

#include <QJsonArray>
#include <QString>
#include <tuple>

#include "display/boeing/cdulayout.h"
#include "web/unitview.h"

namespace web {

namespace {

struct Rect {
  double x, y, width, height;
};

QJsonObject Key(const QString& name, const QString& legend, Rect r) {
  return {{"key", name}, {"legend", legend}, {"x", r.x}, {"y", r.y}, {"w", r.width}, {"h", r.height}};
}

Rect FromKeyRect(const boeing::KeyRect& r) { return {double(r.x), double(r.y), double(r.width), double(r.height)}; }

// A block's cells, row by row, as the face splits its click spot.
void AddBlock(QJsonArray& keys, const boeing::KeyRect& block, int rows, int columns,
              const char* const* legends, QString (*nameOf)(const QString& legend)) {
  const double cellWidth = double(block.width) / columns;
  const double cellHeight = double(block.height) / rows;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const QString legend = QString::fromLatin1(legends[row * columns + column]);
      keys.append(Key(nameOf(legend), legend,
                      {block.x + column * cellWidth, block.y + row * cellHeight, cellWidth, cellHeight}));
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

QJsonArray LineSelectKeys(Rect (*rectOf)(int index)) {
  QJsonArray keys;
  for (int i = 0; i < exchange::LineCount; ++i) {
    const QString name = QString::number(i % exchange::RowCount + 1) + (i < exchange::RowCount ? "L" : "R");
    keys.append(Key(name, QString(), rectOf(i)));
  }
  return keys;
}

QJsonObject BoeingLayout() {
  QJsonArray keys;
  for (const boeing::FunctionKey& key : boeing::FunctionKeys) {
    const QString legend = QString::fromLatin1(key.label);
    keys.append(Key(QString(legend).replace(QLatin1Char('\n'), QLatin1Char(' ')), legend, FromKeyRect(key.rect)));
  }
  AddBlock(keys, boeing::LetterBlock, boeing::LetterRows, boeing::LetterColumns, boeing::LetterLabels,
           [](const QString& legend) { return legend.isEmpty() ? QStringLiteral("SP") : legend; });
  AddBlock(keys, boeing::NumberBlock, boeing::NumberRows, boeing::NumberColumns, boeing::NumberLabels,
           [](const QString& legend) { return legend == QLatin1String("+/-") ? QStringLiteral("-") : legend; });

  QJsonArray anchors;
  anchors.append(Anchor("title", 262, 36, "centre", false, "large"));
  anchors.append(Anchor("page", 390, 36, "near", false, "large"));
  for (int r = 0; r < exchange::RowCount; ++r) {
    const double dataY = 105 + 40 * r;
    const double labelY = 86 + 40 * r;
    QJsonObject left = Anchor(Indexed("data", r), 57, dataY, "near", true, "large");
    if (r == 0) left["highlight"] = true;
    anchors.append(left);
    anchors.append(Anchor(Indexed("label", r), 67, labelY, "near", true, "small"));
    QJsonObject right = Anchor(Indexed("data", 6 + r), 468, dataY, "far", true, "large");
    // The boxes of a right line end a little left of its text.
    right["boxX"] = 458;
    anchors.append(right);
    anchors.append(Anchor(Indexed("label", 6 + r), 458, labelY, "far", true, "small"));
    anchors.append(Anchor(Indexed("centre", r), 262, dataY, "centre", true, "large"));
  }
  anchors.append(Anchor("scratchpad", 75, 338, "near", true, "large"));

  const boeing::KeyRect screen = boeing::ScreenArea;
  return {
      {"page", PageName(exchange::Layout::Boeing)},
      {"titleBase", "Kestrane (Boeing)"},
      {"width", boeing::PictureWidth},
      {"height", boeing::PictureHeight},
      {"screen", QJsonObject{{"x", screen.x}, {"y", screen.y}, {"w", screen.width}, {"h", screen.height}}},
      {"keys", keys},
      {"lineSelect", LineSelectKeys([](int i) { return FromKeyRect(boeing::LineSelectKey(i)); })},
      {"anchors", anchors},
      {"fonts", QJsonObject{{"large", 20}, {"small", 32.0 / 3}}},
      // Exactly these four bytes ask for four entry boxes in the small font;
      // sizes in ems of that font, as the face measures them from "OOOO".
      {"boxes", QJsonObject{{"marker", QString(4, QChar(0x7F))}, {"rightOnly", false}, {"font", "small"},
                            {"width", 0.835}, {"height", 1.15}, {"step", 1.043}, {"colour", 0}}},
      {"colours", QJsonArray{"#14e614"}},
      {"notOperational", QJsonObject{{"x", 262}, {"y", 36}, {"align", "centre"}, {"colour", "#14e614"}}},
  };
}

// The Airbus MCDU, 361 x 567, in the geometry of the desktop face's click
// spots and text positions.
namespace mcdu {
constexpr boeing::KeyRect LetterBlock{153, 352, 165, 198};
constexpr const char* LetterLabels[30] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J",
                                          "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
                                          "U", "V", "W", "X", "Y", "Z", "-", "+", "SP", "CLR"};
constexpr boeing::KeyRect NumberBlock{44, 419, 105, 132};
constexpr const char* NumberLabels[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", "/"};
struct NamedKey {
  const char* key;
  const char* legend;
  boeing::KeyRect rect;
};
constexpr NamedKey FunctionKeys[] = {
    {"INIT", "INIT", {187, 270, 38, 30}},          {"DIR", "DIR", {49, 270, 38, 30}},
    {"F-PLN", "F-PLN", {49, 307, 38, 30}},         {"RAD NAV", "RAD\nNAV", {95, 307, 38, 30}},
    {"DATA", "DATA", {233, 270, 38, 30}},          {"MCDU MENU", "MCDU\nMENU", {279, 307, 38, 30}},
    {"AIRPORT", "AIR\nPORT", {49, 344, 38, 30}},  {"UP", "UP", {95, 343, 38, 30}},
    {"DOWN", "DOWN", {95, 379, 38, 30}},
};
constexpr int LineSelectY[6] = {71, 99, 126, 154, 182, 211};
}  // namespace mcdu

QJsonObject AirbusLayout() {
  QJsonArray keys;
  for (const mcdu::NamedKey& key : mcdu::FunctionKeys)
    keys.append(Key(QString::fromLatin1(key.key), QString::fromUtf8(key.legend), FromKeyRect(key.rect)));
  AddBlock(keys, mcdu::LetterBlock, 6, 5, mcdu::LetterLabels, [](const QString& legend) { return legend; });
  AddBlock(keys, mcdu::NumberBlock, 4, 3, mcdu::NumberLabels, [](const QString& legend) { return legend; });

  QJsonArray anchors;
  QJsonObject title = Anchor("title", 180, 37, "centre", false, "large");
  title["colour"] = exchange::White;
  anchors.append(title);
  for (int r = 0; r < exchange::RowCount; ++r) {
    const double dataY = 81 + 28 * r;
    const double labelY = 68 + 28 * r;
    for (int side = 0; side < 2; ++side) {
      const int line = r + side * exchange::RowCount;
      const double x = side == 0 ? 58 : 305;
      const char* align = side == 0 ? "near" : "far";
      QJsonObject data = Anchor(Indexed("data", line), x, dataY, align, true, "large");
      data["colourField"] = Indexed("dataColour", line);
      anchors.append(data);
      QJsonObject label = Anchor(Indexed("label", line), x, labelY, align, true, "small");
      label["colourField"] = Indexed("labelColour", line);
      anchors.append(label);
    }
  }
  QJsonObject scratchpad = Anchor("scratchpad", 55, 237, "near", true, "large");
  scratchpad["colour"] = exchange::White;
  anchors.append(scratchpad);
  // The scroll indicators, drawn as arrows.
  for (const auto& [field, x, symbol] : {std::tuple{"moreBelow", 288, "\u2193"}, std::tuple{"moreAbove", 298, "\u2191"}}) {
    QJsonObject more = Anchor(field, x, 245, "centre", false, "large");
    more["symbol"] = QString::fromUtf8(symbol);
    more["colour"] = exchange::White;
    anchors.append(more);
  }

  QJsonArray lineSelect;
  for (int i = 0; i < exchange::LineCount; ++i) {
    const QString name = QString::number(i % exchange::RowCount + 1) + (i < exchange::RowCount ? "L" : "R");
    lineSelect.append(Key(name, QString(), {i < exchange::RowCount ? 9.0 : 325.0,
                                            double(mcdu::LineSelectY[i % exchange::RowCount]), 28, 20}));
  }
  return {
      {"page", PageName(exchange::Layout::Airbus)},
      {"titleBase", "Kestrane (Airbus)"},
      {"width", 361},
      {"height", 567},
      {"screen", QJsonObject{{"x", 40}, {"y", 18}, {"w", 282}, {"h", 240}}},
      {"keys", keys},
      {"lineSelect", lineSelect},
      {"anchors", anchors},
      {"fonts", QJsonObject{{"large", 16}, {"small", 8}}},
      // A right data line "OOOO/OOOO" is four amber boxes, a slash and four
      // more, in the large font; sizes in ems, as the face shrinks an "O".
      {"boxes", QJsonObject{{"marker", "OOOO/OOOO"}, {"rightOnly", true}, {"font", "large"},
                            {"width", 0.336}, {"height", 0.94}, {"step", 0.386}, {"colour", exchange::Amber}}},
      {"colours", QJsonArray{"#00ff00", "#ffffff", "#00ffff", "#ff9614", "#ff00ff"}},
      {"notOperational", QJsonObject{{"x", 180}, {"y", 50}, {"align", "centre"}, {"colour", "#ff9614"}}},
  };
}

}  // namespace

QJsonObject PageLayout(exchange::Layout layout) {
  return layout == exchange::Layout::Boeing ? BoeingLayout() : AirbusLayout();
}

}  // namespace web

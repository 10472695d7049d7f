/*
 * Turns the gauge's link state and last published screen into a flat JSON object of named fields.
 * SetStatusFields and SetScreenFields write into the same view object. ChangedFields compares two
 * successive views, so only the differing fields need to be sent on. Screen texts go through
 * FieldText with their array width and are widened from Latin-1.
 */
#include "web/unitview.h"

#include <QString>

#include "platform/exchange/displaystate.h"

namespace web {

namespace {

// Latin-1 maps each byte to one character, so a byte such as 0xB0 survives as a single character.
QString Text(const char* field, size_t width) {
  const std::string_view text = exchange::FieldText(field, width);
  return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// The width is taken from the array type, so a call cannot pass a width other than the field's
// own.
template <size_t N>
QString Text(const char (&field)[N]) {
  return Text(field, N);
}

// Example: "data" and 3 give "data3".
QString Indexed(const char* name, int index) { return QString::fromLatin1(name) + QString::number(index); }

}  // namespace

// Any layout other than Boeing gives "airbus".
const char* PageName(exchange::Layout layout) { return layout == exchange::Layout::Boeing ? "boeing" : "airbus"; }

void SetStatusFields(QJsonObject& view, bool linkOpen, const exchange::GaugeStatusCopy& gauge) {
  // Both status fields are written on every call, whichever gauge is loaded.
  for (exchange::Layout layout : {exchange::Layout::Boeing, exchange::Layout::Airbus}) {
    const exchange::DisplayState state = exchange::DecideState(linkOpen, gauge, layout);
    view[QStringLiteral("status.") + PageName(layout)] = QString::fromLatin1(exchange::StatusWord(state));
  }
  const auto loaded = exchange::LayoutOfGaugeId(gauge.gaugeId);
  // Empty when the link is closed or the gauge id maps to no layout.
  view[QStringLiteral("gauge")] = linkOpen && loaded ? QString::fromLatin1(PageName(*loaded)) : QString();
}

void SetScreenFields(QJsonObject& view, exchange::Layout layout, const exchange::PublishedScreen& s) {
  view[QStringLiteral("screen")] = QString::fromLatin1(PageName(layout));
  view[QStringLiteral("title")] = Text(s.title);
  view[QStringLiteral("page")] = Text(s.pageNumber);
  view[QStringLiteral("scratchpad")] = Text(s.scratchpad);
  for (int i = 0; i < exchange::LineCount; ++i) {
    view[Indexed("data", i)] = Text(s.dataLines[i]);
    view[Indexed("label", i)] = Text(s.labelLines[i]);
  }
  if (layout == exchange::Layout::Boeing) {
    for (int k = 0; k < exchange::RowCount; ++k) view[Indexed("centre", k)] = Text(s.centreLines[k]);
    view[QStringLiteral("highlight")] = s.row1Highlight;
  } else {
    for (int i = 0; i < exchange::LineCount; ++i) {
      view[Indexed("dataColour", i)] = int(s.dataColours[i]);
      view[Indexed("labelColour", i)] = int(s.labelColours[i]);
    }
    view[QStringLiteral("moreBelow")] = s.moreBelow;
    view[QStringLiteral("moreAbove")] = s.moreAbove;
  }
}

// Removals are not reported. Example: before {a:1,b:2} and after {a:1,b:3,c:4} give {b:3,c:4}.
QJsonObject ChangedFields(const QJsonObject& before, const QJsonObject& after) {
  QJsonObject changed;
  for (auto it = after.begin(); it != after.end(); ++it) {
    const auto old = before.constFind(it.key());
    if (old == before.constEnd() || old.value() != it.value()) changed.insert(it.key(), it.value());
  }
  return changed;
}

}  // namespace web

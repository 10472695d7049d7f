// What a browser is shown of the unit, as flat named fields: the link state
// as each layout's page words it, and the last screen read. A change goes to
// the browsers as only the fields that differ.
#pragma once

#include <QJsonObject>

#include "platform/exchange/publishedscreen.h"

namespace web {

// Page name of a layout: "boeing", "airbus".
const char* PageName(exchange::Layout layout);

// "status.boeing" and "status.airbus": the title word a display of that
// layout would show; "gauge": the page name of the loaded gauge, or "".
void SetStatusFields(QJsonObject& view, bool linkOpen, const exchange::GaugeStatusCopy& gauge);

// The screen of the loaded layout, after FinishScreenRead: "screen" (its page
// name), "title", "page", "scratchpad", "data0".."data11",
// "label0".."label11"; Boeing adds "centre0".."centre5" and "highlight";
// Airbus adds "dataColour0".., "labelColour0".., "moreBelow", "moreAbove".
// Texts keep one character per byte (0xB0 the degree sign).
void SetScreenFields(QJsonObject& view, exchange::Layout layout, const exchange::PublishedScreen& screen);

// The fields of `after` that are new or differ from `before`.
QJsonObject ChangedFields(const QJsonObject& before, const QJsonObject& after);

}  // namespace web

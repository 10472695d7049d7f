// The GPS service the host hands out while no component has registered one:
// it knows no property and has no values, so a gauge that asks gets "no".
#pragma once

#include "platform/gauges/gauges.h"

namespace sim {

GpsPropertyService* EmptyGpsPropertyService();
GpsObject* EmptyGpsObject();

}  // namespace sim

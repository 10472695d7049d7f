// The FMC's hold on the simulator's GPS service "fs9gps": the service's
// interfaces and the one facility request that may be pending.
#pragma once

#include <cstdint>

#include "platform/gauges/gauges.h"

namespace fmc {

class GpsLink {
 public:
  // Asks the host for the GPS service; without a host, or a host without
  // one, every interface stays null.
  GpsLink();
  ~GpsLink();
  GpsLink(const GpsLink&) = delete;
  GpsLink& operator=(const GpsLink&) = delete;

  // Reads a number property by name; false when the GPS does not give it.
  bool ReadNumber(const char* property, double* value) const;

  GpsObject* gpsService = nullptr;
  GpsPropertyService* propertyService = nullptr;
  GpsValues* values = nullptr;

  int32_t pendingType = 0;  // 0: no request pending
};

}  // namespace fmc

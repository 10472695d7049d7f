#include "fmc/core/gpslink.h"

#include "fmc/core/host.h"

namespace fmc {

namespace {
constexpr const char* kGpsServiceName = "fs9gps";
}  // namespace

GpsLink::GpsLink() {
  const HostFunctions* host = Host();
  if (host == nullptr) return;
  if (host->GetGpsPropertyService != nullptr) propertyService = host->GetGpsPropertyService(kGpsServiceName);
  if (host->GetGpsService != nullptr) gpsService = host->GetGpsService(kGpsServiceName);
  if (gpsService != nullptr && gpsService->ops != nullptr && gpsService->ops->GetValues != nullptr) {
    values = gpsService->ops->GetValues(gpsService);
  }
}

bool GpsLink::ReadNumber(const char* property, double* value) const {
  if (propertyService == nullptr || values == nullptr) return false;
  int32_t id = 0;
  if (propertyService->ops->GetGpsPropertyId(propertyService, property, &id) == 0) return false;
  return values->ops->GetGpsNumber(values, id, value) != 0;
}

// The host hands each interface out with a reference for the caller.
GpsLink::~GpsLink() {
  if (gpsService != nullptr && gpsService->ops != nullptr && gpsService->ops->Release != nullptr) {
    gpsService->ops->Release(gpsService);
  }
  if (propertyService != nullptr && propertyService->ops != nullptr && propertyService->ops->Release != nullptr) {
    propertyService->ops->Release(propertyService);
  }
}

}  // namespace fmc

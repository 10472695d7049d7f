#include "sim/host/emptygps.h"

namespace sim {

namespace {

constexpr int32_t NoInterface = -1;

int32_t ServiceQuery(GpsPropertyService*, const char*, void** out) {
  // The out-parameter is cleared first, so a caller that ignores the -1 result still holds null.
  if (out) *out = nullptr;
  return NoInterface;
}
uint32_t ServiceAddRef(GpsPropertyService*) { return 1; }
uint32_t ServiceRelease(GpsPropertyService*) { return 1; }
int32_t ServicePropertyId(GpsPropertyService*, const char*, int32_t* id) {
  if (id) *id = -1;
  return 0;
}

int32_t ValuesGetNumber(GpsValues*, int32_t, double* value) {
  if (value) *value = 0.0;
  return 0;
}
int32_t ValuesGetString(GpsValues*, int32_t, const char** text) {
  if (text) *text = "";
  return 0;
}
int32_t ValuesSetNumber(GpsValues*, int32_t, double) { return 0; }
int32_t ValuesSetString(GpsValues*, int32_t, const char*) { return 0; }

const GpsValuesOps ValuesOps = {ValuesGetNumber, ValuesGetString, ValuesSetNumber, ValuesSetString};
GpsValues values = {&ValuesOps};

int32_t ObjectQuery(GpsObject*, const char*, void** out) {
  if (out) *out = nullptr;
  return NoInterface;
}
uint32_t ObjectAddRef(GpsObject*) { return 1; }
uint32_t ObjectRelease(GpsObject*) { return 1; }
// Every caller gets the same static values table.
GpsValues* ObjectValues(GpsObject*) { return &values; }

const GpsPropertyServiceOps ServiceOps = {ServiceQuery, ServiceAddRef, ServiceRelease, ServicePropertyId};
GpsPropertyService service = {&ServiceOps};
const GpsObjectOps ObjectOps = {ObjectQuery, ObjectAddRef, ObjectRelease, ObjectValues};
GpsObject object = {&ObjectOps};

}  // namespace

GpsPropertyService* EmptyGpsPropertyService() { return &service; }
GpsObject* EmptyGpsObject() { return &object; }

}  // namespace sim

// The C operation tables a gauge calls. Each shim starts with the table
// pointer, so the object a gauge holds leads back to its service. Nothing
// thrown inside may cross into a gauge.
#include <cstring>

#include "sim/gps/gpsservice.h"

namespace gps {

namespace {

// A null interface pointer gives a null owner, which every function below turns into a 0 result
// without touching the service.
template <typename Shim, typename Interface>
GpsService* OwnerOf(Interface* self) {
  return self ? reinterpret_cast<Shim*>(self)->owner : nullptr;
}

// Every query for another interface fails: the out pointer is cleared and -1 returned.
int32_t NoInterface(void** out) {
  if (out) *out = nullptr;
  return -1;
}
// The service belongs to the simulator; counts are not kept.
uint32_t KeepAlive() { return 1; }

int32_t PropertyQuery(GpsPropertyService*, const char*, void** out) { return NoInterface(out); }
uint32_t PropertyAddRef(GpsPropertyService*) { return KeepAlive(); }
uint32_t PropertyRelease(GpsPropertyService*) { return KeepAlive(); }
// id is cleared before any check, so after a failed lookup the gauge holds 0, an id PropertyById
// never accepts.
int32_t GetGpsPropertyId(GpsPropertyService* self, const char* name, int32_t* id) {
  if (id) *id = 0;
  if (!self || !name || !id) return 0;
  const PropertyInfo* info = FindProperty(name);
  if (!info) return 0;
  *id = int32_t(info->id);
  return 1;
}

int32_t ObjectQuery(GpsObject*, const char*, void** out) { return NoInterface(out); }
uint32_t ObjectAddRef(GpsObject*) { return KeepAlive(); }
uint32_t ObjectRelease(GpsObject*) { return KeepAlive(); }
GpsValues* GetValues(GpsObject* self) {
  GpsService* owner = OwnerOf<GpsObjectShim>(self);
  return owner ? owner->Values() : nullptr;
}

// The output is zeroed before any check and again after a throw, so each failing path leaves 0 and
// returns 0.
int32_t GetGpsNumber(GpsValues* self, int32_t id, double* value) {
  if (value) *value = 0.0;
  GpsService* owner = OwnerOf<GpsValuesShim>(self);
  if (!owner || !value) return 0;
  try {
    return owner->GetNumber(id, *value) ? 1 : 0;
  } catch (...) {
    *value = 0.0;
    return 0;
  }
}

// Empty is static so the pointer outlives the call; on success text points into the service's one
// text buffer, which the next text read overwrites.
int32_t GetGpsString(GpsValues* self, int32_t id, const char** text) {
  static const char Empty[] = "";
  if (text) *text = Empty;
  GpsService* owner = OwnerOf<GpsValuesShim>(self);
  if (!owner || !text) return 0;
  try {
    return owner->GetText(id, *text) ? 1 : 0;
  } catch (...) {
    *text = Empty;
    return 0;
  }
}

int32_t SetGpsNumber(GpsValues* self, int32_t id, double value) {
  GpsService* owner = OwnerOf<GpsValuesShim>(self);
  if (!owner) return 0;
  try {
    return owner->SetNumber(id, value) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

// A null text is refused here, before the service could build a string from it.
int32_t SetGpsString(GpsValues* self, int32_t id, const char* text) {
  GpsService* owner = OwnerOf<GpsValuesShim>(self);
  if (!owner || !text) return 0;
  try {
    return owner->SetText(id, text) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace

const GpsPropertyServiceOps PropertyServiceOps = {PropertyQuery, PropertyAddRef, PropertyRelease, GetGpsPropertyId};
const GpsObjectOps ObjectOps = {ObjectQuery, ObjectAddRef, ObjectRelease, GetValues};
const GpsValuesOps ValuesOps = {GetGpsNumber, GetGpsString, SetGpsNumber, SetGpsString};

}  // namespace gps

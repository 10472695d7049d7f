/* The gauge-module interface between the simulator and a gauge library.
 *
 * A module exports two records by name: `ImportTable`, whose host-table slot
 * the simulator fills before the module's init routine runs, and `Linkage`,
 * which lists the module's gauges. Every host service a gauge uses goes
 * through the host function table. Plain C so host and module may be built
 * by different compilers. */
#ifndef KESTRANE_PLATFORM_GAUGES_H
#define KESTRANE_PLATFORM_GAUGES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KESTRANE_IMPORT_TABLE_SYMBOL "ImportTable"
#define KESTRANE_LINKAGE_SYMBOL "Linkage"

/* Service codes a gauge callback receives. */
enum {
  GAUGE_SERVICE_PRE_INSTALL = 0,
  GAUGE_SERVICE_POST_INSTALL = 1,
  GAUGE_SERVICE_PRE_INITIALIZE = 2,
  GAUGE_SERVICE_POST_INITIALIZE = 3,
  GAUGE_SERVICE_PRE_UPDATE = 4,
  GAUGE_SERVICE_POST_UPDATE = 5,
  GAUGE_SERVICE_PRE_GENERATE = 6,
  GAUGE_SERVICE_POST_GENERATE = 7,
  GAUGE_SERVICE_PRE_DRAW = 8,
  GAUGE_SERVICE_POST_DRAW = 9,
  GAUGE_SERVICE_PRE_KILL = 10,
  GAUGE_SERVICE_POST_KILL = 11,
  GAUGE_SERVICE_PANEL_OPEN = 12,
  GAUGE_SERVICE_PANEL_CLOSE = 13,
  GAUGE_SERVICE_LOADED = 14,
  GAUGE_SERVICE_UNLOADED = 15
};

/* Module variable numbers the system reads, and where the value sits.
 * Packed words are decimal digits, four bits each, in the low 32 bits of
 * value.integer (the rest cleared). */
enum {
  MODULE_VAR_ADF1_FREQUENCY = 16,          /* hundreds, tens, units of kHz: 350.5 -> 0x350 */
  MODULE_VAR_ADF1_EXTENDED_FREQUENCY = 18, /* thousands in bits 8..11, tenths in 0..3: 1234.5 -> 0x105 */
  MODULE_VAR_NAV1_FREQUENCY = 24,          /* digits after the leading 1: 110.30 MHz -> 0x1030 */
  MODULE_VAR_NAV2_FREQUENCY = 27,
  MODULE_VAR_VOR1_OBS = 45,   /* degrees, value.number */
  MODULE_VAR_NAV1_IDENT = 47, /* value.text, kept by the simulator */
  MODULE_VAR_VOR2_OBS = 54,
  MODULE_VAR_NAV2_IDENT = 56,
  MODULE_VAR_ON_GROUND = 60,          /* 1 or 0 in value.integer */
  MODULE_VAR_LATITUDE = 71,           /* value.number: degrees x 40007000 / 360 */
  MODULE_VAR_LONGITUDE = 72,          /* value.number: degrees x 2^48 / 360 */
  MODULE_VAR_MAGNETIC_VARIATION = 82, /* degrees, east positive, value.number */
  MODULE_VAR_SIMULATION_TIME = 604    /* seconds, value.number */
};

/* The 28-byte module variable record. The two words after the number hold a
 * data pointer for shared variables; the value holds a number, or a text
 * pointer for the ident variables. */
#pragma pack(push, 4)
typedef struct ModuleVar {
  int32_t id;
  union {
    uint32_t words[2];
    void* pointer;
  } link;
  union {
    double number;
    const char* text;
    int64_t integer;
  } value;
  uint8_t reserved[8];
} ModuleVar;
#pragma pack(pop)

/* GPS service, reached by name ("fs9gps"). Objects are tables of operations
 * in a fixed order, as the simulator's component model hands them out. */
typedef struct GpsPropertyService GpsPropertyService;
typedef struct GpsObject GpsObject;
typedef struct GpsValues GpsValues;

typedef struct GpsPropertyServiceOps {
  int32_t (*QueryInterface)(GpsPropertyService* self, const char* iid, void** out);
  uint32_t (*AddRef)(GpsPropertyService* self);
  uint32_t (*Release)(GpsPropertyService* self);
  /* Non-zero when the name is known; *id then addresses the property. */
  int32_t (*GetGpsPropertyId)(GpsPropertyService* self, const char* name, int32_t* id);
} GpsPropertyServiceOps;
struct GpsPropertyService {
  const GpsPropertyServiceOps* ops;
};

typedef struct GpsObjectOps {
  int32_t (*QueryInterface)(GpsObject* self, const char* iid, void** out);
  uint32_t (*AddRef)(GpsObject* self);
  uint32_t (*Release)(GpsObject* self);
  /* The fourth operation: the value interface of this GPS. */
  GpsValues* (*GetValues)(GpsObject* self);
} GpsObjectOps;
struct GpsObject {
  const GpsObjectOps* ops;
};

typedef struct GpsValuesOps {
  int32_t (*GetGpsNumber)(GpsValues* self, int32_t id, double* value);
  /* The text stays owned by the GPS; read it before the next call. */
  int32_t (*GetGpsString)(GpsValues* self, int32_t id, const char** text);
  int32_t (*SetGpsNumber)(GpsValues* self, int32_t id, double value);
  int32_t (*SetGpsString)(GpsValues* self, int32_t id, const char* text);
} GpsValuesOps;
struct GpsValues {
  const GpsValuesOps* ops;
};

/* Drawing elements of a gauge. The system's gauges have one static image. */
typedef struct GaugeElement {
  int32_t kind;           /* 0 = static image */
  int32_t bitmapResource; /* 4096 */
  int32_t width, height;  /* 10 x 10 */
  int32_t bitsPerPixel;   /* 8 */
} GaugeElement;

typedef struct GaugeHeader GaugeHeader;
typedef void (*GaugeCallback)(GaugeHeader* gauge, int32_t serviceCode, uintptr_t extra);
typedef void (*ElementRoutine)(GaugeElement** elements);

/* The seven standard element routines, passed through to the host. */
typedef struct ElementRoutines {
  ElementRoutine install, initialize, update, generate, draw, kill, save;
} ElementRoutines;

#define GAUGE_HEADER_VERSION 800

struct GaugeHeader {
  int32_t version; /* GAUGE_HEADER_VERSION */
  const char* name;
  GaugeElement** elements; /* null-terminated */
  ElementRoutines routines;
  int32_t size;
  GaugeCallback callback;
};

typedef struct HostFunctions {
  void (*UpdateModuleVar)(ModuleVar* record);
  void (*LookupSharedVar)(ModuleVar* record, const char* name);
  int32_t (*GetNamedVarId)(const char* name);
  double (*GetNamedVar)(int32_t id);
  void (*SetNamedVar)(int32_t id, double value);
  /* Non-zero on success; each out pointer may be null. */
  int32_t (*ExecuteCalculatorCode)(const char* code, double* number, int32_t* integer, const char** text);
  int32_t (*GetUnitsId)(const char* name);
  int32_t (*GetAircraftVarId)(const char* name);
  double (*ReadAircraftVar)(int32_t variable, int32_t units, int32_t index);
  int32_t (*TriggerEvent)(int32_t event, uint32_t parameter);
  GpsPropertyService* (*GetGpsPropertyService)(const char* name);
  GpsObject* (*GetGpsService)(const char* name);
  ElementRoutines elementRoutines;
} HostFunctions;

#define IMPORT_TABLE_MAGIC 0x0000000F

typedef struct ImportTableRecord {
  uint32_t magic;            /* IMPORT_TABLE_MAGIC */
  const HostFunctions* host; /* filled by the simulator at load */
  uintptr_t reserved[2];     /* 0, 0 */
} ImportTableRecord;

#define LINKAGE_MODULE_NUMBER 0x13
#define LINKAGE_VERSION 0x0900

typedef struct LinkageRecord {
  uint32_t moduleNumber; /* LINKAGE_MODULE_NUMBER */
  uint32_t version;      /* LINKAGE_VERSION */
  void (*init)(void);
  void (*deinit)(void);
  GaugeHeader** gauges; /* null-terminated */
} LinkageRecord;

#ifdef __cplusplus
}
#endif

#endif

// A library that looks like a gauge module but lists no gauges: it exports
// ImportTable and no Linkage.
#include "platform/gauges/gauges.h"

extern "C" {
__attribute__((visibility("default"))) ImportTableRecord ImportTable = {IMPORT_TABLE_MAGIC, nullptr, {0, 0}};
}

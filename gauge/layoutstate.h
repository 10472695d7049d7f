// The two data collector gauges and the state each kind shares across all
// its instances. What else differs between them is one record per kind in
// collector.cpp.
#pragma once

#include <cstdint>

#include "platform/exchange/unitdescription.h"

namespace gauge {

enum class Kind { Boeing, Airbus };

constexpr exchange::Layout LayoutOf(Kind kind) {
  return kind == Kind::Boeing ? exchange::Layout::Boeing : exchange::Layout::Airbus;
}

constexpr uint32_t LinkBufferSize = 1500;
constexpr int TextBufferSize = 52;

struct KindState {
  bool loaded = false;
  int32_t instanceCount = 0;
  bool linked = false;
  double lastPublishTime = 0.0;  // simulation seconds
  uint8_t status = 0;            // 1 once a load found the link up
  uint8_t linkBuffer[LinkBufferSize] = {};
  char textBuffer[TextBufferSize] = {};
};

KindState& StateOf(Kind kind);

}  // namespace gauge

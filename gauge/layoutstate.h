// The two data collector gauges, one per layout, and the state each layout's
// gauge shares across all its instances. What else differs between them is
// one record per layout in collector.cpp.
#pragma once

#include <cstdint>

#include "platform/exchange/unitdescription.h"

namespace gauge {

constexpr uint32_t LinkBufferSize = 1500;
constexpr int TextBufferSize = 52;

struct LayoutState {
  bool loaded = false;
  int32_t instanceCount = 0;
  bool linked = false;
  double lastPublishTime = 0.0;  // simulation seconds
  uint8_t status = 0;            // 1 once a load found the link up
  uint8_t linkBuffer[LinkBufferSize] = {};
  char textBuffer[TextBufferSize] = {};
};

LayoutState& StateOf(exchange::Layout layout);

}  // namespace gauge

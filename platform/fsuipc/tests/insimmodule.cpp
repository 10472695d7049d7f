// A module loaded with dlopen, as the gauge module is: it links the client
// on its own and reaches the server only through the host's exported entry.
#include <cstdint>

#include "platform/exchange/exchangeblock.h"
#include "platform/fsuipc/fsuipc.h"

extern "C" __attribute__((visibility("default"))) int32_t ModuleRoundTrip(uint32_t value, uint32_t* readBack) {
  static uint8_t buffer[1500];
  fsuipc::Result result = fsuipc::Result::Ok;
  if (!fsuipc::OpenLinkInSim(0, &result, buffer, sizeof buffer)) return int32_t(result);
  if (!fsuipc::QueueWrite(exchange::GaugeId.offset, 4, &value, &result) ||
      !fsuipc::QueueRead(exchange::GaugeId.offset, 4, readBack, &result) || !fsuipc::ProcessLink(&result)) {
    fsuipc::CloseLink();
    return int32_t(result);
  }
  fsuipc::CloseLink();
  return int32_t(fsuipc::Result::Ok);
}

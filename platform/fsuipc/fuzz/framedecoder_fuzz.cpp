// libFuzzer target for the frame decoder and the exchange check: whatever
// bytes arrive, decoding a stream of frames never reads outside them, and an
// accepted exchange or key append only touches the offset space.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/fsuipc/wire.h"

namespace wire = fsuipc::wire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static uint8_t space[wire::SpaceSize];
  static uint8_t reply[wire::MaxPayload];
  std::span<const uint8_t> rest(data, size);
  while (!rest.empty()) {
    auto frame = wire::DecodeFrame(rest);
    if (frame.status != wire::DecodeStatus::Ok) break;
    if (frame.frameSize < wire::HeaderSize || frame.frameSize > rest.size()) std::abort();
    if (frame.header.type == wire::FrameType::Exchange) {
      auto check = wire::CheckExchange(frame.payload);
      if (check.ok) {
        // Apply it as the server does; ASan catches any stray copy.
        uint32_t replied = 0;
        wire::ForEachRequest(frame.payload, [&](const wire::Request& r) {
          if (r.size == 0 || r.offset + r.size > wire::SpaceSize) std::abort();
          if (r.write) {
            std::memcpy(space + r.offset, r.data, r.size);
          } else {
            std::memcpy(reply + replied, space + r.offset, r.size);
            replied += r.size;
          }
        });
        if (replied != check.readBytes) std::abort();
      }
    }
    if (frame.header.type == wire::FrameType::Key) {
      auto check = wire::CheckKey(frame.payload);
      if (check.ok) {
        auto answer = wire::AppendKeys(std::span<uint8_t, wire::SpaceSize>(space, wire::SpaceSize), check);
        if (answer.accepted > check.count) std::abort();
      }
    }
    rest = rest.subspan(frame.frameSize);
  }
  return 0;
}

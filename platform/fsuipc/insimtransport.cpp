// The in-sim variant: frames go to the simulator executable's exported
// exchange entry by a direct call, with frame and reply in the caller's buffer.
#include <dlfcn.h>

#include "platform/fsuipc/link.h"
#include "platform/gauges/hostexports.h"

namespace fsuipc {

namespace {

class InSimTransport : public Transport {
 public:
  explicit InSimTransport(KestraneHostOffsetExchangeFn exchange) : exchange_(exchange) {}

  bool RoundTrip(std::span<const uint8_t> frame, uint8_t* reply, size_t replyCapacity, size_t* replySize,
                 Result* result) override {
    *replySize = 0;
    int32_t answered = exchange_(frame.data(), frame.size(), reply, replyCapacity, replySize);
    if (answered == 0) {
      *result = Result::NoServer;
      return false;
    }
    if (answered < 0 || *replySize > replyCapacity) {
      *result = Result::BadReply;
      return false;
    }
    return true;
  }

 private:
  KestraneHostOffsetExchangeFn exchange_;
};

}  // namespace

std::unique_ptr<Transport> OpenInSimTransport(uint8_t* scratch, size_t scratchSize, Result* result) {
  auto exchange = reinterpret_cast<KestraneHostOffsetExchangeFn>(dlsym(RTLD_DEFAULT, KESTRANE_HOST_OFFSET_EXCHANGE));
  if (exchange == nullptr) {
    *result = Result::NoServer;
    return nullptr;
  }
  // The handshake proves a server is running now and speaks our version.
  auto transport = std::make_unique<InSimTransport>(exchange);
  if (!Handshake(*transport, scratch, scratchSize, result)) return nullptr;
  return transport;
}

}  // namespace fsuipc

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

  bool RoundTrip(std::span<const uint8_t> frame, uint8_t* reply, size_t replyCapacity,
                 size_t* replySize, Result* result) override {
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
  auto exchange = reinterpret_cast<KestraneHostOffsetExchangeFn>(
      dlsym(RTLD_DEFAULT, KESTRANE_HOST_OFFSET_EXCHANGE));
  if (exchange == nullptr) {
    *result = Result::NoServer;
    return nullptr;
  }
  // The handshake proves a server is running now and speaks our version.
  auto transport = std::make_unique<InSimTransport>(exchange);
  wire::WriteHeader(scratch, wire::FrameType::Hello, 0);
  uint8_t* reply = scratch + wire::HeaderSize;
  size_t replyCapacity = scratchSize - wire::HeaderSize;
  size_t replySize = 0;
  if (!transport->RoundTrip({scratch, wire::HeaderSize}, reply, replyCapacity, &replySize, result))
    return nullptr;
  auto decoded = wire::DecodeFrame({reply, replySize}, uint32_t(replyCapacity - wire::HeaderSize));
  if (decoded.status == wire::DecodeStatus::Bad && decoded.error == wire::ErrorCode::VersionMismatch) {
    *result = Result::VersionMismatch;
    return nullptr;
  }
  if (decoded.status != wire::DecodeStatus::Ok) {
    *result = Result::BadReply;
    return nullptr;
  }
  if (decoded.header.type == wire::FrameType::Error && !decoded.payload.empty() &&
      wire::ErrorCode(decoded.payload[0]) == wire::ErrorCode::VersionMismatch) {
    *result = Result::VersionMismatch;
    return nullptr;
  }
  if (decoded.header.type != wire::FrameType::Welcome || decoded.payload.size() != 4 ||
      wire::ReadU32(decoded.payload.data()) != wire::SpaceSize) {
    *result = Result::BadReply;
    return nullptr;
  }
  *result = Result::Ok;
  return transport;
}

}  // namespace fsuipc

#include "sim/offsets/hostentry.h"

#include <mutex>

#include "platform/gauges/hostexports.h"

namespace offsets {

namespace {

// Guards the pointer, not the space: stopping the service must not race an
// exchange still running on the gauge thread.
std::mutex registryMutex;
OffsetSpace* servedSpace = nullptr;

}  // namespace

void ServeInProcess(OffsetSpace* space) {
  std::lock_guard lock(registryMutex);
  servedSpace = space;
}

}  // namespace offsets

// Returns 1 with a whole reply frame (a Reply, or an Error saying why the
// request was refused), 0 when no server runs, -1 when not even an Error fits.
extern "C" __attribute__((visibility("default"))) int32_t KestraneHostOffsetExchange(const uint8_t* request,
                                                                                     size_t requestSize, uint8_t* reply,
                                                                                     size_t replyCapacity,
                                                                                     size_t* replySize) {
  namespace wire = fsuipc::wire;
  if (replySize != nullptr) *replySize = 0;
  std::lock_guard lock(offsets::registryMutex);
  if (offsets::servedSpace == nullptr) return 0;
  if (reply == nullptr || replySize == nullptr || replyCapacity < wire::HeaderSize + 1) return -1;
  offsets::Answer answer;
  auto frame = wire::DecodeFrame({request, request == nullptr ? 0 : requestSize});
  if (frame.status == wire::DecodeStatus::Bad)
    answer = offsets::Refuse(frame.error, frame.why, reply, replyCapacity);
  else if (frame.status == wire::DecodeStatus::NeedMore || frame.frameSize != requestSize)
    answer = offsets::Refuse(wire::ErrorCode::BadFrame, "not one whole frame", reply, replyCapacity);
  else
    answer = offsets::AnswerFrame(*offsets::servedSpace, frame, reply, replyCapacity);
  *replySize = answer.replySize;
  return answer.replySize > 0 ? 1 : -1;
}

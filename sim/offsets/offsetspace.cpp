/*
 * Applies client frames to a fixed byte array under one mutex and builds each reply frame in the
 * caller's buffer. AnswerFrame sends a decoded frame by type to Welcome, Exchange or Key. Each of
 * these checks the payload and the reply capacity before it touches the space. Any failure becomes
 * an Error frame through Refuse, with refused set. Read and Write give bounded direct access under
 * the same lock, and the counters are only touched while it is held.
 */
#include "sim/offsets/offsetspace.h"

#include <cstring>

namespace offsets {

namespace wire = fsuipc::wire;

Answer Refuse(wire::ErrorCode code, const char* why, uint8_t* reply, size_t capacity) {
  Answer a;
  a.refused = true;
  a.why = why;
  // The reply size is whatever WriteError fitted into capacity; why is kept for the caller's log
  // line.
  a.replySize = wire::WriteError(reply, capacity, code, why);
  return a;
}

Answer OffsetSpace::Welcome(uint8_t* reply, size_t capacity) const {
  // Needs room for the header plus a 4-byte payload carrying the space size.
  if (capacity < wire::HeaderSize + 4)
    return Refuse(wire::ErrorCode::BadRequest, "no room for the reply", reply, capacity);
  wire::WriteHeader(reply, wire::FrameType::Welcome, 4);
  wire::WriteU32(reply + wire::HeaderSize, wire::SpaceSize);
  return {wire::HeaderSize + 4, false, ""};
}

Answer OffsetSpace::Exchange(std::span<const uint8_t> payload, uint8_t* reply, size_t capacity) {
  return Exchange(payload, wire::CheckExchange(payload), reply, capacity);
}

Answer OffsetSpace::Exchange(std::span<const uint8_t> payload, const wire::ExchangeCheck& check, uint8_t* reply,
                             size_t capacity) {
  if (!check.ok) return Refuse(wire::ErrorCode::BadRequest, check.why, reply, capacity);
  // Both checks run before the lock, so a refused frame changes no byte. For example, two
  // 2048-byte reads need HeaderSize + 4096 bytes of capacity.
  if (capacity < wire::HeaderSize + check.readBytes)
    return Refuse(wire::ErrorCode::BadRequest, "no room for the reply", reply, capacity);
  uint8_t* out = reply + wire::HeaderSize;
  {
    std::lock_guard lock(mutex_);
    // Requests are applied in payload order, so a read that follows a write in the same exchange
    // sees that write.
    wire::ForEachRequest(payload, [&](const wire::Request& r) {
      if (r.write) {
        std::memcpy(bytes_.data() + r.offset, r.data, r.size);
      } else {
        std::memcpy(out, bytes_.data() + r.offset, r.size);
        // Reads are packed back to back in request order, right after the header.
        out += r.size;
      }
    });
    ++exchanges_;
    readBytes_ += check.readBytes;
  }
  wire::WriteHeader(reply, wire::FrameType::Reply, check.readBytes);
  return {wire::HeaderSize + check.readBytes, false, ""};
}

Answer OffsetSpace::Key(std::span<const uint8_t> payload, uint8_t* reply, size_t capacity) {
  const wire::KeyCheck check = wire::CheckKey(payload);
  if (!check.ok) return Refuse(wire::ErrorCode::BadRequest, check.why, reply, capacity);
  if (capacity < wire::HeaderSize + wire::KeyReplySize)
    return Refuse(wire::ErrorCode::BadRequest, "no room for the reply", reply, capacity);
  wire::KeyAnswer answer;
  {
    std::lock_guard lock(mutex_);
    // The ring update happens under the lock, so it cannot interleave with an Exchange or another
    // Key frame.
    answer = wire::AppendKeys(bytes_, check);
    ++exchanges_;
  }
  wire::WriteKeyReply(reply, answer);
  return {wire::HeaderSize + wire::KeyReplySize, false, ""};
}

bool OffsetSpace::Read(uint32_t offset, std::span<uint8_t> out) const {
  // The sum is taken in 64 bits so it cannot wrap. For example, offset 0xFFFF with 2 bytes gives
  // 0x10001, which is past a 64 KiB space, so Read returns false.
  if (uint64_t(offset) + out.size() > bytes_.size()) return false;
  std::lock_guard lock(mutex_);
  std::memcpy(out.data(), bytes_.data() + offset, out.size());
  return true;
}

bool OffsetSpace::Write(uint32_t offset, std::span<const uint8_t> in) {
  if (uint64_t(offset) + in.size() > bytes_.size()) return false;
  std::lock_guard lock(mutex_);
  std::memcpy(bytes_.data() + offset, in.data(), in.size());
  return true;
}

uint64_t OffsetSpace::ExchangeCount() const {
  std::lock_guard lock(mutex_);
  return exchanges_;
}

uint64_t OffsetSpace::ReadByteCount() const {
  std::lock_guard lock(mutex_);
  return readBytes_;
}

Answer AnswerFrame(OffsetSpace& space, const wire::DecodedFrame& frame, uint8_t* reply, size_t capacity) {
  switch (frame.header.type) {
    case wire::FrameType::Hello: return space.Welcome(reply, capacity);
    case wire::FrameType::Exchange: return space.Exchange(frame.payload, reply, capacity);
    case wire::FrameType::Key: return space.Key(frame.payload, reply, capacity);
    default:
      return Refuse(wire::ErrorCode::NotExpected, "only Hello, Exchange and Key frames are served", reply, capacity);
  }
}

}  // namespace offsets

/*
 * Encodes and checks the link's frames. Each frame is an 8-byte header (two magic bytes, a
 * version, a type and a 32-bit payload length) followed by its payload. DecodeFrame works on a
 * growing receive buffer: it refuses a bad header as soon as the offending byte shows and
 * otherwise asks for more until the whole frame is there. CheckExchange validates exchange
 * payloads (a count, then offset/word requests, with writes carrying their data). ExchangeBuilder
 * builds them, reserving room for both the frame and its reply in one caller-owned buffer. Key
 * frames carry a ring offset and entries, which AppendKeys copies into a ring in the offset space
 * tracked by 16-bit head and tail counters; WriteKeyReply reports the result back.
 */
#include "platform/fsuipc/wire.h"

#include <algorithm>
#include <cstring>

namespace fsuipc::wire {

namespace {

// Any byte outside the listed types falls out of the switch and returns false. A new frame type
// needs a case here, or DecodeFrame will refuse it.
bool KnownType(uint8_t type) {
  switch (FrameType(type)) {
    case FrameType::Hello:
    case FrameType::Welcome:
    case FrameType::Exchange:
    case FrameType::Reply:
    case FrameType::Error:
    case FrameType::Challenge:
    case FrameType::Proof:
    case FrameType::Key:
    case FrameType::KeyReply:
    case FrameType::Sealed: return true;
  }
  return false;
}

// Only the pointer to why is kept, so callers pass string literals.
DecodedFrame Bad(ErrorCode code, const char* why) {
  DecodedFrame d;
  d.status = DecodeStatus::Bad;
  d.error = code;
  d.why = why;
  return d;
}

}  // namespace

DecodedFrame DecodeFrame(std::span<const uint8_t> bytes, uint32_t maxPayload) {
  // Judge each header byte as soon as it arrives, so garbage is refused at
  // once rather than after a whole header's worth of it.
  if (bytes.size() >= 1 && bytes[0] != Magic0) return Bad(ErrorCode::BadFrame, "bad magic");
  if (bytes.size() >= 2 && bytes[1] != Magic1) return Bad(ErrorCode::BadFrame, "bad magic");
  if (bytes.size() >= 3 && bytes[2] != Version) return Bad(ErrorCode::VersionMismatch, "unsupported version");
  if (bytes.size() >= 4 && !KnownType(bytes[3])) return Bad(ErrorCode::BadFrame, "unknown frame type");
  // A default DecodedFrame means NeedMore, as the tests show for every short prefix.
  if (bytes.size() < HeaderSize) return {};
  uint32_t length = ReadU32(bytes.data() + 4);
  // The length is judged before any payload arrives, so a huge length is refused at once instead
  // of being waited for.
  if (length > maxPayload) return Bad(ErrorCode::BadFrame, "frame length over the limit");
  // The size is at least HeaderSize here, so the subtraction can't go below zero, and comparing
  // this way avoids adding length to HeaderSize.
  if (bytes.size() - HeaderSize < length) return {};
  DecodedFrame d;
  d.status = DecodeStatus::Ok;
  d.header.version = bytes[2];
  d.header.type = FrameType(bytes[3]);
  d.header.payloadSize = length;
  // The payload is a view into the caller's bytes, valid only while those bytes stay in place. Any
  // bytes past frameSize belong to the next frame.
  d.payload = bytes.subspan(HeaderSize, length);
  d.frameSize = HeaderSize + length;
  return d;
}

void WriteHeader(uint8_t* out, FrameType type, uint32_t payloadSize) {
  out[0] = Magic0;
  out[1] = Magic1;
  out[2] = Version;
  out[3] = uint8_t(type);
  WriteU32(out + 4, payloadSize);
}

ExchangeCheck CheckExchange(std::span<const uint8_t> payload) {
  ExchangeCheck c;
  if (payload.size() < CountSize) {
    c.why = "exchange without a request count";
    return c;
  }
  // The count is widened to 32 bits so the loop index can't wrap.
  uint32_t count = ReadU16(payload.data());
  if (count == 0) {
    c.why = "exchange with no requests";
    return c;
  }
  if (count > MaxRequestCount) {
    c.why = "too many requests";
    return c;
  }
  size_t pos = CountSize;
  uint64_t readBytes = 0;
  for (uint32_t i = 0; i < count; ++i) {
    // pos never passes payload.size(), so this difference is the number of bytes left.
    if (payload.size() - pos < RequestHeaderSize) {
      c.why = "request cut short";
      return c;
    }
    uint32_t offset = ReadU16(payload.data() + pos);
    uint16_t word = ReadU16(payload.data() + pos + 2);
    // Masking with MaxRequestSize keeps the size bits and drops WriteBit.
    uint32_t size = word & MaxRequestSize;
    pos += RequestHeaderSize;
    if (size == 0) {
      c.why = "request of zero bytes";
      return c;
    }
    // Both values are below 65536, so the 32-bit sum can't overflow. For example, 0xFFFF + 2 =
    // 0x10001 is past SpaceSize.
    if (offset + size > SpaceSize) {
      c.why = "request outside the offset space";
      return c;
    }
    if (word & WriteBit) {
      if (payload.size() - pos < size) {
        c.why = "write data cut short";
        return c;
      }
      pos += size;
    } else {
      // Only reads add to the reply. Write data travels in the request and gets no bytes back.
      readBytes += size;
    }
  }
  // This check runs before the reply limit, so a payload with extra bytes reports that even if its
  // reads are also too large.
  if (pos != payload.size()) {
    c.why = "bytes after the last request";
    return c;
  }
  // readBytes is 64-bit because up to MaxRequestCount reads of 0x7FFF each are summed before this
  // limit is applied.
  if (readBytes > MaxPayload) {
    c.why = "reads over the reply limit";
    return c;
  }
  c.ok = true;
  c.requestCount = count;
  c.readBytes = uint32_t(readBytes);
  return c;
}

void ExchangeBuilder::Reset(uint8_t* buffer, size_t capacity) {
  buffer_ = buffer;
  capacity_ = capacity;
  // Clear leaves room for the header and the count, which Finish writes last.
  Clear();
}

void ExchangeBuilder::Clear() {
  // Requests start after the header and the 2-byte count slot. Both are filled only by Finish,
  // once the totals are known.
  used_ = HeaderSize + CountSize;
  count_ = 0;
  readBytes_ = 0;
}

bool ExchangeBuilder::Fits(uint32_t requests, uint32_t frameBytes, uint32_t readBytes) const {
  if (buffer_ == nullptr) return false;
  // Totals are summed in 64 bits so they can't wrap before they are compared.
  uint64_t count = uint64_t(count_) + requests;
  uint64_t frame = uint64_t(used_) + frameBytes;
  uint64_t reads = uint64_t(readBytes_) + readBytes;
  // frame - HeaderSize is the payload length the header will carry.
  if (count > MaxRequestCount || frame - HeaderSize > MaxPayload || reads > MaxPayload) return false;
  // The reply needs a header plus every read byte, but never less than MinReplyRoom.
  uint64_t reply = std::max<uint64_t>(HeaderSize + reads, MinReplyRoom);
  // The frame and the reply are summed against one capacity.
  return frame + reply <= capacity_;
}

bool ExchangeBuilder::AddRead(uint32_t offset, uint32_t size) {
  if (size == 0 || uint64_t(offset) + size > SpaceSize) return false;
  // Ceiling division: 40000 bytes need two pieces of at most 0x7FFF bytes each.
  uint32_t pieces = (size + MaxRequestSize - 1) / MaxRequestSize;
  // Fit is checked once for all pieces before any are written, so a refused request leaves the
  // buffer and the counters as they were.
  if (!Fits(pieces, pieces * uint32_t(RequestHeaderSize), size)) return false;
  // The whole size is added here because the loop below counts size down to zero.
  readBytes_ += size;
  while (size > 0) {
    uint32_t piece = std::min(size, MaxRequestSize);
    WriteU16(buffer_ + used_, uint16_t(offset));
    WriteU16(buffer_ + used_ + 2, uint16_t(piece));
    used_ += RequestHeaderSize;
    ++count_;
    offset += piece;
    size -= piece;
  }
  return true;
}

bool ExchangeBuilder::AddWrite(uint32_t offset, uint32_t size, const void* data) {
  // Null data is refused along with empty or out-of-range writes.
  if (size == 0 || uint64_t(offset) + size > SpaceSize || data == nullptr) return false;
  uint32_t pieces = (size + MaxRequestSize - 1) / MaxRequestSize;
  // A write adds its data to the frame but nothing to the reply's read bytes.
  if (!Fits(pieces, pieces * uint32_t(RequestHeaderSize) + size, 0)) return false;
  auto* src = static_cast<const uint8_t*>(data);
  while (size > 0) {
    uint32_t piece = std::min(size, MaxRequestSize);
    WriteU16(buffer_ + used_, uint16_t(offset));
    WriteU16(buffer_ + used_ + 2, uint16_t(piece | WriteBit));
    std::memcpy(buffer_ + used_ + RequestHeaderSize, src, piece);
    used_ += RequestHeaderSize + piece;
    ++count_;
    offset += piece;
    src += piece;
    size -= piece;
  }
  return true;
}

std::span<const uint8_t> ExchangeBuilder::Finish() {
  // The header and the count are written only now, from the totals gathered by the Add calls.
  WriteHeader(buffer_, FrameType::Exchange, uint32_t(used_ - HeaderSize));
  // count_ fits in 16 bits because Fits holds it at or below MaxRequestCount.
  WriteU16(buffer_ + HeaderSize, uint16_t(count_));
  return {buffer_, used_};
}

size_t ExchangeBuilder::ReplyCapacity() const { return std::max<size_t>(HeaderSize + readBytes_, MinReplyRoom); }

size_t WriteError(uint8_t* out, size_t capacity, ErrorCode code, std::string_view reason) {
  // There must be room for the header and the code byte. With less, nothing is written and 0 is
  // returned.
  if (capacity < HeaderSize + 1) return 0;
  // The reason is cut to the smallest of its own length, MaxReasonLength and the room after the
  // header and code byte. With 12 bytes of room, that is 3 characters.
  size_t textSize = std::min({reason.size(), MaxReasonLength, capacity - HeaderSize - 1});
  WriteHeader(out, FrameType::Error, uint32_t(1 + textSize));
  out[HeaderSize] = uint8_t(code);
  std::memcpy(out + HeaderSize + 1, reason.data(), textSize);
  return HeaderSize + 1 + textSize;
}

const char* ErrorCodeText(ErrorCode code) {
  switch (code) {
    case ErrorCode::BadFrame: return "bad frame";
    case ErrorCode::VersionMismatch: return "version mismatch";
    case ErrorCode::BadRequest: return "bad request";
    case ErrorCode::NotExpected: return "unexpected frame";
    case ErrorCode::Timeout: return "timed out";
    case ErrorCode::Busy: return "server busy";
    case ErrorCode::KeyRequired: return "key required";
  }
  // Values outside the listed codes, such as one read from the wire, get a generic text.
  return "unknown error";
}

KeyCheck CheckKey(std::span<const uint8_t> payload) {
  KeyCheck c;
  if (payload.size() < KeyHeaderSize) {
    c.why = "key frame without ring and count";
    return c;
  }
  const uint16_t ring = ReadU16(payload.data());
  const uint16_t count = ReadU16(payload.data() + 2);
  if (count == 0 || count > KeyRingSlots) {
    c.why = "key count outside 1..ring slots";
    return c;
  }
  // The entries must fill the payload exactly, so one byte short or one byte over is refused
  // rather than ignored.
  if (payload.size() != KeyHeaderSize + size_t(count) * KeyEntrySize) {
    c.why = "key entries do not match their count";
    return c;
  }
  // Widening to 32 bits keeps ring + KeyRingSize from wrapping. The whole ring must lie inside the
  // space.
  if (uint32_t(ring) + KeyRingSize > SpaceSize) {
    c.why = "key ring outside the offset space";
    return c;
  }
  c.ok = true;
  c.ring = ring;
  c.count = count;
  c.entries = payload.subspan(KeyHeaderSize);
  return c;
}

size_t WriteKeyFrame(uint8_t* out, size_t capacity, uint32_t ring, std::span<const uint8_t> entries) {
  // The count comes from the size, and the remainder check refuses partial entries.
  const size_t count = entries.size() / KeyEntrySize;
  if (count == 0 || count > KeyRingSlots || entries.size() % KeyEntrySize != 0) return 0;
  // Widening to 64 bits keeps the sum from wrapping for any 32-bit ring.
  if (uint64_t(ring) + KeyRingSize > SpaceSize) return 0;
  const size_t size = HeaderSize + KeyHeaderSize + entries.size();
  if (out == nullptr || capacity < size) return 0;
  WriteHeader(out, FrameType::Key, uint32_t(KeyHeaderSize + entries.size()));
  WriteU16(out + HeaderSize, uint16_t(ring));
  WriteU16(out + HeaderSize + 2, uint16_t(count));
  std::memcpy(out + HeaderSize + KeyHeaderSize, entries.data(), entries.size());
  return size;
}

KeyAnswer AppendKeys(std::span<uint8_t, SpaceSize> space, const KeyCheck& key) {
  // key must have passed CheckKey. That check is what keeps the ring inside the space and the
  // count within 1..KeyRingSlots, and nothing here checks either again.
  uint8_t* ring = space.data() + key.ring;
  const uint16_t head = ReadU16(ring + KeyRingHead);
  uint16_t tail = ReadU16(ring + KeyRingTail);
  // Head and tail are free-running 16-bit counters, and KeyRingUsed turns them into the number of
  // filled slots.
  const uint16_t used = KeyRingUsed(head, tail);
  // A ring whose counters claim more than KeyRingSlots gets no room, so nothing in it is written
  // over.
  const uint16_t room = used >= KeyRingSlots ? 0 : uint16_t(KeyRingSlots - used);
  // Only what fits is taken, and the sender learns from accepted how many of its entries went in.
  const uint16_t accepted = std::min(room, key.count);
  for (uint16_t i = 0; i < accepted; ++i, ++tail)
    std::memcpy(ring + KeyRingSlotOffset(tail), key.entries.data() + size_t(i) * KeyEntrySize, KeyEntrySize);
  // The tail is stored only after all accepted entries have been copied in.
  WriteU16(ring + KeyRingTail, tail);
  return {accepted, tail};
}

void WriteKeyReply(uint8_t* out, KeyAnswer answer) {
  // The payload is KeyReplySize bytes: the accepted count, then the tail, each a 16-bit field.
  WriteHeader(out, FrameType::KeyReply, KeyReplySize);
  WriteU16(out + HeaderSize, answer.accepted);
  WriteU16(out + HeaderSize + 2, answer.tail);
}

KeyAnswer ReadKeyReply(std::span<const uint8_t> payload) {
  // The caller must pass a payload of at least four bytes.
  return {ReadU16(payload.data()), ReadU16(payload.data() + 2)};
}

}  // namespace fsuipc::wire

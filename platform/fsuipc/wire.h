// The offset service's wire format, shared by the server and both client
// variants (the in-sim variant sends the same frames by a direct call).
//
// Every frame: "KO" magic, version byte, type byte, payload length (u32 LE),
// then the payload. A connection starts with Hello -> Welcome, or with a
// server that holds a key Hello -> Challenge -> Proof -> Welcome (see
// linkkey.h); after that each Exchange frame gets one Reply, each Key frame
// one KeyReply, or either one Error frame. On a keyed link everything from
// the Proof on, both ways, travels inside Sealed frames (see linkseal.h).
//
//   Exchange payload: count (u16 LE), then count requests:
//     offset (u16 LE), sizeAndKind (u16 LE: top bit set = write, low 15 bits
//     = size 1..32767), then for a write the size bytes of data.
//   Reply payload:    the bytes of every read, in request order.
//   Error payload:    code (u8), then a short reason text (no terminator).
//   Hello payload:    empty, or a client holding a key: its nonce (32 bytes).
//   Welcome payload:  the size of the offset space (u32 LE).
//   Challenge payload: the server's nonce (32 bytes).
//   Proof payload:     HMAC-SHA256 of both nonces under the key (32 bytes).
//   Sealed payload:    one whole frame encrypted, then its tag.
//   Key payload:       ring offset (u16 LE), count (u16 LE, 1..KeyRingSlots),
//     then count entries of KeyEntrySize bytes, appended in order to the key
//     ring at that offset as far as it has room, all under the server's one
//     lock; the rest are refused.
//   KeyReply payload:  entries accepted (u16 LE), the ring's tail after them
//     (u16 LE), so the sender can tell when its reader has passed them.
//
// A key ring in the offset space: head (u16 LE, advanced by the ring's one
// reader), tail (u16 LE, advanced by the server only), then KeyRingSlots
// entries. Head and tail count presses without wrapping to the slot count:
// the ring holds tail - head presses, an entry's slot is its count modulo
// KeyRingSlots. No client writes the tail, so no two clients' presses can
// land on one slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fsuipc::wire {

constexpr uint8_t Magic0 = 'K';
constexpr uint8_t Magic1 = 'O';
constexpr uint8_t Version = 1;
constexpr size_t HeaderSize = 8;

constexpr uint32_t SpaceSize = 65536;
constexpr size_t CountSize = 2;
constexpr size_t RequestHeaderSize = 4;
constexpr uint32_t MaxRequestSize = 0x7FFF;
constexpr uint16_t WriteBit = 0x8000;
// Bounds every frame a peer may make us buffer or build.
constexpr uint32_t MaxPayload = 256 * 1024;
constexpr uint32_t MaxRequestCount = 16384;
constexpr size_t MaxReasonLength = 120;

enum class FrameType : uint8_t {
  Hello = 1,
  Welcome = 2,
  Exchange = 3,
  Reply = 4,
  Error = 5,
  Challenge = 6,
  Proof = 7,
  Key = 8,
  KeyReply = 9,
  Sealed = 10,
};

enum class ErrorCode : uint8_t {
  BadFrame = 1,  // magic, type or length wrong
  VersionMismatch = 2,
  BadRequest = 3,   // a request outside the space, a count or size wrong
  NotExpected = 4,  // a frame type the peer may not send now
  Timeout = 5,      // the frame took too long to arrive
  Busy = 6,         // the server takes no more connections
  KeyRequired = 7,  // no proof of the server's key, or a wrong one
};

struct FrameHeader {
  uint8_t version = Version;
  FrameType type = FrameType::Hello;
  uint32_t payloadSize = 0;
};

enum class DecodeStatus { NeedMore, Ok, Bad };

struct DecodedFrame {
  DecodeStatus status = DecodeStatus::NeedMore;
  FrameHeader header;
  std::span<const uint8_t> payload;  // Ok only
  size_t frameSize = 0;              // Ok: header + payload
  ErrorCode error = ErrorCode::BadFrame;
  const char* why = "";  // Bad only
};

// Looks at the front of `bytes`. Bad as soon as the header shows a wrong
// magic, version or type or a length above maxPayload, without waiting for
// the payload; NeedMore until the whole frame is there.
DecodedFrame DecodeFrame(std::span<const uint8_t> bytes, uint32_t maxPayload = MaxPayload);

void WriteHeader(uint8_t* out, FrameType type, uint32_t payloadSize);

inline uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void WriteU16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
inline void WriteU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

// One request of an exchange as the parser sees it.
struct Request {
  bool write = false;
  uint16_t offset = 0;
  uint16_t size = 0;
  const uint8_t* data = nullptr;  // write only; points into the payload
};

struct ExchangeCheck {
  bool ok = false;
  const char* why = "";
  uint32_t requestCount = 0;
  uint32_t readBytes = 0;  // the Reply payload this exchange needs
};

// Validates a whole Exchange payload without touching anything: count within
// limits, every request inside the space with a size of at least 1, write
// data present, nothing left over, reads within MaxPayload.
ExchangeCheck CheckExchange(std::span<const uint8_t> payload);

// Calls visit(const Request&) for each request of a payload that
// CheckExchange accepted.
template <typename Visit>
void ForEachRequest(std::span<const uint8_t> payload, Visit&& visit) {
  const uint8_t* p = payload.data() + CountSize;
  uint32_t count = ReadU16(payload.data());
  for (uint32_t i = 0; i < count; ++i) {
    Request r;
    r.offset = ReadU16(p);
    uint16_t word = ReadU16(p + 2);
    r.write = (word & WriteBit) != 0;
    r.size = word & MaxRequestSize;
    p += RequestHeaderSize;
    if (r.write) {
      r.data = p;
      p += r.size;
    }
    visit(r);
  }
}

// Builds an Exchange frame in a caller-owned buffer. Each request costs its
// header (plus its data for a write) in the frame and, for a read, its size
// in the reply; both must fit the capacity together, because the in-sim
// variant keeps frame and reply in one buffer.
class ExchangeBuilder {
 public:
  ExchangeBuilder() = default;
  ExchangeBuilder(uint8_t* buffer, size_t capacity) { Reset(buffer, capacity); }

  void Reset(uint8_t* buffer, size_t capacity);
  void Clear();

  // False when the request would not fit; the frame is then unchanged. A
  // request larger than MaxRequestSize is split into several.
  bool AddRead(uint32_t offset, uint32_t size);
  bool AddWrite(uint32_t offset, uint32_t size, const void* data);

  bool Empty() const { return count_ == 0; }
  uint32_t RequestCount() const { return count_; }
  uint32_t ReadBytes() const { return readBytes_; }
  // Finishes the header and returns the frame.
  std::span<const uint8_t> Finish();
  // Bytes a Reply to this frame needs (room is always kept for an Error).
  size_t ReplyCapacity() const;

 private:
  bool Fits(uint32_t requests, uint32_t frameBytes, uint32_t readBytes) const;

  uint8_t* buffer_ = nullptr;
  size_t capacity_ = 0;
  size_t used_ = 0;  // header + count + requests so far
  uint32_t count_ = 0;
  uint32_t readBytes_ = 0;
};

// Reply room kept even for an exchange that reads nothing, so the server can
// always say why it refused a frame.
constexpr size_t MinReplyRoom = HeaderSize + 1 + 31;

// Writes an Error frame (reason cut to fit) and returns its size, or 0 when
// not even the header and code fit.
size_t WriteError(uint8_t* out, size_t capacity, ErrorCode code, std::string_view reason);

const char* ErrorCodeText(ErrorCode code);

constexpr size_t KeyEntrySize = 2;
constexpr uint32_t KeyRingSlots = 64;
static_assert(65536 % KeyRingSlots == 0, "the counters wrap onto the same slot");
constexpr size_t KeyRingHead = 0;
constexpr size_t KeyRingTail = 2;
constexpr size_t KeyRingEntries = 4;
constexpr size_t KeyRingSize = KeyRingEntries + KeyRingSlots * KeyEntrySize;
constexpr size_t KeyHeaderSize = 4;  // ring offset and count
constexpr size_t KeyReplySize = 4;
constexpr size_t MaxKeyFrameSize = HeaderSize + KeyHeaderSize + KeyRingSlots * KeyEntrySize;

// The presses a ring holds, by its head and tail.
constexpr uint16_t KeyRingUsed(uint16_t head, uint16_t tail) { return uint16_t(tail - head); }
constexpr size_t KeyRingSlotOffset(uint16_t count) { return KeyRingEntries + (count % KeyRingSlots) * KeyEntrySize; }

struct KeyCheck {
  bool ok = false;
  const char* why = "";
  uint16_t ring = 0;
  uint16_t count = 0;
  std::span<const uint8_t> entries;
};

// Validates a Key payload: exact length, a count within 1..KeyRingSlots and
// the whole ring inside the space.
KeyCheck CheckKey(std::span<const uint8_t> payload);

// Writes a Key frame; its size, or 0 when the entries are not 1..KeyRingSlots
// whole entries, the ring is not inside the space, or `capacity` is short.
size_t WriteKeyFrame(uint8_t* out, size_t capacity, uint32_t ring, std::span<const uint8_t> entries);

struct KeyAnswer {
  uint16_t accepted = 0;
  uint16_t tail = 0;
};

// Appends a checked Key payload's entries to its ring in `space` (the whole
// offset space) as far as there is room; the server calls it under its lock.
// A ring whose head and tail say it holds more than it can takes nothing
// until its reader sets the head right.
KeyAnswer AppendKeys(std::span<uint8_t, SpaceSize> space, const KeyCheck& key);

void WriteKeyReply(uint8_t* out, KeyAnswer answer);
KeyAnswer ReadKeyReply(std::span<const uint8_t> payload);  // payload of KeyReplySize bytes

}  // namespace fsuipc::wire

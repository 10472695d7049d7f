/*
 * Runs one offset link over a Transport: opening creates the in-sim or network transport, whose
 * Handshake must be welcomed before Begin binds a buffer to the ExchangeBuilder. After that,
 * QueueRead and QueueWrite add requests to the builder, and Process sends them as one frame with
 * the reply placed just after it in the same buffer. Only when the whole reply checks out are the
 * read bytes copied to their destinations, in queue order. SendKeys uses its own keyBuffer_, so it
 * never disturbs a queued exchange, and Close returns the Link to its unopened state.
 */
#include "platform/fsuipc/link.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "platform/fsuipc/linkkey.h"

namespace fsuipc {

namespace {

// Every result out-pointer here may be null, and this helper writes it only when one is given.
void Set(Result* result, Result value) {
  if (result != nullptr) *result = value;
}

// Only three server error codes have a matching Result; any other code, including one this side
// does not know, becomes BadReply.
Result FromWireError(wire::ErrorCode code) {
  switch (code) {
    case wire::ErrorCode::VersionMismatch: return Result::VersionMismatch;
    case wire::ErrorCode::BadRequest: return Result::BadRequest;
    case wire::ErrorCode::Timeout: return Result::Timeout;
    default: return Result::BadReply;
  }
}

// The network variant's frame and reply share one buffer as the in-sim
// variant's do, sized for the largest frame and reply the wire allows.
constexpr size_t NetworkBufferSize = 2 * (wire::HeaderSize + wire::MaxPayload);

}  // namespace

namespace {

// One handshake frame out, one frame back, decoded.
std::optional<wire::DecodedFrame> HandshakeRoundTrip(Transport& transport, std::span<const uint8_t> frame,
                                                     uint8_t* reply, size_t replyCapacity, Result* result) {
  size_t replySize = 0;
  if (!transport.RoundTrip(frame, reply, replyCapacity, &replySize, result)) return std::nullopt;
  // The decode limit is the reply room minus one header, so a frame declaring a larger payload is
  // refused. Handshake ensures replyCapacity is at least HeaderSize + 4, so this subtraction
  // cannot wrap; the decode status is left for the caller to inspect.
  return wire::DecodeFrame({reply, replySize}, uint32_t(replyCapacity - wire::HeaderSize));
}

// The frame must have decoded whole, be of type Error, and carry at least one payload byte; only
// the first byte is compared with the code.
bool IsErrorFrame(const wire::DecodedFrame& decoded, wire::ErrorCode code) {
  return decoded.status == wire::DecodeStatus::Ok && decoded.header.type == wire::FrameType::Error &&
         !decoded.payload.empty() && wire::ErrorCode(decoded.payload[0]) == code;
}

}  // namespace

bool Handshake(Transport& transport, uint8_t* scratch, size_t scratchSize, Result* result, std::string_view key) {
  // The frame goes at the front of the scratch, the reply after room for
  // the largest frame we may send (a Hello with our nonce, or a Proof).
  const size_t frameRoom = wire::HeaderSize + (key.empty() ? 0 : std::max(NonceSize, ProofSize));
  // The reply area must hold at least a Welcome, which is a header plus its 4-byte space size.
  // With a key, frameRoom is HeaderSize + 32, since NonceSize and ProofSize are both 32; without a
  // key, it is just HeaderSize.
  if (scratchSize < frameRoom + wire::HeaderSize + 4) {
    Set(result, Result::BufferFull);
    return false;
  }
  uint8_t* reply = scratch + frameRoom;
  const size_t replyCapacity = scratchSize - frameRoom;
  std::array<uint8_t, NonceSize> clientNonce{};
  // A nonce is drawn only when there is a key. Without one, helloSize is 0, so the Hello is a bare
  // header and the zeroed clientNonce is never sent.
  if (!key.empty() && !FillNonce(clientNonce)) {
    Set(result, Result::ConnectFailed);
    return false;
  }
  const uint32_t helloSize = key.empty() ? 0 : uint32_t(NonceSize);
  wire::WriteHeader(scratch, wire::FrameType::Hello, helloSize);
  std::memcpy(scratch + wire::HeaderSize, clientNonce.data(), helloSize);
  auto decoded = HandshakeRoundTrip(transport, {scratch, wire::HeaderSize + helloSize}, reply, replyCapacity, result);
  if (!decoded) return false;
  const bool challenged =
      decoded->status == wire::DecodeStatus::Ok && decoded->header.type == wire::FrameType::Challenge;
  if (challenged) {
    if (key.empty()) {
      Set(result, Result::KeyRequired);
      return false;
    }
    // The server's nonce must be exactly NonceSize bytes, because it feeds both the key derivation
    // and the proof.
    if (decoded->payload.size() != NonceSize) {
      Set(result, Result::BadReply);
      return false;
    }
    const std::optional<SessionKeys> session = DeriveSessionKeys(key, decoded->payload, clientNonce);
    // Sealing starts before the Proof is written, so the Proof travels as the first sealed frame.
    // InSimTransport does not override StartSealing, so a Challenge reaching it ends in BadReply.
    if (!session || !transport.StartSealing(*session)) {
      Set(result, Result::BadReply);
      return false;
    }
    const Proof proof = KeyProof(key, decoded->payload, clientNonce);
    wire::WriteHeader(scratch, wire::FrameType::Proof, uint32_t(proof.size()));
    std::memcpy(scratch + wire::HeaderSize, proof.data(), proof.size());
    // From here on, decoded holds the reply to the Proof, and the checks below apply to that reply
    // instead.
    decoded = HandshakeRoundTrip(transport, {scratch, wire::HeaderSize + proof.size()}, reply, replyCapacity, result);
    if (!decoded) return false;
  }
  // KeyRequired from the server after a Proof means our key is not its key; with no key sent, it
  // means we needed one.
  if (IsErrorFrame(*decoded, wire::ErrorCode::KeyRequired)) {
    Set(result, key.empty() ? Result::KeyRequired : Result::KeyRejected);
    return false;
  }
  // A version refusal can come either as a frame the decoder rejects for its version or as an
  // Error frame; both map to VersionMismatch.
  bool refusedVersion =
      (decoded->status == wire::DecodeStatus::Bad && decoded->error == wire::ErrorCode::VersionMismatch) ||
      IsErrorFrame(*decoded, wire::ErrorCode::VersionMismatch);
  if (refusedVersion) {
    Set(result, Result::VersionMismatch);
    return false;
  }
  // A client holding a key talks only to a server that proves it holds it
  // too: anyone in the middle could otherwise welcome it in clear.
  if (!challenged && !key.empty() && decoded->status == wire::DecodeStatus::Ok &&
      decoded->header.type == wire::FrameType::Welcome) {
    Set(result, Result::ServerUnlocked);
    return false;
  }
  // Only a Welcome whose 4-byte payload equals our SpaceSize is accepted, so a server with a
  // different offset space ends in BadReply.
  if (decoded->status != wire::DecodeStatus::Ok || decoded->header.type != wire::FrameType::Welcome ||
      decoded->payload.size() != 4 || wire::ReadU32(decoded->payload.data()) != wire::SpaceSize) {
    Set(result, Result::BadReply);
    return false;
  }
  Set(result, Result::Ok);
  return true;
}

Link::Link() = default;
Link::~Link() { Close(); }

// Both callers have already rejected a null transport. Begin points the builder at the start of
// the buffer, and Process later places each reply right after the finished frame.
bool Link::Begin(std::unique_ptr<Transport> transport, uint8_t* buffer, size_t capacity, Result* result) {
  if (transport == nullptr) return false;
  transport_ = std::move(transport);
  buffer_ = buffer;
  capacity_ = capacity;
  builder_.Reset(buffer, capacity);
  reads_.clear();
  Set(result, Result::Ok);
  return true;
}

bool Link::OpenInSim(uint8_t* buffer, uint32_t bufferSize, Result* result) {
  if (IsOpen()) {
    Set(result, Result::AlreadyOpen);
    return false;
  }
  // This is the smallest buffer that fits a header, a request count and the minimum reply room;
  // the same buffer then serves as the handshake scratch.
  if (buffer == nullptr || bufferSize < wire::HeaderSize + wire::CountSize + wire::MinReplyRoom) {
    Set(result, Result::BufferFull);
    return false;
  }
  Result r = Result::Ok;
  auto transport = OpenInSimTransport(buffer, bufferSize, &r);
  if (transport == nullptr) {
    Set(result, r);
    return false;
  }
  return Begin(std::move(transport), buffer, bufferSize, result);
}

bool Link::OpenNetwork(const ServerAddress& server, Result* result, NetworkTimeouts timeouts, std::string_view key) {
  if (IsOpen()) {
    Set(result, Result::AlreadyOpen);
    return false;
  }
  Result r = Result::Ok;
  auto transport = OpenNetworkTransport(server, timeouts, key, &r);
  if (transport == nullptr) {
    Set(result, r);
    return false;
  }
  // The buffer is sized only once the transport is open, and Close frees it again.
  ownBuffer_.resize(NetworkBufferSize);
  return Begin(std::move(transport), ownBuffer_.data(), ownBuffer_.size(), result);
}

bool Link::CheckOpen(Result* result) const {
  if (IsOpen()) return true;
  Set(result, Result::NotOpen);
  return false;
}

bool Link::QueueRead(uint32_t offset, uint32_t size, void* destination, Result* result) {
  if (!CheckOpen(result)) return false;
  // The sum is taken in 64 bits so it cannot wrap. For example, offset 0xFFFFFFF0 with size 0x20
  // would give 0x10 in 32 bits and pass, but it fails here.
  if (destination == nullptr || size == 0 || uint64_t(offset) + size > wire::SpaceSize) {
    Set(result, Result::BadRequest);
    return false;
  }
  if (!builder_.AddRead(offset, size)) {
    Set(result, Result::BufferFull);
    return false;
  }
  // A target is recorded only after the builder has accepted the read, so reads_ stays in the
  // builder's order; Process relies on that order to split the reply.
  reads_.push_back({destination, size});
  Set(result, Result::Ok);
  return true;
}

bool Link::QueueWrite(uint32_t offset, uint32_t size, const void* source, Result* result) {
  if (!CheckOpen(result)) return false;
  if (source == nullptr || size == 0 || uint64_t(offset) + size > wire::SpaceSize) {
    Set(result, Result::BadRequest);
    return false;
  }
  if (!builder_.AddWrite(offset, size, source)) {
    Set(result, Result::BufferFull);
    return false;
  }
  Set(result, Result::Ok);
  return true;
}

// A call with nothing queued reports QueueEmpty without any round trip.
bool Link::Process(Result* result) {
  if (!CheckOpen(result)) return false;
  if (builder_.Empty()) {
    Set(result, Result::QueueEmpty);
    return false;
  }
  std::span<const uint8_t> frame = builder_.Finish();
  uint32_t readBytes = builder_.ReadBytes();
  // The reply goes right after the finished frame in the same buffer, using whatever capacity is
  // left.
  uint8_t* reply = buffer_ + frame.size();
  size_t replyCapacity = capacity_ - frame.size();
  size_t replySize = 0;
  Result r = Result::Ok;
  bool sent = transport_->RoundTrip(frame, reply, replyCapacity, &replySize, &r);
  // The queue is cleared whether or not the round trip succeeded, so a failed exchange is never
  // resent; on failure, the recorded reads are dropped as well.
  builder_.Clear();
  if (!sent) {
    reads_.clear();
    Set(result, r);
    return false;
  }
  auto decoded = wire::DecodeFrame({reply, replySize}, uint32_t(replyCapacity - wire::HeaderSize));
  // Whole means the reply is exactly one decoded frame, so any trailing bytes make it a BadReply.
  bool whole = decoded.status == wire::DecodeStatus::Ok && decoded.frameSize == replySize;
  if (whole && decoded.header.type == wire::FrameType::Error && !decoded.payload.empty()) {
    r = FromWireError(wire::ErrorCode(decoded.payload[0]));
  } else if (!whole || decoded.header.type != wire::FrameType::Reply || decoded.payload.size() != readBytes) {
    r = Result::BadReply;
  }
  if (r != Result::Ok) {
    reads_.clear();
    Set(result, r);
    return false;
  }
  // Only now, with the whole reply checked, do the destinations change.
  const uint8_t* p = decoded.payload.data();
  // The reads take consecutive slices of the payload. For example, queued reads of 4 and 8 bytes
  // take payload bytes [0,4) and [4,12).
  for (const ReadTarget& read : reads_) {
    std::memcpy(read.destination, p, read.size);
    p += read.size;
  }
  reads_.clear();
  Set(result, Result::Ok);
  return true;
}

bool Link::SendKeys(uint32_t ring, std::span<const uint8_t> entries, wire::KeyAnswer* answer, Result* result) {
  if (!CheckOpen(result)) return false;
  // A zero size means WriteKeyFrame would not build the frame for these entries, so nothing is
  // sent.
  const size_t frameSize = wire::WriteKeyFrame(keyBuffer_.data(), wire::MaxKeyFrameSize, ring, entries);
  if (frameSize == 0) {
    Set(result, Result::BadRequest);
    return false;
  }
  uint8_t* reply = keyBuffer_.data() + frameSize;
  const size_t replyCapacity = keyBuffer_.size() - frameSize;
  size_t replySize = 0;
  Result r = Result::Ok;
  if (!transport_->RoundTrip({keyBuffer_.data(), frameSize}, reply, replyCapacity, &replySize, &r)) {
    Set(result, r);
    return false;
  }
  auto decoded = wire::DecodeFrame({reply, replySize}, uint32_t(replyCapacity - wire::HeaderSize));
  const bool whole = decoded.status == wire::DecodeStatus::Ok && decoded.frameSize == replySize;
  if (whole && decoded.header.type == wire::FrameType::Error && !decoded.payload.empty()) {
    Set(result, FromWireError(wire::ErrorCode(decoded.payload[0])));
    return false;
  }
  if (!whole || decoded.header.type != wire::FrameType::KeyReply || decoded.payload.size() != wire::KeyReplySize) {
    Set(result, Result::BadReply);
    return false;
  }
  const wire::KeyAnswer got = wire::ReadKeyReply(decoded.payload);
  // The ring cannot have taken more entries than were sent. For example, sending 3 entries and
  // hearing that 4 were accepted counts as a malformed reply.
  if (got.accepted > entries.size() / wire::KeyEntrySize) {
    Set(result, Result::BadReply);
    return false;
  }
  if (answer != nullptr) *answer = got;
  Set(result, Result::Ok);
  return true;
}

// Close may be called on a closed Link, and the destructor calls it too. Swapping ownBuffer_ with
// an empty vector frees its storage rather than only clearing it; after Close, IsOpen is false and
// either open may run again.
void Link::Close() {
  transport_.reset();
  buffer_ = nullptr;
  capacity_ = 0;
  builder_.Reset(nullptr, 0);
  reads_.clear();
  std::vector<uint8_t>().swap(ownBuffer_);
}

}  // namespace fsuipc

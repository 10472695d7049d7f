// The frames of a proven link, sealed with ChaCha20-Poly1305 under the
// session keys. A Sealed frame's payload is a whole inner frame (header and
// payload) encrypted, then its 16-byte tag; the Sealed header itself is
// authenticated too. The nonce is the direction's frame count, never sent,
// so a frame replayed, dropped, reordered, cut or sent back the other way
// fails its tag as surely as an altered or invented one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/fsuipc/linkkey.h"
#include "platform/fsuipc/wire.h"

struct evp_cipher_ctx_st;

namespace fsuipc {

constexpr size_t SealTagSize = 16;
// What sealing adds to a frame: the Sealed header and the tag.
constexpr size_t SealOverhead = wire::HeaderSize + SealTagSize;
// The largest Sealed payload: the largest frame, sealed.
constexpr uint32_t MaxSealedPayload = uint32_t(wire::HeaderSize + wire::MaxPayload + SealTagSize);

class SealedChannel {
 public:
  enum class Side { Client, Server };

  SealedChannel(const SessionKeys& keys, Side side);
  ~SealedChannel();
  SealedChannel(const SealedChannel&) = delete;
  SealedChannel& operator=(const SealedChannel&) = delete;

  // Seals one whole frame into out[0..capacity) as the next frame this side
  // sends; the Sealed frame's size, or 0 when it does not fit.
  size_t Seal(std::span<const uint8_t> frame, uint8_t* out, size_t capacity);

  // Opens a whole Sealed frame (header and payload) as the next frame from
  // the peer into out[0..capacity); the inner frame's size, or none when it
  // fails its tag or does not fit. After one failure every later frame fails
  // too: the peer and we no longer agree on the count. Sealing goes on, so
  // the peer can still be told why.
  std::optional<size_t> Open(std::span<const uint8_t> sealedFrame, uint8_t* out, size_t capacity);

 private:
  evp_cipher_ctx_st* sealer_ = nullptr;
  evp_cipher_ctx_st* opener_ = nullptr;
  uint64_t sent_ = 0;
  uint64_t received_ = 0;
  bool broken_ = false;
};

}  // namespace fsuipc

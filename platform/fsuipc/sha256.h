// SHA-256 and HMAC-SHA256, enough for the link's key proof: small inputs,
// no streaming beyond what HMAC needs.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace fsuipc {

using Digest = std::array<uint8_t, 32>;

class Sha256 {
 public:
  Sha256();
  void Add(std::span<const uint8_t> bytes);
  Digest Finish();

 private:
  void Block(const uint8_t* block);

  std::array<uint32_t, 8> state_;
  std::array<uint8_t, 64> pending_{};
  size_t pendingSize_ = 0;
  uint64_t totalBytes_ = 0;
};

Digest HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> message);

}  // namespace fsuipc

// The shared key that locks the offset link. The client's Hello carries a
// fresh random nonce, a keyed server answers with its own (Challenge); both
// derive the link's session keys from the key and the two nonces, and the
// client's first sealed frame holds its Proof: an HMAC-SHA256 of both nonces
// under the key. The key itself never crosses the wire, and a recorded proof
// or session is worth nothing for the next connection's nonces.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/problem.h"

namespace fsuipc {

constexpr size_t NonceSize = 32;
constexpr size_t ProofSize = 32;
constexpr size_t SessionKeySize = 32;
// A key file holds one secret, not a document.
constexpr size_t MaxKeyFileSize = 4096;

using Proof = std::array<uint8_t, ProofSize>;
using SessionKey = std::array<uint8_t, SessionKeySize>;

// One key for each direction, so a frame sent one way can never be taken
// for one sent the other way.
struct SessionKeys {
  SessionKey clientToServer{};
  SessionKey serverToClient{};
};

// The key a file holds: its bytes without the line end and blanks an editor
// leaves at the end. A problem for a file that cannot be read, is empty or is
// larger than MaxKeyFileSize.
common::Parsed<std::string> ReadKeyFile(const std::string& path);

Proof KeyProof(std::string_view key, std::span<const uint8_t> serverNonce, std::span<const uint8_t> clientNonce);

// Compares in constant time, so timing tells an attacker nothing.
bool ProofMatches(std::string_view key, std::span<const uint8_t> serverNonce, std::span<const uint8_t> clientNonce,
                  std::span<const uint8_t> proof);

// HKDF-SHA256 of the key, salted with both nonces; none when the library
// cannot derive.
std::optional<SessionKeys> DeriveSessionKeys(std::string_view key, std::span<const uint8_t> serverNonce,
                                             std::span<const uint8_t> clientNonce);

// Fills the nonce from the cryptography library's random source; false when
// it has none.
bool FillNonce(std::span<uint8_t> nonce);

}  // namespace fsuipc

// The shared key that locks the offset link. After Hello a keyed server
// sends a fresh random nonce (Challenge); the client answers with an
// HMAC-SHA256 of that nonce under the key (Proof). The key itself never
// crosses the wire, and a recorded proof is worth nothing for the next
// connection's nonce.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/fsuipc/sha256.h"

namespace fsuipc {

constexpr size_t NonceSize = 32;
constexpr size_t ProofSize = 32;
// A key file holds one secret, not a document.
constexpr size_t MaxKeyFileSize = 4096;

// The key a file holds: its bytes without the line end and blanks an editor
// leaves at the end. None, with a one-line reason, for a file that cannot be
// read, is empty or is larger than MaxKeyFileSize.
std::optional<std::string> ReadKeyFile(const std::string& path, std::string* error);

Digest KeyProof(std::string_view key, std::span<const uint8_t> nonce);

// Compares in constant time, so timing tells an attacker nothing.
bool ProofMatches(std::string_view key, std::span<const uint8_t> nonce, std::span<const uint8_t> proof);

// Fills the nonce from the kernel's random source; false when it has none.
bool FillNonce(std::span<uint8_t> nonce);

}  // namespace fsuipc

/*
 * Reads the shared key from a file and uses OpenSSL to turn that key and the two handshake nonces
 * into a proof and a pair of session keys. KeyProof is an HMAC-SHA256 over a fixed label followed
 * by the server nonce and then the client nonce, and ProofMatches recomputes it and compares in
 * constant time. DeriveSessionKeys runs HKDF-SHA256 over the key with the same two nonces as salt,
 * under a different label, so a proof and a session key never come from the same input. FillNonce
 * draws the client's nonce that starts all of this.
 */
#include "platform/fsuipc/linkkey.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace fsuipc {

namespace {

// Bind each use of the key to this protocol and to its purpose, so a value
// made for one can never stand in for another.
constexpr std::string_view ProofLabel = "Kestrane offset link key proof 2";
constexpr std::string_view SessionLabel = "Kestrane offset link session keys 1";

// The parts are concatenated as label, then a, then b, with no separators or lengths between them.
std::vector<uint8_t> Joined(std::string_view label, std::span<const uint8_t> a, std::span<const uint8_t> b) {
  std::vector<uint8_t> joined(label.begin(), label.end());
  joined.insert(joined.end(), a.begin(), a.end());
  joined.insert(joined.end(), b.begin(), b.end());
  return joined;
}

}  // namespace

// Up to MaxKeyFileSize + 1 bytes are read so that an oversized file shows itself. A file of
// exactly 4096 bytes passes, while a larger one reads 4097 bytes and fails.
common::Parsed<std::string> ReadKeyFile(const std::string& path) {
  auto fail = [&](std::string why) { return common::Problem{.path = path, .reason = std::move(why)}; };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(std::string("cannot read the key file: ") + std::strerror(errno));
  std::string key;
  key.resize(MaxKeyFileSize + 1);
  in.read(key.data(), std::streamsize(key.size()));
  if (in.bad()) return fail("cannot read the key file");
  key.resize(size_t(in.gcount()));
  if (key.size() > MaxKeyFileSize) return fail("the key file is larger than 4096 bytes");
  // Only trailing line ends, spaces and tabs are stripped, so "secret\r\n" becomes "secret" while
  // leading and inner blanks stay; a file of nothing but blanks ends up empty and fails.
  while (!key.empty() && (key.back() == '\n' || key.back() == '\r' || key.back() == ' ' || key.back() == '\t'))
    key.pop_back();
  if (key.empty()) return fail("the key file is empty");
  return key;
}

Proof KeyProof(std::string_view key, std::span<const uint8_t> serverNonce, std::span<const uint8_t> clientNonce) {
  const std::vector<uint8_t> message = Joined(ProofLabel, serverNonce, clientNonce);
  Proof proof{};
  unsigned int size = 0;
  // Key files are at most MaxKeyFileSize bytes, far inside an int.
  HMAC(EVP_sha256(), key.data(), int(key.size()), message.data(), message.size(), proof.data(), &size);
  return proof;
}

bool ProofMatches(std::string_view key, std::span<const uint8_t> serverNonce, std::span<const uint8_t> clientNonce,
                  std::span<const uint8_t> proof) {
  // The length is checked first, so CRYPTO_memcmp never reads past the end of a short proof.
  if (proof.size() != ProofSize) return false;
  const Proof expected = KeyProof(key, serverNonce, clientNonce);
  return CRYPTO_memcmp(expected.data(), proof.data(), ProofSize) == 0;
}

std::optional<SessionKeys> DeriveSessionKeys(std::string_view key, std::span<const uint8_t> serverNonce,
                                             std::span<const uint8_t> clientNonce) {
  // The salt is the server nonce followed by the client nonce, the same order as the proof, and
  // both sides must use the same order.
  std::vector<uint8_t> salt(serverNonce.begin(), serverNonce.end());
  salt.insert(salt.end(), clientNonce.begin(), clientNonce.end());
  // A single 64-byte HKDF output is split into two keys: the first 32 bytes go client to server,
  // the next 32 server to client.
  std::array<uint8_t, 2 * SessionKeySize> both{};
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr),
                                                                  &EVP_PKEY_CTX_free);
  size_t size = both.size();
  // The && chain stops at the first OpenSSL step that fails, and the unique_ptr frees the context
  // either way.
  const bool derived =
      ctx != nullptr && EVP_PKEY_derive_init(ctx.get()) > 0 && EVP_PKEY_CTX_set_hkdf_md(ctx.get(), EVP_sha256()) > 0 &&
      EVP_PKEY_CTX_set1_hkdf_salt(ctx.get(), salt.data(), int(salt.size())) > 0 &&
      EVP_PKEY_CTX_set1_hkdf_key(ctx.get(), reinterpret_cast<const unsigned char*>(key.data()), int(key.size())) > 0 &&
      EVP_PKEY_CTX_add1_hkdf_info(ctx.get(), reinterpret_cast<const unsigned char*>(SessionLabel.data()),
                                  int(SessionLabel.size())) > 0 &&
      EVP_PKEY_derive(ctx.get(), both.data(), &size) > 0 && size == both.size();
  if (!derived) return std::nullopt;
  SessionKeys keys;
  std::memcpy(keys.clientToServer.data(), both.data(), SessionKeySize);
  std::memcpy(keys.serverToClient.data(), both.data() + SessionKeySize, SessionKeySize);
  // The combined output is wiped once both halves have been copied out.
  OPENSSL_cleanse(both.data(), both.size());
  return keys;
}

bool FillNonce(std::span<uint8_t> nonce) {
  // RAND_bytes takes an int length, so a span longer than INT_MAX is refused before the call.
  return nonce.size() <= size_t(INT_MAX) && RAND_bytes(nonce.data(), int(nonce.size())) == 1;
}

}  // namespace fsuipc

#include "platform/fsuipc/linkkey.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace fsuipc {

namespace {

// Binds a proof to this protocol, so it cannot be replayed as another
// HMAC made with the same key.
constexpr std::string_view ProofLabel = "Kestrane offset link key proof 1";

std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::optional<std::string> ReadKeyFile(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error != nullptr) *error = path + ": " + why;
    return std::nullopt;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(std::string("cannot read the key file: ") + std::strerror(errno));
  std::string key;
  key.resize(MaxKeyFileSize + 1);
  in.read(key.data(), std::streamsize(key.size()));
  if (in.bad()) return fail("cannot read the key file");
  key.resize(size_t(in.gcount()));
  if (key.size() > MaxKeyFileSize) return fail("the key file is larger than 4096 bytes");
  while (!key.empty() && (key.back() == '\n' || key.back() == '\r' || key.back() == ' ' || key.back() == '\t'))
    key.pop_back();
  if (key.empty()) return fail("the key file is empty");
  return key;
}

Digest KeyProof(std::string_view key, std::span<const uint8_t> nonce) {
  std::vector<uint8_t> message(ProofLabel.begin(), ProofLabel.end());
  message.insert(message.end(), nonce.begin(), nonce.end());
  return HmacSha256(Bytes(key), message);
}

bool ProofMatches(std::string_view key, std::span<const uint8_t> nonce, std::span<const uint8_t> proof) {
  if (proof.size() != ProofSize) return false;
  const Digest expected = KeyProof(key, nonce);
  uint8_t difference = 0;
  for (size_t i = 0; i < ProofSize; ++i) difference |= uint8_t(expected[i] ^ proof[i]);
  return difference == 0;
}

bool FillNonce(std::span<uint8_t> nonce) {
  size_t filled = 0;
  while (filled < nonce.size()) {
    const ssize_t n = getrandom(nonce.data() + filled, nonce.size() - filled, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    filled += size_t(n);
  }
  return true;
}

}  // namespace fsuipc

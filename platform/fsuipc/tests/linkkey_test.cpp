// The link key's pieces: the proof over both nonces, the session keys, and
// key files.
#include "platform/fsuipc/linkkey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/testfiles.h"

namespace fsuipc {
namespace {

// Each byte becomes two lowercase hex digits, high nibble first, so a 32-byte proof turns into the
// 64-character strings below; for example 0xA7 gives "a7".
template <size_t N>
std::string Hex(const std::array<uint8_t, N>& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t b : bytes) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return hex;
}

// Builds a nonce of NonceSize bytes that counts up from the given start and wraps within uint8_t.
// Counting(32) starts 32, 33, 34, so different starts give nonces that differ at every byte.
std::vector<uint8_t> Counting(uint8_t from) {
  std::vector<uint8_t> bytes(NonceSize);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(from + i);
  return bytes;
}

// Both ends of the link compute these; the values, worked out apart from
// this code with Python's hmac module, keep the two ends speaking alike.
TEST(KeyProof, KnownValues) {
  const auto serverNonce = Counting(0);
  const auto clientNonce = Counting(32);
  EXPECT_EQ(Hex(KeyProof("correct horse", serverNonce, clientNonce)),
            "ad97e532d4cf6d18f37475e29c090d81cafb80e36ab4c88bcd50910f7d91cb4f");
  const auto keys = DeriveSessionKeys("correct horse", serverNonce, clientNonce);
  ASSERT_TRUE(keys);
  EXPECT_EQ(Hex(keys->clientToServer), "fffded61e21f822627820ba37ca26f99c466304b5381f1c01bd06bc3cced1ae0");
  EXPECT_EQ(Hex(keys->serverToClient), "eefed8ac6bfd9def65f6881d1c0d93b8c433e956c45bce8767d7bb7560a1b8d3");
}

TEST(KeyProof, MatchesOnlyTheSameKeyAndNonces) {
  const auto serverNonce = Counting(7);
  const auto clientNonce = Counting(9);
  // Counting(8) differs from both nonces at every byte, so putting it in place of either one must
  // break the match.
  const auto other = Counting(8);
  const Proof proof = KeyProof("secret", serverNonce, clientNonce);
  EXPECT_TRUE(ProofMatches("secret", serverNonce, clientNonce, proof));
  EXPECT_FALSE(ProofMatches("secret2", serverNonce, clientNonce, proof));
  EXPECT_FALSE(ProofMatches("secret", other, clientNonce, proof));
  EXPECT_FALSE(ProofMatches("secret", serverNonce, other, proof));
  // The nonces in their places: the server's is never taken for the client's.
  EXPECT_FALSE(ProofMatches("secret", clientNonce, serverNonce, proof));
  // A proof one byte short of ProofSize must be refused, so a matching prefix is not enough.
  EXPECT_FALSE(ProofMatches("secret", serverNonce, clientNonce, std::span(proof).first(ProofSize - 1)));
}

TEST(KeyProof, EachConnectionHasItsOwnSessionKeys) {
  const auto keys = DeriveSessionKeys("secret", Counting(1), Counting(2));
  ASSERT_TRUE(keys);
  // The two directions must get different keys; this is what makes a frame reflected back to its
  // sender fail to open.
  EXPECT_NE(keys->clientToServer, keys->serverToClient);
  // Changing either nonce or the key must change both directional keys, so fresh nonces alone give
  // each connection its own keys.
  for (const auto& other :
       {DeriveSessionKeys("secret", Counting(1), Counting(3)), DeriveSessionKeys("secret", Counting(3), Counting(2)),
        DeriveSessionKeys("secret!", Counting(1), Counting(2))}) {
    ASSERT_TRUE(other);
    EXPECT_NE(other->clientToServer, keys->clientToServer);
    EXPECT_NE(other->serverToClient, keys->serverToClient);
  }
}

TEST(KeyProof, NoncesAreFreshEachTime) {
  std::vector<uint8_t> a(NonceSize), b(NonceSize);
  ASSERT_TRUE(FillNonce(a));
  ASSERT_TRUE(FillNonce(b));
  // Two fills of NonceSize bytes each must differ. An equal pair would show a fixed or failing
  // source.
  EXPECT_NE(a, b);
}

TEST(KeyFile, TheSecretWithoutTheLineEnd) {
  common::testing::TempFolder folder;
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::string> key;
  } cases[] = {
      {"line", "correct horse\n", "correct horse"},
      {"crlf", "correct horse \r\n\r\n", "correct horse"},
      {"no line end", "k", "k"},
      {"binary", std::string("\x00\x01\xff x", 5), std::string("\x00\x01\xff x", 5)},
      {"empty", "", std::nullopt},
      {"blank", " \n\t\r\n", std::nullopt},
      {"too large", std::string(MaxKeyFileSize + 1, 'k'), std::nullopt},
      {"largest", std::string(MaxKeyFileSize, 'k'), std::string(MaxKeyFileSize, 'k')},
  };
  // Each case is written to a temporary file named after the case and then read back. Trailing
  // spaces and line ends are stripped, but the binary case keeps its NUL, its 0xff byte and its
  // inner space.
  for (const Case& c : cases) {
    const auto key = ReadKeyFile(folder.Write(c.name, c.bytes));
    // Success must agree with whether a key is expected. On a mismatch the problem text is printed
    // to explain it.
    ASSERT_EQ(bool(key), c.key.has_value()) << c.name << ": " << (key ? "" : key.problem().Text());
    if (key)
      EXPECT_EQ(*key, *c.key) << c.name;
    else
      EXPECT_NE(key.problem().reason, "") << c.name;
  }
  // A file that does not exist fails with its path, a fixed phrase and the system's error text.
  const auto missing = ReadKeyFile(folder.File("missing"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.problem().Text(), folder.File("missing") + ": cannot read the key file: No such file or directory");
}

}  // namespace
}  // namespace fsuipc

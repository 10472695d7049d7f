// The link key's pieces: SHA-256 and HMAC-SHA256 against published test
// vectors, the proof over a nonce, and key files.
#include "platform/fsuipc/linkkey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/testfiles.h"

namespace fsuipc {
namespace {

std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string Hex(const Digest& digest) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t b : digest) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return hex;
}

// FIPS 180-2 examples; the 1000-byte input crosses many blocks, the 55- and
// 56-byte ones the padding boundary.
TEST(Sha256, PublishedVectors) {
  struct Case {
    std::string message;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
  };
  for (const Case& c : cases) {
    Sha256 hash;
    // In two pieces, so the buffering between calls is exercised too.
    hash.Add(Bytes(c.message.substr(0, c.message.size() / 3)));
    hash.Add(Bytes(c.message.substr(c.message.size() / 3)));
    EXPECT_EQ(Hex(hash.Finish()), c.digest) << c.message.size() << " bytes";
  }
}

// RFC 4231 test cases 1, 2, 4 and 6 (a key longer than the block).
TEST(HmacSha256, Rfc4231Vectors) {
  std::string key4;
  for (int i = 1; i <= 25; ++i) key4 += char(i);
  struct Case {
    std::string key;
    std::string message;
    const char* mac;
  } cases[] = {
      {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {key4, std::string(50, '\xcd'), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
  };
  for (const Case& c : cases) EXPECT_EQ(Hex(HmacSha256(Bytes(c.key), Bytes(c.message))), c.mac) << c.message;
}

TEST(KeyProof, MatchesOnlyTheSameKeyAndNonce) {
  std::vector<uint8_t> nonce(NonceSize, 7);
  std::vector<uint8_t> other(NonceSize, 8);
  const Digest proof = KeyProof("secret", nonce);
  EXPECT_TRUE(ProofMatches("secret", nonce, proof));
  EXPECT_FALSE(ProofMatches("secret2", nonce, proof));
  EXPECT_FALSE(ProofMatches("secret", other, proof));
  EXPECT_FALSE(ProofMatches("secret", nonce, std::span(proof).first(ProofSize - 1)));
  // Not the plain HMAC of the nonce: the proof is bound to this protocol.
  EXPECT_NE(proof, HmacSha256(Bytes("secret"), nonce));
}

TEST(KeyProof, NoncesAreFreshEachTime) {
  std::vector<uint8_t> a(NonceSize), b(NonceSize);
  ASSERT_TRUE(FillNonce(a));
  ASSERT_TRUE(FillNonce(b));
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
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(ReadKeyFile(folder.Write(c.name, c.bytes), &why), c.key) << c.name;
    EXPECT_EQ(why.empty(), c.key.has_value()) << c.name << ": " << why;
  }
  std::string why;
  EXPECT_EQ(ReadKeyFile(folder.File("missing"), &why), std::nullopt);
  EXPECT_EQ(why, folder.File("missing") + ": cannot read the key file: No such file or directory");
}

}  // namespace
}  // namespace fsuipc

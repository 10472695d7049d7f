/*
 * Seals each outgoing frame with ChaCha20-Poly1305 and opens each incoming one, with one cipher
 * context per direction. The side decides which key each context uses, so one end's sealer shares
 * its key with the other end's opener. Seal and Open each give their context a nonce built from
 * that direction's frame count. Each authenticates the Sealed header as associated data and
 * advances its count only on success. A failed Open marks the channel broken, and every later Open
 * then fails; Seal ignores that flag.
 */
#include "platform/fsuipc/linkseal.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace fsuipc {

namespace {

// The standard ChaCha20-Poly1305 nonce length used with EVP_chacha20_poly1305.
constexpr size_t NonceBytes = 12;

// The first four bytes stay zero and the count goes little-endian into bytes 4..11. For example,
// count 0x0102 gives 00 00 00 00 02 01 00 00 00 00 00 00. Each count gives a distinct nonce, so no
// nonce repeats under a key while the count stays below UINT64_MAX.
std::array<uint8_t, NonceBytes> NonceOf(uint64_t count) {
  std::array<uint8_t, NonceBytes> nonce{};
  for (int i = 0; i < 8; ++i) nonce[4 + i] = uint8_t(count >> (8 * i));
  return nonce;
}

// Binds cipher and key once and leaves the nonce unset; Seal and Open supply it per frame. If
// either step fails, it frees the context and returns null.
EVP_CIPHER_CTX* NewContext(const SessionKey& key, bool encrypt) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (ctx != nullptr &&
      EVP_CipherInit_ex(ctx, EVP_chacha20_poly1305(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) == 1)
    return ctx;
  EVP_CIPHER_CTX_free(ctx);
  return nullptr;
}

}  // namespace

// The client seals with clientToServer and opens with serverToClient, and the server does the
// reverse. A frame reflected back to its sender therefore meets the wrong key.
SealedChannel::SealedChannel(const SessionKeys& keys, Side side) {
  const bool client = side == Side::Client;
  sealer_ = NewContext(client ? keys.clientToServer : keys.serverToClient, true);
  opener_ = NewContext(client ? keys.serverToClient : keys.clientToServer, false);
  // Only a missing opener breaks the channel; a missing sealer makes each Seal return 0 instead.
  broken_ = opener_ == nullptr;
}

SealedChannel::~SealedChannel() {
  EVP_CIPHER_CTX_free(sealer_);
  EVP_CIPHER_CTX_free(opener_);
}

// Refuses frames larger than one maximal frame, an out too small for frame plus overhead, and an
// exhausted count. Refusing at UINT64_MAX stops the nonce from ever wrapping to a used value.
size_t SealedChannel::Seal(std::span<const uint8_t> frame, uint8_t* out, size_t capacity) {
  if (sealer_ == nullptr || frame.size() > wire::HeaderSize + wire::MaxPayload ||
      capacity < frame.size() + SealOverhead || sent_ == UINT64_MAX)
    return 0;
  // Ciphertext is exactly as long as the frame, so a 20-byte frame gives a payload of 36 and a
  // return of HeaderSize + 36.
  const uint32_t payloadSize = uint32_t(frame.size() + SealTagSize);
  // The header must be in out before encrypting, because it is passed in below as associated data.
  wire::WriteHeader(out, wire::FrameType::Sealed, payloadSize);
  const auto nonce = NonceOf(sent_);
  uint8_t* cipher = out + wire::HeaderSize;
  int length = 0;
  int tail = 0;
  // In order: the header as AAD (null output), the frame's ciphertext right after the header,
  // Final (tail is expected to stay 0 for this stream cipher), then the tag appended after the
  // ciphertext.
  const bool sealed = EVP_EncryptInit_ex(sealer_, nullptr, nullptr, nullptr, nonce.data()) == 1 &&
                      EVP_EncryptUpdate(sealer_, nullptr, &length, out, int(wire::HeaderSize)) == 1 &&
                      EVP_EncryptUpdate(sealer_, cipher, &length, frame.data(), int(frame.size())) == 1 &&
                      EVP_EncryptFinal_ex(sealer_, cipher + length, &tail) == 1 &&
                      EVP_CIPHER_CTX_ctrl(sealer_, EVP_CTRL_AEAD_GET_TAG, int(SealTagSize), cipher + frame.size()) == 1;
  if (!sealed) return 0;
  // The count moves only after a complete seal, keeping it in step with what the peer has actually
  // received.
  ++sent_;
  return wire::HeaderSize + payloadSize;
}

std::optional<size_t> SealedChannel::Open(std::span<const uint8_t> sealedFrame, uint8_t* out, size_t capacity) {
  // Checks, in order: the frame holds at least a header and tag, byte 3 is the Sealed type, and
  // the header's length field equals the bytes after the header. It also checks that the inner
  // frame fits out and the count is not exhausted. Each failure breaks the channel too.
  if (broken_ || sealedFrame.size() < SealOverhead || sealedFrame[3] != uint8_t(wire::FrameType::Sealed) ||
      wire::ReadU32(sealedFrame.data() + 4) != sealedFrame.size() - wire::HeaderSize ||
      sealedFrame.size() - SealOverhead > capacity || received_ == UINT64_MAX) {
    broken_ = true;
    return std::nullopt;
  }
  // Example: a Sealed frame of HeaderSize + 36 bytes carries a 20-byte inner frame.
  const size_t innerSize = sealedFrame.size() - SealOverhead;
  const uint8_t* cipher = sealedFrame.data() + wire::HeaderSize;
  // The tag is only read; the library's interface takes it without const.
  std::array<uint8_t, SealTagSize> tag;
  // The tag is the last SealTagSize bytes, right after the ciphertext.
  std::copy_n(cipher + innerSize, SealTagSize, tag.begin());
  const auto nonce = NonceOf(received_);
  int length = 0;
  int tail = 0;
  // Authenticates the received header as AAD and decrypts into out. The expected tag must be set
  // before Final, which is the step that verifies it.
  const bool opened = EVP_DecryptInit_ex(opener_, nullptr, nullptr, nullptr, nonce.data()) == 1 &&
                      EVP_DecryptUpdate(opener_, nullptr, &length, sealedFrame.data(), int(wire::HeaderSize)) == 1 &&
                      EVP_DecryptUpdate(opener_, out, &length, cipher, int(innerSize)) == 1 &&
                      EVP_CIPHER_CTX_ctrl(opener_, EVP_CTRL_AEAD_SET_TAG, int(SealTagSize), tag.data()) == 1 &&
                      EVP_DecryptFinal_ex(opener_, out + length, &tail) == 1;
  if (!opened) {
    // Whatever was decrypted is not the peer's: leave none of it behind.
    OPENSSL_cleanse(out, innerSize);
    broken_ = true;
    return std::nullopt;
  }
  // Advances only after the tag verified, so the next frame is expected under the next nonce.
  ++received_;
  return innerSize;
}

}  // namespace fsuipc

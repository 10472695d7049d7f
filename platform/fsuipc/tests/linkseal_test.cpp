// Sealed frames between the two ends of a keyed link: what one end seals the
// other opens, once, in order; anything altered, replayed, reordered,
// dropped, cut, reflected or from another session fails, and so does every
// frame after it.
#include "platform/fsuipc/linkseal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace fsuipc {
namespace {

using Bytes = std::vector<uint8_t>;
using Stream = std::vector<Bytes>;

SessionKeys Keys(const char* key, uint8_t nonce) {
  const Bytes serverNonce(NonceSize, nonce), clientNonce(NonceSize, uint8_t(nonce + 1));
  return *DeriveSessionKeys(key, serverNonce, clientNonce);
}

Bytes Frame(wire::FrameType type, Bytes payload) {
  Bytes f(wire::HeaderSize);
  wire::WriteHeader(f.data(), type, uint32_t(payload.size()));
  f.insert(f.end(), payload.begin(), payload.end());
  return f;
}

Bytes Sealed(SealedChannel& channel, const Bytes& frame) {
  Bytes out(frame.size() + SealOverhead);
  out.resize(channel.Seal(frame, out.data(), out.size()));
  return out;
}

std::optional<Bytes> Opened(SealedChannel& channel, const Bytes& sealed) {
  Bytes out(sealed.size());
  const auto size = channel.Open(sealed, out.data(), out.size());
  if (!size) return std::nullopt;
  out.resize(*size);
  return out;
}

const Bytes ReadFrame = Frame(wire::FrameType::Exchange, {1, 0, 0x00, 0x50, 4, 0});
const Bytes WriteFrame = Frame(wire::FrameType::Exchange, {1, 0, 0x08, 0x50, 0x01, 0x80, 1});

TEST(SealedLink, EachEndOpensWhatTheOtherSealedInOrder) {
  SealedChannel client(Keys("k", 1), SealedChannel::Side::Client);
  SealedChannel server(Keys("k", 1), SealedChannel::Side::Server);
  for (int round = 0; round < 3; ++round) {
    const Bytes out = Sealed(client, round == 1 ? WriteFrame : ReadFrame);
    ASSERT_EQ(out.size(), (round == 1 ? WriteFrame : ReadFrame).size() + SealOverhead);
    EXPECT_EQ(out[3], uint8_t(wire::FrameType::Sealed));
    // Nothing of the frame shows through the seal.
    EXPECT_EQ(std::search(out.begin(), out.end(), ReadFrame.begin() + wire::HeaderSize, ReadFrame.end()), out.end());
    EXPECT_EQ(Opened(server, out), round == 1 ? WriteFrame : ReadFrame);
    const Bytes reply = Frame(wire::FrameType::Reply, {uint8_t(round), 2, 3, 4});
    EXPECT_EQ(Opened(client, Sealed(server, reply)), reply);
  }
  // The same frame sealed twice differs: the count is in the nonce.
  EXPECT_NE(Sealed(client, ReadFrame), Sealed(client, ReadFrame));
}

TEST(SealedLink, ATamperedStreamIsRefusedFromTheFirstBadFrameOn) {
  struct Case {
    const char* name;
    // The frames the server end is given, from the client's first two
    // (each its own), the server's own first, and one of another session.
    std::function<Stream(const Bytes& first, const Bytes& second, const Bytes& reflected, const Bytes& foreign)> stream;
    size_t opened;  // how many open before the refusals start
  } cases[] = {
      {"as sent",
       [](auto& a, auto& b, auto&, auto&) {
         return Stream{a, b};
       },
       2},
      {"a header byte flipped",
       [](auto& a, auto& b, auto&, auto&) {
         Bytes x = a;
         x[2] ^= 0x01;
         return Stream{x, b};
       },
       0},
      {"a sealed byte flipped",
       [](auto& a, auto& b, auto&, auto&) {
         Bytes x = a;
         x[wire::HeaderSize + 5] ^= 0x80;
         return Stream{x, b};
       },
       0},
      {"a tag byte flipped",
       [](auto& a, auto& b, auto&, auto&) {
         Bytes x = a;
         x.back() ^= 0x01;
         return Stream{x, b};
       },
       0},
      {"replayed",
       [](auto& a, auto& b, auto&, auto&) {
         return Stream{a, a, b};
       },
       1},
      {"reordered",
       [](auto& a, auto& b, auto&, auto&) {
         return Stream{b, a};
       },
       0},
      {"the first dropped", [](auto&, auto& b, auto&, auto&) { return Stream{b}; }, 0},
      {"cut short, its length mended",
       [](auto& a, auto& b, auto&, auto&) {
         Bytes x(a.begin(), a.end() - 1);
         wire::WriteU32(x.data() + 4, uint32_t(x.size() - wire::HeaderSize));
         return Stream{x, b};
       },
       0},
      {"cut to its header", [](auto& a, auto&, auto&, auto&) { return Stream{Bytes(a.begin(), a.begin() + 8)}; }, 0},
      {"reflected back",
       [](auto&, auto& b, auto& r, auto&) {
         return Stream{r, b};
       },
       0},
      {"from another session",
       [](auto&, auto& b, auto&, auto& f) {
         return Stream{f, b};
       },
       0},
      {"an unsealed frame",
       [](auto&, auto& b, auto&, auto&) {
         return Stream{WriteFrame, b};
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SealedChannel client(Keys("k", 1), SealedChannel::Side::Client);
    SealedChannel server(Keys("k", 1), SealedChannel::Side::Server);
    SealedChannel stranger(Keys("k", 3), SealedChannel::Side::Client);
    const Bytes first = Sealed(client, ReadFrame);
    const Bytes second = Sealed(client, WriteFrame);
    const Bytes reflected = Sealed(server, Frame(wire::FrameType::Reply, {9}));
    const Bytes foreign = Sealed(stranger, ReadFrame);
    const std::vector<Bytes> stream = c.stream(first, second, reflected, foreign);
    for (size_t i = 0; i < stream.size(); ++i) {
      const auto opened = Opened(server, stream[i]);
      EXPECT_EQ(opened.has_value(), i < c.opened) << "frame " << i;
      if (opened) {
        EXPECT_EQ(*opened, i == 0 ? ReadFrame : WriteFrame);
      }
    }
    // The server can still tell the client why it ends the link (after the
    // frame it sealed for the reflection).
    EXPECT_TRUE(Opened(client, reflected));
    const Bytes refusal = Frame(wire::FrameType::Error, {1, 'x'});
    EXPECT_EQ(Opened(client, Sealed(server, refusal)), refusal);
  }
}

TEST(SealedLink, AFrameThatDoesNotFitIsNeitherSealedNorOpened) {
  SealedChannel client(Keys("k", 1), SealedChannel::Side::Client);
  SealedChannel server(Keys("k", 1), SealedChannel::Side::Server);
  Bytes out(ReadFrame.size() + SealOverhead - 1);
  EXPECT_EQ(client.Seal(ReadFrame, out.data(), out.size()), 0u);
  const Bytes sealed = Sealed(client, ReadFrame);
  Bytes small(ReadFrame.size() - 1);
  EXPECT_FALSE(server.Open(sealed, small.data(), small.size()));
}

}  // namespace
}  // namespace fsuipc

// One offset link as an object. The process-wide functions of fsuipc.h drive
// one instance of it; tests and benchmarks that need several clients in one
// process make their own.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/fsuipc/fsuipc.h"
#include "platform/fsuipc/linkkey.h"
#include "platform/fsuipc/serveraddress.h"
#include "platform/fsuipc/wire.h"

namespace fsuipc {

// Carries one finished exchange frame to the server and its reply back.
class Transport {
 public:
  virtual ~Transport() = default;
  // The reply goes to reply[0..replyCapacity); on success *replySize is its
  // length (one whole frame, not yet checked).
  virtual bool RoundTrip(std::span<const uint8_t> frame, uint8_t* reply, size_t replyCapacity, size_t* replySize,
                         Result* result) = 0;
  // From the next round trip on, seals every frame and opens every reply
  // with these keys; false for a transport that cannot.
  virtual bool StartSealing(const SessionKeys& keys) { return false; }
};

struct NetworkTimeouts {
  std::chrono::milliseconds connect{1000};
  std::chrono::milliseconds exchange{1000};
};

class Link {
 public:
  Link();
  ~Link();
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  bool OpenInSim(uint8_t* buffer, uint32_t bufferSize, Result* result);
  // `key`: the key a locked server asks a client to prove (empty: none).
  bool OpenNetwork(const ServerAddress& server, Result* result, NetworkTimeouts timeouts = {},
                   std::string_view key = {});
  bool QueueRead(uint32_t offset, uint32_t size, void* destination, Result* result);
  bool QueueWrite(uint32_t offset, uint32_t size, const void* source, Result* result);
  bool Process(Result* result);
  // Appends presses to the key ring at `ring` in one round trip of its own,
  // apart from anything queued; `entries` holds whole entries, at most a
  // ring's worth. *answer says how many the ring took (the rest found it
  // full) and its tail after them.
  bool SendKeys(uint32_t ring, std::span<const uint8_t> entries, wire::KeyAnswer* answer, Result* result);
  void Close();
  bool IsOpen() const { return transport_ != nullptr; }

 private:
  struct ReadTarget {
    void* destination;
    uint32_t size;
  };

  bool Begin(std::unique_ptr<Transport> transport, uint8_t* buffer, size_t capacity, Result* result);
  bool CheckOpen(Result* result) const;

  std::unique_ptr<Transport> transport_;
  std::vector<uint8_t> ownBuffer_;  // network variant only
  uint8_t* buffer_ = nullptr;
  size_t capacity_ = 0;
  wire::ExchangeBuilder builder_;
  std::vector<ReadTarget> reads_;
  // Key frames and their replies, apart from the queued exchange's buffer.
  std::array<uint8_t, wire::MaxKeyFrameSize + wire::MinReplyRoom + wire::MaxReasonLength> keyBuffer_{};
};

// Opens the process-wide link of fsuipc.h at an explicit address, for a
// program told where the server is (kestrane-probe --server).
bool OpenLinkTo(const ServerAddress& server, Result* result, NetworkTimeouts timeouts = {}, std::string_view key = {});

// Says Hello over a fresh transport, with the frame and the reply in
// `scratch`, and proves the key when the server asks for one, sealing the
// transport from the proof on; true when the server welcomes us with our
// version and space (sealed, when it asked for the key: so it holds it too).
bool Handshake(Transport& transport, uint8_t* scratch, size_t scratchSize, Result* result, std::string_view key = {});

std::unique_ptr<Transport> OpenInSimTransport(uint8_t* scratch, size_t scratchSize, Result* result);
std::unique_ptr<Transport> OpenNetworkTransport(const ServerAddress& server, NetworkTimeouts timeouts,
                                                std::string_view key, Result* result);

}  // namespace fsuipc

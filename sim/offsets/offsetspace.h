// The 64 KiB offset space and the one place exchanges are applied to it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>

#include "platform/fsuipc/wire.h"

namespace offsets {

struct Answer {
  size_t replySize = 0;  // bytes written to the reply buffer (a whole frame)
  bool refused = false;  // an Error frame: the peer sent something bad
  const char* why = "";
};

class OffsetSpace {
 public:
  OffsetSpace() { bytes_.fill(0); }

  // The Welcome frame a Hello gets.
  Answer Welcome(uint8_t* reply, size_t capacity) const;

  // Checks a whole Exchange payload first, then applies every request in
  // order under the lock, so no exchange ever sees half of another and a bad
  // frame changes nothing. Reads go into the Reply frame.
  Answer Exchange(std::span<const uint8_t> payload, uint8_t* reply, size_t capacity);
  // The same for a payload already checked (the listener checks first to
  // size its reply buffer).
  Answer Exchange(std::span<const uint8_t> payload, const fsuipc::wire::ExchangeCheck& check, uint8_t* reply,
                  size_t capacity);

  // Appends a Key payload's presses to its ring under the lock and answers
  // how many it took; a malformed payload changes nothing and is refused.
  Answer Key(std::span<const uint8_t> payload, uint8_t* reply, size_t capacity);

  // Direct access for the console and tests; false outside the space.
  bool Read(uint32_t offset, std::span<uint8_t> out) const;
  bool Write(uint32_t offset, std::span<const uint8_t> in);

  // Exchanges applied since start, for status lines.
  uint64_t ExchangeCount() const;
  // Bytes those exchanges read, so a watcher can tell what a client polls.
  uint64_t ReadByteCount() const;

 private:
  mutable std::mutex mutex_;
  std::array<uint8_t, fsuipc::wire::SpaceSize> bytes_;
  uint64_t exchanges_ = 0;
  uint64_t readBytes_ = 0;
};

// Answers one whole frame from a peer that has already said Hello (the
// in-process entry's case; the listener keeps its own handshake state).
Answer AnswerFrame(OffsetSpace& space, const fsuipc::wire::DecodedFrame& frame, uint8_t* reply, size_t capacity);

// An Error frame for a refusal, reason cut to fit.
Answer Refuse(fsuipc::wire::ErrorCode code, const char* why, uint8_t* reply, size_t capacity);

}  // namespace offsets

// The exchange block read straight from an offset space as a display reads
// it: bytes, a byte, a little-endian word, a text field up to its zero or
// its width, and the whole published screen through the clients' own list
// of reads. A read outside the space comes back as zeros; no field of the
// block lies there.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/exchange/exchangeblock.h"
#include "platform/exchange/publishedscreen.h"
#include "platform/fsuipc/wire.h"
#include "sim/offsets/offsetspace.h"

namespace offsets::testing {

class BlockReader {
 public:
  explicit BlockReader(const OffsetSpace& space) : space_(&space) {}

  std::vector<uint8_t> Bytes(uint32_t offset, size_t count) const {
    std::vector<uint8_t> bytes(count);
    if (!space_->Read(offset, bytes)) bytes.assign(count, 0);
    return bytes;
  }
  uint8_t Byte(uint32_t offset) const { return Bytes(offset, 1)[0]; }
  uint32_t Word(uint32_t offset) const { return fsuipc::wire::ReadU32(Bytes(offset, 4).data()); }
  std::string Text(uint32_t offset, size_t width) const {
    const std::vector<uint8_t> bytes = Bytes(offset, width);
    const std::string text(bytes.begin(), bytes.end());
    return text.substr(0, text.find('\0'));
  }

  uint8_t Byte(exchange::Field field) const { return Byte(field.offset); }
  uint32_t Word(exchange::Field field) const { return Word(field.offset); }
  std::string Text(exchange::Field field) const { return Text(field.offset, field.width); }

  // Needs kestrane_exchange_reader.
  exchange::PublishedScreen Screen(exchange::Layout layout) const {
    exchange::PublishedScreen screen;
    const exchange::ReadList reads = exchange::ScreenReadList(layout, screen);
    for (size_t i = 0; i < reads.count; ++i) {
      const exchange::FieldRead& read = reads.items[i];
      std::memcpy(read.destination, Bytes(read.offset, read.size).data(), read.size);
    }
    exchange::FinishScreenRead(layout, screen);
    return screen;
  }

 private:
  const OffsetSpace* space_;
};

}  // namespace offsets::testing

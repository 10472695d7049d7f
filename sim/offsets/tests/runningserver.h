// A real offset server on a loopback port reserved for it, serving the
// in-process entry too, with its log kept for assertions. Clients that find
// the server through KESTRANE_SERVER (the displays, the link) find this one.
// A test fills and reads its exchange block as the gauge would.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/testing/waituntil.h"
#include "platform/exchange/exchangeblock.h"
#include "platform/exchange/keyring.h"
#include "platform/fsuipc/serveraddress.h"
#include "sim/offsets/hostentry.h"
#include "sim/offsets/offsetserver.h"
#include "sim/offsets/tests/blockreader.h"
#include "sim/offsets/tests/portreservation.h"

namespace offsets::testing {

class RunningServer {
 public:
  explicit RunningServer(ServerOptions options = {})
      : reservation_(LoopbackOf(options)), server_(space, WithTestDefaults(options)) {
    std::string error;
    started = reservation_.Port() != 0 && server_.Start(&error);
    if (reservation_.Port() == 0) error = "no loopback port to reserve";
    startError = error;
    ServeInProcess(&space);
    // As ServerAddress::ToString writes it; a test that links no client
    // (the in-sim module's) has no ToString to call.
    const std::string host =
        listenAddress_.find(':') != std::string::npos ? "[" + listenAddress_ + "]" : listenAddress_;
    ::setenv("KESTRANE_SERVER", (host + ":" + std::to_string(server_.Port())).c_str(), 1);
  }
  ~RunningServer() {
    ServeInProcess(nullptr);
    server_.Stop();
  }

  OffsetServer& server() { return server_; }
  // Stopped and started again, it listens on the same address: the
  // reservation keeps the port for it meanwhile, as for a restarted
  // simulator.
  void Stop() { server_.Stop(); }
  bool Restart() { return server_.Start(nullptr); }
  fsuipc::ServerAddress Address() const { return {listenAddress_, server_.Port()}; }

  std::vector<std::string> Log() {
    std::lock_guard lock(logMutex_);
    return log_;
  }
  // The server logs on its own thread, sometimes just after the client saw
  // the effect, so this waits up to two seconds for the line.
  bool LogHas(const std::string& part) {
    return common::testing::WaitUntil(
        [&] {
          const auto lines = Log();
          return std::any_of(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
        },
        std::chrono::seconds(2));
  }

  // The exchange block as the gauge fills it.
  void Write(uint16_t offset, std::string_view bytes) {
    space.Write(offset, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  }
  // A text field: the text cut to the field, with its terminator when there
  // is room.
  void WriteText(uint16_t offset, uint16_t width, std::string_view text) {
    std::string bytes(text.substr(0, width));
    if (bytes.size() < width) bytes.push_back('\0');
    Write(offset, bytes);
  }
  void SetGauge(uint32_t id, uint8_t status) {
    const char bytes[5] = {char(id), char(id >> 8), char(id >> 16), char(id >> 24), char(status)};
    Write(exchange::GaugeId.offset, std::string_view(bytes, sizeof bytes));
  }
  // The block as a display reads it.
  BlockReader Block() const { return BlockReader(space); }
  std::vector<uint8_t> Bytes(uint16_t offset, size_t count) const { return Block().Bytes(offset, count); }
  uint8_t Byte(uint16_t offset) const { return Block().Byte(offset); }
  // The key flags and TypedChar of the Boeing layout back to 0.
  void ClearKeys() {
    Write(exchange::FirstKeyByte, std::string(exchange::boeing::TypedChar - exchange::FirstKeyByte + 1, '\0'));
  }

  // {key offset in the block, value} of a press in a key ring.
  using RingPress = std::pair<uint16_t, uint8_t>;
  // The presses the key ring holds, oldest first, as the gauge would find them.
  std::vector<RingPress> RingPresses(uint16_t ring = exchange::KeyRing) const {
    return PressesIn(Bytes(ring, fsuipc::wire::KeyRingSize));
  }
  // The same, with the head moved past them as the gauge's step does.
  std::vector<RingPress> TakeRingPresses(uint16_t ring = exchange::KeyRing) {
    const std::vector<uint8_t> bytes = Bytes(ring, fsuipc::wire::KeyRingSize);
    Write(uint16_t(ring + fsuipc::wire::KeyRingHead),
          std::string_view(reinterpret_cast<const char*>(bytes.data()) + fsuipc::wire::KeyRingTail, 2));
    return PressesIn(bytes);
  }

  OffsetSpace space;
  bool started = false;
  std::string startError;

 private:
  static std::vector<RingPress> PressesIn(const std::vector<uint8_t>& ring) {
    namespace wire = fsuipc::wire;
    std::vector<RingPress> presses;
    const uint16_t tail = wire::ReadU16(ring.data() + wire::KeyRingTail);
    uint16_t head = wire::ReadU16(ring.data() + wire::KeyRingHead);
    if (wire::KeyRingUsed(head, tail) > wire::KeyRingSlots) return presses;
    for (; head != tail; ++head) {
      const uint8_t* entry = ring.data() + wire::KeyRingSlotOffset(head);
      presses.push_back({exchange::KeyOffsetOf(entry), entry[1]});
    }
    return presses;
  }

  // Loopback always: 127.0.0.1 unless the test names another loopback address.
  static std::string LoopbackOf(const ServerOptions& options) {
    return IsLoopbackAddress(options.listenAddress) ? options.listenAddress : "127.0.0.1";
  }
  ServerOptions WithTestDefaults(ServerOptions options) {
    options.listenAddress = LoopbackOf(options);
    listenAddress_ = options.listenAddress;
    options.port = reservation_.Port();
    options.log = [this](const std::string& line) {
      std::lock_guard lock(logMutex_);
      log_.push_back(line);
    };
    return options;
  }

  PortReservation reservation_;
  std::string listenAddress_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
  OffsetServer server_;
};

}  // namespace offsets::testing

// A real offset server on a loopback port whose exchange block a test fills
// and reads back; the displays find it through KESTRANE_SERVER.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/exchange/exchangeblock.h"
#include "sim/offsets/offsetserver.h"
#include "sim/offsets/offsetspace.h"
#include "sim/offsets/tests/portreservation.h"

namespace display::testing {

class BlockServer {
 public:
  BlockServer() { Start(reservation.Port()); }
  ~BlockServer() { Stop(); }

  // The same port again after Stop, as a restarted simulator would; the
  // reservation keeps it for this server meanwhile.
  void Start(uint16_t port) {
    ASSERT_NE(port, 0) << "no loopback port to reserve";
    offsets::ServerOptions options;
    options.listenAddress = "127.0.0.1";
    options.port = port;
    server = std::make_unique<offsets::OffsetServer>(space, options);
    std::string error;
    ASSERT_TRUE(server->Start(&error)) << error;
    this->port = server->Port();
    const std::string address = "127.0.0.1:" + std::to_string(this->port);
    ::setenv("KESTRANE_SERVER", address.c_str(), 1);
  }
  void Restart() { Start(port); }
  void Stop() {
    if (server) server->Stop();
    server.reset();
  }

  void Write(uint16_t offset, std::string_view bytes) {
    space.Write(offset, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  }
  // A text field as the gauge writes it: the text cut to the field, with its
  // terminator when there is room.
  void WriteText(uint16_t offset, uint16_t width, std::string_view text) {
    std::string bytes(text.substr(0, width));
    if (bytes.size() < width) bytes.push_back('\0');
    Write(offset, bytes);
  }
  void SetGauge(uint32_t id, uint8_t status) {
    const char bytes[5] = {char(id), char(id >> 8), char(id >> 16), char(id >> 24), char(status)};
    Write(exchange::GaugeId.offset, std::string_view(bytes, 5));
  }
  std::vector<uint8_t> Bytes(uint16_t offset, size_t count) const {
    std::vector<uint8_t> out(count);
    space.Read(offset, out);
    return out;
  }
  uint8_t Byte(uint16_t offset) const { return Bytes(offset, 1)[0]; }
  // The key flags and TypedChar of the Boeing layout back to 0.
  void ClearKeys() {
    namespace eb = exchange::boeing;
    Write(eb::FunctionKeyFlags, std::string(eb::TypedChar - eb::FunctionKeyFlags + 1, '\0'));
  }

  offsets::OffsetSpace space;
  uint16_t port = 0;

 private:
  offsets::testsupport::PortReservation reservation;
  std::unique_ptr<offsets::OffsetServer> server;
};

}  // namespace display::testing

// Where the network variant finds the offset server: KESTRANE_SERVER
// (HOST:PORT), else the [Link] section of $XDG_CONFIG_HOME/kestrane/link.cfg,
// else 127.0.0.1:8002.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fsuipc {

struct ServerAddress {
  std::string host = "127.0.0.1";
  uint16_t port = 8002;

  std::string ToString() const;  // HOST:PORT, IPv6 hosts in brackets
};

// "HOST:PORT" or "[V6HOST]:PORT" with a port of 1..65535.
std::optional<ServerAddress> ParseServerAddress(std::string_view text);

struct AddressChoice {
  std::optional<ServerAddress> address;  // empty: the chosen source was malformed
  std::string source;                    // where it came from, for messages
  // link.cfg's KeyFile=: the key a locked server asks for (empty: none).
  // A relative path is taken from link.cfg's folder.
  std::string keyFile;
};

// The environment variable wins over the settings file; a malformed value
// is reported rather than silently replaced by the default.
AddressChoice ConfiguredServerAddress();

// $XDG_CONFIG_HOME/kestrane/link.cfg (or ~/.config/kestrane/link.cfg).
std::string LinkSettingsPath();

}  // namespace fsuipc

/*
 * Formats and parses server addresses and chooses the configured one. ParseServerAddress splits
 * HOST:PORT or [HOST]:PORT and rejects an empty host or a bad port. ConfiguredServerAddress first
 * resolves KeyFile= against link.cfg's folder. A non-empty KESTRANE_SERVER then wins, even if
 * malformed. Otherwise Server= and Port= from link.cfg are used, and the ServerAddress defaults
 * apply when both are empty.
 */
#include "platform/fsuipc/serveraddress.h"

#include <cstdlib>

#include "common/numberparse.h"
#include "common/text.h"
#include "platform/winapi/knownfolders.h"
#include "platform/winapi/profile.h"

namespace fsuipc {

namespace {

// A missing or unparsable value stays nullopt. Port 0 is refused too, so only 1..65535 passes.
std::optional<uint16_t> ParsePort(std::string_view text) {
  const std::optional<uint16_t> port = common::ParseInteger<uint16_t>(text);
  if (port == uint16_t{0}) return std::nullopt;
  return port;
}

}  // namespace

std::string ServerAddress::ToString() const {
  // A host containing a colon is bracketed: "::1" with port 8002 gives "[::1]:8002".
  std::string text = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  return text + ":" + std::to_string(port);
}

std::optional<ServerAddress> ParseServerAddress(std::string_view text) {
  text = common::Trim(text);
  std::string_view host;
  std::string_view port;
  // Example: "[::1]:8002" has its bracket closing at 4, giving host "::1" and port "8002". "[::1]"
  // alone fails, since no ':' follows.
  if (!text.empty() && text.front() == '[') {
    size_t close = text.find(']');
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') return std::nullopt;
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
  } else {
    // The last colon splits host from port: "plane:80" gives "plane" and "80", while "::1:80" is
    // refused below.
    size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    // An unbracketed IPv6 address would make the port ambiguous.
    if (host.find(':') != std::string_view::npos) return std::nullopt;
  }
  auto portNumber = ParsePort(port);
  if (host.empty() || !portNumber) return std::nullopt;
  return ServerAddress{std::string(host), *portNumber};
}

std::string LinkSettingsPath() { return winapi::AppDataFolder() + "/link.cfg"; }

AddressChoice ConfiguredServerAddress() {
  std::string path = LinkSettingsPath();
  std::string keyFile = winapi::ReadProfileString(path, "Link", "KeyFile");
  // A relative path joins link.cfg's folder, including the trailing slash: "keys/k" becomes that
  // folder followed by "keys/k".
  if (!keyFile.empty() && keyFile.front() != '/') keyFile = path.substr(0, path.find_last_of('/') + 1) + keyFile;

  const char* env = std::getenv("KESTRANE_SERVER");
  // A set variable decides alone. A malformed value returns an empty address naming the variable
  // as source, and the file is not consulted.
  if (env != nullptr && *env != '\0') return {ParseServerAddress(env), "KESTRANE_SERVER", keyFile};

  std::string host = winapi::ReadProfileString(path, "Link", "Server");
  std::string port = winapi::ReadProfileString(path, "Link", "Port");
  ServerAddress address;
  if (host.empty() && port.empty()) return {address, "default", keyFile};
  if (!host.empty()) {
    // Server= may carry its own port; Port= then overrides it.
    if (auto full = ParseServerAddress(host))
      address = *full;
    else
      address.host = host.front() == '[' && host.back() == ']' ? host.substr(1, host.size() - 2) : host;
  }
  // Port= overrides any port from Server=. If Server= is empty, it pairs with the default host.
  if (!port.empty()) {
    auto portNumber = ParsePort(port);
    // A bad Port= is reported with link.cfg as the source rather than falling back to a default
    // port.
    if (!portNumber) return {std::nullopt, path, keyFile};
    address.port = *portNumber;
  }
  return {address, path, keyFile};
}

}  // namespace fsuipc

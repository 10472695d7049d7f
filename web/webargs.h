// kestrane-web's command line, parsed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace web {

// Without --port the program takes DefaultPort or the next free one.
constexpr uint16_t DefaultPort = 8380;
constexpr int DefaultPortTries = 10;

struct WebArgs {
  std::string listen = "127.0.0.1";
  std::optional<uint16_t> port;  // 0: any free port
  bool help = false;
  bool version = false;
  bool newCertificate = false;  // beyond loopback: replace the kept certificate
};

struct ParsedWebArgs {
  WebArgs args;
  std::string error;  // non-empty: a usage error
};

ParsedWebArgs ParseWebArgs(const std::vector<std::string>& arguments);

const char* WebUsageText();

}  // namespace web

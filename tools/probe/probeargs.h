// kestrane-probe's command line, parsed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/unitside.h"
#include "platform/exchange/publishedscreen.h"
#include "platform/fsuipc/serveraddress.h"
#include "tools/probe/valueformat.h"

namespace probe {

enum class Command { Read, Write, Press, Type, Screen, Watch, Unit, Help, Version };

struct ProbeArgs {
  Command command = Command::Help;
  std::optional<fsuipc::ServerAddress> server;  // --server
  std::string keyFile;                          // --key-file
  uint32_t offset = 0;
  uint32_t size = 0;
  ValueFormat format = ValueFormat::Hex;
  std::vector<uint8_t> writeBytes;
  std::string key;   // press
  std::string text;  // type
  std::optional<exchange::Layout> layout;
  common::UnitSide side = common::UnitSide::L;  // --side
  uint32_t intervalMs = 500;
  std::optional<uint64_t> count;  // watch: stop after this many screens
  std::string consoleInput;       // unit: the simulator's console input (a pipe)
  std::string consoleLog;         // unit: the file the simulator's output goes to
};

struct ParsedArgs {
  ProbeArgs args;
  std::string error;  // non-empty: a usage error
};

ParsedArgs ParseProbeArgs(const std::vector<std::string>& arguments);

}  // namespace probe

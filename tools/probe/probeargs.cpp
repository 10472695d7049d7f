/*
 * Parses the probe's command line in two passes. The first pass separates words from --options;
 * each option takes exactly one value and may stand anywhere. The second checks the global
 * options, then the command named by the first word and its operands, filling ProbeArgs. Any check
 * that fails returns at once with error set, and help or version ends parsing as soon as it is
 * reached. Last, each given option is checked against the list the command accepts, so an option
 * that does not go with the command is refused rather than ignored.
 */
#include "tools/probe/probeargs.h"

#include <cstring>
#include <map>

namespace probe {

namespace {

// Appends the low bytes of value, least significant first: 0x1234 in 2 bytes gives 34 12.
void PutLittleEndian(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// Options that take a value, by name; they may stand anywhere on the line.
const char* const ValueOptions[] = {"--server", "--key-file", "--as",          "--u8",     "--u16",
                                    "--u32",    "--text",     "--hex",         "--layout", "--interval",
                                    "--count",  "--console",  "--console-log", "--side"};

// A linear scan of the value options; any --word not in the list is an unknown option.
bool TakesValue(const std::string& option) {
  for (const char* name : ValueOptions)
    if (option == name) return true;
  return false;
}

}  // namespace

ParsedArgs ParseProbeArgs(const std::vector<std::string>& arguments) {
  ParsedArgs parsed;
  ProbeArgs& a = parsed.args;
  // fail stores the reason and returns the whole ParsedArgs, partly filled args included; RunProbe
  // looks at error before using the args.
  auto fail = [&](const std::string& why) {
    parsed.error = why;
    return parsed;
  };

  std::vector<std::string> words;
  std::map<std::string, std::string> options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    // Help is taken the moment it is reached, so "read 0 1 -h" prints help. An error in an earlier
    // argument, such as an unknown option, still fails first.
    if (arg == "--help" || arg == "-h") {
      a.command = Command::Help;
      return parsed;
    }
    if (arg == "--version") {
      a.command = Command::Version;
      return parsed;
    }
    // A bare "--" and single-dash words other than -h fall through as words.
    if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      if (!TakesValue(arg)) return fail("unknown option " + arg);
      if (i + 1 >= arguments.size()) return fail(arg + " needs a value");
      // A repeated option is refused rather than letting the last one win.
      if (options.count(arg)) return fail(arg + " given twice");
      // The next argument is always taken as the value, even when it looks like an option, as in
      // "--text --u8".
      options[arg] = arguments[++i];
    } else {
      words.push_back(arg);
    }
  }
  if (words.empty()) return fail("no command given");

  if (auto it = options.find("--server"); it != options.end()) {
    a.server = fsuipc::ParseServerAddress(it->second);
    if (!a.server) return fail("--server: not HOST:PORT: " + it->second);
  }
  if (auto it = options.find("--key-file"); it != options.end()) a.keyFile = it->second;
  if (auto it = options.find("--layout"); it != options.end()) {
    if (it->second == "boeing")
      a.layout = exchange::Layout::Boeing;
    else if (it->second == "airbus")
      a.layout = exchange::Layout::Airbus;
    else
      return fail("--layout: boeing or airbus, not " + it->second);
  }

  // The first word is the command wherever it stood among the options.
  const std::string& command = words[0];
  size_t operands = words.size() - 1;
  // Which options each command accepts, so a misplaced one is not ignored.
  if (auto it = options.find("--side"); it != options.end()) {
    const std::optional<common::UnitSide> side = common::ParseSide(it->second);
    if (!side) return fail("--side: L or R, not " + it->second);
    a.side = *side;
  }
  std::vector<std::string> allowed = {"--server", "--key-file"};
  if (command == "read") {
    a.command = Command::Read;
    if (operands != 2) return fail("read needs OFFSET SIZE");
    auto offset = ParseOffset(words[1]);
    if (!offset) return fail("offset not 0..0xFFFF: " + words[1]);
    // The size is capped at 0x10000 and 0 is refused. The sum check below catches offset 0xFFFF
    // with size 2, which gives 0x10001.
    auto size = ParseNumber(words[2], 0x10000);
    if (!size || *size == 0) return fail("size not 1..65536: " + words[2]);
    if (*offset + *size > 0x10000) return fail("offset + size beyond the 64 KiB offset space");
    a.offset = *offset;
    a.size = uint32_t(*size);
    if (auto it = options.find("--as"); it != options.end()) {
      auto format = ParseValueFormat(it->second);
      if (!format) return fail("--as: hex, u8, u16, u32, f64 or text, not " + it->second);
      a.format = *format;
      // A zero-filled buffer of the requested size is formatted as a trial: size 3 with u16 gives
      // no value, so the mismatch is reported before any connection.
      if (!FormatValue(std::vector<uint8_t>(a.size), a.format))
        return fail("size " + words[2] + " is not a whole number of " + it->second + " values");
    }
    allowed.push_back("--as");
  } else if (command == "write") {
    a.command = Command::Write;
    if (operands != 1) return fail("write needs OFFSET and one of --u8, --u16, --u32, --text, --hex");
    auto offset = ParseOffset(words[1]);
    if (!offset) return fail("offset not 0..0xFFFF: " + words[1]);
    a.offset = *offset;
    int given = 0;
    for (auto [name, bytes] : {std::pair{"--u8", 1}, {"--u16", 2}, {"--u32", 4}}) {
      auto it = options.find(name);
      if (it == options.end()) continue;
      ++given;
      // The upper bounds are 255 for --u8, 65535 for --u16 and 0xFFFFFFFF for --u32, so 256 with
      // --u8 fails.
      auto value = ParseNumber(it->second, bytes == 4 ? 0xFFFFFFFFull : (1ull << (8 * bytes)) - 1);
      if (!value) return fail(std::string(name) + ": not a number that fits: " + it->second);
      // The bytes are appended; giving two of these options fails below, so a parse that succeeds
      // holds exactly one value.
      PutLittleEndian(a.writeBytes, *value, bytes);
    }
    if (auto it = options.find("--text"); it != options.end()) {
      ++given;
      // Written with its terminator, as the gauge writes its texts.
      auto ansi = Utf8ToAnsi(it->second);
      if (!ansi) return fail("--text: only characters of the ANSI code page (Latin-1) can be written");
      a.writeBytes.assign(ansi->begin(), ansi->end());
      a.writeBytes.push_back(0);
    }
    if (auto it = options.find("--hex"); it != options.end()) {
      ++given;
      auto bytes = ParseHexBytes(it->second);
      if (!bytes) return fail("--hex: pairs of hex digits, not " + it->second);
      a.writeBytes = *bytes;
    }
    if (given != 1) return fail("write needs exactly one of --u8, --u16, --u32, --text, --hex");
    // Counts the bytes actually written: offset 0xFFFF with --u16 needs two bytes and fails.
    if (a.offset + a.writeBytes.size() > 0x10000) return fail("write beyond the 64 KiB offset space");
    allowed.insert(allowed.end(), {"--u8", "--u16", "--u32", "--text", "--hex"});
  } else if (command == "press") {
    a.command = Command::Press;
    if (operands < 1) return fail("press needs a KEY");
    // "press INIT REF" and "press 'INIT REF'" both name the key.
    for (size_t i = 1; i < words.size(); ++i) a.key += (i > 1 ? " " : "") + words[i];
    allowed.insert(allowed.end(), {"--layout", "--side"});
  } else if (command == "type") {
    a.command = Command::Type;
    // Exactly one operand, and it must not be empty.
    if (operands != 1 || words[1].empty()) return fail("type needs one TEXT");
    a.text = words[1];
    allowed.insert(allowed.end(), {"--layout", "--side"});
  } else if (command == "screen" || command == "watch") {
    a.command = command == "screen" ? Command::Screen : Command::Watch;
    if (operands != 0) return fail(command + " takes no operands");
    allowed.insert(allowed.end(), {"--layout", "--side"});
    if (a.command == Command::Watch) {
      if (auto it = options.find("--interval"); it != options.end()) {
        // The interval runs from 10 ms to 3600000 ms (one hour).
        auto ms = ParseNumber(it->second, 3600000);
        if (!ms || *ms < 10) return fail("--interval: milliseconds, 10 or more: " + it->second);
        a.intervalMs = uint32_t(*ms);
      }
      if (auto it = options.find("--count"); it != options.end()) {
        // The count must be at least 1; with no --count, watch runs until stopped.
        a.count = ParseNumber(it->second, UINT64_MAX);
        if (!a.count || *a.count == 0) return fail("--count: a number of screens: " + it->second);
      }
      allowed.insert(allowed.end(), {"--interval", "--count"});
    }
  } else if (command == "unit") {
    a.command = Command::Unit;
    if (operands != 0) return fail("unit takes no operands");
    if (!a.layout) return fail("unit needs --layout boeing|airbus");
    if (auto it = options.find("--console"); it != options.end()) a.consoleInput = it->second;
    if (auto it = options.find("--console-log"); it != options.end()) a.consoleLog = it->second;
    // --console and --console-log must be given both or neither.
    if (a.consoleInput.empty() != a.consoleLog.empty()) return fail("--console and --console-log go together");
    allowed.insert(allowed.end(), {"--layout", "--console", "--console-log", "--side"});
  } else {
    return fail("unknown command " + command);
  }
  // Every option has been accepted so far whatever the command; here each must be on the command's
  // list, so "screen --interval 100" fails.
  for (const auto& [name, value] : options) {
    bool ok = false;
    for (const std::string& allowedName : allowed) ok = ok || name == allowedName;
    if (!ok) return fail(name + " does not go with " + command);
  }
  return parsed;
}

}  // namespace probe

/*
 * Reads kestrane-web's arguments from left to right into WebArgs and stops at the first error,
 * leaving the message in error. --help and --version end parsing at once. --listen and --port each
 * take the next argument as their value and may appear once. --new-certificate is a flag that may
 * repeat.
 */
#include "web/webargs.h"

#include <QHostAddress>

#include "common/numberparse.h"

namespace web {

const char* WebUsageText() {
  return "usage: kestrane-web [--listen ADDRESS] [--port N] [--new-certificate]\n"
         "       kestrane-web --help | --version\n"
         "  --listen ADDRESS  address to serve browsers on (127.0.0.1 by default;\n"
         "                    0.0.0.0 for every IPv4 network, :: for IPv6; any other than\n"
         "                    127.0.0.1 and ::1 asks browsers for the pairing code)\n"
         "  --port N          port (8380 or the next free one by default; 0 any free)\n"
         "  --new-certificate beyond loopback the unit is served over HTTPS with a\n"
         "                    certificate made on first start and kept; this makes a\n"
         "                    new one (browsers must then be told to trust it again)\n"
         "  --help            print this help and exit\n"
         "  --version         print the version and exit\n";
}

// Arguments after --help or --version are never examined, while an error before them wins. For
// example ["--help","--bogus"] asks for help, but ["--bogus","--help"] is an error.
ParsedWebArgs ParseWebArgs(const std::vector<std::string>& arguments) {
  ParsedWebArgs parsed;
  WebArgs& a = parsed.args;
  bool listenGiven = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    if (arg == "--help" || arg == "-h") {
      a.help = true;
      return parsed;
    }
    if (arg == "--version") {
      a.version = true;
      return parsed;
    }
    if (arg == "--new-certificate") {
      a.newCertificate = true;
      continue;
    }
    if (arg != "--listen" && arg != "--port") {
      parsed.error = "unknown argument " + arg;
      return parsed;
    }
    // A trailing --listen or --port with no value is an error rather than an empty value.
    if (i + 1 >= arguments.size()) {
      parsed.error = arg + " needs a value";
      return parsed;
    }
    const std::string& value = arguments[++i];
    if (arg == "--listen") {
      if (listenGiven) {
        parsed.error = "--listen given twice";
        return parsed;
      }
      listenGiven = true;
      QHostAddress address;
      // "localhost" is mapped by hand because QHostAddress parses addresses, not names; any other
      // address is written back in QHostAddress's own text form.
      if (value == "localhost") {
        a.listen = "127.0.0.1";
      } else if (address.setAddress(QString::fromStdString(value))) {
        a.listen = address.toString().toStdString();
      } else {
        parsed.error = "--listen: not an IP address: " + value;
        return parsed;
      }
    } else {
      // A port that is already set means --port was given twice; 0 is accepted and means any free
      // port.
      if (a.port) {
        parsed.error = "--port given twice";
        return parsed;
      }
      uint32_t port = 0;
      // Parsed into 32 bits so that values above 65535 can be seen and refused; "70000", for
      // example, is an error.
      if (!common::ParseInteger(value, port) || port > 65535) {
        parsed.error = "--port: not 0..65535: " + value;
        return parsed;
      }
      a.port = uint16_t(port);
    }
  }
  return parsed;
}

}  // namespace web

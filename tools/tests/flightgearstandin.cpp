// A stand-in for fgfs: answers FlightGear's property interface on the port
// its --telnet option names (every get with a number), and records its pid
// in the file FLIGHTGEAR_STANDIN_PIDS names. Like fgfs it keeps running when
// the program that started it ends; with FLIGHTGEAR_STANDIN_IGNORE_TERM=1 it
// also ignores SIGTERM, as a program too busy to stop when asked.
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "common/filedescriptor.h"
#include "common/numberparse.h"

namespace {

// The port of --telnet=socket,bi,HZ,HOST,PORT,tcp; 0 without one.
uint16_t TelnetPort(int argc, char** argv) {
  const std::string option = "--telnet=";
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument.rfind(option, 0) != 0) continue;
    const size_t end = argument.rfind(',');
    const size_t start = argument.rfind(',', end - 1);
    if (end == std::string::npos || start == std::string::npos) return 0;
    return common::ParseInteger<uint16_t>(argument.substr(start + 1, end - start - 1)).value_or(0);
  }
  return 0;
}

void Answer(int client) {
  std::string received;
  char buffer[256];
  ssize_t n;
  while ((n = read(client, buffer, sizeof buffer)) > 0) {
    received.append(buffer, size_t(n));
    for (size_t line; (line = received.find('\n')) != std::string::npos; received.erase(0, line + 1)) {
      if (received.rfind("get ", 0) == 0) {
        static const char answer[] = "12.5\r\n";
        if (write(client, answer, sizeof answer - 1) < 0) return;
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* ignoreTerm = std::getenv("FLIGHTGEAR_STANDIN_IGNORE_TERM");
  if (ignoreTerm != nullptr && std::string(ignoreTerm) == "1") signal(SIGTERM, SIG_IGN);
  if (const char* pids = std::getenv("FLIGHTGEAR_STANDIN_PIDS")) std::ofstream(pids, std::ios::app) << getpid() << "\n";

  common::FileDescriptor listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  int one = 1;
  setsockopt(listener.Get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(TelnetPort(argc, argv));
  if (address.sin_port == 0 || bind(listener.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener.Get(), 4) != 0) {
    return 1;
  }
  for (;;) {
    common::FileDescriptor client(accept(listener.Get(), nullptr, nullptr));
    if (client.Valid()) Answer(client.Get());
  }
}

// How usable the Boeing display's window stays while the server accepts the
// connection but never answers (a hung simulator, or a host that swallows
// packets): the polls run at the default 20 ms on the window thread, and this
// measures how much of the time they block it, and for how long at once.
//   bench_display_unanswered_server [SECONDS]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "common/testing/testfiles.h"
#include "display/boeing/extfmc.h"
#include "display/shell/devicewindow.h"
#include "display/shell/panelmessage.h"

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 15;
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: bench_display_unanswered_server [SECONDS]\n");
    return 2;
  }
  // Connections complete in the kernel's backlog; nobody ever reads them.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 64) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::perror("bench_display_unanswered_server: listen");
    return 1;
  }
  const std::string server = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  ::setenv("KESTRANE_SERVER", server.c_str(), 1);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const common::testing::PrivateHome home;  // settings go there, not to the user's

  QApplication app(argc, argv);
  int result = 0;
  {
    boeing::ExtFMC face;
    face.Create("EXTFMC", "Kestrane (Boeing)", display::command::AlwaysOnTop);
    face.Window()->StopTimer();

    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::milliseconds(20);
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    Clock::duration blocked{}, longest{};
    int polls = 0;
    auto next = Clock::now();
    const auto start = Clock::now();
    while (Clock::now() < end) {
      const auto before = Clock::now();
      face.OnTimer();
      const auto took = Clock::now() - before;
      blocked += took;
      longest = std::max(longest, took);
      ++polls;
      QCoreApplication::processEvents();
      next += period;
      if (next > Clock::now())
        std::this_thread::sleep_until(next);
      else
        next = Clock::now();
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double blockedSeconds = std::chrono::duration<double>(blocked).count();
    std::printf("server accepts but never answers, %.1f s, %d polls\n", wall, polls);
    std::printf("  window thread blocked in polls: %.2f s = %.0f %% of the time\n", blockedSeconds,
                100.0 * blockedSeconds / wall);
    std::printf("  longest single block: %.0f ms\n", std::chrono::duration<double, std::milli>(longest).count());
    std::printf("  title: %s\n", qPrintable(face.LastTitle()));
    result = face.LastTitle().endsWith("No FSUIPC Connection") ? 0 : 1;
  }
  ::close(listener);
  return result;
}

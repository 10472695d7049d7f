#include "display/shell/quitsignals.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

namespace display {

namespace {

// The handler may only write to a descriptor; the window thread reads it.
int signalPipe[2] = {-1, -1};

void OnQuitSignal(int) {
  const char byte = 1;
  ssize_t ignored = ::write(signalPipe[1], &byte, 1);
  (void)ignored;
}

}  // namespace

void OnQuitSignals(void (*action)()) {
  if (signalPipe[0] >= 0) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [action] {
    char byte;
    ssize_t ignored = ::read(signalPipe[0], &byte, 1);
    (void)ignored;
    action();
  });
  struct sigaction handler {};
  handler.sa_handler = OnQuitSignal;
  sigemptyset(&handler.sa_mask);
  handler.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &handler, nullptr);
  ::sigaction(SIGTERM, &handler, nullptr);
}

void CloseWindowsOnQuitSignals() {
  OnQuitSignals([] { QApplication::closeAllWindows(); });
}

}  // namespace display

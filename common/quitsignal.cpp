#include "common/quitsignal.h"

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

namespace common {

namespace {

// The handler may only write to a descriptor; the loop reads the other end.
int signalPipe[2] = {-1, -1};

void OnQuitSignal(int) {
  const char byte = 1;
  ssize_t ignored = ::write(signalPipe[1], &byte, 1);
  (void)ignored;
}

}  // namespace

int QuitSignalDescriptor() {
  if (signalPipe[0] >= 0) return signalPipe[0];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return -1;
  struct sigaction handler {};
  handler.sa_handler = OnQuitSignal;
  sigemptyset(&handler.sa_mask);
  handler.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &handler, nullptr);
  ::sigaction(SIGTERM, &handler, nullptr);
  return signalPipe[0];
}

void TakeQuitSignal() {
  char byte;
  ssize_t ignored = ::read(signalPipe[0], &byte, 1);
  (void)ignored;
}

}  // namespace common

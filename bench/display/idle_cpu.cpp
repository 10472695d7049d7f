// CPU an idle, operational Boeing display uses at its default 20 ms poll, as
// a fraction of one core: KestraneBoeing runs as its own process against an
// offset server in this one, and its CPU time is read from /proc.
//   bench_display_idle_cpu [SECONDS]   (QT_QPA_PLATFORM is passed on;
//   offscreen when unset)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "bench/display/busyscreen.h"
#include "bench/processcpu.h"
#include "common/testing/childprocess.h"
#include "platform/exchange/publishedscreen.h"
#include "sim/offsets/offsetserver.h"

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: bench_display_idle_cpu [SECONDS]\n");
    return 2;
  }
  offsets::OffsetSpace space;
  bench::FillBusyBoeingScreen(space);
  offsets::ServerOptions options;
  options.port = 0;
  offsets::OffsetServer server(space, options);
  std::string error;
  if (!server.Start(&error)) {
    std::fprintf(stderr, "bench_display_idle_cpu: %s\n", error.c_str());
    return 1;
  }
  common::testing::ChildOptions childOptions;
  // Its trace says when the first poll found the gauge operational.
  childOptions.environment = {"KESTRANE_SERVER=127.0.0.1:" + std::to_string(server.Port()), "KESTRANE_DEBUG_OUTPUT=1"};
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) childOptions.environment.push_back("QT_QPA_PLATFORM=offscreen");
  common::testing::ChildProcess display(KESTRANE_BOEING_PROGRAM, {}, childOptions);
  if (!display.Started()) {
    std::fprintf(stderr, "bench_display_idle_cpu: cannot start %s\n", KESTRANE_BOEING_PROGRAM);
    return 1;
  }
  const pid_t child = display.Pid();
  if (!display.WaitForOutput("Status: Operational", std::chrono::seconds(30))) {
    std::fprintf(stderr, "bench_display_idle_cpu: KestraneBoeing never became operational:\n%s",
                 display.Output().c_str());
    return 1;
  }
  const double cpuBefore = bench::ProcessCpuSeconds(child);
  const uint64_t exchangesBefore = space.ExchangeCount();
  const uint64_t bytesBefore = space.ReadByteCount();
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const double cpu = bench::ProcessCpuSeconds(child) - cpuBefore;
  const uint64_t exchanges = space.ExchangeCount() - exchangesBefore;
  const uint64_t bytesRead = space.ReadByteCount() - bytesBefore;
  const bool exited = !display.Running();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  display.Kill();

  std::printf("idle operational KestraneBoeing, set to a 20 ms poll, %s, %.1f s\n",
              std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "offscreen", wall);
  std::printf("  CPU: %.3f s = %.1f %% of one core\n", cpu, 100.0 * cpu / wall);
  std::printf("  exchanges: %llu (%.1f per second, two per poll)\n", static_cast<unsigned long long>(exchanges),
              double(exchanges) / wall);
  const double pollsPerSecond = double(exchanges) / 2.0 / wall;
  std::printf("  polls: %.1f per second (one every %.0f ms)\n", pollsPerSecond,
              pollsPerSecond > 0 ? 1000.0 / pollsPerSecond : 0.0);
  // Operational means every poll reads the whole screen after its status
  // exchange; a display stuck before that reads only the status bytes.
  exchange::PublishedScreen screen;
  const exchange::ReadList reads = exchange::ScreenReadList(exchange::Layout::Boeing, screen);
  uint64_t screenBytes = 0;
  for (size_t i = 0; i < reads.count; ++i) screenBytes += reads.items[i].size;
  const uint64_t screenPolls = bytesRead / screenBytes;
  std::printf("  bytes read: %llu (%llu screen reads of %llu bytes)\n", static_cast<unsigned long long>(bytesRead),
              static_cast<unsigned long long>(screenPolls), static_cast<unsigned long long>(screenBytes));
  if (exited) {
    std::fprintf(stderr, "bench_display_idle_cpu: KestraneBoeing exited during the run:\n%s", display.Output().c_str());
    return 1;
  }
  if (exchanges == 0 || screenPolls * 2 * 10 < exchanges * 9) {
    std::fprintf(stderr,
                 "bench_display_idle_cpu: the display was not operational (%llu exchanges, %llu screen reads)\n",
                 static_cast<unsigned long long>(exchanges), static_cast<unsigned long long>(screenPolls));
    return 1;
  }
  return 0;
}

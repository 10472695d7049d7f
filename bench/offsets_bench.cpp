// The offset service's costs: a display poll's round trip over loopback
// against a plain echo of the same bytes, exchanges per second with several
// clients, and the gauge's in-sim publish.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/exchange/testing/fullpublish.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/fsuipc/link.h"
#include "sim/offsets/hostentry.h"
#include "sim/offsets/offsetserver.h"

namespace {

namespace wire = fsuipc::wire;
using Clock = std::chrono::steady_clock;

// A display poll: 50 reads of 18 bytes, 900 bytes back.
constexpr int PollReads = 50;
constexpr uint32_t PollReadSize = 18;

offsets::OffsetSpace& Space() {
  static offsets::OffsetSpace space;
  return space;
}

uint16_t ServerPort() {
  static offsets::OffsetServer* server = [] {
    offsets::ServerOptions options;
    options.port = 0;
    options.log = [](const std::string&) {};
    auto* s = new offsets::OffsetServer(Space(), options);
    std::string error;
    if (!s->Start(&error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    return s;
  }();
  return server->Port();
}

// Seconds per round trip of each benchmark, for the ratio printed at the end.
std::map<std::string, double>& Measured() {
  static std::map<std::string, double> m;
  return m;
}
std::mutex measuredMutex;

void Record(const std::string& name, Clock::duration elapsed, int64_t iterations) {
  std::lock_guard lock(measuredMutex);
  Measured()[name] = std::chrono::duration<double>(elapsed).count() / double(iterations);
}

bool QueuePoll(fsuipc::Link& link, uint8_t* out) {
  fsuipc::Result r;
  for (int i = 0; i < PollReads; ++i)
    if (!link.QueueRead(0x5000 + uint32_t(i) * PollReadSize, PollReadSize, out + i * PollReadSize, &r))
      return false;
  return true;
}

// Polls as a display does for every iteration of `state`; false (with the
// benchmark marked failed) if the link fails.
bool PollLoop(benchmark::State& state) {
  fsuipc::Link link;
  fsuipc::Result r;
  if (!link.OpenNetwork({"127.0.0.1", ServerPort()}, &r)) {
    state.SkipWithError(fsuipc::ResultText(r));
    return false;
  }
  uint8_t out[PollReads * PollReadSize];
  for (auto _ : state) {
    if (!QueuePoll(link, out) || !link.Process(&r)) {
      state.SkipWithError(fsuipc::ResultText(r));
      return false;
    }
    benchmark::DoNotOptimize(out);
  }
  return true;
}

void BM_DisplayPollRoundTrip(benchmark::State& state) {
  auto start = Clock::now();
  if (!PollLoop(state)) return;
  Record("poll", Clock::now() - start, state.iterations());
  state.SetBytesProcessed(state.iterations() * PollReads * PollReadSize);
}
BENCHMARK(BM_DisplayPollRoundTrip)->UseRealTime();

// The same bytes each way as the poll (its frame out, its reply back), over
// a plain TCP echo with nothing else done.
constexpr size_t PollFrameBytes = wire::HeaderSize + wire::CountSize + PollReads * wire::RequestHeaderSize;
constexpr size_t PollReplyBytes = wire::HeaderSize + PollReads * PollReadSize;

bool ExactlyRecv(int fd, uint8_t* out, size_t n) {
  size_t have = 0;
  while (have < n) {
    ssize_t got = recv(fd, out + have, n - have, 0);
    if (got <= 0) return false;
    have += size_t(got);
  }
  return true;
}

void BM_PlainLoopbackEcho(benchmark::State& state) {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
  listen(listener, 1);
  socklen_t n = sizeof a;
  getsockname(listener, reinterpret_cast<sockaddr*>(&a), &n);
  std::thread echo([listener] {
    int fd = accept(listener, nullptr, nullptr);
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::vector<uint8_t> in(PollFrameBytes), out(PollReplyBytes, 0x5A);
    while (ExactlyRecv(fd, in.data(), in.size()))
      if (send(fd, out.data(), out.size(), MSG_NOSIGNAL) != ssize_t(out.size())) break;
    close(fd);
  });
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  std::vector<uint8_t> request(PollFrameBytes, 0xA5), reply(PollReplyBytes);
  auto start = Clock::now();
  for (auto _ : state) {
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    if (!ExactlyRecv(fd, reply.data(), reply.size())) {
      state.SkipWithError("echo failed");
      break;
    }
  }
  Record("echo", Clock::now() - start, state.iterations());
  close(fd);
  echo.join();
  close(listener);
}
BENCHMARK(BM_PlainLoopbackEcho)->UseRealTime();

// Every thread its own display, polling as fast as it can.
void BM_PollsPerSecond(benchmark::State& state) {
  if (!PollLoop(state)) return;
  state.counters["exchanges/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PollsPerSecond)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();

// The gauge's whole publish and key reads in one in-sim exchange.
void BM_InSimFullPublish(benchmark::State& state) {
  bool boeing = state.range(0) == 1;
  offsets::ServeInProcess(&Space());
  static uint8_t buffer[1500];
  fsuipc::Result r;
  fsuipc::CloseLink();
  if (!fsuipc::OpenLinkInSim(0, &r, buffer, sizeof buffer)) {
    state.SkipWithError(fsuipc::ResultText(r));
    return;
  }
  auto publish = exchange::testsupport::FullPublish(boeing);
  char text[64];
  std::memset(text, 'W', sizeof text);
  uint8_t keys[32];
  for (auto _ : state) {
    int k = 0;
    for (const auto& p : publish) {
      if (p.write) fsuipc::QueueWrite(p.offset, p.size, text, &r);
      else fsuipc::QueueRead(p.offset, 1, &keys[k++], &r);
    }
    if (!fsuipc::ProcessLink(&r)) {
      state.SkipWithError(fsuipc::ResultText(r));
      break;
    }
    benchmark::DoNotOptimize(keys);
  }
  fsuipc::CloseLink();
  state.SetLabel(boeing ? "Boeing" : "Airbus");
}
BENCHMARK(BM_InSimFullPublish)->Arg(1)->Arg(0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  auto& m = Measured();
  if (m.count("poll") && m.count("echo"))
    std::printf("display poll round trip %.1f us, plain loopback echo %.1f us: ratio %.2f\n",
                m["poll"] * 1e6, m["echo"] * 1e6, m["poll"] / m["echo"]);
  return 0;
}

// The offset service's costs: a Boeing display tick's round trips over
// loopback, plain and on a link locked with a key, against a plain echo of
// the same bytes, exchanges per second with several
// clients, and the gauge's in-sim publish.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/display/busyscreen.h"
#include "gauge/testing/fullscreen.h"
#include "gauge/unitexchange.h"
#include "platform/exchange/publishedscreen.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/fsuipc/link.h"
#include "sim/offsets/hostentry.h"
#include "sim/offsets/offsetserver.h"

namespace {

namespace wire = fsuipc::wire;
using Clock = std::chrono::steady_clock;

// A display tick as the Boeing display makes it: the status exchange, then
// the screen's reads, each list the display's own.
struct DisplayTick {
  exchange::GaugeStatusCopy status;
  exchange::PublishedScreen screen;
  exchange::ReadList statusReads = exchange::StatusReadList(status);
  exchange::ReadList screenReads = exchange::ScreenReadList(exchange::Layout::Boeing, screen);
};

size_t ReadBytes(const exchange::ReadList& list) {
  size_t bytes = 0;
  for (size_t i = 0; i < list.count; ++i) bytes += list.items[i].size;
  return bytes;
}
// What each exchange of the tick puts on the wire each way.
size_t FrameBytes(const exchange::ReadList& list) {
  return wire::HeaderSize + wire::CountSize + list.count * wire::RequestHeaderSize;
}
size_t ReplyBytes(const exchange::ReadList& list) { return wire::HeaderSize + ReadBytes(list); }

// The displays' space: an operational Boeing gauge's busiest screen.
offsets::OffsetSpace& Space() {
  static offsets::OffsetSpace* space = [] {
    auto* s = new offsets::OffsetSpace;
    bench::FillBusyBoeingScreen(*s);
    return s;
  }();
  return *space;
}

offsets::OffsetServer* StartedServer(std::string key) {
  offsets::ServerOptions options;
  options.port = 0;
  options.key = std::move(key);
  options.log = [](const std::string&) {};
  auto* s = new offsets::OffsetServer(Space(), options);
  std::string error;
  if (!s->Start(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  return s;
}

uint16_t ServerPort() {
  static offsets::OffsetServer* server = StartedServer("");
  return server->Port();
}

// The same space behind a server locked with a key: every frame sealed.
constexpr char BenchKey[] = "the bench's link key";
uint16_t LockedServerPort() {
  static offsets::OffsetServer* server = StartedServer(BenchKey);
  return server->Port();
}

// Per round trip of each benchmark's fastest run, for the ratios printed at
// the end: with repetitions on a busy machine the floor is what the code
// costs, the rest is other work. Both ends run in this process, so its CPU
// time is what a tick costs client and server together, whatever the load.
struct Cost {
  double wall = 0;
  double cpu = 0;
};
std::map<std::string, Cost>& Measured() {
  static std::map<std::string, Cost> m;
  return m;
}
std::mutex measuredMutex;

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Stopwatch {
  Clock::time_point wall = Clock::now();
  double cpu = ProcessCpuSeconds();
};

void Record(const std::string& name, const Stopwatch& start, int64_t iterations) {
  const Cost cost{std::chrono::duration<double>(Clock::now() - start.wall).count() / double(iterations),
                  (ProcessCpuSeconds() - start.cpu) / double(iterations)};
  std::lock_guard lock(measuredMutex);
  auto [at, first] = Measured().try_emplace(name, cost);
  if (first) return;
  at->second.wall = std::min(at->second.wall, cost.wall);
  at->second.cpu = std::min(at->second.cpu, cost.cpu);
}

bool Exchange(fsuipc::Link& link, const exchange::ReadList& list, fsuipc::Result* r) {
  for (size_t i = 0; i < list.count; ++i) {
    const exchange::FieldRead& f = list.items[i];
    if (!link.QueueRead(f.offset, f.size, f.destination, r)) return false;
  }
  return link.Process(r);
}

// Ticks as a display does for every iteration of `state`, connected before
// the timing starts; false (with the benchmark marked failed) if the link
// fails.
bool TickLoop(benchmark::State& state, const char* recordAs = nullptr, bool locked = false) {
  fsuipc::Link link;
  fsuipc::Result r;
  if (!link.OpenNetwork({"127.0.0.1", locked ? LockedServerPort() : ServerPort()}, &r, {}, locked ? BenchKey : "")) {
    state.SkipWithError(fsuipc::ResultText(r));
    return false;
  }
  DisplayTick tick;
  const Stopwatch start;
  for (auto _ : state) {
    if (!Exchange(link, tick.statusReads, &r) || !Exchange(link, tick.screenReads, &r)) {
      state.SkipWithError(fsuipc::ResultText(r));
      return false;
    }
    benchmark::DoNotOptimize(tick.screen);
  }
  if (recordAs != nullptr) Record(recordAs, start, state.iterations());
  if (exchange::StateOf(tick.status, exchange::Layout::Boeing) != exchange::GaugeState::Operational) {
    state.SkipWithError("the space does not hold an operational Boeing gauge");
    return false;
  }
  return true;
}

void BM_DisplayPollRoundTrip(benchmark::State& state) {
  DisplayTick tick;
  if (!TickLoop(state, "poll")) return;
  state.SetBytesProcessed(state.iterations() * int64_t(ReadBytes(tick.statusReads) + ReadBytes(tick.screenReads)));
}
BENCHMARK(BM_DisplayPollRoundTrip)->UseRealTime();

// The same tick over a link locked with a key, sealed both ways.
void BM_LockedDisplayPollRoundTrip(benchmark::State& state) {
  DisplayTick tick;
  if (!TickLoop(state, "locked", true)) return;
  state.SetBytesProcessed(state.iterations() * int64_t(ReadBytes(tick.statusReads) + ReadBytes(tick.screenReads)));
}
BENCHMARK(BM_LockedDisplayPollRoundTrip)->UseRealTime();

// The same two exchanges each way as the tick (each frame out, its reply
// back), over a plain TCP echo with nothing else done.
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
  const DisplayTick tick;
  const size_t frames[2] = {FrameBytes(tick.statusReads), FrameBytes(tick.screenReads)};
  const size_t replies[2] = {ReplyBytes(tick.statusReads), ReplyBytes(tick.screenReads)};
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listener, 1) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
    state.SkipWithError("echo listener failed");
    if (listener >= 0) close(listener);
    return;
  }
  std::thread echo([listener, frames, replies] {
    int fd = accept(listener, nullptr, nullptr);
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::vector<uint8_t> in(std::max(frames[0], frames[1])), out(std::max(replies[0], replies[1]), 0x5A);
    for (int k = 0; ExactlyRecv(fd, in.data(), frames[k]); k = 1 - k)
      if (send(fd, out.data(), replies[k], MSG_NOSIGNAL) != ssize_t(replies[k])) break;
    close(fd);
  });
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) state.SkipWithError("echo connect failed");
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  std::vector<uint8_t> request(std::max(frames[0], frames[1]), 0xA5), reply(std::max(replies[0], replies[1]));
  const Stopwatch start;
  for (auto _ : state) {
    bool ok = true;
    for (int k = 0; ok && k < 2; ++k)
      ok = send(fd, request.data(), frames[k], MSG_NOSIGNAL) == ssize_t(frames[k]) &&
           ExactlyRecv(fd, reply.data(), replies[k]);
    if (!ok) {
      state.SkipWithError("echo failed");
      break;
    }
  }
  Record("echo", start, state.iterations());
  close(fd);
  echo.join();
  close(listener);
}
BENCHMARK(BM_PlainLoopbackEcho)->UseRealTime();

// Every thread its own display, ticking as fast as it can.
void BM_PollsPerSecond(benchmark::State& state) {
  if (!TickLoop(state)) return;
  state.counters["ticks/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["exchanges/s"] = benchmark::Counter(2.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PollsPerSecond)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();

// The gauge's whole publish and key reads in one in-sim exchange, queued by
// the gauge's own code from a page that fills every field.
template <typename PageSet>
void InSimFullPublish(benchmark::State& state, exchange::Layout layout) {
  static offsets::OffsetSpace gaugeSpace;
  offsets::ServeInProcess(&gaugeSpace);
  gauge::LayoutState gaugeState;
  fsuipc::Result r;
  fsuipc::CloseLink();
  if (!fsuipc::OpenLinkInSim(0, &r, gaugeState.linkBuffer, sizeof gaugeState.linkBuffer)) {
    state.SkipWithError(fsuipc::ResultText(r));
    return;
  }
  gauge::testing::FullScreen<PageSet> fmc;
  fmc.DrawPage();
  gaugeState.status = 1;
  gauge::KeyBytes keys;
  for (auto _ : state) {
    gauge::QueuePublish(layout, fmc, gaugeState);
    gauge::QueueKeyReads(layout, keys);
    if (!fsuipc::ProcessLink(&r)) {
      state.SkipWithError(fsuipc::ResultText(r));
      break;
    }
    benchmark::DoNotOptimize(keys);
  }
  fsuipc::CloseLink();
}

void BM_InSimFullPublish(benchmark::State& state) {
  const bool boeing = state.range(0) == 1;
  if (boeing) {
    InSimFullPublish<fmc::BoeingFMC>(state, exchange::Layout::Boeing);
  } else {
    InSimFullPublish<fmc::AirbusFMC>(state, exchange::Layout::Airbus);
  }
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
  const auto compare = [&m](const char* what, const char* name) {
    if (!m.count(name) || !m.count("echo")) return;
    const Cost& c = m[name];
    const Cost& e = m["echo"];
    std::printf("%s %.1f us (CPU of both ends %.1f us), plain loopback echo %.1f us (%.1f us): ratio %.2f (CPU %.2f)\n",
                what, c.wall * 1e6, c.cpu * 1e6, e.wall * 1e6, e.cpu * 1e6, c.wall / e.wall, c.cpu / e.cpu);
  };
  std::printf("fastest runs:\n");
  compare("Boeing display tick (two exchanges)", "poll");
  compare("the same tick on a link locked with a key (sealed)", "locked");
  return 0;
}

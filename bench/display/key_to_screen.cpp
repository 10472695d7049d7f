// How long a key takes from the press to the painted frame: a real
// kestrane-sim with the Boeing gauge, and the Boeing face offscreen in this
// process pressing keys as a PC keyboard does, until the face's back buffer
// shows the new scratchpad. Keys go at random moments, as a person's do, so
// they fall anywhere in the simulator's frame and the face's poll. Single
// presses ("A" and CLR in turn) and bursts of 20 typed characters (until the
// whole burst is painted).
//
// Beside the total, each single press is cut where it waits: a watcher on a
// link of its own sees the gauge take the key (the ring's head moves in the
// exchange that publishes the new screen), the face's own poll sees the new
// scratchpad, then the paint. The floor is what no client can avoid: the
// wait for the gauge's next step plus one poll, both measured in this run.
// A step is placed at the watcher's last answer that still showed the old
// head, so the floor is never overstated.
//   bench_display_key_to_screen [PRESSES] [BURSTS]
#include <QApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/testing/childprocess.h"
#include "display/boeing/extfmc.h"
#include "display/shell/devicewindow.h"
#include "display/shell/panelmessage.h"
#include "display/shell/virtualkeys.h"
#include "platform/exchange/keyring.h"
#include "platform/exchange/publishedscreen.h"
#include "platform/fsuipc/link.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int SimRateHz = 30;
constexpr int PollMs = 20;
constexpr auto GiveUp = std::chrono::seconds(5);
// Gaps between a painted result and the next press: uniform over five
// simulator frames and five polls, so a press may fall at any point of
// either.
constexpr int LongestGapMs = 100;
constexpr auto WatchInterval = std::chrono::milliseconds(1);

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string Scratchpad(const boeing::ExtFMC& face) {
  return std::string(exchange::FieldText(face.Screen().scratchpad));
}

// The face, with the end of every poll that found the awaited scratchpad
// and that poll's own length noted.
class TimedFace : public boeing::ExtFMC {
 public:
  void Await(std::string text) {
    awaited_ = std::move(text);
    seenAt_.reset();
  }
  std::optional<Clock::time_point> SeenAt() const { return seenAt_; }
  Clock::duration SeenPollLength() const { return seenPollLength_; }

  void OnTimer() override {
    const auto start = Clock::now();
    boeing::ExtFMC::OnTimer();
    if (seenAt_ || Scratchpad(*this) != awaited_) return;
    seenAt_ = Clock::now();
    seenPollLength_ = *seenAt_ - start;
  }

 private:
  std::string awaited_;
  std::optional<Clock::time_point> seenAt_;
  Clock::duration seenPollLength_{};
};

// Notes every move of the key ring's head, asking about once a millisecond
// on a link of its own: the moments the gauge took keys.
class StepWatcher {
 public:
  // A move happened between the last answer that showed the old head and
  // the first that showed the new one.
  struct Move {
    Clock::time_point before;
    Clock::time_point after;
  };

  explicit StepWatcher(uint16_t port) : thread_([this, port] { Run(port); }) {}
  ~StepWatcher() {
    stop_ = true;
    thread_.join();
  }
  bool Failed() const { return failed_; }

  // The first move that may have come after `t`, once the watcher has an
  // answer from after `until` (so a move before it is noted), placed no
  // earlier than `t` and no later than `until`: a watcher held up by a busy
  // machine notes its answers late.
  std::optional<Move> FirstMoveAfter(Clock::time_point t, Clock::time_point until) const {
    const auto deadline = Clock::now() + GiveUp;
    while (lastAnswer_.load() <= until.time_since_epoch().count() && !failed_ && Clock::now() < deadline)
      std::this_thread::sleep_for(WatchInterval);
    const std::lock_guard lock(mutex_);
    for (const Move& move : moves_)
      if (move.after > t) return Move{std::clamp(move.before, t, until), move.after};
    return std::nullopt;
  }

 private:
  void Run(uint16_t port) {
    fsuipc::Link link;
    fsuipc::Result result;
    if (!link.OpenNetwork({"127.0.0.1", port}, &result)) {
      failed_ = true;
      return;
    }
    uint8_t head[2] = {};
    std::optional<uint16_t> last;
    Clock::time_point lastAnswer;
    while (!stop_) {
      const bool read = link.QueueRead(exchange::KeyRing + fsuipc::wire::KeyRingHead, sizeof head, head, &result) &&
                        link.Process(&result);
      const auto now = Clock::now();
      if (!read) {
        failed_ = true;
        return;
      }
      const uint16_t value = fsuipc::wire::ReadU16(head);
      if (last && *last != value) {
        const std::lock_guard lock(mutex_);
        moves_.push_back({lastAnswer, now});
      }
      last = value;
      lastAnswer = now;
      lastAnswer_ = now.time_since_epoch().count();
      std::this_thread::sleep_for(WatchInterval);
    }
  }

  std::atomic<bool> stop_{false};
  std::atomic<bool> failed_{false};
  std::atomic<Clock::rep> lastAnswer_{0};
  mutable std::mutex mutex_;
  std::vector<Move> moves_;
  std::thread thread_;
};

// A digest of the back buffer's scratchpad band.
QByteArray ScratchpadBand(const display::ExtDevice& face) {
  const QImage& buffer = face.BackBuffer();
  const QImage band = buffer.copy(0, 320, buffer.width(), 30);
  return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(band.constBits()), band.sizeInBytes()),
                                  QCryptographicHash::Md5);
}

// Runs the event loop for a while without spinning (processEvents with a
// time limit never sleeps).
void RunEventsFor(std::chrono::milliseconds span) {
  QEventLoop loop;
  QTimer::singleShot(span, &loop, &QEventLoop::quit);
  loop.exec();
}

// How each scratchpad text looks painted, learnt the first time it is shown
// (given several polls to settle), so a wait ends on the frame that shows
// the text itself and not on any change of the band.
class PaintedTexts {
 public:
  explicit PaintedTexts(TimedFace& face) : face_(face) {}

  // Runs the face's event loop until the back buffer shows `wanted`; the
  // moment it did, or nothing on giving up.
  std::optional<Clock::time_point> WaitPainted(const std::string& wanted) {
    const auto deadline = Clock::now() + GiveUp;
    while (Clock::now() < deadline) {
      // The face's poll timer wakes this at least every rest period.
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      if (Scratchpad(face_) != wanted) continue;
      const auto now = Clock::now();
      auto known = bands_.find(wanted);
      if (known == bands_.end()) {
        RunEventsFor(std::chrono::milliseconds(5 * PollMs));
        if (Scratchpad(face_) != wanted) continue;
        bands_.emplace(wanted, ScratchpadBand(face_));
        return Clock::now();
      }
      if (ScratchpadBand(face_) == known->second) return now;
    }
    return std::nullopt;
  }

  // The text was painted once already, so its timing is not a learning run.
  bool Known(const std::string& text) const { return bands_.count(text) != 0; }

 private:
  TimedFace& face_;
  std::map<std::string, QByteArray> bands_;
};

void Press(TimedFace& face, int virtualKey) { face.DispatchPanelMessage({display::MessageKind::KeyDown, virtualKey}); }

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

void PrintRow(const char* what, const std::vector<double>& values) {
  std::printf("  %-44s median %6.1f ms, p99 %6.1f ms, max %6.1f ms\n", what, Percentile(values, 0.5),
              Percentile(values, 0.99), Percentile(values, 1.0));
}

// One single press, cut where it waited.
struct PressTimes {
  double total;     // press to the painted frame
  double toStep;    // press to the gauge's step that took it
  double toPoll;    // that step to the end of the face's poll that saw it
  double toPaint;   // that poll to the painted frame
  double pollSpan;  // the length of that poll itself
  double stepSpan;  // how closely the watcher pinned the step down
};

}  // namespace

int main(int argc, char** argv) {
  const int presses = argc > 1 ? std::atoi(argv[1]) : 300;
  const int bursts = argc > 2 ? std::atoi(argv[2]) : 10;
  if (presses <= 0 || bursts <= 0) {
    std::fprintf(stderr, "usage: bench_display_key_to_screen [PRESSES] [BURSTS]\n");
    return 2;
  }
  // The face's settings and the simulator's in one throwaway home.
  const common::testing::PrivateHome home;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int code = 0;
  {
    // The simulator on a port of its choosing, read from its log line.
    common::testing::ChildProcess sim(KESTRANE_SIM_PROGRAM,
                                      {"--root", KESTRANE_SIMROOT, "--aircraft", "Kestrane 737-800", "--port", "0",
                                       "--rate", std::to_string(SimRateHz)},
                                      {.home = home.Path()});
    const uint16_t port = sim.WaitForPort();
    if (port == 0) {
      std::fprintf(stderr, "bench_display_key_to_screen: the simulator did not start:\n%s", sim.Output().c_str());
      return 1;
    }
    ::setenv("KESTRANE_SERVER", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
    QApplication app(argc, argv);
    auto face = std::make_unique<TimedFace>();
    face->Create("EXTFMC", "Kestrane (Boeing)", display::command::AlwaysOnTop);
    display::DeviceWindow* window = face->Window();
    const QSize decoration = window->frameGeometry().size() - window->ClientSize();
    window->ResizeOuter(524 + decoration.width(), 800 + decoration.height());
    const auto ready = Clock::now() + GiveUp;
    while (Clock::now() < ready && !(face->IsOperational() && Scratchpad(*face).empty()))
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!face->IsOperational() || window->TimerPeriod() != PollMs) {
      std::fprintf(stderr, "bench_display_key_to_screen: the display did not become operational\n");
      return 1;
    }
    const StepWatcher watcher(port);
    PaintedTexts painted(*face);
    if (!painted.WaitPainted("")) code = 1;

    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> gapMs(0, LongestGapMs - 1);
    std::string failure;
    std::vector<PressTimes> single;
    for (int i = 0; i < presses && code == 0; ++i) {
      const std::string wanted = i % 2 == 0 ? "A" : "";
      const bool learning = !painted.Known(wanted);
      RunEventsFor(std::chrono::milliseconds(gapMs(random)));
      face->Await(wanted);
      const auto start = Clock::now();
      Press(*face, wanted.empty() ? display::vk::Back : 'A');
      const auto shown = painted.WaitPainted(wanted);
      const auto seen = face->SeenAt();
      const auto step = shown && seen ? watcher.FirstMoveAfter(start, *seen) : std::nullopt;
      if (!shown || !step || !seen) {
        const char* why = !shown ? "" : !seen ? ", its poll never saw it" : ", the watcher saw no step take it";
        failure =
            "press " + std::to_string(i) + " (\"" + wanted + "\"): the face shows \"" + Scratchpad(*face) + "\"" + why;
        code = 1;
      } else if (!learning) {
        single.push_back({Ms(*shown - start), Ms(step->before - start), Ms(*seen - step->before), Ms(*shown - *seen),
                          Ms(face->SeenPollLength()), Ms(step->after - step->before)});
      }
    }
    std::vector<double> burst;
    const std::string text = "KSEAKPDX1234567890AB";
    for (int b = 0; b < bursts && code == 0; ++b) {
      const bool learning = !painted.Known(text);
      RunEventsFor(std::chrono::milliseconds(gapMs(random)));
      const auto start = Clock::now();
      for (char c : text) Press(*face, c);
      const auto shown = painted.WaitPainted(text);
      if (!shown) {
        failure = "burst " + std::to_string(b) + ": the face shows \"" + Scratchpad(*face) + "\"";
        code = 1;
        break;
      }
      if (!learning) burst.push_back(Ms(*shown - start));
      RunEventsFor(std::chrono::milliseconds(gapMs(random)));
      for (size_t k = 0; k < text.size(); ++k) Press(*face, display::vk::Back);
      if (!painted.WaitPainted("")) {
        failure = "clearing burst " + std::to_string(b) + ": the face shows \"" + Scratchpad(*face) + "\"";
        code = 1;
      }
    }
    if (watcher.Failed()) {
      std::fprintf(stderr, "bench_display_key_to_screen: the watcher's link failed\n");
      code = 1;
    } else if (code != 0) {
      std::fprintf(stderr, "bench_display_key_to_screen: a key did not reach the painted frame within 5 s: %s\n",
                   failure.c_str());
    } else {
      auto column = [&](double PressTimes::*field) {
        std::vector<double> values;
        for (const PressTimes& p : single) values.push_back(p.*field);
        return values;
      };
      std::vector<double> floor;
      for (const PressTimes& p : single) floor.push_back(p.toStep + p.pollSpan);
      std::printf(
          "key to painted frame, real kestrane-sim (%d Hz) and the Boeing face offscreen (%d ms poll),\n"
          "keys at random moments (0-%d ms after the last result was painted)\n",
          SimRateHz, PollMs, LongestGapMs);
      std::printf(" single key, %zu presses:\n", single.size());
      PrintRow("press to painted frame", column(&PressTimes::total));
      PrintRow("floor: press to the gauge's step + one poll", floor);
      PrintRow("  press to the gauge's step taking it", column(&PressTimes::toStep));
      PrintRow("  the poll itself", column(&PressTimes::pollSpan));
      PrintRow("step to the end of the face's poll seeing it", column(&PressTimes::toPoll));
      PrintRow("that poll to the painted frame", column(&PressTimes::toPaint));
      PrintRow("(the step seen within)", column(&PressTimes::stepSpan));
      std::printf(" burst of %zu characters, %zu bursts: median %.1f ms, p99 %.1f ms (%.1f ms a key)\n", text.size(),
                  burst.size(), Percentile(burst, 0.5), Percentile(burst, 0.99),
                  Percentile(burst, 0.5) / double(text.size()));
      std::printf(" burst in simulator frames: median %.1f, p99 %.1f\n", Percentile(burst, 0.5) * SimRateHz / 1000.0,
                  Percentile(burst, 0.99) * SimRateHz / 1000.0);
    }
    face.reset();
  }
  return code;
}

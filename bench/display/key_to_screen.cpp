// How long a key takes from the press to the painted frame: a real
// kestrane-sim with the Boeing gauge, and the Boeing face offscreen in this
// process pressing keys as a PC keyboard does, until the face's back buffer
// shows the new scratchpad. Single presses ("A" and CLR in turn) and bursts
// of 20 typed characters (until the whole burst is painted).
//   bench_display_key_to_screen [PRESSES] [BURSTS]
#include <QApplication>
#include <QCryptographicHash>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/testing/childprocess.h"
#include "display/boeing/extfmc.h"
#include "display/shell/devicewindow.h"
#include "display/shell/panelmessage.h"
#include "display/shell/virtualkeys.h"
#include "platform/exchange/publishedscreen.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int SimRateHz = 30;
constexpr int PollMs = 20;
constexpr auto GiveUp = std::chrono::seconds(5);

// A digest of the back buffer's scratchpad band: it changes when the painted
// bottom line does.
QByteArray ScratchpadBand(const display::ExtDevice& face) {
  const QImage& buffer = face.BackBuffer();
  const QImage band = buffer.copy(0, 320, buffer.width(), 30);
  return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(band.constBits()), band.sizeInBytes()),
                                  QCryptographicHash::Md5);
}

std::string Scratchpad(const boeing::ExtFMC& face) {
  return std::string(exchange::FieldText(face.Screen().scratchpad));
}

// Runs the face's event loop until the face shows `wanted` on its bottom
// line and a paint of it has reached the back buffer; false on giving up.
bool WaitPainted(boeing::ExtFMC& face, const std::string& wanted, const QByteArray& before) {
  const auto deadline = Clock::now() + GiveUp;
  while (Clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    if (Scratchpad(face) == wanted && ScratchpadBand(face) != before) return true;
  }
  return false;
}

void Press(boeing::ExtFMC& face, int virtualKey) {
  face.DispatchPanelMessage({display::MessageKind::KeyDown, virtualKey});
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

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
    auto face = std::make_unique<boeing::ExtFMC>();
    face->Create("EXTFMC", "Kestrane (Boeing)", display::command::AlwaysOnTop);
    display::DeviceWindow* window = face->Window();
    const QSize decoration = window->frameGeometry().size() - window->ClientSize();
    window->ResizeOuter(524 + decoration.width(), 800 + decoration.height());
    const auto ready = Clock::now() + GiveUp;
    while (Clock::now() < ready && !(face->IsOperational() && Scratchpad(*face).empty()))
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    if (!face->IsOperational() || window->TimerPeriod() != PollMs) {
      std::fprintf(stderr, "bench_display_key_to_screen: the display did not become operational\n");
      return 1;
    }

    std::vector<double> single;
    for (int i = 0; i < presses && code == 0; ++i) {
      const bool type = i % 2 == 0;
      const QByteArray before = ScratchpadBand(*face);
      const auto start = Clock::now();
      Press(*face, type ? 'A' : display::vk::Back);
      if (!WaitPainted(*face, type ? "A" : "", before)) code = 1;
      single.push_back(Ms(Clock::now() - start));
    }
    std::vector<double> burst;
    const std::string text = "KSEAKPDX1234567890AB";
    for (int b = 0; b < bursts && code == 0; ++b) {
      const QByteArray before = ScratchpadBand(*face);
      const auto start = Clock::now();
      for (char c : text) Press(*face, c);
      if (!WaitPainted(*face, text, before)) code = 1;
      burst.push_back(Ms(Clock::now() - start));
      const QByteArray full = ScratchpadBand(*face);
      for (size_t k = 0; k < text.size(); ++k) Press(*face, display::vk::Back);
      if (!WaitPainted(*face, "", full)) code = 1;
    }
    if (code != 0) {
      std::fprintf(stderr, "bench_display_key_to_screen: a key did not reach the painted frame within 5 s\n");
    } else {
      const double floor = 1000.0 / SimRateHz + PollMs;
      std::printf("key to painted frame, real kestrane-sim (%d Hz) and the Boeing face offscreen (%d ms poll)\n",
                  SimRateHz, PollMs);
      std::printf("  floor (one simulator frame + one poll): %.1f ms\n", floor);
      std::printf("  single key, %zu presses: median %.1f ms, p99 %.1f ms, max %.1f ms\n", single.size(),
                  Percentile(single, 0.5), Percentile(single, 0.99), Percentile(single, 1.0));
      std::printf("  burst of %zu characters, %zu bursts: median %.1f ms, p99 %.1f ms (%.1f ms a key)\n", text.size(),
                  burst.size(), Percentile(burst, 0.5), Percentile(burst, 0.99),
                  Percentile(burst, 0.5) / double(text.size()));
      std::printf("  burst in simulator frames: median %.1f, p99 %.1f\n", Percentile(burst, 0.5) * SimRateHz / 1000.0,
                  Percentile(burst, 0.99) * SimRateHz / 1000.0);
    }
    face.reset();
  }
  return code;
}

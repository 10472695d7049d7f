// What a display costs per poll tick: painting one operational frame into
// the back buffer at the picture's own size and at twice it, the same with
// the copy to the window, and one poll of a loopback server; the Boeing
// face, and the Airbus face's frame beside it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <type_traits>

#include "bench/display/busyscreen.h"
#include "common/testing/testfiles.h"
#include "display/airbus/extfmc.h"
#include "display/boeing/extfmc.h"
#include "display/shell/devicewindow.h"
#include "display/shell/panelmessage.h"
#include "sim/offsets/offsetserver.h"

namespace {

template <class Face = boeing::ExtFMC>
struct OperationalDisplay {
  offsets::OffsetSpace space;
  std::unique_ptr<offsets::OffsetServer> server;
  std::unique_ptr<Face> face;

  explicit OperationalDisplay(QSize client) {
    if constexpr (std::is_same_v<Face, airbus::ExtFMC>) {
      bench::FillBusyAirbusScreen(space);
    } else {
      bench::FillBusyBoeingScreen(space);
    }
    offsets::ServerOptions options;
    options.port = 0;
    server = std::make_unique<offsets::OffsetServer>(space, options);
    std::string error;
    if (!server->Start(&error)) std::abort();
    const std::string address = "127.0.0.1:" + std::to_string(server->Port());
    ::setenv("KESTRANE_SERVER", address.c_str(), 1);
    face = std::make_unique<Face>();
    face->Create(Face::WindowClassName, Face::TitleBase, display::command::AlwaysOnTop);
    face->Window()->StopTimer();
    display::DeviceWindow* window = face->Window();
    const QSize decoration = window->frameGeometry().size() - window->ClientSize();
    window->ResizeOuter(client.width() + decoration.width(), client.height() + decoration.height());
    QCoreApplication::processEvents();
    for (int i = 0; i < 3 && !face->IsOperational(); ++i) face->OnTimer();
    if (!face->IsOperational() || window->ClientSize() != client) std::abort();
    face->Paint(false);
  }
};

QSize ClientFor(int scale) { return QSize(524 * scale, 800 * scale); }

void BM_PaintOperationalFrame(benchmark::State& state) {
  OperationalDisplay<> display(ClientFor(int(state.range(0))));
  for (auto _ : state) display.face->Paint(false);
  state.SetLabel(state.range(0) == 1 ? "524x800" : "1048x1600");
}
BENCHMARK(BM_PaintOperationalFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The MCDU: coloured lines, entry boxes and both scroll arrows.
void BM_PaintOperationalAirbusFrame(benchmark::State& state) {
  const int scale = int(state.range(0));
  OperationalDisplay<airbus::ExtFMC> display(QSize(361 * scale, 567 * scale));
  for (auto _ : state) display.face->Paint(false);
  state.SetLabel(scale == 1 ? "361x567" : "722x1134");
}
BENCHMARK(BM_PaintOperationalAirbusFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The whole paint event: the frame drawn and copied to the window.
void BM_RepaintWindow(benchmark::State& state) {
  OperationalDisplay<> display(ClientFor(int(state.range(0))));
  QWidget* client = display.face->Window()->Client();
  for (auto _ : state) client->repaint();
  state.SetLabel(state.range(0) == 1 ? "524x800" : "1048x1600");
}
BENCHMARK(BM_RepaintWindow)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One tick's exchanges: identifier and status, then the whole screen.
void BM_PollTick(benchmark::State& state) {
  OperationalDisplay<> display(ClientFor(1));
  for (auto _ : state) display.face->OnTimer();
}
BENCHMARK(BM_PollTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Settings go to a throwaway folder, not the user's.
  const common::testing::PrivateHome home;
  QApplication app(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

/*
 * Drives the simulation one frame at a time. Step first drains the command queue, then advances
 * time, then runs the components and finally the gauges, so commands read before a frame take
 * effect in that frame. Run calls Step at a fixed rate, timed against a steady clock.
 */
#include "sim/app/frameloop.h"

#include <chrono>
#include <thread>

#include "sim/app/commandqueue.h"
#include "sim/app/console.h"
#include "sim/core/simulation.h"
#include "sim/loader/gaugehost.h"

namespace sim {

FrameLoop::FrameLoop(Simulation& simulation, GaugeHost& gauges, Console& console, CommandQueue& commands,
                     std::function<void(const std::string&)> answer)
    : simulation_(simulation), gauges_(gauges), console_(console), commands_(commands), answer_(std::move(answer)) {}

void FrameLoop::Step(double frameSeconds) {
  for (const std::string& line : commands_.TakeAll()) {
    // Once a command asks to quit, the rest of this frame's lines are dropped.
    if (console_.QuitRequested()) break;
    const std::string reply = console_.Execute(line);
    if (!reply.empty()) answer_(reply);
  }
  const double dt = simulation_.AdvanceFrame(frameSeconds);
  // Components receive the step that AdvanceFrame returns, not frameSeconds.
  for (const auto& component : simulation_.Components()) component->OnFrame(simulation_, dt);
  gauges_.RunFrame();
}

void FrameLoop::Run(double rateHz, std::optional<uint64_t> frames, const std::atomic<bool>& stop) {
  using Clock = std::chrono::steady_clock;
  // For example, 50 Hz gives frames of 20 ms.
  const double frameSeconds = 1.0 / rateHz;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds));
  auto next = Clock::now();
  // With no frame count given, the loop runs until stop is set or the console quits.
  for (uint64_t done = 0; !frames || done < *frames; ++done) {
    if (stop || console_.QuitRequested()) return;
    Step(frameSeconds);
    // Checked again after Step, so a quit typed during this frame stops the loop before it sleeps.
    if (console_.QuitRequested()) return;
    next += period;
    const auto now = Clock::now();
    // A frame that overran starts the schedule again rather than racing to
    // catch up.
    if (next < now) next = now;
    std::this_thread::sleep_until(next);
  }
}

}  // namespace sim

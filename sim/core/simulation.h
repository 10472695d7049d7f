// The state of one simulator session: time, the aircraft, gauge variables,
// recorded key events and the components. Owned and used by the frame-loop
// thread only; the host function table reads it through CurrentSimulation().
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gauges/gauges.h"
#include "sim/core/aircraftstate.h"
#include "sim/core/commandtable.h"
#include "sim/core/simcomponent.h"

namespace sim {

struct KeyEvent {
  int32_t eventId = 0;
  uint32_t parameter = 0;
  double timeSeconds = 0.0;
};

class Simulation {
 public:
  // Size of the records the console publishes as shared variables.
  static constexpr size_t SharedRecordBytes = 256;
  // How many key events `status` can show; older ones are dropped.
  static constexpr size_t KeptEvents = 16;

  Simulation();
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  // Simulation time in seconds; advances with the frames unless paused.
  double TimeSeconds() const { return timeSeconds_; }
  void SetTimeSeconds(double seconds) { timeSeconds_ = seconds; }
  bool Paused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }
  // Simulation seconds per real second (1 = real time).
  double TimeScale() const { return timeScale_; }
  void SetTimeScale(double scale) { timeScale_ = scale; }
  // Moves the time on by frameSeconds × time scale unless paused; returns the
  // simulation time that passed.
  double AdvanceFrame(double frameSeconds);
  uint64_t FrameCount() const { return frameCount_; }

  AircraftState& Aircraft() { return aircraft_; }
  const AircraftState& Aircraft() const { return aircraft_; }

  // Named variables: any name, created on first use, ids from 1. An unknown
  // id reads 0 and ignores writes.
  int32_t NamedVarId(std::string_view name);
  double NamedVar(int32_t id) const;
  void SetNamedVar(int32_t id, double value);
  const std::vector<std::pair<std::string, double>>& NamedVars() const { return namedVars_; }

  // Shared variables: data another gauge published under a name. The
  // pointer must stay valid while the simulation lives.
  void PublishSharedVar(const std::string& name, void* data);
  void* SharedVar(std::string_view name) const;
  // A zeroed record of SharedRecordBytes owned by the simulation and
  // published under the name (created on first use; never freed, since a
  // gauge may keep the pointer).
  uint8_t* SharedRecord(const std::string& name);

  // Key events: recorded, then offered to the components.
  void TriggerEvent(int32_t eventId, uint32_t parameter);
  const std::deque<KeyEvent>& RecentEvents() const { return events_; }
  uint64_t EventCount() const { return eventCount_; }

  // Calculator code: the components first, then the simulator's own
  // answers. Returns null when nothing answers; the text stays valid until
  // the next call.
  const char* ExecuteCalculatorCode(std::string_view code);

  // The ident texts for module variables 47 and 56, copied into buffers the
  // simulation keeps, so the pointer a gauge holds never dangles.
  const char* IdentText(int which);

  // The GPS service a component registered; null until one does.
  void SetGpsService(GpsPropertyService* properties, GpsObject* gps);
  GpsPropertyService* GpsProperties() const { return gpsProperties_; }
  GpsObject* Gps() const { return gps_; }

  // Adds the component's console commands to the command table too.
  void AddComponent(std::unique_ptr<SimComponent> component);
  const std::vector<std::unique_ptr<SimComponent>>& Components() const { return components_; }
  CommandTable& Commands() { return commands_; }
  const CommandTable& Commands() const { return commands_; }

 private:
  double timeSeconds_ = 0.0;
  double timeScale_ = 1.0;
  bool paused_ = false;
  uint64_t frameCount_ = 0;
  AircraftState aircraft_;
  std::vector<std::pair<std::string, double>> namedVars_;
  std::map<std::string, void*, std::less<>> sharedVars_;
  std::map<std::string, std::unique_ptr<std::array<uint8_t, SharedRecordBytes>>> sharedRecords_;
  std::deque<KeyEvent> events_;
  uint64_t eventCount_ = 0;
  std::string calculatorResult_;
  std::array<std::array<char, 32>, 2> identTexts_{};
  GpsPropertyService* gpsProperties_ = nullptr;
  GpsObject* gps_ = nullptr;
  std::vector<std::unique_ptr<SimComponent>> components_;
  CommandTable commands_;
};

}  // namespace sim

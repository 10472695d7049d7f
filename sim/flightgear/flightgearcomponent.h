// kestrane-sim bridged to FlightGear (--flightgear HOST:PORT): FlightGear's
// aircraft takes the place of the stand-in's. Every poll reads its
// position, altitude, heading, ground contact, magnetic variation and time,
// and less often its radios, into the simulation; the radio key events gauges send tune
// FlightGear's NAV and ADF receivers; the GPS flight plan and FlightGear's
// route manager are kept the same route.
//
// The GPS flight plan is the owner of the route. FlightGear's route is its
// copy, which a pilot may edit too: an edit made in FlightGear is merged
// into the plan, then the merged route is written back whole. When both
// sides changed since they last agreed, the edits of both are kept (see
// routemerge.h); the active waypoint follows whichever side moved it, the
// plan's when both did. The runways the FMC chose for departure and
// arrival (the variables it publishes them in) go with the route. A route read that was asked before the bridge's own
// last write is thrown away, so nothing the bridge wrote is taken for an
// edit of FlightGear's and applied again. On connecting, a plan with
// waypoints wins over FlightGear's route; an empty plan takes FlightGear's.
//
// One batch of reads is in flight at a time, so a slow FlightGear is never
// sent more than it can answer, and no frame waits for an answer: what has
// arrived is taken, the rest waits for a later frame.
//
// Console: `flightgear` shows the link.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sim/core/simcomponent.h"
#include "sim/flightgear/aircraftfeed.h"
#include "sim/flightgear/propertyconnection.h"
#include "sim/flightgear/routemanager.h"
#include "sim/flightgear/routemerge.h"
#include "sim/navigation/navigation.h"

namespace flightgear {

class FlightGearComponent : public sim::SimComponent {
 public:
  struct Settings {
    PropertyConnection::Settings connection;
    // How often the aircraft is read, and the route when nothing says it changed.
    std::chrono::milliseconds pollInterval{50};
    std::chrono::milliseconds radioInterval{500};
    std::chrono::milliseconds routeInterval{1000};
  };

  FlightGearComponent(std::shared_ptr<navigation::Navigation> navigation, Settings settings);

  const PropertyConnection& connection() const { return connection_; }

  void OnFrame(sim::Simulation& simulation, double dtSeconds) override;
  bool OnEvent(sim::Simulation& simulation, int32_t eventId, uint32_t parameter) override;
  std::vector<sim::ConsoleCommand> ConsoleCommands() override;
  void AppendStatus(const sim::Simulation& simulation, std::string& text) const override;

 private:
  using Clock = std::chrono::steady_clock;

  enum class Batch { None, Motion, Radios, Route };

  void Restart();
  void AskNext();
  void AskFeed(Batch batch, size_t first, size_t last);
  void AskRoute(size_t count);
  void TakeFeed(sim::Simulation& simulation);
  void Synchronize(const sim::Simulation& simulation);
  void Write(const PropertyWrites& writes);
  void Perform(const Instructions& instructions);
  std::string LinkLine() const;

  std::shared_ptr<navigation::Navigation> navigation_;
  Settings settings_;
  PropertyConnection connection_;
  uint64_t generation_ = 0;
  // FlightGear's home folder on its computer; no route is handed over
  // before it is known.
  std::string fgHome_;
  bool homeReported_ = false;

  // The batch in flight, the last one asked, and the answers it has had.
  Batch asked_ = Batch::None;
  Batch last_ = Batch::None;
  Batch lastSlow_ = Batch::None;  // the radios or the route
  size_t answers_ = 0, expected_ = 0;

  // The aircraft batches.
  FeedTexts feed_;
  std::string feedRouteCount_, feedCurrent_;
  uint64_t feedRadioSerial_ = 0;
  uint64_t radioSerial_ = 0;  // radio writes sent
  Clock::time_point nextFeed_{}, nextRadios_{};
  // Radio writes made while FlightGear was away, sent when it is back.
  std::map<std::string, std::string> unsentRadios_;

  // The route batch.
  std::vector<std::string> routeTexts_;
  uint64_t routeReadSerial_ = 0;
  uint64_t routeWrites_ = 0;  // route writes sent
  Clock::time_point nextRoute_{};
  std::string lastRouteCount_, lastCurrent_;

  // What both sides last agreed on.
  bool agreed_ = false;
  std::vector<RoutePoint> agreedRoute_;
  size_t agreedActive_ = 0;
  uint64_t agreedRevision_ = 0;
  RouteRunways agreedRunways_;
  // FlightGear's first view of the route the bridge last handed it.
  bool awaitingEcho_ = false, echoKnown_ = false;
  std::vector<RoutePoint> echo_;
};

}  // namespace flightgear

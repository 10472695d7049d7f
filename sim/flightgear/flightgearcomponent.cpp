#include "sim/flightgear/flightgearcomponent.h"

#include <cmath>
#include <cstdio>

#include "sim/aircraft/radioevents.h"
#include "sim/core/packeddesignation.h"
#include "sim/core/simulation.h"
#include "sim/flightgear/planpoints.h"

namespace flightgear {

namespace {

// FlightGear's elapsed time becomes the simulation time; it only moves
// back when FlightGear was restarted, never for the delay of one answer.
void FollowTime(sim::Simulation& simulation, double seconds) {
  if (seconds > simulation.TimeSeconds() || seconds < simulation.TimeSeconds() - 5.0) {
    simulation.SetTimeSeconds(seconds);
  }
}

// Every point of `part` in `route`, in the same order.
bool PartOf(const std::vector<RoutePoint>& part, const std::vector<RoutePoint>& route) {
  size_t at = 0;
  for (const RoutePoint& point : part) {
    while (at < route.size() && !SamePoint(route[at], point)) ++at;
    if (at == route.size()) return false;
    ++at;
  }
  return true;
}

// The route batch: count, current waypoint, departure and destination
// airports, then each waypoint's ident, latitude and longitude.
constexpr size_t RouteHeader = 4;

// The runways the FMC chose, from the variables it publishes them in.
RouteRunways ChosenRunways(const sim::Simulation& simulation) {
  RouteRunways runways;
  for (const auto& [name, value] : simulation.NamedVars()) {
    if (name == "KSTRN_DEP_RWY_DESIGNATION") runways.departure = sim::PackedDesignation(value).value_or("");
    if (name == "KSTRN_ARR_RWY_DESIGNATION") runways.arrival = sim::PackedDesignation(value).value_or("");
  }
  return runways;
}

}  // namespace

FlightGearComponent::FlightGearComponent(std::shared_ptr<navigation::Navigation> navigation, Settings settings)
    : navigation_(std::move(navigation)), settings_(settings), connection_(settings.connection) {}

void FlightGearComponent::Restart() {
  generation_ = connection_.generation();
  asked_ = last_ = Batch::None;
  agreed_ = false;
  awaitingEcho_ = echoKnown_ = false;
  echo_.clear();
  lastRouteCount_.clear();
  lastCurrent_.clear();
  feedRouteCount_.clear();
  feedCurrent_.clear();
  nextFeed_ = nextRadios_ = nextRoute_ = Clock::now();
  fgHome_.clear();
  connection_.Get(HomePath, [this](std::string_view value) { fgHome_ = value; });
  PropertyWrites radios(unsentRadios_.begin(), unsentRadios_.end());
  unsentRadios_.clear();
  if (!radios.empty()) {
    Write(radios);
    ++radioSerial_;
  }
}

// The motion comes first, but not twice in a row while the radios or the
// route are due, and those two take turns, so a slow FlightGear still gets
// round to each.
void FlightGearComponent::AskNext() {
  const auto now = Clock::now();
  const auto count = ParseDouble(feedRouteCount_);
  const bool routeDue = now >= nextRoute_ && count && *count >= 0 && *count < 1000;
  const bool radiosDue = now >= nextRadios_;
  const bool motionDue = now >= nextFeed_;
  if (motionDue && (last_ != Batch::Motion || (!routeDue && !radiosDue))) {
    AskFeed(Batch::Motion, 0, RadiosFirst);
    nextFeed_ = now + settings_.pollInterval;
  } else if (routeDue && (!radiosDue || lastSlow_ != Batch::Route)) {
    AskRoute(size_t(*count));
    lastSlow_ = Batch::Route;
  } else if (radiosDue) {
    AskFeed(Batch::Radios, RadiosFirst, FeedCount);
    nextRadios_ = now + settings_.radioInterval;
    lastSlow_ = Batch::Radios;
  }
}

void FlightGearComponent::AskFeed(Batch batch, size_t first, size_t last) {
  asked_ = last_ = batch;
  answers_ = 0;
  expected_ = last - first;
  feed_.fill(std::string());
  feedRadioSerial_ = radioSerial_;
  for (size_t i = first; i < last; ++i) {
    connection_.Get(FeedPaths[i], [this, i](std::string_view value) {
      feed_[i] = value;
      ++answers_;
    });
  }
  if (batch != Batch::Motion) return;
  // FlightGear sequencing or editing its route shows here first.
  expected_ += 2;
  connection_.Get(RouteCountPath, [this](std::string_view value) {
    feedRouteCount_ = value;
    ++answers_;
  });
  connection_.Get(CurrentWaypointPath, [this](std::string_view value) {
    feedCurrent_ = value;
    ++answers_;
  });
}

void FlightGearComponent::AskRoute(size_t count) {
  asked_ = last_ = Batch::Route;
  routeReadSerial_ = routeWrites_;
  expected_ = RouteHeader + 3 * count;
  answers_ = 0;
  routeTexts_.assign(expected_, std::string());
  size_t slot = 0;
  const auto ask = [&](const std::string& path) {
    connection_.Get(path, [this, at = slot++](std::string_view value) {
      routeTexts_[at] = value;
      ++answers_;
    });
  };
  ask(RouteCountPath);
  ask(CurrentWaypointPath);
  ask(DepartureAirportPath);
  ask(DestinationAirportPath);
  for (size_t i = 0; i < count; ++i) {
    ask(WaypointPath(i, "id"));
    ask(WaypointPath(i, "latitude-deg"));
    ask(WaypointPath(i, "longitude-deg"));
  }
  nextRoute_ = Clock::now() + settings_.routeInterval;
}

void FlightGearComponent::TakeFeed(sim::Simulation& simulation) {
  // A radio write that went out after this batch was asked is newer than
  // what the batch read.
  const bool radiosFresh = feedRadioSerial_ == radioSerial_;
  if (const auto seconds = ApplyFeed(feed_, radiosFresh, simulation.Aircraft())) FollowTime(simulation, *seconds);
  if (asked_ != Batch::Motion) return;
  if (const auto frame = FrameSeconds(feed_[static_cast<size_t>(Feed::FrameRate)])) {
    connection_.SetFrameSeconds(*frame);
  }
  const bool routeMoved = feedRouteCount_ != lastRouteCount_ || feedCurrent_ != lastCurrent_;
  const bool planMoved =
      !agreed_ || navigation_->plan.revision() != agreedRevision_ || ChosenRunways(simulation) != agreedRunways_;
  if (routeMoved || planMoved) nextRoute_ = Clock::now();
}

void FlightGearComponent::Synchronize(const sim::Simulation& simulation) {
  // Asked before the bridge's own last route write: it shows FlightGear
  // without that write, which is no edit of FlightGear's.
  if (routeReadSerial_ != routeWrites_) {
    nextRoute_ = Clock::now();
    return;
  }
  const auto count = ParseDouble(routeTexts_[0]);
  const auto current = ParseDouble(routeTexts_[1]);
  if (!count || !current) return;
  std::vector<RoutePoint> theirs;
  for (size_t i = RouteHeader; i + 2 < routeTexts_.size(); i += 3) {
    const auto latitude = ParseDouble(routeTexts_[i + 1]);
    const auto longitude = ParseDouble(routeTexts_[i + 2]);
    // The route changed under the read: read it again.
    if (routeTexts_[i].empty() || !latitude || !longitude) {
      nextRoute_ = Clock::now();
      return;
    }
    theirs.push_back({routeTexts_[i], {*latitude, *longitude}});
  }
  if (size_t(*count) != theirs.size()) {
    nextRoute_ = Clock::now();
    return;
  }
  // Ends named by their runways ("KSEA-16L") are the plan's airports.
  if (!theirs.empty()) {
    theirs.front().ident = AirportOfEnd(theirs.front().ident, routeTexts_[2]);
    theirs.back().ident = AirportOfEnd(theirs.back().ident, routeTexts_[3]);
  }
  // FlightGear may show a route handed to it otherwise than it was sent
  // (it drops what it cannot place, an airport alone is no route to it):
  // its first view after the bridge's write is its copy of that route, and
  // while it stays so FlightGear has made no edit.
  // Only a route FlightGear could have made of the one sent (a part of it,
  // in order) is taken for its copy; anything more is a pilot's edit.
  if (awaitingEcho_) {
    awaitingEcho_ = false;
    echoKnown_ = PartOf(theirs, agreedRoute_);
    if (echoKnown_) echo_ = theirs;
  }
  const bool unchangedSinceWrite = agreed_ && echoKnown_ && SameRoute(theirs, echo_);
  if (unchangedSinceWrite) theirs = agreedRoute_;
  lastRouteCount_ = routeTexts_[0];
  lastCurrent_ = routeTexts_[1];
  // -1: FlightGear flies no leg of its route (not activated, or past its
  // end), which moves no active waypoint.
  const bool theirActiveKnown = *current >= 0 && *current < double(theirs.size());
  const size_t theirActive = theirActiveKnown ? size_t(*current) : 0;

  flightplan::FlightPlan& plan = navigation_->plan;
  const std::vector<RoutePoint> ours = RoutePointsOf(plan);
  const size_t ourActive = plan.activeIndex();
  std::vector<RoutePoint> merged;
  size_t active = 0;
  if (!agreed_) {
    const bool oursWins = !ours.empty();
    merged = oursWins ? ours : theirs;
    active = oursWins ? ourActive : theirActiveKnown ? theirActive : theirs.size() > 1 ? 1 : 0;
  } else {
    merged = MergeRoutes(agreedRoute_, ours, theirs);
    const RoutePoint* agreedPoint = agreedActive_ < agreedRoute_.size() ? &agreedRoute_[agreedActive_] : nullptr;
    const auto movedFrom = [&](const std::vector<RoutePoint>& route, size_t index) {
      if (index >= route.size()) return agreedPoint != nullptr;
      return agreedPoint == nullptr || !SamePoint(route[index], *agreedPoint);
    };
    if (movedFrom(ours, ourActive) && !ours.empty()) {
      active = IndexIn(merged, ours[ourActive], ourActive);
    } else if (theirActiveKnown && movedFrom(theirs, theirActive)) {
      active = IndexIn(merged, theirs[theirActive], theirActive);
    } else {
      active = agreedPoint ? IndexIn(merged, *agreedPoint, agreedActive_) : 0;
    }
  }
  if (!merged.empty() && active >= merged.size()) active = merged.size() - 1;

  if (!SameRoute(merged, ours)) plan.Replace(WaypointsFor(merged, plan, navigation_->database));
  if (!merged.empty() && plan.activeIndex() != active) plan.SetActiveIndex(active);
  const RouteRunways runways = ChosenRunways(simulation);
  if (!SameRoute(merged, theirs) || (!merged.empty() && runways != agreedRunways_)) {
    if (!merged.empty() && (fgHome_.empty() || fgHome_.find(' ') != std::string::npos)) {
      // Without a folder FlightGear can save into, it gets no route; said once.
      if (!homeReported_ && settings_.connection.report) {
        settings_.connection.report("FlightGear's home folder '" + fgHome_ +
                                    "' cannot take the route (none, or a space in it); the route stays on the CDU");
      }
      homeReported_ = true;
      return;
    }
    Perform(RouteInstructions(plan.waypoints(), runways, fgHome_, active));
    ++routeWrites_;
    awaitingEcho_ = true;
    echoKnown_ = false;
  } else if (!merged.empty() && theirActiveKnown && theirActive != active) {
    Perform(CurrentWaypointInstructions(active));
    ++routeWrites_;
  }
  agreed_ = true;
  agreedRoute_ = merged;
  agreedActive_ = active;
  agreedRevision_ = plan.revision();
  agreedRunways_ = runways;
}

void FlightGearComponent::Write(const PropertyWrites& writes) {
  for (const auto& [path, value] : writes) connection_.Set(path, value);
}

void FlightGearComponent::Perform(const Instructions& instructions) {
  for (const Instruction& line : instructions) {
    switch (line.verb) {
      case Instruction::Verb::Set: connection_.Set(line.target, line.value); break;
      case Instruction::Verb::Delete: connection_.Delete(line.target, line.value); break;
      case Instruction::Verb::Run: connection_.Run(line.target, line.value); break;
    }
  }
}

void FlightGearComponent::OnFrame(sim::Simulation& simulation, double) {
  connection_.Poll();
  if (connection_.generation() != generation_ && connection_.connected()) Restart();
  if (!connection_.connected()) return;
  if (asked_ != Batch::None && answers_ == expected_) {
    if (asked_ == Batch::Route) {
      Synchronize(simulation);
    } else {
      TakeFeed(simulation);
    }
    asked_ = Batch::None;
  }
  if (asked_ == Batch::None) AskNext();
  connection_.Poll();
}

bool FlightGearComponent::OnEvent(sim::Simulation& simulation, int32_t eventId, uint32_t parameter) {
  sim::AircraftState tuned = simulation.Aircraft();
  if (!aircraft::ApplyRadioEvent(eventId, parameter, tuned)) return false;
  const PropertyWrites writes = RadioWrites(simulation.Aircraft(), tuned);
  simulation.Aircraft() = tuned;
  if (writes.empty()) return true;
  if (connection_.connected()) {
    Write(writes);
    ++radioSerial_;
  } else {
    for (const auto& [path, value] : writes) unsentRadios_[path] = value;
  }
  return true;
}

std::string FlightGearComponent::LinkLine() const {
  std::string line = "flightgear " + connection_.address();
  if (connection_.connected()) return line + " connected";
  line += connection_.state() == PropertyConnection::State::Connecting ? " connecting" : " waiting";
  if (!connection_.lastProblem().empty()) line += " (" + connection_.lastProblem() + ")";
  return line;
}

std::vector<sim::ConsoleCommand> FlightGearComponent::ConsoleCommands() {
  return {{"flightgear", "flightgear", "", sim::NoArguments, sim::WrongCount::Usage,
           [this](const sim::ConsoleCommand&, const sim::CommandCall&) { return LinkLine(); }}};
}

void FlightGearComponent::AppendStatus(const sim::Simulation& simulation, std::string& text) const {
  const sim::AircraftState& a = simulation.Aircraft();
  char line[200];
  std::snprintf(line, sizeof line, "; %s; gs %.0fkt hdg %03.0fT, nav1 %.2f nav2 %.2f adf1 %.1f", LinkLine().c_str(),
                a.groundSpeedKt, a.headingDeg, a.nav1MHz, a.nav2MHz, a.adf1KHz);
  text += line;
}

}  // namespace flightgear

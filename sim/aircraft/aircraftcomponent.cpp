/*
 * Connects a running simulation's aircraft state to an AircraftMotion and to the flight plan and
 * station database of a shared Navigation object. Each frame moves the aircraft, then Refresh
 * recomputes the magnetic variation when the position has changed enough and updates the radio
 * idents. Key events that ApplyRadioEvent accepts update the idents too. The console commands
 * check their words, change the motion, time scale or radios, and reply with one line of text,
 * while AppendStatus adds the flight and radio state to the status text.
 */
#include "sim/aircraft/aircraftcomponent.h"

#include <cmath>
#include <cstdio>

#include "common/numberparse.h"
#include "common/units.h"
#include "sim/aircraft/radioevents.h"
#include "sim/aircraft/stationreception.h"
#include "sim/core/simulation.h"
#include "sim/geo/magneticmodel.h"

namespace aircraft {

namespace {

// An empty ident prints as "---" so the radio line never has a blank field.
std::string Ident(const std::string& ident) { return ident.empty() ? "---" : ident; }

}  // namespace

// The decimal year is taken once, at construction, and used for every later variation.
AircraftComponent::AircraftComponent(std::shared_ptr<navigation::Navigation> navigation)
    : navigation_(std::move(navigation)), variationYear_(geo::CurrentDecimalYearForModel()) {}

void AircraftComponent::Refresh(sim::AircraftState& aircraft) {
  // The model costs a few microseconds: worked out again only when the
  // aircraft has moved about a tenth of a mile.
  if (std::fabs(aircraft.latitudeDeg - variationLatDeg_) > 0.002 ||
      std::fabs(aircraft.longitudeDeg - variationLonDeg_) > 0.002) {
    // Saved so later moves are measured from the point of the last computation, not from the
    // previous frame; 0.002 degrees of latitude is 0.12 nautical miles.
    variationLatDeg_ = aircraft.latitudeDeg;
    variationLonDeg_ = aircraft.longitudeDeg;
    // The model takes altitude in kilometres: 10000 ft is 3048 m, passed as 3.048.
    aircraft.magneticVariationDeg = geo::MagneticModel::Wmm2025().DeclinationDeg(
        aircraft.latitudeDeg, aircraft.longitudeDeg, common::FeetToMetres(aircraft.altitudeFt) / 1000.0,
        variationYear_);
  }
  // Idents are updated on every call, whether the aircraft moved or not.
  UpdateRadioIdents(navigation_->database, aircraft);
}

// Motion runs first, so the variation and idents follow the new position in the same frame.
void AircraftComponent::OnFrame(sim::Simulation& simulation, double dtSeconds) {
  sim::AircraftState& aircraft = simulation.Aircraft();
  motion_.Step(dtSeconds, navigation_->plan, aircraft);
  Refresh(aircraft);
}

// False means the event is not a radio change that can be applied; idents are looked up again only
// after one is applied.
bool AircraftComponent::OnEvent(sim::Simulation& simulation, int32_t eventId, uint32_t parameter) {
  if (!ApplyRadioEvent(eventId, parameter, simulation.Aircraft())) return false;
  UpdateRadioIdents(navigation_->database, simulation.Aircraft());
  return true;
}

// Frequencies print at their tuning steps and courses as three digits, so a course of 5 prints
// "005"; snprintf cuts any text beyond the 200-byte buffer.
std::string AircraftComponent::RadioLine(const sim::AircraftState& a) const {
  char text[200];
  std::snprintf(text, sizeof text, "nav1 %.2f %s obs1 %03.0f, nav2 %.2f %s obs2 %03.0f, adf1 %.1f %s, adf2 %.1f %s",
                a.nav1MHz, Ident(a.nav1Ident).c_str(), a.obs1Deg, a.nav2MHz, Ident(a.nav2Ident).c_str(), a.obs2Deg,
                a.adf1KHz, Ident(a.adf1Ident).c_str(), a.adf2KHz, Ident(a.adf2Ident).c_str());
  return text;
}

// words[1] is the single argument that the command's count allows. "on" starts flying and replies
// with the active waypoint's ident, or with the rounded heading when the plan is empty, followed
// by the speed, such as " at 250 kt".
std::string AircraftComponent::Fly(const sim::ConsoleCommand& command, const sim::CommandCall& call) {
  sim::AircraftState& aircraft = call.simulation.Aircraft();
  const std::string& state = call.words[1];
  if (state != "on" && state != "off") return sim::UsageError(command);
  if (state == "off") {
    motion_.Stop(aircraft);
    return "stopped";
  }
  motion_.Start(aircraft);
  const auto& plan = navigation_->plan;
  std::string reply = plan.empty()
                          ? "flying heading " + std::to_string(std::lround(aircraft.headingDeg)) + " (no flight plan)"
                          : "flying to " + plan.waypoints()[plan.activeIndex()].ident;
  char text[64];
  std::snprintf(text, sizeof text, " at %.0f kt", motion_.speedKt());
  return reply + text;
}

// SetSpeedKt rejects a speed that is not finite or lies outside 0 to 1000 kt. The ground speed
// changes at once only while flying; otherwise Start applies the new speed.
std::string AircraftComponent::Speed(const sim::ConsoleCommand& command, const sim::CommandCall& call) {
  double knots = 0;
  if (!common::ParseDouble(call.words[1], knots) || !motion_.SetSpeedKt(knots)) return sim::UsageError(command);
  if (motion_.flying()) call.simulation.Aircraft().groundSpeedKt = knots;
  char text[64];
  std::snprintf(text, sizeof text, "speed %.0f kt", knots);
  return text;
}

// With no arguments the radios are only shown; otherwise the count of two guarantees words[2].
// Values are rounded to the radio's step: 110.304 MHz is stored as 110.30, course 359.6 rounds to
// 360 and is stored as 0, and 350.46 kHz becomes 350.5.
std::string AircraftComponent::Radio(const sim::ConsoleCommand& command, const sim::CommandCall& call) {
  sim::AircraftState& aircraft = call.simulation.Aircraft();
  if (call.Arguments() == 0) return RadioLine(aircraft);
  double value = 0;
  const std::string& which = call.words[1];
  const bool known =
      which == "nav1" || which == "nav2" || which == "obs1" || which == "obs2" || which == "adf1" || which == "adf2";
  if (!known || !common::ParseDouble(call.words[2], value)) return sim::UsageError(command);
  if (which == "nav1" || which == "nav2") {
    if (!IsNavFrequency(value)) return "error: NAV frequencies are 108.00 to 117.95 MHz";
    (which == "nav1" ? aircraft.nav1MHz : aircraft.nav2MHz) = std::round(value * 100) / 100;
  } else if (which == "obs1" || which == "obs2") {
    if (value < 0 || value > 360) return "error: courses are 0 to 360 degrees";
    (which == "obs1" ? aircraft.obs1Deg : aircraft.obs2Deg) = std::fmod(std::round(value), 360.0);
  } else {
    if (!IsAdfFrequency(value)) return "error: ADF frequencies are 100.0 to 1999.9 kHz";
    (which == "adf1" ? aircraft.adf1KHz : aircraft.adf2KHz) = std::round(value * 10) / 10;
  }
  UpdateRadioIdents(navigation_->database, aircraft);
  return RadioLine(aircraft);
}

// The handlers capture `this`, so the component must outlive the returned commands. time-scale
// prints its value with %g, so 2.5 gives "time scale 2.5".
std::vector<sim::ConsoleCommand> AircraftComponent::ConsoleCommands() {
  using enum sim::WrongCount;
  using sim::Counts;
  auto timeScale = [](const sim::ConsoleCommand& command, const sim::CommandCall& call) -> std::string {
    double scale = 0;
    if (!common::ParseDouble(call.words[1], scale) || scale <= 0 || scale > 1000) return sim::UsageError(command);
    call.simulation.SetTimeScale(scale);
    char text[64];
    std::snprintf(text, sizeof text, "time scale %g", scale);
    return text;
  };
  return {
      {"fly", "fly on|off", "", Counts({1}), Usage,
       [this](const auto& command, const auto& call) { return Fly(command, call); }},
      {"speed", "speed KT", "0 to 1000", Counts({1}), Usage,
       [this](const auto& command, const auto& call) { return Speed(command, call); }},
      {"time-scale", "time-scale X", "above 0, up to 1000", Counts({1}), Usage, timeScale},
      {"radio", "radio [nav1|nav2 MHZ | obs1|obs2 DEG | adf1|adf2 KHZ]", "", Counts({0, 2}), Usage,
       [this](const auto& command, const auto& call) { return Radio(command, call); }},
  };
}

// The variation prints as its size with a side, so -15.3 gives "15.3W" and 0 gives "0.0E". The
// last motion event is added only when there is one.
void AircraftComponent::AppendStatus(const sim::Simulation& simulation, std::string& text) const {
  const sim::AircraftState& a = simulation.Aircraft();
  char line[200];
  std::snprintf(line, sizeof line, "; %s gs %.0fkt hdg %03.0fT magvar %.1f%c, gw %.0flb fuel %.0flb; ",
                motion_.flying() ? "flying" : "not flying", a.groundSpeedKt, a.headingDeg,
                std::fabs(a.magneticVariationDeg), a.magneticVariationDeg >= 0 ? 'E' : 'W', a.totalWeightLb,
                a.fuelWeightLb);
  text += line + RadioLine(a);
  if (!motion_.lastEvent().empty()) text += "; last: " + motion_.lastEvent();
}

}  // namespace aircraft

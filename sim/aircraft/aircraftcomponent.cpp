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

std::string Ident(const std::string& ident) { return ident.empty() ? "---" : ident; }

}  // namespace

AircraftComponent::AircraftComponent(std::shared_ptr<navigation::Navigation> navigation)
    : navigation_(std::move(navigation)), variationYear_(geo::CurrentDecimalYearForModel()) {}

void AircraftComponent::Refresh(sim::AircraftState& aircraft) {
  // The model costs a few microseconds: worked out again only when the
  // aircraft has moved about a tenth of a mile.
  if (std::fabs(aircraft.latitudeDeg - variationLatDeg_) > 0.002 ||
      std::fabs(aircraft.longitudeDeg - variationLonDeg_) > 0.002) {
    variationLatDeg_ = aircraft.latitudeDeg;
    variationLonDeg_ = aircraft.longitudeDeg;
    aircraft.magneticVariationDeg = geo::MagneticModel::Wmm2025().DeclinationDeg(
        aircraft.latitudeDeg, aircraft.longitudeDeg, common::FeetToMetres(aircraft.altitudeFt) / 1000.0,
        variationYear_);
  }
  UpdateRadioIdents(navigation_->database, aircraft);
}

void AircraftComponent::OnFrame(sim::Simulation& simulation, double dtSeconds) {
  sim::AircraftState& aircraft = simulation.Aircraft();
  motion_.Step(dtSeconds, navigation_->plan, aircraft);
  Refresh(aircraft);
}

bool AircraftComponent::OnEvent(sim::Simulation& simulation, int32_t eventId, uint32_t parameter) {
  if (!ApplyRadioEvent(eventId, parameter, simulation.Aircraft())) return false;
  UpdateRadioIdents(navigation_->database, simulation.Aircraft());
  return true;
}

std::string AircraftComponent::RadioLine(const sim::AircraftState& a) const {
  char text[200];
  std::snprintf(text, sizeof text, "nav1 %.2f %s obs1 %03.0f, nav2 %.2f %s obs2 %03.0f, adf1 %.1f %s, adf2 %.1f %s",
                a.nav1MHz, Ident(a.nav1Ident).c_str(), a.obs1Deg, a.nav2MHz, Ident(a.nav2Ident).c_str(), a.obs2Deg,
                a.adf1KHz, Ident(a.adf1Ident).c_str(), a.adf2KHz, Ident(a.adf2Ident).c_str());
  return text;
}

bool AircraftComponent::OnCommand(sim::Simulation& simulation, const std::vector<std::string>& words,
                                  std::string& reply) {
  if (words.empty()) return false;
  sim::AircraftState& aircraft = simulation.Aircraft();
  const std::string& command = words[0];
  char text[160];
  if (command == "fly") {
    if (words.size() != 2 || (words[1] != "on" && words[1] != "off")) {
      reply = "error: usage: fly on|off";
    } else if (words[1] == "on") {
      motion_.Start(aircraft);
      const auto& plan = navigation_->plan;
      reply = plan.empty() ? "flying heading " + std::to_string(std::lround(aircraft.headingDeg)) + " (no flight plan)"
                           : "flying to " + plan.waypoints()[plan.activeIndex()].ident;
      std::snprintf(text, sizeof text, " at %.0f kt", motion_.speedKt());
      reply += text;
    } else {
      motion_.Stop(aircraft);
      reply = "stopped";
    }
    return true;
  }
  if (command == "speed") {
    double knots = 0;
    if (words.size() != 2 || !common::ParseDouble(words[1], knots) || !motion_.SetSpeedKt(knots)) {
      reply = "error: usage: speed KT (0 to 1000)";
    } else {
      if (motion_.flying()) aircraft.groundSpeedKt = knots;
      std::snprintf(text, sizeof text, "speed %.0f kt", knots);
      reply = text;
    }
    return true;
  }
  if (command == "time-scale") {
    double scale = 0;
    if (words.size() != 2 || !common::ParseDouble(words[1], scale) || scale <= 0 || scale > 1000) {
      reply = "error: usage: time-scale X (above 0, up to 1000)";
    } else {
      simulation.SetTimeScale(scale);
      std::snprintf(text, sizeof text, "time scale %g", scale);
      reply = text;
    }
    return true;
  }
  if (command != "radio") return false;
  if (words.size() == 1) {
    reply = RadioLine(aircraft);
    return true;
  }
  double value = 0;
  const std::string& which = words[1];
  const bool known =
      which == "nav1" || which == "nav2" || which == "obs1" || which == "obs2" || which == "adf1" || which == "adf2";
  if (words.size() != 3 || !known || !common::ParseDouble(words[2], value)) {
    reply = "error: usage: radio [nav1|nav2 MHZ | obs1|obs2 DEG | adf1|adf2 KHZ]";
    return true;
  }
  if (which == "nav1" || which == "nav2") {
    if (!IsNavFrequency(value)) {
      reply = "error: NAV frequencies are 108.00 to 117.95 MHz";
      return true;
    }
    (which == "nav1" ? aircraft.nav1MHz : aircraft.nav2MHz) = std::round(value * 100) / 100;
  } else if (which == "obs1" || which == "obs2") {
    if (value < 0 || value > 360) {
      reply = "error: courses are 0 to 360 degrees";
      return true;
    }
    (which == "obs1" ? aircraft.obs1Deg : aircraft.obs2Deg) = std::fmod(std::round(value), 360.0);
  } else {
    if (!IsAdfFrequency(value)) {
      reply = "error: ADF frequencies are 100.0 to 1999.9 kHz";
      return true;
    }
    (which == "adf1" ? aircraft.adf1KHz : aircraft.adf2KHz) = std::round(value * 10) / 10;
  }
  UpdateRadioIdents(navigation_->database, aircraft);
  reply = RadioLine(aircraft);
  return true;
}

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

void AircraftComponent::AppendHelp(std::string& text) const {
  text += " | fly on|off | speed KT | time-scale X | radio [nav1|nav2 MHZ | obs1|obs2 DEG | adf1|adf2 KHZ]";
}

}  // namespace aircraft

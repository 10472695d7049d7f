/*
 * Implements the session state: time and frame counting, named and shared variables, a bounded
 * record of key events and calculator-code answers. Key events and calculator code go to the
 * components in the order they were added, and the first one that claims the call ends the search.
 * AddComponent merges each component's commands into the command table as it is added.
 */
#include "sim/core/simulation.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace sim {

namespace {

// Calculator code compared without blanks and case, as gauge authors write
// "(A:ADF IDENT:1, string)" with varying spacing.
std::string Normalised(std::string_view code) {
  // Keeps every non-blank character lowercased, so "(A:ADF IDENT:1, string)" becomes
  // "(a:adfident:1,string)".
  std::string out;
  out.reserve(code.size());
  for (char c : code) {
    if (!std::isspace(static_cast<unsigned char>(c))) {
      out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
  }
  return out;
}

}  // namespace

Simulation::Simulation() = default;
Simulation::~Simulation() = default;

double Simulation::AdvanceFrame(double frameSeconds) {
  ++frameCount_;
  // Paused frames are still counted, but time does not move and the frame reports 0 seconds.
  if (paused_) return 0.0;
  // At 30 frames a second and a time scale of 2, a frame of 1/30 s advances the time by about
  // 0.0667 s.
  const double dt = frameSeconds * timeScale_;
  timeSeconds_ += dt;
  return dt;
}

// A linear search; ids are the index plus 1, so 0 is never valid, and a new name starts at 0.0.
int32_t Simulation::NamedVarId(std::string_view name) {
  for (size_t i = 0; i < namedVars_.size(); ++i) {
    if (namedVars_[i].first == name) return static_cast<int32_t>(i + 1);
  }
  namedVars_.emplace_back(std::string(name), 0.0);
  return static_cast<int32_t>(namedVars_.size());
}

double Simulation::NamedVar(int32_t id) const {
  if (id < 1 || static_cast<size_t>(id) > namedVars_.size()) return 0.0;
  return namedVars_[id - 1].second;
}

void Simulation::SetNamedVar(int32_t id, double value) {
  if (id < 1 || static_cast<size_t>(id) > namedVars_.size()) return;
  namedVars_[id - 1].second = value;
}

void Simulation::PublishSharedVar(const std::string& name, void* data) { sharedVars_[name] = data; }

void* Simulation::SharedVar(std::string_view name) const {
  auto it = sharedVars_.find(name);
  return it == sharedVars_.end() ? nullptr : it->second;
}

// The record lives on the heap behind a unique_ptr, so its address stays the same as the map
// grows; each call publishes it again, replacing anything else published under that name.
uint8_t* Simulation::SharedRecord(const std::string& name) {
  auto& record = sharedRecords_[name];
  if (!record) {
    record = std::make_unique<std::array<uint8_t, SharedRecordBytes>>();
    record->fill(0);
  }
  PublishSharedVar(name, record->data());
  return record->data();
}

void Simulation::TriggerEvent(int32_t eventId, uint32_t parameter) {
  events_.push_back({eventId, parameter, timeSeconds_});
  // Only the newest KeptEvents stay, while eventCount_ counts every event ever triggered.
  if (events_.size() > KeptEvents) events_.pop_front();
  ++eventCount_;
  for (auto& component : components_) {
    // Once a component claims the event, the later components never see it.
    if (component->OnEvent(*this, eventId, parameter)) break;
  }
}

const char* Simulation::ExecuteCalculatorCode(std::string_view code) {
  // Cleared first so that no earlier answer can leak into this one.
  calculatorResult_.clear();
  for (auto& component : components_) {
    if (component->OnCalculatorCode(*this, code, calculatorResult_)) return calculatorResult_.c_str();
  }
  const std::string normalised = Normalised(code);
  if (normalised == "(a:adfident:1,string)") {
    calculatorResult_ = aircraft_.adf1Ident;
    return calculatorResult_.c_str();
  }
  if (normalised == "(a:adfident:2,string)") {
    calculatorResult_ = aircraft_.adf2Ident;
    return calculatorResult_.c_str();
  }
  return nullptr;
}

const char* Simulation::IdentText(int which) {
  // 2 selects NAV2 and any other value selects NAV1; idents longer than 31 characters are cut so
  // the terminator still fits.
  auto& buffer = identTexts_[which == 2 ? 1 : 0];
  const std::string& ident = which == 2 ? aircraft_.nav2Ident : aircraft_.nav1Ident;
  const size_t n = std::min(ident.size(), buffer.size() - 1);
  std::memcpy(buffer.data(), ident.data(), n);
  buffer[n] = '\0';
  return buffer.data();
}

void Simulation::SetGpsService(GpsPropertyService* properties, GpsObject* gps) {
  gpsProperties_ = properties;
  gps_ = gps;
}

void Simulation::AddComponent(std::unique_ptr<SimComponent> component) {
  // The commands are taken before the pointer is moved into the list, and they join the table in
  // the order components are added.
  commands_.Add(component->ConsoleCommands());
  components_.push_back(std::move(component));
}

}  // namespace sim

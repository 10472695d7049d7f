/*
 * Builds and tears down the FMC, switches between its two units, and serves the screen's getters.
 * Side L's state lives in the UnitState base. Opening side R creates parkedUnit_, and SelectSide
 * swaps the base with it, so the selected side's state always sits in the base. Out-of-range lines
 * read as "" or 0.
 */
#include "fmc/core/fmc.h"

#include <utility>

#include "fmc/core/host.h"
#include "fmc/core/keyboardcapture.h"
#include "fmc/core/namedvars.h"

namespace fmc {

// The GPS service comes first: everything after it may ask the GPS. The
// presence marker goes last, once the object is whole.
FMC::FMC() : gpsLink(std::make_unique<GpsLink>(Host())) { SetPresence(true); }

// The presence marker is cleared first, then the hook registered for this object is removed, then
// the GPS link is released.
FMC::~FMC() {
  SetPresence(false);
  RemoveKeyboardHook(keyboardHook, this);
  keyboardHook = nullptr;
  gpsLink.reset();
}

void FMC::AllocateScreenLines() {
  dataLines.assign(lineCount, ScreenLine{});
  labelLines.assign(lineCount, ScreenLine{});
}

void FMC::OpenSide(common::UnitSide side) {
  if (IsSideOpen(side)) return;
  // SideScope swaps this blank state into the base, StartUnit fills side R's lines there, and the
  // scope's end swaps L back, parking R.
  parkedUnit_ = std::make_unique<UnitState>();
  SideScope scope(*this, side);
  StartUnit();
}

// L always exists; R exists once parkedUnit_ does.
bool FMC::IsSideOpen(common::UnitSide side) const { return side == common::UnitSide::L || parkedUnit_ != nullptr; }

void FMC::SelectSide(common::UnitSide side) {
  // Selecting R before OpenSide does nothing, so L stays selected.
  if (side == activeSide_ || parkedUnit_ == nullptr) return;
  SwapUnitState();
  activeSide_ = side;
}

// Only the UnitState slice is exchanged; FMC's own members, such as the flight plan and the
// request machine, stay shared by both sides.
void FMC::SwapUnitState() { std::swap(static_cast<UnitState&>(*this), *parkedUnit_); }

namespace {

// Also yields nullptr before the page set has allocated the lines.
const ScreenLine* LineAt(const std::vector<ScreenLine>& lines, uint32_t i) {
  return i < lines.size() ? &lines[i] : nullptr;
}

}  // namespace

const char* FMC::GetTitle() { return title; }
const char* FMC::GetScratchpad() { return scratchpad; }
const char* FMC::GetMessageLine() { return messageLine; }

const char* FMC::GetDataLine(uint32_t i) {
  const ScreenLine* line = LineAt(dataLines, i);
  return line != nullptr ? line->text : "";
}

const char* FMC::GetLabelLine(uint32_t i) {
  const ScreenLine* line = LineAt(labelLines, i);
  return line != nullptr ? line->text : "";
}

uint32_t FMC::GetDataLineShownColour(uint32_t i) {
  const ScreenLine* line = LineAt(dataLines, i);
  return line != nullptr ? line->shownColour : 0;
}

uint32_t FMC::GetDataLineColour(uint32_t i) {
  const ScreenLine* line = LineAt(dataLines, i);
  return line != nullptr ? line->colour : 0;
}

uint32_t FMC::GetLabelLineShownColour(uint32_t i) {
  const ScreenLine* line = LineAt(labelLines, i);
  return line != nullptr ? line->shownColour : 0;
}

uint32_t FMC::GetLabelLineColour(uint32_t i) {
  const ScreenLine* line = LineAt(labelLines, i);
  return line != nullptr ? line->colour : 0;
}

uint32_t FMC::GetScreenColour1() { return screenColours[0].shownColour; }
uint32_t FMC::GetScreenColour2() { return screenColours[1].shownColour; }
uint32_t FMC::GetScreenColour3() { return screenColours[2].shownColour; }

bool FMC::IsDeleteMode() { return deleteMode; }

bool FMC::ToggleKeyboardCapture() {
  keyboardCapture = !keyboardCapture;
  // This FMC becomes the capture target on every toggle, including when capture is turned off.
  SetCaptureTarget(this);
  return keyboardCapture;
}

bool FMC::IsKeyboardCaptured() { return keyboardCapture; }

void FMC::SetPresence(bool present) { WriteNamedVar(PresenceVariable, present ? PresenceMarker : 0.0); }

void FMC::ClearDataLines() { ClearLines(dataLines, Green); }

void FMC::ClearLabelLines() { ClearLines(labelLines, Green); }

void FMC::ClearScreen() {
  ClearDataLines();
  ClearLabelLines();
}

}  // namespace fmc

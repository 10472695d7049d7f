/*
 * Publishes the Boeing FMC's screen into the exchange block and turns the key bytes read back into
 * FMC calls. The publish writes the gauge id, status, title, a page number, the bottom line, data,
 * label and centre lines, and the row 1 highlight. The key reads fill a BoeingKeys during the
 * exchange. DispatchBoeingKeys then hands each byte to ApplyBoeingKey, which calls a member
 * function picked from a table indexed by flag offset, and clears each byte taken.
 */
#include "gauge/boeingexchange.h"

#include <cstdio>

#include "gauge/exchangewriter.h"

namespace gauge {

namespace eb = exchange::boeing;

void QueueBoeingPublish(fmc::BoeingFMC& fmc, KindState& state) {
  QueueWord(exchange::GaugeId.offset, exchange::BoeingGaugeId);
  QueueByte(exchange::GaugeStatus.offset, state.status);
  QueueText(exchange::Title, fmc.GetTitle());
  // pageIndex counts from 0, so index 0 of 3 pages prints "1/3".
  std::snprintf(state.textBuffer, sizeof state.textBuffer, "%u/%u", fmc.pageIndex + 1, fmc.pageCount);
  QueueText(eb::PageNumber, state.textBuffer);
  const char* bottomLine = fmc.GetMessageLine();
  // A pending message wins; otherwise delete mode shows "DELETE" and the scratchpad shows when it
  // is off.
  if (bottomLine[0] == '\0') bottomLine = fmc.IsDeleteMode() ? "DELETE" : fmc.GetScratchpad();
  QueueText(exchange::Scratchpad, bottomLine);
  for (uint32_t i = 0; i < exchange::LineCount; ++i) {
    QueueText(static_cast<uint16_t>(eb::DataLines + eb::DataLineWidth * i), eb::DataLineWidth, fmc.GetDataLine(i));
    QueueText(static_cast<uint16_t>(eb::LabelLines + eb::LabelLineWidth * i), eb::LabelLineWidth, fmc.GetLabelLine(i));
  }
  // Centre lines are counted per row (RowCount), not per data line.
  for (uint32_t k = 0; k < exchange::RowCount; ++k) {
    QueueText(static_cast<uint16_t>(eb::CentreLines + eb::CentreLineWidth * k), eb::CentreLineWidth,
              fmc.GetCentreLine(k));
  }
  QueueByte(eb::Row1Highlight.offset, fmc.IsFirstLineHighlighted() ? 1 : 0);
}

void QueueBoeingKeyReads(BoeingKeys& keys) {
  QueueBlockRead(eb::TypedChar, 1, &keys.typedChar);
  QueueBlockRead(eb::FunctionKeyFlags, sizeof keys.functionKeys, keys.functionKeys);
  QueueBlockRead(eb::LineSelectFlags, sizeof keys.lineSelect, keys.lineSelect);
}

namespace {

// In flag order, 0x5005 to 0x500C.
constexpr void (fmc::BoeingFMC::*FunctionKeys[eb::FunctionKeyCount])() = {
    &fmc::BoeingFMC::ShowPosInit,  &fmc::BoeingFMC::ShowInitRefIndex, &fmc::BoeingFMC::ShowRoute,
    &fmc::BoeingFMC::ShowLegs,     &fmc::BoeingFMC::ShowDepArrIndex,  &fmc::BoeingFMC::ShowProgress,
    &fmc::BoeingFMC::PreviousPage, &fmc::BoeingFMC::NextPage,
};

}  // namespace

bool ApplyBoeingKey(fmc::BoeingFMC& fmc, uint16_t offset, uint8_t value) {
  // The offset past FunctionKeyFlags indexes the member table, so FunctionKeyFlags + 7 calls
  // NextPage.
  if (offset >= eb::FunctionKeyFlags && offset < eb::FunctionKeyFlags + eb::FunctionKeyCount) {
    if (value != 1) return false;
    (fmc.*FunctionKeys[offset - eb::FunctionKeyFlags])();
    return true;
  }
  if (offset >= eb::LineSelectFlags && offset < eb::LineSelectFlags + exchange::LineCount) {
    if (value != 1) return false;
    fmc.OnLineSelectKey(offset - eb::LineSelectFlags);
    return true;
  }
  // Unlike the Airbus layout, there is no control-character filter: any nonzero byte other than
  // delete or clear goes to OnCharacter.
  if (offset != eb::TypedChar || value == 0) return false;
  char typed = static_cast<char>(value);
  if (typed == eb::DeleteKey) {
    fmc.OnDelete();
  } else if (typed == eb::ClearKey) {
    fmc.OnClear();
  } else {
    fmc.OnCharacter(typed);
  }
  return true;
}

bool DispatchBoeingKeys(fmc::BoeingFMC& fmc, const BoeingKeys& keys) {
  bool handled = false;
  auto take = [&](uint16_t offset, uint8_t value) {
    if (!ApplyBoeingKey(fmc, offset, value)) return;
    QueueClear(offset);
    handled = true;
  };
  // Function keys are taken in flag order, then line selects, then the typed character.
  for (int k = 0; k < eb::FunctionKeyCount; ++k)
    take(static_cast<uint16_t>(eb::FunctionKeyFlags + k), keys.functionKeys[k]);
  for (uint32_t j = 0; j < exchange::LineCount; ++j)
    take(static_cast<uint16_t>(eb::LineSelectFlags + j), keys.lineSelect[j]);
  take(eb::TypedChar, keys.typedChar);
  return handled;
}

}  // namespace gauge

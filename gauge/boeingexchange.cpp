#include "gauge/boeingexchange.h"

#include <cstdio>

#include "gauge/exchangewriter.h"
#include "platform/fsuipc/fsuipc.h"

namespace gauge {

namespace eb = exchange::boeing;

void QueueBoeingPublish(fmc::BoeingFMC& fmc, KindState& state) {
  QueueWord(exchange::GaugeId.offset, exchange::BoeingGaugeId);
  QueueByte(exchange::GaugeStatus.offset, state.status);
  QueueText(exchange::Title, fmc.GetTitle());
  std::snprintf(state.textBuffer, sizeof state.textBuffer, "%u/%u", fmc.pageIndex + 1, fmc.pageCount);
  QueueText(eb::PageNumber, state.textBuffer);
  const char* bottomLine = fmc.GetMessageLine();
  if (bottomLine[0] == '\0') bottomLine = fmc.IsDeleteMode() ? "DELETE" : fmc.GetScratchpad();
  QueueText(exchange::Scratchpad, bottomLine);
  for (uint32_t i = 0; i < exchange::LineCount; ++i) {
    QueueText(static_cast<uint16_t>(eb::DataLines + eb::DataLineWidth * i), eb::DataLineWidth, fmc.GetDataLine(i));
    QueueText(static_cast<uint16_t>(eb::LabelLines + eb::LabelLineWidth * i), eb::LabelLineWidth, fmc.GetLabelLine(i));
  }
  for (uint32_t k = 0; k < exchange::RowCount; ++k) {
    QueueText(static_cast<uint16_t>(eb::CentreLines + eb::CentreLineWidth * k), eb::CentreLineWidth,
              fmc.GetCentreLine(k));
  }
  QueueByte(eb::Row1Highlight.offset, fmc.IsFirstLineHighlighted() ? 1 : 0);
}

void QueueBoeingKeyReads(BoeingKeys& keys) {
  fsuipc::Result ignored;
  fsuipc::QueueRead(eb::TypedChar, 1, &keys.typedChar, &ignored);
  fsuipc::QueueRead(eb::FunctionKeyFlags, sizeof keys.functionKeys, keys.functionKeys, &ignored);
  fsuipc::QueueRead(eb::LineSelectFlags, sizeof keys.lineSelect, keys.lineSelect, &ignored);
}

namespace {

// In flag order, 0x5005 to 0x500C.
constexpr void (fmc::BoeingFMC::*FunctionKeys[eb::FunctionKeyCount])() = {
    &fmc::BoeingFMC::ShowPosInit,  &fmc::BoeingFMC::ShowInitRefIndex, &fmc::BoeingFMC::ShowRoute,
    &fmc::BoeingFMC::ShowLegs,     &fmc::BoeingFMC::ShowDepArrIndex,  &fmc::BoeingFMC::ShowProgress,
    &fmc::BoeingFMC::PreviousPage, &fmc::BoeingFMC::NextPage,
};

}  // namespace

bool DispatchBoeingKeys(fmc::BoeingFMC& fmc, const BoeingKeys& keys) {
  bool handled = false;
  for (int k = 0; k < eb::FunctionKeyCount; ++k) {
    if (keys.functionKeys[k] != 1) continue;
    (fmc.*FunctionKeys[k])();
    QueueClear(static_cast<uint16_t>(eb::FunctionKeyFlags + k));
    handled = true;
  }
  for (uint32_t j = 0; j < exchange::LineCount; ++j) {
    if (keys.lineSelect[j] != 1) continue;
    fmc.OnLineSelectKey(j);
    QueueClear(static_cast<uint16_t>(eb::LineSelectFlags + j));
    handled = true;
  }
  if (keys.typedChar != 0) {
    char typed = static_cast<char>(keys.typedChar);
    if (typed == eb::DeleteKey) {
      fmc.OnDelete();
    } else if (typed == eb::ClearKey) {
      fmc.OnClear();
    } else {
      fmc.OnCharacter(typed);
    }
    QueueClear(eb::TypedChar);
    handled = true;
  }
  return handled;
}

}  // namespace gauge

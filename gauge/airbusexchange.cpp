/*
 * Publishes the Airbus FMC's screen into the exchange block and turns the key bytes read back from
 * it into FMC calls. QueueAirbusPublish queues the gauge id, status, title, bottom line, data and
 * label lines, their colour codes and the scroll flags. QueueAirbusKeyReads queues reads into an
 * AirbusKeys. Once the link has been processed, DispatchAirbusKeys passes each byte through
 * ApplyAirbusKey and queues a clearing write for each one taken. The FunctionKeys table maps flag
 * offsets to actions.
 */
#include "gauge/airbusexchange.h"

#include "gauge/exchangewriter.h"

namespace gauge {

namespace ea = exchange::airbus;

void QueueAirbusPublish(fmc::AirbusFMC& fmc, KindState& state) {
  QueueWord(exchange::GaugeId.offset, exchange::AirbusGaugeId);
  QueueByte(exchange::GaugeStatus.offset, state.status);
  QueueText(exchange::Title, fmc.GetTitle());
  const char* bottomLine = fmc.GetMessageLine();
  // A pending message takes the bottom line; only when it is empty does delete mode show "DEL",
  // and otherwise the scratchpad shows.
  if (bottomLine[0] == '\0') bottomLine = fmc.IsDeleteMode() ? "DEL" : fmc.GetScratchpad();
  QueueText(exchange::Scratchpad, bottomLine);
  // The colour codes of both kinds of line sit side by side: one write.
  uint8_t colours[2 * exchange::LineCount];
  // The first LineCount entries of colours hold the data line codes and the next LineCount hold
  // the label line codes.
  for (uint32_t i = 0; i < exchange::LineCount; ++i) {
    QueueText(static_cast<uint16_t>(ea::DataLines + ea::DataLineWidth * i), ea::DataLineWidth, fmc.GetDataLine(i));
    QueueText(static_cast<uint16_t>(ea::LabelLines + ea::LabelLineWidth * i), ea::LabelLineWidth, fmc.GetLabelLine(i));
    colours[i] = exchange::ColourCodeOf(fmc.GetDataLineColour(i));
    colours[exchange::LineCount + i] = exchange::ColourCodeOf(fmc.GetLabelLineColour(i));
  }
  // If the label colours did not follow the data colours directly, the single write below would
  // put label codes in the wrong bytes.
  static_assert(ea::LabelColours == ea::DataColours + exchange::LineCount);
  QueueBytes(ea::DataColours, sizeof colours, colours);
  QueueByte(ea::MoreBelow.offset, fmc.HasMoreBelow() ? 1 : 0);
  QueueByte(ea::MoreAbove.offset, fmc.HasMoreAbove() ? 1 : 0);
}

void QueueAirbusKeyReads(AirbusKeys& keys) {
  // The function-key flags must be contiguous from InitFlag, so one read covers them all and
  // DispatchAirbusKeys can index them by flag minus InitFlag.
  static_assert(ea::DownArrowFlag - ea::InitFlag + 1 == AirbusFunctionKeyCount);
  QueueBlockRead(ea::TypedChar, 1, &keys.typedChar);
  QueueBlockRead(ea::InitFlag, sizeof keys.functionKeys, keys.functionKeys);
  QueueBlockRead(ea::LineSelectFlags, sizeof keys.lineSelect, keys.lineSelect);
}

namespace {

struct FunctionKey {
  uint16_t flag;
  void (*action)(fmc::AirbusFMC& fmc);
};

// In the order the keys are handled when several come in one step. DIR
// opens its page like the other page keys.
constexpr FunctionKey FunctionKeys[] = {
    {ea::InitFlag, [](fmc::AirbusFMC& f) { f.currentPage = fmc::AirbusPage::Init; }},
    {ea::DirFlag, [](fmc::AirbusFMC& f) { f.currentPage = fmc::AirbusPage::DirectTo; }},
    {ea::McduMenuFlag, [](fmc::AirbusFMC& f) { f.currentPage = fmc::AirbusPage::McduMenu; }},
    {ea::FplnFlag, [](fmc::AirbusFMC& f) { f.currentPage = fmc::AirbusPage::FlightPlan; }},
    {ea::RadNavFlag, [](fmc::AirbusFMC& f) { f.currentPage = fmc::AirbusPage::RadioNav; }},
    {ea::DataFlag, [](fmc::AirbusFMC& f) { f.currentPage = fmc::AirbusPage::DataIndex; }},
    {ea::AirportFlag, [](fmc::AirbusFMC& f) { f.OnAirportKey(); }},
    {ea::UpArrowFlag, [](fmc::AirbusFMC& f) { f.OnUpArrow(); }},
    {ea::DownArrowFlag, [](fmc::AirbusFMC& f) { f.OnDownArrow(); }},
};

}  // namespace

bool ApplyAirbusKey(fmc::AirbusFMC& fmc, uint16_t offset, uint8_t value) {
  for (const FunctionKey& key : FunctionKeys) {
    // A table hit with any value other than 1 ends the search as not a key.
    if (key.flag != offset) continue;
    if (value != 1) return false;
    key.action(fmc);
    return true;
  }
  if (offset >= ea::LineSelectFlags && offset < ea::LineSelectFlags + exchange::LineCount) {
    if (value != 1) return false;
    fmc.OnLineSelectKey(offset - ea::LineSelectFlags);
    return true;
  }
  // A typed byte of 0 means nothing was typed.
  if (offset != ea::TypedChar || value == 0) return false;
  // No display sends a control character; one found here is a leftover
  // of another layout and is only taken away.
  char typed = static_cast<char>(value);
  // Clear is tested before the printable check, so it reaches OnClear whatever its code is.
  if (typed == ea::ClearKey) {
    fmc.OnClear();
  } else if (value >= 0x20) {
    fmc.OnCharacter(typed);
  }
  // Any nonzero typed byte returns true, so DispatchAirbusKeys queues its clearing write even when
  // the FMC was not called.
  return true;
}

bool DispatchAirbusKeys(fmc::AirbusFMC& fmc, const AirbusKeys& keys) {
  bool handled = false;
  // Only a byte that ApplyAirbusKey accepted is cleared; a flag holding a value other than 1 stays
  // in the block as it is.
  auto take = [&](uint16_t offset, uint8_t value) {
    if (!ApplyAirbusKey(fmc, offset, value)) return;
    QueueClear(offset);
    handled = true;
  };
  // Presses arriving in one step apply in this order: function keys in table order, then line
  // selects by index, then the typed character.
  for (const FunctionKey& key : FunctionKeys) take(key.flag, keys.functionKeys[key.flag - ea::InitFlag]);
  for (uint32_t j = 0; j < exchange::LineCount; ++j)
    take(static_cast<uint16_t>(ea::LineSelectFlags + j), keys.lineSelect[j]);
  take(ea::TypedChar, keys.typedChar);
  return handled;
}

}  // namespace gauge

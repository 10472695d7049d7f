/*
 * Builds each layout's PageSetBinding at compile time. Every named key in a layout's tables is
 * looked up in its unit description, and the key's block offset and value are paired with the call
 * that handles it. Call casts the FMC to the page set and runs one of its member operations, Open
 * only sets the current page, and Clear uses the FMC's own clear handler. A static_assert stops
 * the build when a name is missing, an array overflows, or a description key is left unbound.
 */
#include "gauge/pagesetbinding.h"

#include <iterator>
#include <span>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/boeing/boeingfmc.h"

namespace gauge {

namespace {

using exchange::UnitDescription;
using Boeing = fmc::BoeingFMC;
using Airbus = fmc::AirbusFMC;

// Precondition: fmc really is a PageSet, because the static_cast does not check it. Each table
// therefore names only its own layout's page set.
template <typename PageSet, void (PageSet::*Operation)()>
void Call(fmc::FMC& fmc) {
  (static_cast<PageSet&>(fmc).*Operation)();
}

template <int32_t Page>
void Open(fmc::FMC& fmc) {
  fmc.currentPage = Page;
}

void Clear(fmc::FMC& fmc) { fmc.OnClear(); }

// A key by the name the unit description gives it, and its call.
struct KeyRow {
  const char* name;
  KeyCall call;
};

constexpr KeyRow BoeingFunctionKeys[] = {
    {"INIT REF", &Call<Boeing, &Boeing::ShowPosInit>},
    {"MENU", &Call<Boeing, &Boeing::ShowInitRefIndex>},
    {"RTE", &Call<Boeing, &Boeing::ShowRoute>},
    {"LEGS", &Call<Boeing, &Boeing::ShowLegs>},
    {"DEP ARR", &Call<Boeing, &Boeing::ShowDepArrIndex>},
    {"PROG", &Call<Boeing, &Boeing::ShowProgress>},
    {"PREV PAGE", &Call<Boeing, &Boeing::PreviousPage>},
    {"NEXT PAGE", &Call<Boeing, &Boeing::NextPage>},
};
constexpr KeyRow BoeingTypedKeys[] = {{"DEL", &Call<Boeing, &Boeing::OnDelete>}, {"CLR", &Clear}};

// DIR opens its page like the other page keys.
constexpr KeyRow AirbusFunctionKeys[] = {
    {"INIT", &Open<fmc::AirbusPage::Init>},
    {"DIR", &Open<fmc::AirbusPage::DirectTo>},
    {"MCDU MENU", &Open<fmc::AirbusPage::McduMenu>},
    {"F-PLN", &Open<fmc::AirbusPage::FlightPlan>},
    {"RAD NAV", &Open<fmc::AirbusPage::RadioNav>},
    {"DATA", &Open<fmc::AirbusPage::DataIndex>},
    {"AIRPORT", &Call<Airbus, &Airbus::OnAirportKey>},
    {"UP", &Call<Airbus, &Airbus::OnUpArrow>},
    {"DOWN", &Call<Airbus, &Airbus::OnDownArrow>},
};
constexpr KeyRow AirbusTypedKeys[] = {{"CLR", &Clear}};

constexpr PageSetBinding Bind(const UnitDescription& unit, std::span<const KeyRow> functionKeys,
                              std::span<const KeyRow> typedKeys, bool ignoresControlCharacters,
                              const char* deleteModeLine) {
  PageSetBinding b;
  b.unit = &unit;
  b.ignoresControlCharacters = ignoresControlCharacters;
  b.deleteModeLine = deleteModeLine;
  for (const KeyRow& key : functionKeys) {
    const exchange::FlagKey* flag = unit.FunctionKey(key.name);
    // A name the description lacks, or an array already full, marks the binding incomplete instead
    // of failing here. The static_assert below turns that into a build error.
    if (flag == nullptr || b.functionKeyCount == std::size(b.functionKeys)) {
      b.complete = false;
      continue;
    }
    b.functionKeys[b.functionKeyCount++] = {flag->offset, 1, key.call};
  }
  for (const KeyRow& key : typedKeys) {
    const exchange::TypedKey* typed = unit.TypedKeyNamed(key.name);
    if (typed == nullptr || b.typedKeyCount == std::size(b.typedKeys)) {
      b.complete = false;
      continue;
    }
    // All typed keys share the description's single typed-character offset. Only the byte written
    // there tells them apart.
    b.typedKeys[b.typedKeyCount++] = {unit.typedChar, static_cast<uint8_t>(typed->byte), key.call};
  }
  // The counts must equal the description's exactly, so a description key with no row in the
  // tables also makes the binding incomplete.
  b.complete &= b.functionKeyCount == unit.functionKeys.size() && b.typedKeyCount == unit.typedKeys.size();
  return b;
}

// No Airbus display sends a control character; one found there is a
// leftover of another layout and is only taken away.
constexpr PageSetBinding BoeingBinding =
    Bind(exchange::BoeingUnit, BoeingFunctionKeys, BoeingTypedKeys, false, "DELETE");
constexpr PageSetBinding AirbusBinding = Bind(exchange::AirbusUnit, AirbusFunctionKeys, AirbusTypedKeys, true, "DEL");
static_assert(BoeingBinding.complete && AirbusBinding.complete, "a key without its call, or a call without its key");

}  // namespace

const PageSetBinding& BindingOf(exchange::Layout layout) {
  return layout == exchange::Layout::Boeing ? BoeingBinding : AirbusBinding;
}

}  // namespace gauge

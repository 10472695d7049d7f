// The host function table as a gauge module calls it.
#include "sim/host/hostfunctions.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "sim/core/simulation.h"
#include "sim/host/radiowords.h"

namespace sim {
namespace {

// The record is packed to 4 bytes, so its 8-byte fields are read by value,
// never bound to a reference (as the test macros would).
double Number(const ModuleVar& record) { return record.value.number; }
int64_t Integer(const ModuleVar& record) { return record.value.integer; }
void* Pointer(const ModuleVar& record) { return record.link.pointer; }

// Each test gets a fresh Simulation made current for the test's lifetime; current is declared
// after simulation, so it is built after it and destroyed before it.
class HostTableTest : public ::testing::Test {
 protected:
  Simulation simulation;
  ScopedCurrentSimulation current{simulation};
  const HostFunctions& host = *HostTable();

  ModuleVar Read(int32_t id) {
    ModuleVar record;
    // The 0xA5 fill makes any field the host does not write show up as non-zero bytes, so a zero
    // read back must be the host's own answer.
    std::memset(&record, 0xA5, sizeof record);
    record.id = id;
    host.UpdateModuleVar(&record);
    return record;
  }
};

// Pins the record layout at 28 bytes with the value at byte 12; reordering or padding fields would
// change both.
TEST(ModuleVarRecord, HasTheTwentyEightByteLayout) {
  EXPECT_EQ(sizeof(ModuleVar), 28u);
  EXPECT_EQ(offsetof(ModuleVar, value), 12u);
}

TEST_F(HostTableTest, ModuleVariablesReportTheAircraftState) {
  AircraftState& a = simulation.Aircraft();
  simulation.SetTimeSeconds(12.5);
  a.latitudeDeg = 45.5;
  a.longitudeDeg = -122.75;
  a.magneticVariationDeg = 15.25;
  a.obs1Deg = 163;
  a.obs2Deg = 341;

  EXPECT_DOUBLE_EQ(Number(Read(MODULE_VAR_SIMULATION_TIME)), 12.5);
  EXPECT_DOUBLE_EQ(Number(Read(MODULE_VAR_MAGNETIC_VARIATION)), 15.25);
  EXPECT_DOUBLE_EQ(Number(Read(MODULE_VAR_VOR1_OBS)), 163);
  EXPECT_DOUBLE_EQ(Number(Read(MODULE_VAR_VOR2_OBS)), 341);
  // The gauge converts back with raw × 360 / 40007000 and raw × 360 / 2^48.
  EXPECT_NEAR(Number(Read(MODULE_VAR_LATITUDE)) * 360.0 / 40007000.0, 45.5, 1e-12);
  // For example, −122.75° is reported as −122.75 × 2^48 / 360, about −9.60e13 raw units.
  EXPECT_NEAR(Number(Read(MODULE_VAR_LONGITUDE)) * 360.0 / std::ldexp(1.0, 48), -122.75, 1e-12);
}

TEST_F(HostTableTest, OnGroundIsAWordThatIsNonZeroOnlyOnTheGround) {
  simulation.Aircraft().onGround = true;
  ModuleVar record = Read(MODULE_VAR_ON_GROUND);
  // Both views of the word are checked: the integer must be exactly 1 and the number non-zero, so
  // a gauge reading either one sees the ground state.
  EXPECT_EQ(Integer(record), 1);
  EXPECT_NE(Number(record), 0.0);
  simulation.Aircraft().onGround = false;
  record = Read(MODULE_VAR_ON_GROUND);
  EXPECT_EQ(Integer(record), 0);
  EXPECT_EQ(Number(record), 0.0);
}

TEST_F(HostTableTest, RadioVariablesArePackedDecimalWords) {
  AircraftState& a = simulation.Aircraft();
  a.nav1MHz = 110.30;
  a.nav2MHz = 108.00;
  a.adf1KHz = 1234.5;
  // NAV words hold four packed decimal digits of MHz × 100 without the leading 1: 110.30 → 11030 →
  // 0x1030.
  EXPECT_EQ(Integer(Read(MODULE_VAR_NAV1_FREQUENCY)), 0x1030);
  EXPECT_EQ(Integer(Read(MODULE_VAR_NAV2_FREQUENCY)), 0x0800);
  // ADF 1234.5 kHz is split in two. The main word holds the last three whole digits (0x234), and
  // the extended word holds the thousands digit in its hundreds nibble and the tenths in its low
  // nibble (0x105).
  EXPECT_EQ(Integer(Read(MODULE_VAR_ADF1_FREQUENCY)), 0x234);
  EXPECT_EQ(Integer(Read(MODULE_VAR_ADF1_EXTENDED_FREQUENCY)), 0x105);
}

TEST(RadioWords, EncodeEachDigitInFourBits) {
  const struct {
    double megaHertz;
    uint32_t word;
  } nav[] = {{110.30, 0x1030}, {117.95, 0x1795}, {108.00, 0x0800}, {-5.0, 0x0000}};
  for (const auto& c : nav) {
    SCOPED_TRACE(c.megaHertz);
    EXPECT_EQ(NavFrequencyWord(c.megaHertz), c.word);
  }
  const struct {
    double kiloHertz;
    uint32_t word, extended;
  } adf[] = {{350.5, 0x350, 0x005},
             {1234.5, 0x234, 0x105},
             {190.0, 0x190, 0x000},
             {1750.0, 0x750, 0x100},
             {-1.0, 0x000, 0x000}};
  for (const auto& c : adf) {
    SCOPED_TRACE(c.kiloHertz);
    EXPECT_EQ(AdfFrequencyWord(c.kiloHertz), c.word);
    EXPECT_EQ(AdfExtendedWord(c.kiloHertz), c.extended);
  }
}

TEST_F(HostTableTest, IdentVariablesPointAtTextTheHostKeeps) {
  simulation.Aircraft().nav1Ident = "SEA";
  simulation.Aircraft().nav2Ident = "BTG";
  // The pointer is kept past the next state change to check that earlier text stays readable.
  const char* nav1 = Read(MODULE_VAR_NAV1_IDENT).value.text;
  EXPECT_STREQ(nav1, "SEA");
  EXPECT_STREQ(Read(MODULE_VAR_NAV2_IDENT).value.text, "BTG");
  // Changing the state later does not pull the text from under a gauge that
  // kept the pointer; the next read brings the new text.
  simulation.Aircraft().nav1Ident = std::string(100, 'X');
  EXPECT_STREQ(nav1, "SEA");
  // A 100-character ident comes back cut to 31 characters.
  EXPECT_EQ(std::string(Read(MODULE_VAR_NAV1_IDENT).value.text), std::string(31, 'X'));
}

TEST_F(HostTableTest, UnknownVariablesAndNoSimulationGiveZero) {
  // An unknown id gives 0 even with a live simulation.
  EXPECT_EQ(Integer(Read(12345)), 0);
  // With no current simulation, every host call falls back: reads give 0, lookups −1, and events
  // and calculator code 0.
  SetCurrentSimulation(nullptr);
  EXPECT_EQ(Integer(Read(MODULE_VAR_SIMULATION_TIME)), 0);
  EXPECT_EQ(Integer(Read(MODULE_VAR_NAV1_IDENT)), 0);
  EXPECT_EQ(host.GetNamedVarId("X"), -1);
  EXPECT_EQ(host.TriggerEvent(65708, 1), 0);
  const char* text = "not touched";
  EXPECT_EQ(host.ExecuteCalculatorCode("(A:ADF IDENT:1, string)", nullptr, nullptr, &text), 0);
  // The text output is cleared to null, not left at its earlier value.
  EXPECT_EQ(text, nullptr);
}

TEST_F(HostTableTest, NamedVariablesAreCreatedByNameAndKeepTheirValues) {
  // An id is assigned on first use of a name, and the same name returns the same id again.
  const int32_t presence = host.GetNamedVarId("KSTRN_PRESENCE");
  const int32_t runway = host.GetNamedVarId("KSTRN_DEP_RWY");
  EXPECT_NE(presence, runway);
  EXPECT_EQ(host.GetNamedVarId("KSTRN_PRESENCE"), presence);
  // A new variable starts at 0.
  EXPECT_EQ(host.GetNamedVar(presence), 0.0);
  host.SetNamedVar(presence, 1.0);
  host.SetNamedVar(runway, 16.5);
  EXPECT_EQ(host.GetNamedVar(presence), 1.0);
  EXPECT_EQ(host.GetNamedVar(runway), 16.5);
  // Writes to ids that were never handed out are ignored, and reads of them give 0.
  host.SetNamedVar(9999, 3.0);
  host.SetNamedVar(-1, 3.0);
  EXPECT_EQ(host.GetNamedVar(9999), 0.0);
  EXPECT_EQ(host.GetNamedVar(0), 0.0);
}

TEST_F(HostTableTest, SharedVariableLookupGivesThePublishedPointerOrNull) {
  ModuleVar record{};
  // Pre-set to the record's own address, so a null afterwards proves that the lookup wrote it.
  record.link.pointer = &record;
  host.LookupSharedVar(&record, "ORNA_SHARED_DATA");
  EXPECT_EQ(Pointer(record), nullptr);

  // SharedRecord creates the record on first request, and the lookup then returns its address.
  uint8_t* data = simulation.SharedRecord("ORNA_SHARED_DATA");
  host.LookupSharedVar(&record, "ORNA_SHARED_DATA");
  EXPECT_EQ(Pointer(record), data);
  EXPECT_EQ(simulation.SharedRecord("ORNA_SHARED_DATA"), data);  // one record per name
}

TEST_F(HostTableTest, AircraftVariablesInTheirUnits) {
  simulation.Aircraft().totalWeightLb = 150000;
  simulation.Aircraft().fuelWeightLb = 30000;
  simulation.Aircraft().adf1KHz = 350.5;
  simulation.Aircraft().adf2KHz = 1234.5;
  const int32_t pound = host.GetUnitsId("Pound");
  const int32_t khz = host.GetUnitsId("khz");
  // Units are chosen by id: pounds read back as stored, and kilograms convert as 150000 lb ×
  // 0.45359237 ≈ 68038.9.
  EXPECT_EQ(host.ReadAircraftVar(host.GetAircraftVarId("TOTAL WEIGHT"), pound, 0), 150000);
  EXPECT_EQ(host.ReadAircraftVar(host.GetAircraftVarId("FUEL TOTAL QUANTITY WEIGHT"), pound, 0), 30000);
  EXPECT_NEAR(host.ReadAircraftVar(host.GetAircraftVarId("TOTAL WEIGHT"), host.GetUnitsId("kilograms"), 0), 68038.9,
              0.1);
  const int32_t adf = host.GetAircraftVarId("ADF ACTIVE FREQUENCY");
  // The third argument picks the instance: 1 is ADF 1 and 2 is ADF 2.
  EXPECT_EQ(host.ReadAircraftVar(adf, khz, 1), 350.5);
  EXPECT_EQ(host.ReadAircraftVar(adf, khz, 2), 1234.5);
  EXPECT_EQ(host.GetAircraftVarId("NO SUCH VARIABLE"), -1);
  // An unknown variable id reads 0.0 rather than failing.
  EXPECT_EQ(host.ReadAircraftVar(-1, khz, 1), 0.0);
  EXPECT_EQ(host.GetUnitsId("furlongs"), -1);
}

class AnsweringComponent : public SimComponent {
 public:
  // Accepts every event and remembers only the last id and parameter.
  bool OnEvent(Simulation&, int32_t eventId, uint32_t parameter) override {
    lastEvent = eventId;
    lastParameter = parameter;
    return true;
  }
  bool OnCalculatorCode(Simulation&, std::string_view code, std::string& text) override {
    // Answers just this one code and returns false for all others, leaving them to the host.
    if (code != "(A:ADF IDENT:2, string)") return false;
    text = "OVERRIDE";
    return true;
  }
  int32_t lastEvent = 0;
  uint32_t lastParameter = 0;
};

TEST_F(HostTableTest, CalculatorCodeAnswersAdfIdentsAndRefusesTheRest) {
  simulation.Aircraft().adf1Ident = "BF";
  simulation.Aircraft().adf2Ident = "";
  const char* text = nullptr;
  double number = -1;
  int32_t integer = -1;
  EXPECT_EQ(host.ExecuteCalculatorCode("(A:ADF IDENT:1, string)", &number, &integer, &text), 1);
  EXPECT_STREQ(text, "BF");
  // Spacing after the comma does not matter, null number and integer outputs are allowed, and an
  // empty ident still counts as an answer.
  EXPECT_EQ(host.ExecuteCalculatorCode("(A:ADF IDENT:2,string)", nullptr, nullptr, &text), 1);
  EXPECT_STREQ(text, "");
  // An L: variable is refused, and the text output is cleared.
  EXPECT_EQ(host.ExecuteCalculatorCode("(L:SOMETHING, number)", &number, &integer, &text), 0);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(host.ExecuteCalculatorCode(nullptr, nullptr, nullptr, &text), 0);

  simulation.AddComponent(std::make_unique<AnsweringComponent>());
  // Once a component answers this code, its text replaces the aircraft's empty ADF 2 ident.
  EXPECT_EQ(host.ExecuteCalculatorCode("(A:ADF IDENT:2, string)", nullptr, nullptr, &text), 1);
  EXPECT_STREQ(text, "OVERRIDE");
}

TEST_F(HostTableTest, TriggeredEventsAreRecordedAndOfferedToComponents) {
  auto owned = std::make_unique<AnsweringComponent>();
  AnsweringComponent* component = owned.get();
  simulation.AddComponent(std::move(owned));
  simulation.SetTimeSeconds(3.0);
  // The trigger returns 1, logs the event with the simulation time and hands it to the component.
  EXPECT_EQ(host.TriggerEvent(66122, 0x3505), 1);
  ASSERT_EQ(simulation.RecentEvents().size(), 1u);
  EXPECT_EQ(simulation.RecentEvents().back().eventId, 66122);
  EXPECT_EQ(simulation.RecentEvents().back().parameter, 0x3505u);
  EXPECT_EQ(simulation.RecentEvents().back().timeSeconds, 3.0);
  EXPECT_EQ(component->lastEvent, 66122);
  EXPECT_EQ(component->lastParameter, 0x3505u);

  // Forty more events overflow the log: it keeps only the KeptEvents most recent, yet EventCount
  // counts all 41.
  for (int i = 0; i < 40; ++i) host.TriggerEvent(65708, i);
  EXPECT_EQ(simulation.RecentEvents().size(), Simulation::KeptEvents);
  EXPECT_EQ(simulation.RecentEvents().back().parameter, 39u);
  EXPECT_EQ(simulation.EventCount(), 41u);
}

TEST_F(HostTableTest, GpsServiceIsEmptyUntilAComponentRegistersOne) {
  // Before any registration, the host still returns non-null placeholder objects whose calls all
  // fail and clear their outputs.
  GpsPropertyService* properties = host.GetGpsPropertyService("fs9gps");
  GpsObject* gps = host.GetGpsService("fs9gps");
  ASSERT_NE(properties, nullptr);
  ASSERT_NE(gps, nullptr);
  int32_t id = 7;
  EXPECT_EQ(properties->ops->GetGpsPropertyId(properties, "FlightPlanWaypointsNumber", &id), 0);
  GpsValues* values = gps->ops->GetValues(gps);
  double number = 5;
  const char* text = nullptr;
  EXPECT_EQ(values->ops->GetGpsNumber(values, id, &number), 0);
  EXPECT_EQ(number, 0.0);
  EXPECT_EQ(values->ops->GetGpsString(values, id, &text), 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(values->ops->SetGpsString(values, id, "KSEA"), 0);
  // Only the fs9gps name is served.
  EXPECT_EQ(host.GetGpsService("other"), nullptr);

  // Built with the placeholder's ops only to get distinct addresses; the checks below compare
  // identity, not behaviour.
  GpsPropertyService registeredProperties{properties->ops};
  GpsObject registeredGps{gps->ops};
  simulation.SetGpsService(&registeredProperties, &registeredGps);
  EXPECT_EQ(host.GetGpsPropertyService("fs9gps"), &registeredProperties);
  // The service name is matched without regard to case.
  EXPECT_EQ(host.GetGpsService("FS9GPS"), &registeredGps);
}

TEST(SimulationTime, AdvancesByFramesAndStandsWhilePaused) {
  Simulation simulation;
  // A frame advances time by its step times the time scale and returns the amount added.
  EXPECT_EQ(simulation.AdvanceFrame(0.5), 0.5);
  simulation.SetPaused(true);
  EXPECT_EQ(simulation.AdvanceFrame(0.5), 0.0);
  simulation.SetPaused(false);
  simulation.SetTimeScale(4.0);
  EXPECT_EQ(simulation.AdvanceFrame(0.5), 2.0);
  EXPECT_EQ(simulation.TimeSeconds(), 2.5);
  // Time is 0.5 + 0 + 2.0 = 2.5 s, and the paused frame still counts, making three frames.
  EXPECT_EQ(simulation.FrameCount(), 3u);
}

}  // namespace
}  // namespace sim

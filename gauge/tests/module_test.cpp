// KestraneData.so as the simulator loads it: the records it exports, the
// aircraft of the bundled simulator folder, and the keyboard hook.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/testing/testfiles.h"
#include "platform/exchange/exchangeblock.h"
#include "platform/gauges/gauges.h"
#include "sim/core/simulation.h"
#include "sim/host/hostfunctions.h"
#include "sim/host/keyboardhooks.h"
#include "sim/loader/gaugehost.h"
#include "sim/offsets/offsetservice.h"
#include "sim/offsets/tests/blockreader.h"
#include "sim/offsets/tests/quietoptions.h"

namespace {

namespace eb = exchange::boeing;
namespace ea = exchange::airbus;

// Every module path and aircraft load below resolves against this bundled simulator folder in the
// build tree.
std::filesystem::path SimRoot() { return common::testing::BuildPath("simroot"); }
std::filesystem::path ModulePath() { return SimRoot() / "Gauges" / "KestraneData.so"; }

TEST(ModuleRecordsTest, ExportOnlyTheImportTableAndTheLinkage) {
  // RTLD_NOW resolves every symbol at open, so a missing import fails here with dlerror's text;
  // RTLD_LOCAL keeps the module's symbols out of the global namespace.
  void* module = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  // dlsym finds the two records only under these exact unmangled names; a null means they are not
  // exported that way.
  auto* import = static_cast<ImportTableRecord*>(dlsym(module, "ImportTable"));
  auto* linkage = static_cast<LinkageRecord*>(dlsym(module, "Linkage"));
  ASSERT_NE(import, nullptr);
  ASSERT_NE(linkage, nullptr);
  // Fixed values the records must carry; both reserved words stay zero.
  EXPECT_EQ(import->magic, 0x0000000Fu);
  EXPECT_EQ(import->reserved[0], 0u);
  EXPECT_EQ(import->reserved[1], 0u);
  EXPECT_EQ(linkage->moduleNumber, 0x13u);
  EXPECT_EQ(linkage->version, 0x0900u);
  ASSERT_NE(linkage->init, nullptr);
  ASSERT_NE(linkage->deinit, nullptr);

  // The gauge order is fixed: index 0 is the Boeing gauge and index 1 the Airbus one, each checked
  // by its name.
  const char* names[] = {"B737 DCG", "Airbus DCG"};
  for (int i = 0; i < 2; ++i) {
    GaugeHeader* header = linkage->gauges[i];
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->version, 800);
    EXPECT_STREQ(header->name, names[i]);
    EXPECT_EQ(header->size, 10);
    EXPECT_NE(header->callback, nullptr);
    // Each gauge carries exactly one element, and a null elements[1] ends the list.
    ASSERT_NE(header->elements[0], nullptr);
    EXPECT_EQ(header->elements[0]->kind, 0);
    EXPECT_EQ(header->elements[0]->bitmapResource, 4096);
    EXPECT_EQ(header->elements[0]->width, 10);
    EXPECT_EQ(header->elements[0]->height, 10);
    EXPECT_EQ(header->elements[0]->bitsPerPixel, 8);
    EXPECT_EQ(header->elements[1], nullptr);
    EXPECT_NE(header->routines.draw, nullptr);
  }
  // The gauge list is null-terminated after its two entries.
  EXPECT_EQ(linkage->gauges[2], nullptr);

  // The libraries inside stay the module's own: nothing else is visible.
  for (const char* inside :
       {"_ZN6fsuipc11ProcessLinkEPNS_6ResultE", "_ZN3fmc4HostEv", "_ZN6winapi18OutputDebugStringAEPKc"}) {
    // These mangled names are functions of libraries linked into the module; a null from dlsym
    // shows they are not exported.
    EXPECT_EQ(dlsym(module, inside), nullptr) << inside;
  }
  dlclose(module);
}

// The simulator's pieces in-process, loading aircraft of the bundled folder.
class ModuleTest : public ::testing::Test {
 protected:
  // The offset service is started before any aircraft loads; if it fails to start, the test stops
  // and the service's error text is printed.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(service_.Start(&error)) << error;
  }
  // Unloading here ends every test with the aircraft unloaded, even one that failed midway.
  void TearDown() override { gauges_.Unload(); }

  // Load gives a pass/fail result plus a list of errors; each listed error fails the test but lets
  // it run on.
  void LoadAircraft(const char* title) {
    std::vector<std::string> errors;
    ASSERT_TRUE(gauges_.Load(SimRoot(), title, errors));
    for (const std::string& e : errors) ADD_FAILURE() << e;
  }
  // Each frame moves the clock on by a thirtieth of a second before the host runs the gauges.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      simulation_.AdvanceFrame(1.0 / 30.0);
      gauges_.RunFrame();
    }
  }
  void Put(uint32_t offset, uint8_t value) { ASSERT_TRUE(service_.Space().Write(offset, std::vector<uint8_t>{value})); }
  // One character per frame: the typed-character byte holds a single press, so a second write
  // before a frame would overwrite the first.
  void Type(uint32_t typedChar, const std::string& text) {
    for (char c : text) {
      Put(typedChar, static_cast<uint8_t>(c));
      Frames(1);
    }
  }
  // The named variable is looked up on each call; after unload it must read 0.
  double Presence() { return simulation_.NamedVar(simulation_.NamedVarId("KSTRN_PRESENCE")); }

  sim::Simulation simulation_;
  sim::ScopedCurrentSimulation current_{simulation_};
  offsets::OffsetService service_{offsets::testing::QuietAnyPort()};
  offsets::testing::BlockReader block{service_.Space()};
  sim::GaugeHost gauges_;
};

TEST_F(ModuleTest, TheBoeingAircraftPublishesItsCduAndGoesAwayAtUnload) {
  LoadAircraft("Kestrane 737-800");
  Frames(2);
  EXPECT_EQ(block.Word(exchange::GaugeId), exchange::BoeingGaugeId);
  EXPECT_EQ(block.Byte(exchange::GaugeStatus), 1);
  EXPECT_EQ(Presence(), 3735928559.0);
  EXPECT_EQ(block.Text(eb::PageNumber), "1/1");

  Type(eb::TypedChar, "HELLO");
  Frames(1);
  EXPECT_EQ(block.Text(exchange::Scratchpad), "HELLO");
  Type(eb::TypedChar, "[[");  // DEL clears, a second DEL on the empty scratchpad
  Frames(1);
  EXPECT_EQ(block.Text(exchange::Scratchpad), "DELETE");
  Type(eb::TypedChar, "[");

  // Fifty typed characters leave 49; twenty CLRs then leave 29 to show.
  const std::string typed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMN";
  Type(eb::TypedChar, typed);
  Type(eb::TypedChar, std::string(20, '\\'));
  Frames(1);
  EXPECT_EQ(block.Text(exchange::Scratchpad), typed.substr(0, 29));

  gauges_.Unload();
  // After unload the gauge id word reads 0, presence reads 0.0 and no keyboard hook is left
  // registered.
  EXPECT_EQ(block.Word(exchange::GaugeId), 0u);
  EXPECT_EQ(Presence(), 0.0);
  EXPECT_EQ(sim::KeyboardHookCount(), 0u);
}

TEST_F(ModuleTest, TheAirbusAircraftStartsOnTheMcduMenu) {
  LoadAircraft("Kestrane A320");
  Frames(2);
  EXPECT_EQ(block.Word(exchange::GaugeId), exchange::AirbusGaugeId);
  EXPECT_EQ(block.Text(exchange::Title), "MENU");
  EXPECT_EQ(block.Text(ea::DataLines, ea::DataLineWidth), "<FMC");
  EXPECT_EQ(block.Text(exchange::Scratchpad), "SELECT DESIRED SYSTEM");
  // Setting the first line-select byte to 1 presses 1L; the gauge zeroes the byte once it has
  // taken the press, as checked two frames later.
  Put(ea::LineSelectFlags, 1);  // 1L
  Frames(2);
  EXPECT_EQ(block.Byte(ea::LineSelectFlags), 0);
  EXPECT_EQ(block.Text(exchange::Scratchpad), "");
  Put(ea::TypedChar, ea::ClearKey);  // CLR on an empty scratchpad
  Frames(2);
  EXPECT_EQ(block.Text(exchange::Scratchpad), "DEL");
}

TEST_F(ModuleTest, ScrollLockHandsThePcKeyboardToTheFmcUntilEscape) {
  LoadAircraft("Kestrane 737-800");
  Frames(1);
  ASSERT_EQ(sim::KeyboardHookCount(), 1u);
  // Before the toggle, key downs go on to the simulator unswallowed.
  EXPECT_FALSE(sim::DeliverKey('A').downSwallowed) << "capture starts off";

  // Both the down and the up of the toggle key are swallowed, so the simulator never sees the
  // toggle itself.
  sim::KeyDelivery toggle = sim::DeliverKey(0x91);
  EXPECT_TRUE(toggle.downSwallowed && toggle.upSwallowed);
  // While the keyboard is captured, every letter's down is swallowed and reaches the FMC as
  // typing.
  for (char c : std::string("KSEA")) EXPECT_TRUE(sim::DeliverKey(static_cast<uint32_t>(c)).downSwallowed);
  sim::DeliverKey(0x76);  // F7: 1R on INIT/REF INDEX opens DATA
  Frames(1);
  EXPECT_EQ(block.Text(exchange::Scratchpad), "KSEA");

  EXPECT_TRUE(sim::DeliverKey(0x1B).downSwallowed);  // Escape ends capture
  // After Escape, B goes on to the simulator, so the scratchpad still reads KSEA.
  EXPECT_FALSE(sim::DeliverKey('B').downSwallowed);
  Frames(1);
  EXPECT_EQ(block.Text(exchange::Scratchpad), "KSEA");
}

}  // namespace

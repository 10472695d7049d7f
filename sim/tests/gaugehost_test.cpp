// Loading aircraft and their gauge modules from a simulator folder, and the
// callbacks the instances get.
#include "sim/loader/gaugehost.h"

#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/testing/simroot.h"
#include "sim/core/simulation.h"
#include "sim/host/hostfunctions.h"
#include "sim/host/keyboardhooks.h"
#include "sim/tests/testgauge/testgauge.h"

namespace sim {
namespace {

using common::testing::SimRoot;

// Keeps the test module open for the whole test, so its record of calls
// outlives the host's unload.
class RecordedModule {
 public:
  // Opening the same path the host later opens gives the library a second reference, and RTLD_NOW
  // resolves every symbol at once, so a module with unresolved symbols fails here.
  explicit RecordedModule(const std::filesystem::path& path) : handle_(dlopen(path.c_str(), RTLD_NOW)) {
    // EXPECT rather than ASSERT, since gtest's fatal assertions cannot be used in a constructor;
    // on failure both function pointers stay null, so All() returns an empty list and
    // HostBeforeInit() returns false.
    EXPECT_NE(handle_, nullptr) << dlerror();
    if (handle_) {
      // If either symbol is missing, dlsym gives null and the matching query behaves as after a
      // failed open.
      calls_ = reinterpret_cast<TestGaugeCallsFn>(dlsym(handle_, TEST_GAUGE_CALLS));
      hostBeforeInit_ = reinterpret_cast<TestGaugeHostBeforeInitFn>(dlsym(handle_, TEST_GAUGE_HOST_BEFORE_INIT));
    }
    // Snapshots the length of the record now; the record lives in the loaded library, so it can
    // already hold calls from earlier tests in the same process, and Calls() skips them.
    start_ = All().size();
  }
  ~RecordedModule() {
    if (handle_) dlclose(handle_);
  }
  std::vector<TestGaugeCall> All() const {
    size_t count = 0;
    // With no record function, calls is null and count zero, so the vector is built from the empty
    // range [nullptr, nullptr) and is empty.
    const TestGaugeCall* calls = calls_ ? calls_(&count) : nullptr;
    return std::vector<TestGaugeCall>(calls, calls + count);
  }
  // Calls since this object was made.
  std::vector<TestGaugeCall> Calls() const {
    auto all = All();
    // std::min keeps the offset inside the record, so a record shorter than the snapshot gives an
    // empty list instead of an iterator past end().
    return std::vector<TestGaugeCall>(all.begin() + static_cast<long>(std::min(start_, all.size())), all.end());
  }
  bool HostBeforeInit() const { return hostBeforeInit_ && hostBeforeInit_(); }

 private:
  void* handle_;
  TestGaugeCallsFn calls_ = nullptr;
  TestGaugeHostBeforeInitFn hostBeforeInit_ = nullptr;
  size_t start_ = 0;
};

// The 2D window spells it TestGauge!Recorder and the virtual cockpit spells it testgauge!recorder;
// the first test expects two instances but one module, so module names match regardless of case.
const char* TwoRecorders = R"(// a panel with the recorder in 2D and VC
[Window Titles]
Window00=Main

[Window00]
size_mm=100,100
gauge00=TestGauge!Recorder, 0, 0, 10, 10

[VCockpit01]
texture=$VC01
gauge00=testgauge!recorder, 0,0
)";

// Members are built in declaration order and destroyed in reverse, so simulation and its
// current-simulation scope exist before host is built and outlive it when host is destroyed.
class GaugeHostTest : public ::testing::Test {
 protected:
  SimRoot root;
  Simulation simulation;
  ScopedCurrentSimulation current{simulation};
  GaugeHost host;
  std::vector<std::string> errors;

  // Every load appends to the same errors vector, which is never cleared here; tests that load
  // several times clear it themselves.
  bool Load(const std::string& title) { return host.Load(root.Path(), title, errors); }
  std::string Errors() const {
    std::string text;
    for (const auto& e : errors) text += e + "\n";
    return text;
  }
  // The clock moves before the host runs its frame, so the first frame after Frame(0.25) already
  // sees 0.25 seconds.
  void Frame(double seconds) {
    simulation.AdvanceFrame(seconds);
    host.RunFrame();
  }
};

TEST_F(GaugeHostTest, TwoPanelLinesGiveTwoInstancesOfOneModuleWithTheCallbackSequence) {
  RecordedModule module(root.AddTestModule("TestGauge", "TestGauge"));
  root.AddAircraft("Jet", "Test Jet", TwoRecorders);

  ASSERT_TRUE(Load("Test Jet")) << Errors();
  EXPECT_TRUE(errors.empty()) << Errors();
  EXPECT_EQ(host.InstanceCount(), 2u);
  EXPECT_EQ(host.ModuleCount(), 1u);
  EXPECT_TRUE(module.HostBeforeInit());

  Frame(0.5);
  Frame(0.5);
  host.Unload();

  // Only calls made after module was built count, so the list starts with this test's first
  // LOADED.
  const auto calls = module.Calls();
  ASSERT_FALSE(calls.empty());
  const GaugeHeader* first = calls[0].instance;
  // Grouping by instance pointer separates the two interleaved instances; map order follows
  // pointer values, so only the number of groups and each group's own sequence are checked.
  std::map<const GaugeHeader*, std::vector<int32_t>> byInstance;
  for (const auto& call : calls) byInstance[call.instance].push_back(call.serviceCode);
  ASSERT_EQ(byInstance.size(), 2u);
  for (const auto& [instance, codes] : byInstance) {
    // Each instance must see one LOADED, the frame service codes once per Frame call (twice here),
    // then one UNLOADED from host.Unload().
    std::vector<int32_t> expected = {GAUGE_SERVICE_LOADED};
    for (int frame = 0; frame < 2; ++frame)
      expected.insert(expected.end(), FrameServiceCodes.begin(), FrameServiceCodes.end());
    expected.push_back(GAUGE_SERVICE_UNLOADED);
    EXPECT_EQ(codes, expected);
  }
  // Both instances are loaded before either gets a frame.
  EXPECT_EQ(calls[0].serviceCode, GAUGE_SERVICE_LOADED);
  EXPECT_EQ(calls[1].serviceCode, GAUGE_SERVICE_LOADED);
  EXPECT_NE(calls[1].instance, first);
}

TEST_F(GaugeHostTest, TimeAdvancesWithFramesAndStandsWhilePaused) {
  RecordedModule module(root.AddTestModule("TestGauge", "TestGauge"));
  root.AddAircraft("Jet", "Test Jet", "[Window00]\ngauge00=TestGauge!Recorder, 0, 0\n");
  ASSERT_TRUE(Load("Test Jet")) << Errors();

  Frame(0.25);
  Frame(0.25);
  simulation.SetPaused(true);
  Frame(0.25);
  simulation.SetPaused(false);
  Frame(0.25);

  std::vector<double> frameTimes;
  for (const auto& call : module.Calls()) {
    if (call.serviceCode == GAUGE_SERVICE_PRE_UPDATE) frameTimes.push_back(call.timeSeconds);
    if (call.serviceCode == GAUGE_SERVICE_LOADED) {
      EXPECT_EQ(call.timeSeconds, 0.0);
    }
  }
  // Two frames take the clock to 0.5; the paused frame still sends PRE_UPDATE but reports 0.5
  // again; the resumed frame adds 0.25, reaching 0.75. LOADED reports 0.0 because no frame has run
  // yet.
  EXPECT_EQ(frameTimes, (std::vector<double>{0.25, 0.5, 0.5, 0.75}));
}

TEST_F(GaugeHostTest, LoadingAnotherAircraftUnloadsTheFirst) {
  RecordedModule module(root.AddTestModule("TestGauge", "TestGauge"));
  root.AddAircraft("Jet", "Test Jet", TwoRecorders);
  root.AddAircraft("Prop", "Test Prop", "[Window00]\ngauge00=TestGauge!Trivial, 0, 0\n");
  ASSERT_TRUE(Load("Test Jet"));
  // The second load must unload both jet recorders, which gives two UNLOADED calls. Only the
  // prop's single Trivial instance then remains. All three instances come from one TestGauge
  // module and share its record.
  ASSERT_TRUE(Load("Test Prop"));
  EXPECT_EQ(host.Title(), "Test Prop");
  EXPECT_EQ(host.InstanceCount(), 1u);
  const auto calls = module.Calls();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](auto& c) { return c.serviceCode == GAUGE_SERVICE_UNLOADED; }),
            2);
}

TEST_F(GaugeHostTest, AMistypedTitleLeavesTheCurrentAircraftLoaded) {
  RecordedModule module(root.AddTestModule("TestGauge", "TestGauge"));
  root.AddAircraft("Jet", "Test Jet", TwoRecorders);
  ASSERT_TRUE(Load("Test Jet"));
  // A title that matches nothing fails without touching the current aircraft: its title and both
  // instances remain and no UNLOADED call is recorded.
  EXPECT_FALSE(Load("Test Jte"));
  EXPECT_TRUE(host.Loaded());
  EXPECT_EQ(host.Title(), "Test Jet");
  EXPECT_EQ(host.InstanceCount(), 2u);
  const auto calls = module.Calls();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](auto& c) { return c.serviceCode == GAUGE_SERVICE_UNLOADED; }),
            0);
}

TEST_F(GaugeHostTest, ClosingAModuleRemovesTheKeyboardHooksItLeftBehind) {
  root.AddTestModule("TestGauge", "TestGauge");
  root.AddAircraft("Jet", "Test Jet", "[Window00]\ngauge00=TestGauge!HookLeaver, 0, 0\n");
  ASSERT_TRUE(Load("Test Jet")) << Errors();
  // The HookLeaver gauge leaves a keyboard hook that swallows this key's down event; Unload must
  // remove it, after which the same key is no longer swallowed.
  ASSERT_EQ(KeyboardHookCount(), 1u);
  EXPECT_TRUE(DeliverKey(0x41).downSwallowed);
  host.Unload();
  EXPECT_EQ(KeyboardHookCount(), 0u);
  EXPECT_FALSE(DeliverKey(0x41).downSwallowed);
}

TEST_F(GaugeHostTest, PanelKeyChoosesTheFolderAndAliasesAreFollowed) {
  root.AddTestModule("TestGauge", "TestGauge");
  root.AddAircraft("Jet", "Test Jet", TwoRecorders);
  // Freighter uses the panel key cargo, so its panel.cfg sits in panel.cargo and holds only an
  // alias to Jet's panel; Copy aliases that panel.cargo folder, making a two-step chain.
  root.AddAircraft("Freighter", "Test Freighter", "[fltsim]\nalias=Jet\\panel\n", "cargo");
  root.AddAircraft("Copy", "Test Copy", "[FLTSIM]\nalias=Airplanes\\Freighter\\panel.cargo\n");

  // The uppercase title and the [FLTSIM] section show that titles and section names match
  // regardless of case; both titles must end at Jet's panel.cfg with its two recorders.
  for (const char* title : {"Test Freighter", "TEST COPY"}) {
    SCOPED_TRACE(title);
    // Cleared so an error from the first title is not counted against the second.
    errors.clear();
    ASSERT_TRUE(Load(title)) << Errors();
    EXPECT_EQ(host.InstanceCount(), 2u);
    EXPECT_EQ(host.PanelCfg(), root.Path() / "SimObjects/Airplanes/Jet/panel/panel.cfg");
  }
}

struct ErrorCase {
  const char* name;
  // Sets up the folder; returns the title to load.
  std::string (*setUp)(SimRoot& root);
  bool loads;                         // whether an aircraft ends up loaded
  size_t instances;                   // gauges that still load
  std::vector<std::string> expected;  // parts of the one error line, in order
};

// Problems with the title, aircraft.cfg, panel.cfg or aliases stop the whole aircraft, so loads is
// false with no instances; a bad gauge line drops only that gauge, so the load succeeds with the
// rest.
const ErrorCase ErrorCases[] = {
    {"unknown title",
     [](SimRoot& root) {
       root.AddAircraft("Jet", "Test Jet", TwoRecorders);
       return std::string("No Such Plane");
     },
     false,
     0,
     {"SimObjects/*/*/aircraft.cfg: unknown aircraft title 'No Such Plane'", "; there are 'Test Jet')"}},
    {"missing aircraft.cfg",
     [](SimRoot& root) {
       // A panel folder without aircraft.cfg is reported by its path, and the load fails.
       std::filesystem::create_directories(root.Path() / "SimObjects/Airplanes/Empty/panel");
       return std::string("Test Jet");
     },
     false,
     0,
     {"SimObjects/Airplanes/Empty/aircraft.cfg: missing"}},
    {"missing panel.cfg",
     [](SimRoot& root) {
       const auto folder = root.AddAircraft("Jet", "Test Jet", TwoRecorders, "glass");
       std::filesystem::remove_all(folder / "panel.glass");
       return std::string("Test Jet");
     },
     false,
     0,
     {"Jet/aircraft.cfg:3: panel.cfg missing: ", "Jet/panel.glass/panel.cfg"}},
    {"alias that names nothing",
     [](SimRoot& root) {
       root.AddAircraft("Jet", "Test Jet", "; aliased\n[fltsim]\nalias=Nowhere\\panel\n");
       return std::string("Test Jet");
     },
     false,
     0,
     {"Jet/panel/panel.cfg:3: panel alias 'Nowhere\\panel' not found"}},
    {"alias loop",
     [](SimRoot& root) {
       // Jet's panel aliases Jet\panel itself, so following the alias comes back to the start and
       // must be reported as a loop.
       root.AddAircraft("Jet", "Test Jet", "[fltsim]\nalias=Jet\\panel\n");
       return std::string("Test Jet");
     },
     false,
     0,
     {"panel aliases loop"}},
    {"missing module",
     [](SimRoot& root) {
       root.AddTestModule("TestGauge", "TestGauge");
       root.AddAircraft("Jet", "Test Jet", "[Window00]\ngauge00=TestGauge!Recorder,0,0\ngauge01=Absent!Dial, 0, 0\n");
       return std::string("Test Jet");
     },
     true,
     1,
     {"Jet/panel/panel.cfg:3: gauge module not found: ", "Gauges/Absent.so"}},
    {"module without Linkage",
     [](SimRoot& root) {
       root.AddTestModule("TestGauge", "TestGauge");
       // The NoLinkage library is installed as Empty.so; it lacks the Linkage symbol, so only the
       // virtual cockpit recorder loads.
       root.AddTestModule("NoLinkage", "Empty");
       root.AddAircraft("Jet", "Test Jet",
                        "[Window00]\ngauge00=Empty!Dial,0,0\n[VCockpit01]\ngauge00=TestGauge!Recorder,0,0\n");
       return std::string("Test Jet");
     },
     true,
     1,
     {"Jet/panel/panel.cfg:2: ", "Empty.so: not a gauge module: no Linkage symbol"}},
    {"file that is no library",
     [](SimRoot& root) {
       // A text file with a .so name cannot be opened; the rest of the message comes from the
       // dynamic loader, so only the text up to the path is checked.
       common::testing::WriteFileBytes(root.Path() / "Gauges/Text.so", "not a library\n");
       root.AddAircraft("Jet", "Test Jet", "[Window00]\ngauge00=Text!Dial,0,0\n");
       return std::string("Test Jet");
     },
     true,
     0,
     {"Jet/panel/panel.cfg:2: ", "Gauges/Text.so: "}},
    {"unknown gauge name",
     [](SimRoot& root) {
       root.AddTestModule("TestGauge", "TestGauge");
       root.AddAircraft("Jet", "Test Jet",
                        "[Window00]\ngauge00=TestGauge!Recorder,0,0\ngauge01=TestGauge!Altimeter,0,0\n");
       return std::string("Test Jet");
     },
     true,
     1,
     {"Jet/panel/panel.cfg:3: no gauge 'Altimeter' in ", "TestGauge.so (it has 'Recorder', 'Trivial', 'HookLeaver')"}},
    {"malformed gauge line",
     [](SimRoot& root) {
       root.AddTestModule("TestGauge", "TestGauge");
       root.AddAircraft("Jet", "Test Jet",
                        "[Window00]\ngauge00=TestGauge Recorder,0,0\ngauge01=TestGauge!Trivial, x, "
                        "0\ngauge02=TestGauge!Trivial,1,2\n");
       return std::string("Test Jet");
     },
     true,
     1,
     {"Jet/panel/panel.cfg:2: expected gauge00=Module!Gauge, x, y[, w, h], got 'TestGauge Recorder,0,0'"}},
    {"module path leaving Gauges",
     [](SimRoot& root) {
       root.AddTestModule("TestGauge", "TestGauge");
       std::filesystem::copy_file(root.Path() / "Gauges/TestGauge.so", root.Path() / "Outside.so");
       // The module name climbs out of Gauges to a real copy of the test library; it must be
       // reported as not found, so no instance loads.
       root.AddAircraft("Jet", "Test Jet", "[Window00]\ngauge00=..\\Outside!Recorder,0,0\n");
       return std::string("Test Jet");
     },
     true,
     0,
     {"Jet/panel/panel.cfg:2: gauge module not found"}},
};

class GaugeHostErrorTest : public GaugeHostTest, public ::testing::WithParamInterface<ErrorCase> {};

// True when line holds every part, in order.
bool HasInOrder(const std::string& line, const std::vector<std::string>& parts) {
  // at moves past each match, so parts must appear left to right without overlapping: in 'a: b c',
  // parts {'a', 'c'} match at 0 then 5, while {'c', 'a'} fail. An empty parts list is true.
  size_t at = 0;
  for (const std::string& part : parts) {
    const size_t found = line.find(part, at);
    if (found == std::string::npos) return false;
    at = found + part.size();
  }
  return true;
}

TEST_P(GaugeHostErrorTest, ReportsOneLineNamingTheFileAndGoesOn) {
  const ErrorCase& c = GetParam();
  const std::string title = c.setUp(root);
  EXPECT_EQ(Load(title), c.loads);
  EXPECT_EQ(host.InstanceCount(), c.instances);
  // All parts must sit in one error line, and no error line may contain a newline.
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const auto& line) { return HasInOrder(line, c.expected); }))
      << Errors();
  for (const auto& line : errors) EXPECT_EQ(line.find('\n'), std::string::npos);
}

// Makes gtest print the case's name for a failing parameter.
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Errors, GaugeHostErrorTest, ::testing::ValuesIn(ErrorCases), [](const auto& info) {
  // gtest test names allow only letters, digits and underscores, so 'missing aircraft.cfg' becomes
  // missing_aircraft_cfg.
  std::string name = info.param.name;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
});

TEST_F(GaugeHostTest, AFailedModuleIsTriedOnceButReportedForEveryLine) {
  // Each line naming the absent module gets its own error with its own line number, 2 and 3; the
  // load still succeeds, and no module is kept.
  root.AddAircraft("Jet", "Test Jet", "[Window00]\ngauge00=Absent!A,0,0\ngauge01=Absent!B,0,0\n");
  EXPECT_TRUE(Load("Test Jet"));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("panel.cfg:2: gauge module not found"), std::string::npos);
  EXPECT_NE(errors[1].find("panel.cfg:3: gauge module not found"), std::string::npos);
  EXPECT_EQ(host.ModuleCount(), 0u);
}

}  // namespace
}  // namespace sim

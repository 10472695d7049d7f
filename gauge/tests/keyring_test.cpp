// Presses that come through the key ring, as every client sends them: all a
// step's presses taken in order before the redraw, beside the block's byte
// protocol, and nothing left over from before the unit was there.
#include <span>
#include <string>
#include <vector>

#include "fmc/airbus/airbusfmc.h"
#include "fmc/boeing/boeingfmc.h"
#include "gauge/testing/fullscreen.h"
#include "gauge/testing/keyringpress.h"
#include "gauge/tests/collectorfixture.h"
#include "platform/exchange/keyring.h"
#include "platform/exchange/keys.h"

namespace gauge::testing {
namespace {

namespace eb = exchange::boeing;
namespace ea = exchange::airbus;
namespace wire = fsuipc::wire;

fmc::BoeingFMC& Boeing() { return dynamic_cast<fmc::BoeingFMC&>(*Module().fmc); }
fmc::AirbusFMC& Airbus() { return dynamic_cast<fmc::AirbusFMC&>(*Module().fmc); }

class KeyRingTest : public CollectorTest {
 protected:
  // Sends the presses named (as on the unit's keys) in one key operation;
  // how many the ring took.
  uint16_t Send(exchange::Layout layout, const std::vector<std::string>& names) {
    return SendEntries(KeyEntries(layout, names));
  }
  uint16_t SendEntries(std::span<const uint8_t> entries) { return SendKeyEntries(service_.Space(), entries); }
  static std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> names;
    for (char c : text) names.push_back(c == ' ' ? "SP" : std::string(1, c));
    return names;
  }
  uint16_t Head() {
    return uint16_t(block.Bytes(exchange::KeyRing + wire::KeyRingHead, 2)[0] |
                    block.Bytes(exchange::KeyRing + wire::KeyRingHead, 2)[1] << 8);
  }
  uint16_t Tail() {
    return uint16_t(block.Bytes(exchange::KeyRing + wire::KeyRingTail, 2)[0] |
                    block.Bytes(exchange::KeyRing + wire::KeyRingTail, 2)[1] << 8);
  }
  void SetCounters(uint16_t head, uint16_t tail) {
    uint8_t bytes[4];
    wire::WriteU16(bytes, head);
    wire::WriteU16(bytes + 2, tail);
    ASSERT_TRUE(service_.Space().Write(exchange::KeyRing, bytes));
  }
};

class KeyRingKindTest : public KeyRingTest, public ::testing::WithParamInterface<exchange::Layout> {
 protected:
  exchange::Layout Layout() const {
    return GetParam();
  }
  // A page that shows the scratchpad (the Airbus menu's prompt hides it).
  void LoadOnAScratchpadPage() {
    Load(GetParam());
    if (GetParam() == exchange::Layout::Airbus) Airbus().currentPage = fmc::AirbusPage::Init;
    Frame();
  }
};

INSTANTIATE_TEST_SUITE_P(BothKinds, KeyRingKindTest,
                         ::testing::Values(exchange::Layout::Boeing, exchange::Layout::Airbus),
                         [](const auto& info) { return info.param == exchange::Layout::Boeing ? "Boeing" : "Airbus"; });

TEST_P(KeyRingKindTest, ABurstOfTwentyCharactersIsOnTheScreenAfterOneFrame) {
  LoadOnAScratchpadPage();
  const std::string text = "KSEA KPDX 12/34.5-6+";
  ASSERT_EQ(text.size(), 20u);
  ASSERT_EQ(Send(Layout(), Characters(text)), 20);
  Frame();
  EXPECT_EQ(block.Text(exchange::Scratchpad), text);
  EXPECT_EQ(Head(), Tail()) << "every press taken";
}

TEST_P(KeyRingKindTest, AFullRingAndAFullScreenFitTheLinkBufferInOneStep) {
  Load(GetParam());
  if (GetParam() == exchange::Layout::Boeing) {
    Module().fmc = std::make_unique<FullScreen<fmc::BoeingFMC>>();
  } else {
    Module().fmc = std::make_unique<FullScreen<fmc::AirbusFMC>>();
  }
  ASSERT_EQ(Send(Layout(), std::vector<std::string>(wire::KeyRingSlots, "CLR")), wire::KeyRingSlots);
  EXPECT_EQ(Send(Layout(), {"A"}), 0) << "full";
  Frame();
  EXPECT_EQ(Head(), Tail());
  EXPECT_EQ(block.Text(exchange::Title), std::string(20, 'W'));
  const uint16_t lastLabel = GetParam() == exchange::Layout::Boeing ? eb::LabelLines + 11 * eb::LabelLineWidth
                                                                 : ea::LabelLines + 11 * ea::LabelLineWidth;
  EXPECT_EQ(block.Text(lastLabel, 32), std::string(32, 'W'));
}

// The byte protocol of the block keeps working beside the ring: a step takes
// the bytes, then the ring, in the order the server took its presses.
TEST_F(KeyRingTest, TheRingAndTheBlockBytesAreBothTakenInOneStep) {
  Load(exchange::Layout::Boeing);
  Frame();
  Put(eb::TypedChar, 'K');
  ASSERT_EQ(Send(exchange::Layout::Boeing, {"LEGS", "A", "B"}), 3);
  ASSERT_EQ(Send(exchange::Layout::Boeing, {"C"}), 1);
  Frame();
  EXPECT_EQ(Boeing().currentPage, fmc::BoeingPage::Legs);
  EXPECT_EQ(block.Byte(eb::TypedChar), 0);
  EXPECT_EQ(std::string(Boeing().GetScratchpad()), "KABC");
  EXPECT_EQ(Head(), Tail());
}

// An entry naming no key of the layout (a text field, a flag value other
// than 1) is passed over; the presses after it still count.
TEST_F(KeyRingTest, AnEntryThatIsNoKeyIsPassedOver) {
  Load(exchange::Layout::Boeing);
  Frame();
  const exchange::KeyEntry title = exchange::EntryOf(exchange::Title.offset, 'X');
  const exchange::KeyEntry legsTwo = exchange::EntryOf(eb::LegsFlag, 2);
  const exchange::KeyEntry a = exchange::EntryOf(eb::TypedChar, 'A');
  const uint8_t entries[] = {title[0], title[1], legsTwo[0], legsTwo[1], a[0], a[1]};
  ASSERT_EQ(SendEntries(entries), 3);
  const int32_t page = Boeing().currentPage;
  Frame();
  EXPECT_EQ(std::string(Boeing().GetScratchpad()), "A");
  EXPECT_EQ(Boeing().currentPage, page);
  EXPECT_EQ(Head(), Tail());
}

// LEGS of a Boeing unit is RAD NAV to an Airbus one: presses sent while no
// unit (or the other) was loaded are dropped when one loads.
TEST_F(KeyRingTest, PressesLeftFromBeforeTheLoadAreDropped) {
  ASSERT_EQ(Send(exchange::Layout::Boeing, {"LEGS", "K"}), 2);
  Load(exchange::Layout::Airbus);
  const auto page = Airbus().currentPage;
  Frame();
  EXPECT_EQ(Airbus().currentPage, page);
  EXPECT_STREQ(Airbus().GetScratchpad(), "");
  EXPECT_EQ(Head(), Tail());
  ASSERT_EQ(Send(exchange::Layout::Airbus, {"INIT"}), 1);
  Frame();
  EXPECT_EQ(Airbus().currentPage, fmc::AirbusPage::Init);
}

// A unit's second gauge (a second panel window) loads after a client has
// seen the unit and typed to it: those presses are the unit's.
TEST_F(KeyRingTest, PressesSentBetweenTwoLoadsOfOneUnitAreTaken) {
  Load(exchange::Layout::Boeing);
  ASSERT_EQ(Send(exchange::Layout::Boeing, Characters("AB")), 2);
  Load(exchange::Layout::Boeing);
  Frame();
  EXPECT_STREQ(Boeing().GetScratchpad(), "AB");
  EXPECT_EQ(Head(), Tail());
}

// Counters that say the ring holds more than it can (a client that wrote
// over them) are set right, and the ring serves again.
TEST_F(KeyRingTest, ARingWithImpossibleCountersIsSetEmptyAndServesAgain) {
  Load(exchange::Layout::Boeing);
  Frame();
  SetCounters(10, 10 + wire::KeyRingSlots + 5);
  EXPECT_EQ(Send(exchange::Layout::Boeing, {"A"}), 0);
  Frame();
  EXPECT_EQ(Head(), Tail());
  EXPECT_EQ(std::string(Boeing().GetScratchpad()), "");
  ASSERT_EQ(Send(exchange::Layout::Boeing, {"A"}), 1);
  Frame();
  EXPECT_EQ(std::string(Boeing().GetScratchpad()), "A");
}

}  // namespace
}  // namespace gauge::testing

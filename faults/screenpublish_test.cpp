// Sixteen displays polling the whole Boeing screen while the gauge
// publishes it with its own code: every screen a display reads comes from
// one publish, never lines of two. Each publish puts its number on every
// line.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "fmc/boeing/boeingfmc.h"
#include "fmc/core/fixedtext.h"
#include "gauge/layoutstate.h"
#include "gauge/unitexchange.h"
#include "platform/exchange/exchangeblock.h"
#include "platform/exchange/publishedscreen.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/fsuipc/link.h"
#include "sim/offsets/tests/runningserver.h"

namespace faults {
namespace {

using exchange::Layout;
using exchange::PublishedScreen;

constexpr int Displays = 16;
constexpr int PollsEach = 10000;

// The gauge's publish of a screen whose every text is the publish's number,
// the page number "number/number".
void QueuePublish(fmc::BoeingFMC& fmc, gauge::LayoutState& state, uint32_t number) {
  const std::string text = std::to_string(number);
  fmc::CopyText(fmc.title, text);
  fmc::CopyText(fmc.messageLine, text);
  for (auto* lines : {&fmc.dataLines, &fmc.labelLines, &fmc.centreLines}) {
    for (fmc::ScreenLine& line : *lines) fmc::CopyText(line.text, text);
  }
  fmc.pageIndex = number - 1;  // shown plus one
  fmc.pageCount = number;
  gauge::QueuePublish(Layout::Boeing, fmc, state);
}

// Empty when every text of the screen carries the same number.
std::string Mixed(const PublishedScreen& s) {
  const std::string first(exchange::FieldText(s.title));
  auto differs = [&](std::string_view text) { return text != first; };
  // The page number "n/n", cut at its field's width.
  const std::string pageNumber = (first + "/" + first).substr(0, sizeof s.pageNumber);
  bool mixed = differs(exchange::FieldText(s.scratchpad)) || exchange::FieldText(s.pageNumber) != pageNumber;
  for (int i = 0; i < exchange::LineCount; ++i)
    mixed |= differs(exchange::FieldText(s.dataLines[i])) || differs(exchange::FieldText(s.labelLines[i]));
  for (int k = 0; k < exchange::RowCount; ++k) mixed |= differs(exchange::FieldText(s.centreLines[k]));
  return mixed ? "title " + first + " with a line of another publish" : "";
}

TEST(ScreenPublish, SixteenDisplaysNeverSeeAMixedScreen) {
  offsets::testing::RunningServer server;
  ASSERT_TRUE(server.started) << server.startError;
  static gauge::LayoutState state;  // the gauge's own link buffer
  fmc::BoeingFMC fmc;
  fsuipc::Result r;
  ASSERT_TRUE(fsuipc::OpenLinkInSim(0, &r, state.linkBuffer, sizeof state.linkBuffer)) << fsuipc::ResultText(r);
  QueuePublish(fmc, state, 0);
  ASSERT_TRUE(fsuipc::ProcessLink(&r)) << fsuipc::ResultText(r);

  std::atomic<int> running{Displays};
  std::vector<std::string> failures(Displays);
  std::vector<uint32_t> distinct(Displays);
  std::vector<std::thread> displays;
  for (int d = 0; d < Displays; ++d) {
    displays.emplace_back([&, d] {
      struct Done {
        std::atomic<int>& running;
        ~Done() { --running; }
      } done{running};
      fsuipc::Link link;
      fsuipc::Result result;
      if (!link.OpenNetwork(server.Address(), &result)) {
        failures[d] = fsuipc::ResultText(result);
        return;
      }
      std::string last;
      for (int poll = 0; poll < PollsEach; ++poll) {
        PublishedScreen screen;
        const exchange::ReadList list = exchange::ScreenReadList(Layout::Boeing, screen);
        for (size_t i = 0; i < list.count; ++i)
          link.QueueRead(list.items[i].offset, list.items[i].size, list.items[i].destination, &result);
        if (!link.Process(&result)) {
          failures[d] = std::string("poll failed: ") + fsuipc::ResultText(result);
          return;
        }
        if (std::string why = Mixed(screen); !why.empty()) {
          failures[d] = why + " at poll " + std::to_string(poll);
          return;
        }
        const std::string title(exchange::FieldText(screen.title));
        distinct[d] += title != last;
        last = title;
      }
    });
  }
  // A failed publish ends the publishing, never the test before its
  // displays are joined.
  uint32_t publishes = 0;
  std::string publishFailure;
  while (running > 0 && publishFailure.empty()) {
    QueuePublish(fmc, state, ++publishes);
    if (!fsuipc::ProcessLink(&r)) publishFailure = fsuipc::ResultText(r);
  }
  for (std::thread& t : displays) t.join();
  fsuipc::CloseLink();
  EXPECT_EQ(publishFailure, "") << "publish " << publishes;
  uint32_t seen = 0;
  for (int d = 0; d < Displays; ++d) {
    EXPECT_EQ(failures[d], "") << "display " << d;
    seen += distinct[d];
  }
  // The polls did race the publishes: they saw the screen change.
  EXPECT_GT(seen, uint32_t(Displays));
  std::printf("%d displays x %d polls against %u publishes: %u screen changes seen, none mixed\n", Displays, PollsEach,
              publishes, seen);
}

}  // namespace
}  // namespace faults

/*
 * Tests the aircraft library scan and the choice lists built from its result. SimRoot builds a
 * temporary simulator tree; FltSim builds one aircraft section, and Panel writes a panel folder
 * holding panel.cfg. One large case checks every scan rule against the whole list. Smaller cases
 * cover missing roots, a full list, a stop request and the sort order of manufacturers.
 */
#include "panelupdater/core/aircraftscan.h"

#include <gtest/gtest.h>

#include "common/testing/simroot.h"
#include "panelupdater/core/aircraftchoices.h"
#include "panelupdater/tests/simfixture.h"

namespace panelupdater {
namespace {

using common::testing::SimRoot;
using testing::FltSim;

// The panel text shared by every panel folder below, with CRLF line ends.
const std::string Panel = "[Window00]\r\ngauge00=a!b, 0, 0\r\ngauge01=a!c, 0, 0\r\n";

// One library with every rule of the scan in it; the whole list is compared.
TEST(AircraftScan, ListsUsableSectionsOnly) {
  SimRoot sim;
  // panel=2 with a comment, and a plain section beside it.
  sim.Aircraft("Jet", FltSim(0, "Kestrane", "Trainer", "Blue") +
                          FltSim(1, "Kestrane", "Trainer", "Red", "panel=2   // second panel\r\n"));
  sim.Panel("Jet/panel", Panel);
  sim.Panel("Jet/panel.2", Panel);
  // Sections 0 and 2 without 1: only 0.
  sim.Aircraft("Gap", FltSim(0, "Gapco", "G1", "Zero") + FltSim(2, "Gapco", "G1", "Two"));
  sim.Panel("Gap/panel", Panel);
  // No ui_variation: not listed; a missing panel folder: not listed.
  sim.Aircraft("Partial", "[fltsim.0]\r\ntitle=P\r\nui_manufacturer=Partial\r\nui_type=P1\r\n\r\n" +
                              FltSim(1, "Partial", "P1", "NoPanel", "panel=9\r\n") +
                              FltSim(2, "Partial", "P1", "Listed"));
  sim.Panel("Partial/panel", Panel);
  // An alias: the panel of another aircraft, relative to the category folder.
  sim.Aircraft("Aliased", FltSim(0, "Kestrane", "Trainer", "Green"));
  sim.Panel("Aliased/panel", "[fltsim]\r\nalias=Jet\\panel\r\n");
  // Windows names: "Panel/Panel.cfg" is found for "panel/panel.cfg".
  sim.Aircraft("Cased", FltSim(0, "KESTRANE", "Glider", "One"));
  sim.Panel("Cased/Panel", Panel);
  // The fixture writes panel.cfg, so the rename leaves a file name whose case differs from the one
  // the scan looks for.
  std::rename(sim.File("SimObjects/Airplanes/Cased/Panel/panel.cfg").c_str(),
              sim.File("SimObjects/Airplanes/Cased/Panel/Panel.cfg").c_str());
  // A folder without aircraft.cfg, and a stray file in the category.
  sim.Write("SimObjects/Airplanes/Empty/readme.txt", "x");
  sim.Write("SimObjects/Airplanes/notes.txt", "x");

  AircraftList list;
  ScanAircraftLibrary(sim.Path().string(), list);

  // Expected folders and panels are appended to this prefix, so it ends with a slash.
  const std::string airplanes = sim.File("SimObjects/Airplanes/");
  struct Expected {
    const char* manufacturer;
    const char* model;
    const char* variation;
    const char* folder;
    const char* panel;
  } expected[] = {
      // Folders in name order, ignoring case.
      {"Kestrane", "Trainer", "Green", "Aliased", "Jet/panel/panel.cfg"},
      {"KESTRANE", "Glider", "One", "Cased", "Cased/Panel/Panel.cfg"},
      {"Gapco", "G1", "Zero", "Gap", "Gap/panel/panel.cfg"},
      {"Kestrane", "Trainer", "Blue", "Jet", "Jet/panel/panel.cfg"},
      {"Kestrane", "Trainer", "Red", "Jet", "Jet/panel.2/panel.cfg"},
      {"Partial", "P1", "Listed", "Partial", "Partial/panel/panel.cfg"},
  };
  // Six entries: Gap's section 2, Partial's section without ui_variation and its panel=9 section
  // are all left out.
  ASSERT_EQ(list.entries().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const AircraftEntry& entry = list.entries()[i];
    EXPECT_EQ(entry.manufacturer, expected[i].manufacturer) << i;
    EXPECT_EQ(entry.model, expected[i].model) << i;
    EXPECT_EQ(entry.variation, expected[i].variation) << i;
    EXPECT_EQ(entry.aircraftFolder, airplanes + expected[i].folder) << i;
    EXPECT_EQ(entry.panelFile, airplanes + expected[i].panel) << i;
  }

  // Manufacturers differing only in case are one item, with one model list.
  EXPECT_EQ(Manufacturers(list), (std::vector<std::string>{"Gapco", "Kestrane", "Partial"}));
  // Lookups ignore case: "kestrane" finds the models of both spellings, and Glider sorts before
  // Trainer.
  EXPECT_EQ(Models(list, "kestrane"), (std::vector<std::string>{"Glider", "Trainer"}));
  // Variations from two folders, Aliased and Jet, are merged into one sorted list.
  EXPECT_EQ(Variations(list, "Kestrane", "TRAINER"), (std::vector<std::string>{"Blue", "Green", "Red"}));
  EXPECT_TRUE(Variations(list, "Kestrane", "None").empty());
  // A lookup in all-different case still finds Red, with its panel.2 file.
  const AircraftEntry* red = FindAircraft(list, "KESTRANE", "trainer", "red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->panelFile, airplanes + "Jet/panel.2/panel.cfg");
  EXPECT_EQ(FindAircraft(list, "Kestrane", "Trainer", "Purple"), nullptr);
}

TEST(AircraftScan, NothingWithoutAFolderOrSimObjects) {
  AircraftList list;
  // An empty path, a root without SimObjects and a missing folder each add nothing to the one
  // shared list.
  ScanAircraftLibrary("", list);
  SimRoot sim;
  ScanAircraftLibrary(sim.Path().string(), list);
  ScanAircraftLibrary(sim.File("missing"), list);
  EXPECT_TRUE(list.entries().empty());
}

TEST(AircraftScan, StopsAddingWhenTheListIsFull) {
  SimRoot sim;
  sim.Aircraft("Jet", FltSim(0, "K", "T", "A") + FltSim(1, "K", "T", "B") + FltSim(2, "K", "T", "C"));
  sim.Panel("Jet/panel", Panel);
  AircraftList list;
  // Fills the list to one short of Capacity, leaving room for exactly one scanned entry.
  for (size_t i = 0; i + 1 < AircraftList::Capacity; ++i) ASSERT_TRUE(list.Add({"M", "T", "V", "f", "p"}));

  ScanAircraftLibrary(sim.Path().string(), list);
  ASSERT_EQ(list.entries().size(), AircraftList::Capacity);
  // Section A took the last slot; B and C were dropped without error.
  EXPECT_EQ(list.entries().back().variation, "A");
  EXPECT_FALSE(list.Add({"M", "T", "V", "f", "p"}));
}

TEST(AircraftScan, AStopRequestEndsTheWalk) {
  SimRoot sim;
  sim.Aircraft("A", FltSim(0, "K", "T", "A"));
  sim.Aircraft("B", FltSim(0, "K", "T", "B"));
  sim.Panel("A/panel", Panel);
  sim.Panel("B/panel", Panel);
  AircraftList list;
  int asked = 0;
  // The stop callback returns true from its second call on, which here leaves only folder A's
  // entry.
  ScanAircraftLibrary(sim.Path().string(), list, [&] { return ++asked > 1; });
  ASSERT_EQ(list.entries().size(), 1u);
  EXPECT_EQ(list.entries()[0].variation, "A");
}

TEST(AircraftChoices, SortedAsAWindowsListAndFirstSpellingKept) {
  AircraftList list;
  for (const char* manufacturer : {"boeing", "Airbus", "BOEING", "cessna", "Beech",
                                   "\xC9"
                                   "clipse"}) {
    list.Add({manufacturer, "m", "v", "f", "p"});
  }
  // Case duplicates collapse to the first spelling added, "boeing" rather than "BOEING". Byte
  // comparison treats 0xC9 as above every ASCII letter, so that text sorts last.
  EXPECT_EQ(Manufacturers(list), (std::vector<std::string>{"Airbus", "Beech", "boeing", "cessna",
                                                           "\xC9"
                                                           "clipse"}));
  // An empty list gives no manufacturers.
  EXPECT_TRUE(Manufacturers(AircraftList{}).empty());
}

}  // namespace
}  // namespace panelupdater

/*
 * Exercises the profile functions that read and write section/key text files the way the Windows
 * calls of the same names do. They run against a sample panel file from the source tree and small
 * files written into a fresh temporary folder per test. The read tests cover lookup, case folding,
 * trimming, defaults, cutting to the buffer size, listing names and parsing integers. The write
 * tests check that one edit changes only the bytes it must, that bad names are refused with
 * EINVAL, and that a write through a link keeps the link and the file's mode. The last test checks
 * that reads see current content while a ProfileReadCache exists.
 */
#include "platform/winapi/profile.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "common/testing/testfiles.h"

namespace winapi {
namespace {

using common::testing::ReadFileBytes;
using common::testing::SourcePath;
using common::testing::TempFolder;

// Loaded once when the test program starts; FindsValuesAsWindowsDoes asserts it is not empty, so a
// missing test data file shows up there as a failure.
const std::string Panel = ReadFileBytes(SourcePath("platform/winapi/tests/testdata/panel.cfg"));

// Reads one value with "-NOTD-" as the default fallback so that a key that is not found can be
// told apart from an empty value. The size must not exceed the 300-byte buffer, and every call
// also checks that the returned count equals the length of the text written.
std::string Read(const std::string& path, const char* section, const char* key, const char* fallback = "-NOTD-",
                 uint32_t size = 99) {
  char out[300];
  uint32_t n = GetPrivateProfileStringA(section, key, fallback, out, size, path.c_str());
  EXPECT_EQ(n, std::strlen(out));
  return out;
}

// The original bytes with one piece replaced: the expected file after an edit.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // Only the first occurrence is replaced, so `from` must be long enough to be unique in the text;
  // the expectation names the missing piece when it is absent.
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(ProfileRead, FindsValuesAsWindowsDoes) {
  ASSERT_FALSE(Panel.empty());
  TempFolder folder;
  std::string path = folder.Write("panel.cfg", Panel);
  // Each case looks up one section/key pair, and "-NOTD-" as the expected value means not found.
  // The gauge01 case shows that text after the value, even "//", stays part of it, while the
  // blanks at its ends are trimmed.
  struct Case {
    const char* section;
    const char* key;
    std::string expected;
  } cases[] = {
      {"Window00", "gauge00", "SimIcons1024!Kneeboard Icon, 10, 10"},
      {"WINDOW00", "GAUGE02", "B737_800!Altimeter, 300, 200, 150, 150"},  // case of both ignored
      {"window00", "visible", "1"},                                       // spaces around trimmed
      {"Window00", "gauge01", "B737_800!Airspeed, 100, 200, 150, 150  // left side"},
      {"Window01", "gauge00", "B737_800!Radio Stack, 0, 0"},  // [window01] in the file
      {"Window01", "size_mm", "-NOTD-"},                      // only in another section
      {"Default View", "titre", "Vue caf\xe9"},               // quotes removed, Latin-1 kept
      {"fltsim", "alias", ""},                                // present and empty
      {"Window00", "gauge03", "-NOTD-"},
      {"NoSuchSection", "gauge00", "-NOTD-"},
      {"; ---- main panel ----", "file", "-NOTD-"},  // a comment is not a section
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Read(path, c.section, c.key), c.expected) << c.section << "/" << c.key;
  }
}

TEST(ProfileRead, DefaultsAndCutting) {
  TempFolder folder;
  std::string path = folder.Write("panel.cfg", Panel);
  // A file that does not exist reads as the fallback.
  EXPECT_EQ(Read(folder.File("absent.cfg"), "Window00", "gauge00"), "-NOTD-");
  EXPECT_EQ(Read(path, "Window00", "none", "fallback   "), "fallback");  // trailing blanks dropped
  // A null fallback gives an empty string.
  EXPECT_EQ(Read(path, "Window00", "none", nullptr), "");
  EXPECT_EQ(Read(path, "Window00", "ident", "-NOTD-", 5), "MAIN");  // 4 characters and the zero
  // The fallback is cut the same way: size 4 leaves three characters of "-NOTD-" and the zero.
  EXPECT_EQ(Read(path, "Window00", "none", "-NOTD-", 4), "-NO");

  // The buffer is filled with 'x' so the next checks can see whether a call wrote anything at all.
  char out[4] = {'x', 'x', 'x', 'x'};
  // Size 0 returns 0 and leaves the buffer untouched.
  EXPECT_EQ(GetPrivateProfileStringA("Window00", "ident", "", out, 0, path.c_str()), 0u);
  EXPECT_EQ(out[0], 'x');
  // Size 1 has room only for the terminator, so it returns 0 with an empty string.
  EXPECT_EQ(GetPrivateProfileStringA("Window00", "ident", "", out, 1, path.c_str()), 0u);
  EXPECT_EQ(out[0], '\0');
}

TEST(ProfileRead, KeysBeforeAnySectionAndDuplicates) {
  TempFolder folder;
  std::string path = folder.Write("a.ini", "orphan=1\n[A]\nkey=first\nkey=second\n[a]\nkey=third\nother=4\n");
  // A key above the first section header belongs to no section, not even the one with the empty
  // name.
  EXPECT_EQ(Read(path, "", "orphan"), "-NOTD-");
  // With the key twice in [A], the first one wins, and the later "key=third" in [a] is not reached
  // either.
  EXPECT_EQ(Read(path, "A", "key"), "first");
  EXPECT_EQ(Read(path, "A", "other"), "4");  // a repeated section is searched too
  // ReadProfileValue also ignores the case of section and key, and it gives nullopt rather than a
  // fallback for a missing key. ReadProfileString gives the caller's default instead.
  EXPECT_EQ(ReadProfileValue(path, "a", "KEY"), "first");
  EXPECT_EQ(ReadProfileValue(path, "a", "missing"), std::nullopt);
  EXPECT_EQ(ReadProfileString(path, "a", "missing", "dflt"), "dflt");
}

TEST(ProfileRead, ListsSectionsAndKeys) {
  TempFolder folder;
  std::string path = folder.Write("a.ini", "[One]\na=1\nB=2\n[two]\nc=3\n[ONE]\nd=4\n");
  char out[64];
  // A null section and key list every section name, each followed by a zero, with one more zero
  // ending the list. [ONE] is folded into [One], which keeps the first spelling. The count n
  // leaves out the final zero, so n + 1 bytes cover the whole list.
  uint32_t n = GetPrivateProfileStringA(nullptr, nullptr, "", out, sizeof out, path.c_str());
  EXPECT_EQ(std::string(out, n + 1), std::string("One\0two\0\0", 9));
  // Naming a section lists its keys, gathered in file order from every section of that name.
  n = GetPrivateProfileStringA("one", nullptr, "", out, sizeof out, path.c_str());
  EXPECT_EQ(std::string(out, n + 1), std::string("a\0B\0d\0\0", 7));
  // Cut: the last name shortened, still ended by two zeros.
  n = GetPrivateProfileStringA(nullptr, nullptr, "", out, 7, path.c_str());
  // With 7 bytes, "One" and its zero take 4, one letter of "two" takes 1 and the two closing zeros
  // take 2; the count is 5, which is the 7 bytes less those two zeros.
  EXPECT_EQ(n, 5u);
  EXPECT_EQ(std::string(out, 7), std::string("One\0t\0\0", 7));
}

TEST(ProfileRead, IntegersTakeTheLeadingNumber) {
  TempFolder folder;
  std::string path = folder.Write("a.ini",
                                  "[S]\nplain=42\nnegative=-2147483648\nsigned=+7\nunit=12px\n"
                                  "word=px\nempty=\nhuge=99999999999\nspaced=  5  \n");
  struct Case {
    const char* key;
    int32_t expected;
  } cases[] = {{"plain", 42}, {"negative", INT32_MIN}, {"signed", 7}, {"unit", 12},  {"word", 0},
               {"empty", 0},  {"huge", INT32_MAX},     {"spaced", 5}, {"absent", -3}};
  // Each value is parsed from its leading number after blanks, with an optional sign. "12px" gives
  // 12, "px" and an empty value give 0, and 99999999999 is held at INT32_MAX; a missing key gives
  // the default -3.
  for (const Case& c : cases) {
    EXPECT_EQ(GetPrivateProfileIntA("S", c.key, -3, path.c_str()), c.expected) << c.key;
  }
  // A missing file also gives the default.
  EXPECT_EQ(GetPrivateProfileIntA("S", "plain", -3, folder.File("none.ini").c_str()), -3);
}

TEST(ProfileWrite, EditsOneLineAndKeepsEveryOtherByte) {
  // Each case edits its own copy of the panel file and compares the whole file with the expected
  // bytes, so any change beyond the intended one fails.
  struct Case {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
    std::string expected;
  } cases[] = {
      {"replace", "window00", "GAUGE02", "KestraneData!B737 DCG, 0, 0, 1, 1",
       Replaced(Panel, "B737_800!Altimeter, 300, 200, 150, 150", "KestraneData!B737 DCG, 0, 0, 1, 1")},
      {"replace keeps blanks", "Window00", "visible", "0",
       Replaced(Panel, "   visible = 1   \r\n", "   visible = 0   \r\n")},
      {"append after the last entry", "Window00", "Gauge03", "KestraneData!B737 DCG, 0, 0, 1, 1",
       Replaced(Panel, "150, 150\r\n\r\n[window01]",
                "150, 150\r\nGauge03=KestraneData!B737 DCG, 0, 0, 1, 1\r\n\r\n[window01]")},
      {"new section at the end", "Window02", "gauge00", "x", Panel + "\r\n[Window02]\r\ngauge00=x\r\n"},
      {"remove a key", "VCOCKPIT01", "texture", nullptr, Replaced(Panel, "texture=$VC01\r\n", "")},
      {"remove a section", "window01", nullptr, nullptr,
       Replaced(Panel, "[window01]\r\nfile=radio.bmp\r\ngauge00=B737_800!Radio Stack, 0, 0\r\n\r\n", "")},
  };
  // A fresh folder per case keeps the edits from piling up: each case starts from the unchanged
  // panel bytes.
  for (const Case& c : cases) {
    TempFolder folder;
    std::string path = folder.Write("panel.cfg", Panel);
    // A new key goes right after the section's last entry, before the blank line, spelled as given
    // with no blanks around "=" and ended with the file's CRLF. A new section goes at the end
    // after a blank line. A null value deletes the key's line, and a null key deletes the section
    // together with the blank line after it.
    EXPECT_TRUE(WritePrivateProfileStringA(c.section, c.key, c.value, path.c_str())) << c.name;
    EXPECT_EQ(ReadFileBytes(path), c.expected) << c.name;
  }
}

TEST(ProfileWrite, ShortFilesAndNewFiles) {
  struct Case {
    const char* name;
    std::string before;  // empty: no file
    const char* section;
    const char* key;
    std::string expected;
  } cases[] = {
      {"no file", "", "GENERAL", "LastUsedVer", "[GENERAL]\nLastUsedVer=FSX\n"},
      {"last line without line end", "[GENERAL]\r\nFSXDir=/sim", "GENERAL", "LastUsedVer",
       "[GENERAL]\r\nFSXDir=/sim\r\nLastUsedVer=FSX\r\n"},
      {"empty section at the end", "[GENERAL]", "general", "LastUsedVer", "[GENERAL]\nLastUsedVer=FSX\n"},
      {"section before a blank line", "[A]\nx=1\n\n", "B", "LastUsedVer", "[A]\nx=1\n\n[B]\nLastUsedVer=FSX\n"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    // An empty `before` means no file at all: only the path is made and nothing is written.
    std::string path = c.before.empty() ? folder.File("PanelUpdater.cfg") : folder.Write("PanelUpdater.cfg", c.before);
    // Added lines end in CRLF when the file already uses it and in "\n" otherwise, including in a
    // new file. A last line without a line end gets one before the added key, and "general" finds
    // [GENERAL] regardless of case.
    EXPECT_TRUE(WritePrivateProfileStringA(c.section, c.key, "FSX", path.c_str())) << c.name;
    EXPECT_EQ(ReadFileBytes(path), c.expected) << c.name;
  }
}

TEST(ProfileWrite, RefusesWhatWouldBreakTheFile) {
  TempFolder folder;
  std::string path = folder.Write("panel.cfg", Panel);
  // The cases hold a value with a line break, a key containing "=" or starting with "[", an empty
  // key, a section containing "]" or a line break, and a key with no section.
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"Window00", "gauge09", "a\r\n[Evil]"},
      {"Window00", "a=b", "1"},
      {"Win]dow", "gauge09", "1"},
      {"Window00", "", "1"},
      {"Window00", "[x", "1"},
      {nullptr, "gauge09", "1"},
      {"Window\n00", "gauge09", "1"},
  };
  for (const Case& c : cases) {
    // errno is cleared so the check below sees what this call set, not a leftover.
    errno = 0;
    EXPECT_FALSE(WritePrivateProfileStringA(c.section, c.key, c.value, path.c_str()));
    EXPECT_EQ(errno, EINVAL);
  }
  // None of the refused writes changed the file.
  EXPECT_EQ(ReadFileBytes(path), Panel);
}

TEST(ProfileWrite, ReplacesAtomicallyKeepingModeAndLinks) {
  TempFolder folder;
  std::string path = folder.Write("panel.cfg", Panel);
  // The mode is set to something other than the usual default, so the check below can tell that it
  // was carried over to the rewritten file.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  std::filesystem::create_symlink(path, folder.File("link.cfg"));

  // Writing through the link must edit the file it points to and leave the link itself a symbolic
  // link.
  EXPECT_TRUE(WritePrivateProfileStringA("Window00", "ident", "X", folder.File("link.cfg").c_str()));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.cfg")));
  EXPECT_EQ(ReadFileBytes(path), Replaced(Panel, "ident=MAIN_PANEL", "ident=X"));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // Only the permission bits are compared.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  // No temporary file left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path().string()), {}), 2);

  // Removing what is not there changes nothing and creates no file.
  EXPECT_TRUE(WritePrivateProfileStringA("A", "b", nullptr, folder.File("none.cfg").c_str()));
  EXPECT_FALSE(std::filesystem::exists(folder.File("none.cfg")));
}

TEST(ProfileWrite, ReportsAFileThatCannotBeWritten) {
  TempFolder folder;
  // Both a path under folders that do not exist and a path that is a directory make the write
  // return false.
  EXPECT_FALSE(WritePrivateProfileStringA("A", "b", "c", folder.File("no/such/folder/x.ini").c_str()));
  std::filesystem::create_directory(folder.File("dir.ini"));
  EXPECT_FALSE(WritePrivateProfileStringA("A", "b", "c", folder.File("dir.ini").c_str()));
}

TEST(ProfileRead, ACachedFileIsReadAgainOnceChanged) {
  TempFolder folder;
  std::string path = folder.Write("aircraft.cfg", "[fltsim.0]\ntitle=One\n");
  // The cache object exists for the whole test, and each read below must still see the file's
  // current content.
  ProfileReadCache cache;
  EXPECT_EQ(Read(path, "fltsim.0", "title"), "One");
  // A write through the profile functions is seen by the next read.
  EXPECT_TRUE(WritePrivateProfileStringA("fltsim.0", "title", "Two", path.c_str()));
  EXPECT_EQ(Read(path, "fltsim.0", "title"), "Two");
  folder.Write("aircraft.cfg", "[fltsim.0]\ntitle=Three, longer\n");  // edited in place
  // A rewrite from outside, with a longer value, is also picked up.
  EXPECT_EQ(Read(path, "fltsim.0", "title"), "Three, longer");
  std::filesystem::remove(path);
  // Once the file is gone, the fallback comes back instead of the earlier value.
  EXPECT_EQ(Read(path, "fltsim.0", "title"), "-NOTD-");
}

}  // namespace
}  // namespace winapi

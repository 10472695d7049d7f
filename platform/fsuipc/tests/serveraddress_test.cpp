/*
 * Checks how a server address is parsed from host:port text, and how the configured address and
 * key file are chosen from a default, a settings file and an environment variable. The parse cases
 * fix which forms are accepted, including bracketed IPv6, and which are refused. The fixture gives
 * each test its own config folder through XDG_CONFIG_HOME, so settings files don't carry over
 * between tests. For the address, the environment variable wins over the file; the key file path
 * comes only from the file.
 */
#include "platform/fsuipc/serveraddress.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fsuipc {
namespace {

TEST(ParseServerAddress, ReadsHostAndPort) {
  struct Case {
    const char* text;
    const char* host;
    uint16_t port;
  } good[] = {{"127.0.0.1:8002", "127.0.0.1", 8002},
              {"simpc:9000", "simpc", 9000},
              {"[::1]:8002", "::1", 8002},
              {" 10.0.0.5:1 ", "10.0.0.5", 1}};
  for (const Case& c : good) {
    auto a = ParseServerAddress(c.text);
    ASSERT_TRUE(a) << c.text;
    EXPECT_EQ(a->host, c.host);
    EXPECT_EQ(a->port, c.port);
  }
  // Refused: empty text, a missing host or port, port 0 or above 65535, trailing junk after the
  // port, an unbracketed IPv6 host, and brackets with no colon or no port.
  for (const char* bad :
       {"", "simpc", "simpc:", ":8002", "simpc:0", "simpc:65536", "simpc:80x", "::1:8002", "[::1]8002", "[::1]:"})
    EXPECT_FALSE(ParseServerAddress(bad)) << bad;
  // ToString puts an IPv6 host back in brackets, so its output parses again.
  EXPECT_EQ((ServerAddress{"::1", 8002}).ToString(), "[::1]:8002");
}

// Points XDG_CONFIG_HOME at a fresh folder and clears KESTRANE_SERVER.
class ConfiguredAddress : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name carries the process id and the test name, so concurrent runs and separate
    // tests never share settings.
    folder = std::filesystem::temp_directory_path() / ("kestrane-link-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder / "kestrane");
    // The variable is overwritten, and the address variable is cleared, so values from the real
    // environment can't leak into the choice.
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    unsetenv("KESTRANE_SERVER");
  }
  void TearDown() override {
    unsetenv("KESTRANE_SERVER");
    std::filesystem::remove_all(folder);
  }
  void WriteSettings(const std::string& text) { std::ofstream(folder / "kestrane" / "link.cfg") << text; }
  std::string Chosen() {
    auto choice = ConfiguredServerAddress();
    // A malformed setting yields no address but a source naming where it came from: either a file
    // path or the variable's name. The tests match on that source.
    return choice.address ? choice.address->ToString() : "malformed in " + choice.source;
  }
  std::filesystem::path folder;
};

TEST_F(ConfiguredAddress, DefaultsToLoopback8002) { EXPECT_EQ(Chosen(), "127.0.0.1:8002"); }

TEST_F(ConfiguredAddress, ReadsTheSettingsFile) {
  struct Case {
    const char* file;
    const char* chosen;
  } cases[] = {
      {"[Link]\r\nServer=simpc\r\nPort=9001\r\n", "simpc:9001"},
      {"; the sim PC\n[link]\nserver = 10.0.0.2\n", "10.0.0.2:8002"},
      {"[Link]\nPort=8100\n", "127.0.0.1:8100"},
      {"[Link]\nServer=simpc:9002\n", "simpc:9002"},
      {"[Other]\nServer=simpc\n", "127.0.0.1:8002"},
  };
  for (const Case& c : cases) {
    WriteSettings(c.file);
    EXPECT_EQ(Chosen(), c.chosen) << c.file;
  }
  WriteSettings("[Link]\nPort=eighty\n");
  EXPECT_EQ(Chosen(), "malformed in " + (folder / "kestrane" / "link.cfg").string());
}

TEST_F(ConfiguredAddress, EnvironmentWinsOverTheFile) {
  WriteSettings("[Link]\nServer=simpc\nPort=9001\n");
  setenv("KESTRANE_SERVER", "otherpc:7000", 1);
  EXPECT_EQ(Chosen(), "otherpc:7000");
  setenv("KESTRANE_SERVER", "otherpc", 1);
  EXPECT_EQ(Chosen(), "malformed in KESTRANE_SERVER");
}

TEST_F(ConfiguredAddress, KeyFileIsReadBesideEitherAddress) {
  const std::string settings = (folder / "kestrane").string();
  struct Case {
    const char* file;
    std::string keyFile;
  } cases[] = {
      {"[Link]\nServer=simpc\nKeyFile=/etc/kestrane/link.key\n", "/etc/kestrane/link.key"},
      {"[Link]\nKeyFile = link.key\n", settings + "/link.key"},  // beside link.cfg
      {"[Link]\nServer=simpc\n", ""},
  };
  // An absolute KeyFile is kept as written, a relative one is resolved against the folder holding
  // link.cfg, and no KeyFile gives an empty path.
  for (const Case& c : cases) {
    WriteSettings(c.file);
    EXPECT_EQ(ConfiguredServerAddress().keyFile, c.keyFile) << c.file;
  }
  // The environment names the address, not the key: link.cfg's key stays.
  WriteSettings("[Link]\nKeyFile=/k\n");
  setenv("KESTRANE_SERVER", "otherpc:7000", 1);
  EXPECT_EQ(ConfiguredServerAddress().keyFile, "/k");
}

}  // namespace
}  // namespace fsuipc

// Who may use the unit: the pairing code, the cookie that keeps it, and the
// host and origin checks that keep other web sites out.
#include "web/pairing.h"

#include <gtest/gtest.h>

#include <QSet>

namespace web {
namespace {

// Among 32^8, about 1.1e12, possible codes, a repeat in 50 draws has odds near 1e-9, so a repeat
// points to a fixed or badly seeded source.
TEST(PairingCode, IsEightUnambiguousCharactersAndDiffersEachTime) {
  QSet<QString> seen;
  for (int i = 0; i < 50; ++i) {
    const QString code = NewPairingCode();
    // Nine is the eight symbols plus the dash at index 4.
    ASSERT_EQ(code.size(), 9) << code.toStdString();
    EXPECT_EQ(code[4], QLatin1Char('-'));
    for (QChar c : code.left(4) + code.mid(5)) {
      EXPECT_TRUE(QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789").contains(c)) << code.toStdString();
    }
    seen.insert(code);
  }
  EXPECT_EQ(seen.size(), 50);
}

TEST(PairingCode, MatchesAsTypedOnAnyKeyboard) {
  struct Case {
    const char* entered;
    bool matches;
  } cases[] = {
      {"K7QM-4XPD", true}, {"k7qm4xpd", true},    {" K7QM 4XPD ", true}, {"K7QM-4XPE", false},
      {"K7QM-4XP", false}, {"K7QM-4XPDD", false}, {"", false},           {"----", false},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeMatches("K7QM-4XPD", c.entered), c.matches) << c.entered;
  // An empty stored code refuses even an empty entry.
  EXPECT_FALSE(CodeMatches("", ""));
}

TEST(Pairing, IsAskedForOnEveryAddressButTheDefaultLoopbackOnes) {
  EXPECT_FALSE(NeedsPairing(QHostAddress("127.0.0.1")));
  EXPECT_FALSE(NeedsPairing(QHostAddress("::1")));
  for (const char* address : {"127.0.0.2", "0.0.0.0", "::", "192.168.1.20"})
    EXPECT_TRUE(NeedsPairing(QHostAddress(QString::fromLatin1(address)))) << address;
}

TEST(Cookie, ValueIsFoundAmongOthers) {
  struct Case {
    const char* header;
    const char* value;
  } cases[] = {
      {"kestrane_pairing=K7QM4XPD", "K7QM4XPD"},
      {"a=1; kestrane_pairing=K7QM4XPD; b=2", "K7QM4XPD"},
      {"xkestrane_pairing=K7QM4XPD", ""},
      {"kestrane_pairing", ""},
      {"", ""},
  };
  // "xkestrane_pairing" shows the cookie name is matched whole, and a part without '=' is skipped.
  for (const Case& c : cases) EXPECT_EQ(CookieValue(c.header, PairingCookie), QByteArray(c.value)) << c.header;
  // The header name is matched in any case and its value trimmed.
  EXPECT_EQ(HeaderValue({{"cOOkie", " a=1 "}}, "Cookie"), QByteArray("a=1"));
  EXPECT_EQ(HeaderValue({{"Host", "x"}}, "Cookie"), QByteArray());
}

// "[::1" lacks its bracket, "[::1]x" has text after it that is no port, and
// "127.0.0.1.attacker.example" is a name, not an address.
TEST(HostCheck, OnlyThisComputersLoopbackNames) {
  struct Case {
    const char* host;
    bool loopback;
  } cases[] = {
      {"127.0.0.1:8380", true},
      {"localhost:8380", true},
      {"LOCALHOST", true},
      {"127.0.0.2", true},
      {"[::1]:8380", true},
      {"[::1]", true},
      {"attacker.example:8380", false},
      {"192.168.1.20:8380", false},
      {"", false},
      {"[::1", false},
      {"[::1]x", false},
      {"127.0.0.1.attacker.example", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsLoopbackHost(c.host), c.loopback) << c.host;
}

TEST(OriginCheck, SamePageOrNoPageOnly) {
  struct Case {
    const char* origin;
    const char* host;
    bool allowed;
  } cases[] = {
      {"", "127.0.0.1:8380", true},
      {"http://127.0.0.1:8380", "127.0.0.1:8380", true},
      {"http://[::1]:8380", "[::1]:8380", true},
      {"http://simpc.local", "simpc.local", true},
      {"http://attacker.example", "127.0.0.1:8380", false},
      {"http://127.0.0.1:8381", "127.0.0.1:8380", false},
      {"null", "127.0.0.1:8380", false},
      {"file://", "127.0.0.1:8380", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSameOrigin(c.origin, c.host), c.allowed) << c.origin << " " << c.host;
}

}  // namespace
}  // namespace web

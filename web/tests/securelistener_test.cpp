// Plain HTTP to the HTTPS server: sent on to the same host and path over
// HTTPS, unless the request would make the redirect point elsewhere or
// break the answer's header.
#include "web/securelistener.h"

#include <gtest/gtest.h>

namespace web {
namespace {

TEST(HttpsRedirect, SameHostAndPathOverHttps) {
  struct Case {
    const char* head;
    const char* location;  // empty: refused
  } cases[] = {
      {"GET /boeing?screen HTTP/1.1\r\nHost: 192.168.1.20:8380\r\nAccept: */*",
       "https://192.168.1.20:8380/boeing?screen"},
      {"GET / HTTP/1.1\r\nhost: simpc.local:8380", "https://simpc.local:8380/"},
      {"GET /pair?code=K7QM-4XPD&next=%2Fairbus HTTP/1.1\r\nHost: [fd00::2]:8380",
       "https://[fd00::2]:8380/pair?code=K7QM-4XPD&next=%2Fairbus"},
      // A path that is no plain path goes to the start page.
      {"GET http://elsewhere/ HTTP/1.1\r\nHost: simpc:8380", "https://simpc:8380/"},
      {"GET /a\"b HTTP/1.1\r\nHost: simpc:8380", "https://simpc:8380/"},
      // A host that could point elsewhere or end the header: refused.
      {"GET / HTTP/1.1\r\nHost: evil.example/x", ""},
      {"GET / HTTP/1.1\r\nHost: a@b", ""},
      {"GET / HTTP/1.1\r\nHost: simpc:8380\rLocation: x", ""},
      {"GET / HTTP/1.1", ""},
      {"GET /\r\nHost: simpc", ""},
  };
  for (const Case& c : cases) {
    const QByteArray answer = HttpsRedirect(c.head);
    if (c.location[0] == '\0') {
      EXPECT_TRUE(answer.startsWith("HTTP/1.1 400 ")) << c.head;
      EXPECT_FALSE(answer.contains("Location")) << c.head;
    } else {
      EXPECT_TRUE(answer.startsWith("HTTP/1.1 301 ")) << c.head;
      EXPECT_TRUE(answer.contains(QByteArray("\r\nLocation: ") + c.location + "\r\n")) << c.head << "\n"
                                                                                       << answer.constData();
    }
    EXPECT_TRUE(answer.endsWith("\r\n\r\n")) << c.head;
  }
}

}  // namespace
}  // namespace web

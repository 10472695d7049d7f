// kestrane-web's command line and the URLs it prints.
#include "web/webargs.h"

#include <gtest/gtest.h>

#include "web/listenurls.h"

namespace web {
namespace {

TEST(WebArgs, AcceptsAddressesAndPortsAndRefusesTheRest) {
  struct Case {
    std::vector<std::string> arguments;
    std::string listen;
    std::optional<uint16_t> port;
    std::string error;  // a part of the message; empty: accepted
  } cases[] = {
      {{}, "127.0.0.1", std::nullopt, ""},
      {{"--listen", "0.0.0.0"}, "0.0.0.0", std::nullopt, ""},
      {{"--listen", "localhost", "--port", "0"}, "127.0.0.1", 0, ""},
      {{"--listen", "::"}, "::", std::nullopt, ""},
      {{"--port", "8391", "--listen", "127.0.0.2"}, "127.0.0.2", 8391, ""},
      {{"--port", "65535"}, "127.0.0.1", 65535, ""},
      {{"--port", "65536"}, "", std::nullopt, "--port: not 0..65535"},
      {{"--port", "-1"}, "", std::nullopt, "--port: not 0..65535"},
      {{"--port", "80x"}, "", std::nullopt, "--port: not 0..65535"},
      {{"--port", ""}, "", std::nullopt, "--port: not 0..65535"},
      {{"--port"}, "", std::nullopt, "--port needs a value"},
      {{"--port", "1", "--port", "2"}, "", std::nullopt, "--port given twice"},
      {{"--listen", "simpc.local"}, "", std::nullopt, "--listen: not an IP address"},
      {{"--listen", "0.0.0.0", "--listen", "::"}, "", std::nullopt, "--listen given twice"},
      {{"--root", "x"}, "", std::nullopt, "unknown argument --root"},
  };
  // Accepted cases check the parsed address and port; refused cases only look for the message part
  // in the error.
  for (const Case& c : cases) {
    const ParsedWebArgs parsed = ParseWebArgs(c.arguments);
    const std::string line = ::testing::PrintToString(c.arguments);
    if (c.error.empty()) {
      EXPECT_EQ(parsed.error, "") << line;
      EXPECT_EQ(parsed.args.listen, c.listen) << line;
      EXPECT_EQ(parsed.args.port, c.port) << line;
    } else {
      EXPECT_NE(parsed.error.find(c.error), std::string::npos) << line << ": " << parsed.error;
    }
  }
  // A bad value before --help is still an error, while --help given first still sets help.
  EXPECT_TRUE(ParseWebArgs({"--port", "x", "--help"}).error.size() > 0);
  // newCertificate is set only when --new-certificate is given.
  EXPECT_TRUE(ParseWebArgs({"--listen", "0.0.0.0", "--new-certificate"}).args.newCertificate);
  EXPECT_FALSE(ParseWebArgs({"--listen", "0.0.0.0"}).args.newCertificate);
  EXPECT_TRUE(ParseWebArgs({"--help", "--port", "x"}).args.help);
  EXPECT_TRUE(ParseWebArgs({"--version"}).args.version);
  EXPECT_FALSE(ParseWebArgs({"--port", "1"}).args.version);
}

TEST(ListenUrls, OneForEachNetworkAddressWhenListeningOnAll) {
  const QList<QHostAddress> interfaces = {QHostAddress("127.0.0.1"), QHostAddress("192.168.1.20"),
                                          QHostAddress("10.0.0.5"),  QHostAddress("::1"),
                                          QHostAddress("fe80::1"),   QHostAddress("2001:db8::7")};
  struct Case {
    const char* listen;
    QStringList urls;
  } cases[] = {
      {"127.0.0.1", {"http://127.0.0.1:8380/"}},
      {"192.168.1.20", {"https://192.168.1.20:8380/"}},
      {"::1", {"http://[::1]:8380/"}},
      {"0.0.0.0", {"https://192.168.1.20:8380/", "https://10.0.0.5:8380/"}},
      // Link-local IPv6 needs a zone a browser cannot take in a URL.
      {"::", {"https://[2001:db8::7]:8380/"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ListenUrls(QHostAddress(QString::fromLatin1(c.listen)), 8380, interfaces), c.urls) << c.listen;
  }
  // A computer without a network still gets its loopback URL, served as
  // every address is.
  EXPECT_EQ(ListenUrls(QHostAddress("0.0.0.0"), 8380, {QHostAddress("127.0.0.1")}),
            QStringList{"https://127.0.0.1:8380/"});
}

}  // namespace
}  // namespace web

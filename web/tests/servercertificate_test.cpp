// The certificate kestrane-web keeps for HTTPS: made once, then read back
// the same at every start, new only when asked; it names this computer and
// its addresses, is its own authority and says so in its fingerprint.
#include "web/servercertificate.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSslKey>
#include <filesystem>

#include "common/testing/testfiles.h"
#include "platform/winapi/atomicfile.h"

namespace web {
namespace {

const QList<QHostAddress> Addresses = {QHostAddress("192.168.1.20"), QHostAddress("fd00::2")};

TEST(ServerCertificate, MadeOnceKeptAndNewOnlyWhenAsked) {
  common::testing::TempFolder home;
  const QString folder = QString::fromStdString(home.File("config/kestrane"));
  const auto made = KeptCertificate(folder, false, "simpc", Addresses);
  ASSERT_TRUE(made) << made.problem().Text();
  EXPECT_TRUE(made->made);
  EXPECT_FALSE(made->key.isNull());
  EXPECT_EQ(made->key.algorithm(), QSsl::Ec);
  // The key is its owner's alone.
  EXPECT_EQ(QFile::permissions(folder + "/web-key.pem") & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

  const auto kept = KeptCertificate(folder, false, "simpc", Addresses);
  ASSERT_TRUE(kept) << kept.problem().Text();
  EXPECT_FALSE(kept->made);
  EXPECT_EQ(kept->certificate, made->certificate);
  EXPECT_EQ(kept->key.toPem(), made->key.toPem());

  // What a start killed while writing the key left goes with the next write.
  const QString leftover = folder + "/web-key.pem" + winapi::TemporarySuffix + "a1B2c3";
  ASSERT_TRUE(QFile(leftover).open(QIODevice::WriteOnly));
  const auto renewed = KeptCertificate(folder, true, "simpc", Addresses);
  EXPECT_FALSE(QFile::exists(leftover));
  ASSERT_TRUE(renewed) << renewed.problem().Text();
  EXPECT_TRUE(renewed->made);
  EXPECT_NE(renewed->certificate, made->certificate);
  EXPECT_NE(Fingerprint(renewed->certificate), Fingerprint(made->certificate));
}

TEST(ServerCertificate, NamesThisComputerAndIsItsOwnAuthority) {
  common::testing::TempFolder home;
  const auto made = KeptCertificate(QString::fromStdString(home.Path().string()), false, "simpc", Addresses);
  ASSERT_TRUE(made) << made.problem().Text();
  const QSslCertificate& c = made->certificate;
  EXPECT_TRUE(c.isSelfSigned());
  EXPECT_EQ(c.subjectInfo(QSslCertificate::CommonName), QStringList{"kestrane-web on simpc"});
  const auto names = c.subjectAlternativeNames();
  EXPECT_TRUE(names.values(QSsl::DnsEntry).contains("simpc"));
  EXPECT_TRUE(names.values(QSsl::DnsEntry).contains("simpc.local"));
  EXPECT_TRUE(names.values(QSsl::DnsEntry).contains("localhost"));
  for (const QHostAddress& address : Addresses)
    EXPECT_TRUE(CertificateNames(c, address)) << address.toString().toStdString();
  EXPECT_FALSE(CertificateNames(c, QHostAddress("192.168.1.21")));
  // A tablet accepts a certificate it was told to trust for at most 825 days.
  EXPECT_LE(c.effectiveDate().daysTo(c.expiryDate()), 826);
  EXPECT_LT(c.effectiveDate(), QDateTime::currentDateTimeUtc());
  // As browsers show it: 32 pairs of upper-case hex digits.
  EXPECT_TRUE(QRegularExpression("^([0-9A-F]{2}:){31}[0-9A-F]{2}$").match(Fingerprint(c)).hasMatch())
      << Fingerprint(c).toStdString();
}

TEST(ServerCertificate, AnUnreadableOneIsReportedNotReplaced) {
  common::testing::TempFolder home;
  home.Write("web-certificate.pem", "not a certificate");
  home.Write("web-key.pem", "not a key");
  const auto kept = KeptCertificate(QString::fromStdString(home.Path().string()), false, "simpc", Addresses);
  ASSERT_FALSE(kept);
  EXPECT_EQ(kept.problem().Text(), home.File("web-certificate.pem") +
                                       " or its key cannot be read; start with --new-certificate for a new one");
  EXPECT_EQ(QFile(QString::fromStdString(home.File("web-key.pem"))).size(), 9);
}

}  // namespace
}  // namespace web

/*
 * Keeps a self-signed P-256 certificate and its key as two PEM files in a folder. KeptCertificate
 * reads both back when they exist and no renewal is asked. Otherwise Make builds a new pair, and
 * Save writes the key before the certificate. Make builds a certificate naming localhost, the host
 * name and each given address. Fingerprint and CertificateNames read a certificate back for what
 * is shown to the user and what it covers. Every OpenSSL object is held in a unique_ptr through
 * Freer, so each early return in Make frees it.
 */
#include "web/servercertificate.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/winapi/atomicfile.h"

namespace web {

namespace {

constexpr const char* CertificateFile = "web-certificate.pem";
constexpr const char* KeyFile = "web-key.pem";
// The longest a tablet's browser accepts for a certificate it was told to
// trust.
constexpr long ValidDays = 825;

// Freer turns an OpenSSL free function into a unique_ptr deleter, so key, certificate, memory BIO
// and serial are freed on every path.
template <typename T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Freer<X509, X509_free>>;
using Memory = std::unique_ptr<BIO, Freer<BIO, BIO_free_all>>;
using Number = std::unique_ptr<BIGNUM, Freer<BIGNUM, BN_free>>;

// The certificate is set as both issuer and subject, as it signs itself, so a "hash" key
// identifier comes from its own key. The extension is freed here whether or not adding it worked.
bool AddExtension(X509* certificate, int nid, const QByteArray& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.constData());
  if (extension == nullptr) return false;
  const bool added = X509_add_ext(certificate, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  return added;
}

// Runs the writer into a memory BIO and copies its bytes out before the BIO is freed. It gives
// empty on failure, which the last check in Make turns into false.
QByteArray Pem(const std::function<int(BIO*)>& write) {
  Memory memory(BIO_new(BIO_s_mem()));
  if (!memory || write(memory.get()) != 1) return {};
  char* data = nullptr;
  const long size = BIO_get_mem_data(memory.get(), &data);
  return QByteArray(data, int(size));
}

// A new P-256 key and a certificate for it, signed by itself.
bool Make(const QString& hostName, const QList<QHostAddress>& addresses, QByteArray* certificatePem,
          QByteArray* keyPem) {
  Key key(EVP_EC_gen("P-256"));
  Certificate certificate(X509_new());
  Number serial(BN_new());
  // 127 random bits keep the serial positive and within the 20-octet limit for serials.
  if (!key || !certificate || !serial || BN_rand(serial.get(), 127, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) != 1 ||
      BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate.get())) == nullptr)
    return false;
  X509* c = certificate.get();
  // The value 2 means X.509 version 3, which extensions require.
  X509_set_version(c, 2);
  // Starting an hour back lets a device whose clock runs a little behind accept it at once. 825
  // days is 71,280,000 seconds.
  X509_gmtime_adj(X509_getm_notBefore(c), -3600);
  X509_gmtime_adj(X509_getm_notAfter(c), ValidDays * 24 * 3600);
  X509_set_pubkey(c, key.get());
  // Cut to 64 characters, the upper bound for a common name, before UTF-8 encoding.
  const QByteArray commonName = ("kestrane-web on " + hostName).left(64).toUtf8();
  X509_NAME* name = X509_get_subject_name(c);
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Kestrane"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.constData()),
                             -1, -1, 0);
  X509_set_issuer_name(c, name);
  QStringList names = {QStringLiteral("DNS:localhost")};
  if (!hostName.isEmpty()) {
    names << QStringLiteral("DNS:") + hostName;
    // "simpc" also gets "simpc.local"; a dotted name such as "simpc.lan" is kept as given.
    if (!hostName.contains(QLatin1Char('.'))) names << QStringLiteral("DNS:") + hostName + QStringLiteral(".local");
  }
  for (const QHostAddress& address : addresses) {
    QHostAddress plain = address;
    // The scope is dropped so a link-local address such as "fe80::1%eth0" is written as an address
    // the IP entry can parse.
    plain.setScopeId(QString());
    names << QStringLiteral("IP:") + plain.toString();
  }
  // CA:TRUE with pathlen:0 and keyCertSign let a device install it as an authority, and serverAuth
  // lets it serve HTTPS. The && stops at the first extension that fails.
  const bool extended = AddExtension(c, NID_basic_constraints, "critical,CA:TRUE,pathlen:0") &&
                        AddExtension(c, NID_key_usage, "critical,digitalSignature,keyCertSign") &&
                        AddExtension(c, NID_ext_key_usage, "serverAuth") &&
                        AddExtension(c, NID_subject_key_identifier, "hash") &&
                        AddExtension(c, NID_subject_alt_name, names.join(QLatin1Char(',')).toUtf8());
  if (!extended || X509_sign(c, key.get(), EVP_sha256()) == 0) return false;
  *certificatePem = Pem([&](BIO* out) { return PEM_write_bio_X509(out, c); });
  *keyPem =
      Pem([&](BIO* out) { return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
  return !certificatePem->isEmpty() && !keyPem->isEmpty();
}

// The one atomic writer, so a start killed mid-write leaves nothing behind
// that the next write does not remove; a new file gets `mode` from the start.
bool Save(const QString& path, const QByteArray& bytes, unsigned mode) {
  return winapi::WriteFileAtomically(path.toStdString(), bytes.toStdString(), mode);
}

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

common::Parsed<ServerCertificate> KeptCertificate(const QString& folder, bool renew, const QString& hostName,
                                                  const QList<QHostAddress>& addresses) {
  const QDir dir(folder);
  const QString certificatePath = dir.filePath(QLatin1String(CertificateFile));
  const QString keyPath = dir.filePath(QLatin1String(KeyFile));
  ServerCertificate kept;
  // Both files must exist; with only one, a new pair replaces it. Files present but unreadable are
  // reported instead of replaced, so a certificate a device trusts is never lost silently.
  if (!renew && QFile::exists(certificatePath) && QFile::exists(keyPath)) {
    kept.certificate = QSslCertificate(Read(certificatePath), QSsl::Pem);
    kept.key = QSslKey(Read(keyPath), QSsl::Ec, QSsl::Pem);
    if (kept.certificate.isNull() || kept.key.isNull()) {
      return common::Problem{.reason = certificatePath.toStdString() +
                                       " or its key cannot be read; start with --new-certificate for a new one"};
    }
    return kept;
  }
  QByteArray certificatePem, keyPem;
  if (!Make(hostName, addresses, &certificatePem, &keyPem))
    return common::Problem{.reason = "cannot make a certificate"};
  // The key first, readable by its owner only: a certificate without its
  // key is worth nothing.
  if (!QDir().mkpath(folder) || !Save(keyPath, keyPem, 0600) || !Save(certificatePath, certificatePem, 0644))
    return common::Problem{.reason = "cannot keep the certificate in " + folder.toStdString()};
  kept.certificate = QSslCertificate(certificatePem, QSsl::Pem);
  kept.key = QSslKey(keyPem, QSsl::Ec, QSsl::Pem);
  kept.made = true;
  return kept;
}

QString Fingerprint(const QSslCertificate& certificate) {
  // 32 digest bytes give 64 hex digits, so 32 pairs joined by colons.
  const QByteArray digest = certificate.digest(QCryptographicHash::Sha256).toHex().toUpper();
  QStringList pairs;
  for (qsizetype i = 0; i < digest.size(); i += 2) pairs << QString::fromLatin1(digest.mid(i, 2));
  return pairs.join(QLatin1Char(':'));
}

bool CertificateNames(const QSslCertificate& certificate, const QHostAddress& address) {
  const auto names = certificate.subjectAlternativeNames();
  for (auto it = names.cbegin(); it != names.cend(); ++it) {
    if (it.key() == QSsl::IpAddressEntry && QHostAddress(it.value()).isEqual(address, QHostAddress::TolerantConversion))
      return true;
  }
  return false;
}

}  // namespace web

// The certificate kestrane-web serves HTTPS with beyond loopback: made on
// first start, kept in the config folder, and new only when asked. It is
// its own authority (a tablet can be told to trust it) and names this
// computer and its addresses at the time it was made.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

#include "common/problem.h"

namespace web {

struct ServerCertificate {
  QSslCertificate certificate;
  QSslKey key;
  bool made = false;  // made just now, not read from the folder
};

// The certificate and key in `folder` (web-certificate.pem, web-key.pem),
// or new ones there when they are missing or `renew` is set. A one-line
// problem when they can be neither read nor made.
common::Parsed<ServerCertificate> KeptCertificate(const QString& folder, bool renew, const QString& hostName,
                                                  const QList<QHostAddress>& addresses);

// SHA-256 of the certificate as browsers show it: AB:CD:...
QString Fingerprint(const QSslCertificate& certificate);

// Whether the certificate names this address among its alternative names.
bool CertificateNames(const QSslCertificate& certificate, const QHostAddress& address);

}  // namespace web

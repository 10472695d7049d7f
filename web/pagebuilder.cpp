/*
 * Assembles the shipped HTML pages from Qt resources by plain text substitution. The unit page
 * template gets its title, stylesheet and script, the layout from PageLayout as compact JSON, the
 * face picture re-encoded as a PNG data URL, and two keep-awake videos as data URLs. The pairing
 * template gets the escaped next page and the wrong-code message. A resource that cannot be opened
 * reads as an empty byte array, so its placeholder is replaced by nothing.
 */
#include "web/pagebuilder.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include "web/pagelayout.h"
#include "web/unitview.h"

namespace web {

namespace {

QByteArray Resource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The desktop face's picture as a PNG data URL.
QByteArray PictureDataUrl(exchange::Layout layout) {
  // Re-encoded as PNG whatever format the resource is stored in; an unreadable image gives an
  // empty URL, which BuildUnitPage turns into drawn keys.
  const QImage picture = QImage::fromData(Resource(QStringLiteral(":/web/picture/") + PageName(layout)));
  if (picture.isNull()) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return "data:image/png;base64," + png.toBase64();
}

QByteArray VideoDataUrl(const QString& name, const char* type) {
  return QByteArray("data:") + type + ";base64," + Resource(QStringLiteral(":/web/") + name).toBase64();
}

QByteArray HtmlEscaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

}  // namespace

QByteArray BuildUnitPage(exchange::Layout layout) {
  const QByteArray picture = PictureDataUrl(layout);
  QJsonObject unit = PageLayout(layout);
  // Without the desktop picture the page draws the keys from the layout.
  unit["drawn"] = picture.isEmpty();
  QByteArray layoutJson = QJsonDocument(unit).toJson(QJsonDocument::Compact);
  // Inside a script element no text may close it.
  layoutJson.replace("</", "<\\/");
  QByteArray page = Resource(QStringLiteral(":/web/unit.html"));
  page.replace("{{TITLE}}", layout == exchange::Layout::Boeing ? "Kestrane (Boeing)" : "Kestrane (Airbus)");
  page.replace("{{STYLE}}", Resource(QStringLiteral(":/web/unit.css")));
  page.replace("{{PICTURE}}", picture);
  page.replace("{{LAYOUT}}", layoutJson);
  page.replace("{{KEEP_AWAKE_WEBM}}", VideoDataUrl(QStringLiteral("keepawake.webm"), "video/webm"));
  page.replace("{{KEEP_AWAKE_MP4}}", VideoDataUrl(QStringLiteral("keepawake.mp4"), "video/mp4"));
  page.replace("{{SCRIPT}}", Resource(QStringLiteral(":/web/unit.js")));
  return page;
}

QByteArray BuildPairingPage(const QString& next, bool wrongCode) {
  QByteArray page = Resource(QStringLiteral(":/web/pair.html"));
  // Escaped before it goes into the HTML, since the page name comes from the request.
  page.replace("{{NEXT}}", HtmlEscaped(next));
  page.replace("{{WRONG}}", wrongCode ? "That code is not the one kestrane-web printed. Try again." : "");
  return page;
}

}  // namespace web

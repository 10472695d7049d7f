// A QR code drawn with block characters, for a phone or tablet to scan from
// the terminal.
#pragma once

#include <QString>

namespace web {

// Two modules a character row (upper and lower half blocks), dark on the
// terminal's light text, with the quiet zone round it; empty if the text
// does not fit a QR code.
QString TerminalQrCode(const QString& text);

}  // namespace web

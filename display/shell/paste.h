// Pasted text as the unit's typed characters: upper case, and only the
// characters the unit has a key for; the rest is dropped with a trace line.
#pragma once

#include <QString>
#include <string>

namespace display {

std::string PastedKeys(const QString& text);

}  // namespace display

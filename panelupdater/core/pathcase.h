// Aircraft folders often come from Windows, where "Panel\Panel.cfg" and
// "panel\panel.cfg" are the same file; here the case decides.
#pragma once

#include <string>

namespace panelupdater {

// The existing path that matches folder + "/" + relative when every
// component after folder is compared without regard to ASCII case (an exact
// match preferred); empty when there is none. Backslashes in relative count
// as separators.
std::string FindPathIgnoringCase(const std::string& folder, const std::string& relative);

}  // namespace panelupdater

// Text order of a sorted Windows list: ASCII case ignored, bytes above 127 as
// they are; texts equal but for case in byte order, so the order is total.
#pragma once

#include <string>

namespace panelupdater {

bool LessIgnoringCase(const std::string& a, const std::string& b);
// a in lower case (ASCII only): the key of a text when case is ignored.
std::string FoldCase(std::string a);

}  // namespace panelupdater

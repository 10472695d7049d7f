/*
 * Builds and reads the fixed-size ident and region records and names a runway by its ends.
 */
#include "sim/navdata/records.h"

#include <algorithm>

namespace navdata {

bool Ident::From(std::string_view text, Ident& out) {
  if (text.empty() || text.size() > MaxLength) return false;
  // Zeroing before the copy clears bytes a longer earlier ident left, so equal texts always
  // compare equal byte for byte.
  out.chars.fill('\0');
  std::copy(text.begin(), text.end(), out.chars.begin());
  return true;
}

std::string_view Ident::view() const {
  size_t length = 0;
  while (length < MaxLength && chars[length] != '\0') ++length;
  return {chars.data(), length};
}

Region Region::From(std::string_view text) {
  Region region;
  // A text shorter than two characters leaves the remaining positions blank; "K" gives "K ".
  for (size_t i = 0; i < 2 && i < text.size(); ++i) region.chars[i] = text[i];
  return region;
}

std::string Runway::Designation() const {
  // A helipad, with endCount 1, shows only end 0's designator.
  if (endCount < 2) return ends[0].designator;
  return ends[0].designator + "-" + ends[1].designator;
}

}  // namespace navdata

// The old data layouts (810 navaids, 600 fixes) carry no ICAO region, and
// a key without one cannot tell two facilities of one ident apart (three
// VORs are called BIG). Such a facility takes the first two letters of the
// nearest airport with a four-letter ICAO ident as its region: EG around
// London, LF around Paris, KS around Seattle.
#pragma once

#include <vector>

#include "sim/navdata/records.h"

namespace navdata {

// Fills in the blank regions of the navaids and fixes; those the data
// gives a region keep it. Nothing changes without such airports.
void GuessMissingRegions(const std::vector<Airport>& airports, std::vector<Navaid>& navaids, std::vector<Fix>& fixes);

}  // namespace navdata

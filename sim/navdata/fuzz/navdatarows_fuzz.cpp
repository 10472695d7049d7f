// libFuzzer target for the apt.dat, nav.dat and fix.dat row parsers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sim/navdata/aptparser.h"
#include "sim/navdata/fixparser.h"
#include "sim/navdata/navparser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the parser, so one corpus covers all three.
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  navdata::NavDatabase database;
  navdata::Diagnostics diagnostics;
  switch (data[0] % 3) {
    case 0: navdata::ParseAptText(text, "fuzz", database, diagnostics); break;
    case 1: navdata::ParseNavText(text, "fuzz", database, diagnostics); break;
    default: navdata::ParseFixText(text, "fuzz", database, diagnostics); break;
  }
  database.Finish(diagnostics);
  return 0;
}

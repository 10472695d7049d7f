// The GPS module's text key of a facility: the kind letter ("A" airport,
// "V" VOR, "N" NDB, anything else a fix), the region in characters 2 and 3,
// and the ident from the eighth character up to the first blank.
//   "VK1    SEA"   "A      KSEA"
#pragma once

#include <string>
#include <string_view>

namespace fmc {

constexpr size_t IcaoIdentOffset = 7;

inline char IcaoKind(std::string_view key) { return key.empty() ? '\0' : key[0]; }

// Empty for a key too short to hold an ident.
inline std::string_view IcaoIdent(std::string_view key) {
  if (key.size() <= IcaoIdentOffset) return {};
  std::string_view ident = key.substr(IcaoIdentOffset);
  return ident.substr(0, ident.find(' '));
}

// Characters 2 and 3; empty when the key ends after its kind letter.
inline std::string_view IcaoRegion(std::string_view key) {
  if (key.size() < 2) return {};
  return key.substr(1, 2);
}

// Airports are asked for by ident alone: "A" and six blanks, then the ident.
inline std::string AirportIcaoKey(std::string_view ident) {
  std::string key = "A      ";
  key.append(ident);
  return key;
}

}  // namespace fmc

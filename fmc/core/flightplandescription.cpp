/*
 * Reads the export's description back: a piece picked by comma position, then the runway after its
 * slash.
 */
#include "fmc/core/flightplandescription.h"

#include <vector>

#include "fmc/core/entryparse.h"

namespace fmc {

std::optional<std::string> DescriptionTokenText(std::string_view description, DescriptionToken which) {
  const std::string_view head = description.substr(0, 99);
  if (head.substr(0, 5) != "KSTRN") return std::nullopt;
  // For "KSTRN - KSEA/16L, KPDX/28R", Departure is "KSTRN - KSEA/16L" and Arrival " KPDX/28R", and
  // RunwayOfToken gives "16L" and "28R".
  const std::vector<std::string> tokens = SplitEntry(head, ",");
  const size_t index = static_cast<size_t>(which);
  if (index >= tokens.size()) return std::nullopt;
  return tokens[index];
}

std::string RunwayOfToken(std::string_view token) {
  const size_t slash = token.find('/');
  return slash == std::string_view::npos ? std::string() : std::string(token.substr(slash + 1));
}

}  // namespace fmc

/*
 * Formats a Problem as one line of text.
 */
#include "common/problem.h"

namespace common {

std::string Problem::Text() const {
  std::string where = path;
  if (line != 0) where += (path.empty() ? "line " : ":") + std::to_string(line);
  return where.empty() ? reason : where + ": " + reason;
}

}  // namespace common

// Problems found while reading navigation data, as "path:line: reason".
// A hostile file can hold millions of bad rows, so only the first ones are
// kept word for word; the rest are counted.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace navdata {

class Diagnostics {
 public:
  static constexpr size_t KeptMessages = 200;

  void Report(std::string_view path, size_t line, std::string_view reason);
  void Note(std::string message);

  const std::vector<std::string>& messages() const { return messages_; }
  size_t reportedCount() const { return reportedCount_; }
  // One line for the console: how many problems, and how many of them the
  // caller lists (at most those kept).
  std::string Summary(size_t listed = KeptMessages) const;

 private:
  std::vector<std::string> messages_;
  size_t reportedCount_ = 0;
};

}  // namespace navdata

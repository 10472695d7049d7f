/*
 * Counts every problem but stores only the first KeptMessages texts; Report builds a
 * common::Problem from path, line and reason and hands its Text() to Note.
 */
#include "sim/navdata/diagnostics.h"

#include <algorithm>

#include "common/problem.h"

namespace navdata {

void Diagnostics::Report(std::string_view path, size_t line, std::string_view reason) {
  Note(common::Problem{.path = std::string(path), .line = line, .reason = std::string(reason)}.Text());
}

void Diagnostics::Note(std::string message) {
  ++reportedCount_;
  if (messages_.size() < KeptMessages) messages_.push_back(std::move(message));
}

std::string Diagnostics::Summary(size_t listed) const {
  if (reportedCount_ == 0) return "no problems";
  std::string text = std::to_string(reportedCount_) + " problem(s)";
  listed = std::min(listed, messages_.size());
  // Example: 250 reported with 200 kept gives "250 problem(s), the first 200 listed".
  if (reportedCount_ > listed) text += ", the first " + std::to_string(listed) + " listed";
  return text;
}

}  // namespace navdata

#include "sim/navdata/diagnostics.h"

namespace navdata {

void Diagnostics::Report(std::string_view path, size_t line, std::string_view reason) {
  Note(std::string(path) + ":" + std::to_string(line) + ": " + std::string(reason));
}

void Diagnostics::Note(std::string message) {
  ++reportedCount_;
  if (messages_.size() < kKeptMessages) messages_.push_back(std::move(message));
}

std::string Diagnostics::Summary() const {
  if (reportedCount_ == 0) return "no problems";
  std::string text = std::to_string(reportedCount_) + " problem(s)";
  if (reportedCount_ > messages_.size()) {
    text += ", the first " + std::to_string(messages_.size()) + " listed";
  }
  return text;
}

}  // namespace navdata

/*
 * Splits a line into blank-separated fields held as views into that same line, gives the tail of a
 * line from a chosen field, and takes lines off the front of a text buffer one at a time.
 */
#include "sim/navdata/rowtokens.h"

#include "common/text.h"

namespace navdata {

using common::IsBlank;

RowTokens::RowTokens(std::string_view line) : line_(line) {
  size_t i = 0;
  // Only the first MaxTokens (32) fields are kept; any later ones are ignored by operator[] and
  // size(), though RestFrom from a kept field still reaches them.
  while (i < line.size() && count_ < MaxTokens) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) break;
    size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    tokens_[count_++] = line.substr(start, i - start);
  }
}

std::string_view RowTokens::RestFrom(size_t index) const {
  if (index >= count_) return {};
  // Each token is a view into line_, so its distance from line_'s start is its offset in the line.
  std::string_view rest = line_.substr(static_cast<size_t>(tokens_[index].data() - line_.data()));
  while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
  return rest;
}

std::string_view FirstField(std::string_view line) {
  size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  size_t end = start;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  return line.substr(start, end - start);
}

std::string_view NextLine(std::string_view& text) {
  size_t eol = text.find('\n');
  std::string_view line = text.substr(0, eol);
  // With no newline the whole text is taken and text becomes empty.
  text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace navdata

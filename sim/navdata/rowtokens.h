// Splitting a data row into blank-separated fields and reading numbers
// from them without the locale (std::from_chars).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/numberparse.h"

namespace navdata {

class RowTokens {
 public:
  static constexpr size_t MaxTokens = 32;

  explicit RowTokens(std::string_view line);

  size_t size() const { return count_; }
  std::string_view operator[](size_t index) const { return index < count_ ? tokens_[index] : std::string_view(); }
  // The rest of the line from field `index` on, blanks inside kept (names).
  std::string_view RestFrom(size_t index) const;

 private:
  std::string_view line_;
  std::array<std::string_view, MaxTokens> tokens_{};
  size_t count_ = 0;
};

// Strict readers: the whole field must be a finite number.
using common::ParseDouble;
using common::ParseInteger;

// The first blank-separated field alone, for rows that are skipped by
// their code without reading the rest.
std::string_view FirstField(std::string_view line);

// Takes one line off the front of the text; CR before LF is dropped.
std::string_view NextLine(std::string_view& text);

}  // namespace navdata

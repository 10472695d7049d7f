// Text helpers for the plain single-byte texts the system handles (idents,
// file lines, commands): no locale, no Unicode.
#pragma once

#include <string>
#include <string_view>

namespace common {

// Blanks as the C locale's isspace sees them.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Without the blanks at either end.
std::string_view Trim(std::string_view text);

// ASCII letters in upper (lower) case; every other byte kept.
std::string Upper(std::string_view text);
std::string Lower(std::string_view text);

}  // namespace common

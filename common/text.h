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

constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// ASCII letters in upper (lower) case; every other byte kept.
std::string Upper(std::string_view text);
std::string Lower(std::string_view text);

// Equal but for the case of ASCII letters; every other byte compares as it
// is (the simulator's files may be Latin-1).
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace common

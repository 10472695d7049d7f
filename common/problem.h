// What is wrong with outside input (a file, a frame, a setting), and the one
// shape a reader of it returns: the value it read, or the problem.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace common {

// Where outside input cannot be taken, and why. The path is empty for input
// that is no file (a text in memory, a frame, a setting); the line is
// 1-based, 0 when no line applies. Designated initializers may leave out
// any of the three: Problem{.path = file, .reason = "cannot read"}.
struct Problem {
  std::string path{};
  size_t line = 0;
  std::string reason{};

  // "path:line: reason", "path: reason", "line N: reason" for a text
  // without a path, or the reason alone.
  std::string Text() const;
};

template <typename T>
class Parsed;

// What the value of a Parsed<T> is made from: a T, or whatever makes one (a
// std::nullopt for an optional T), but never a Problem.
template <typename U, typename T>
concept MakesValueOf = std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, Problem> &&
                       !std::is_same_v<std::remove_cvref_t<U>, Parsed<T>>;

// A reader's result: the value, or the problem. Tested as an optional is;
// the value is reached with * and ->, the problem with problem().
//
//   common::Parsed<CfgFile> cfg = ReadCfgFile(path);
//   if (!cfg) return report(cfg.problem().Text());
//   use(*cfg);
template <typename T>
class [[nodiscard]] Parsed {
 public:
  template <MakesValueOf<T> U = T>
  explicit(!std::is_convertible_v<U&&, T>) Parsed(U&& value)
      : content_(std::in_place_index<0>, std::forward<U>(value)) {}
  Parsed(Problem problem) : content_(std::in_place_index<1>, std::move(problem)) {}

  explicit operator bool() const { return content_.index() == 0; }

  T& operator*() & { return std::get<0>(content_); }
  const T& operator*() const& { return std::get<0>(content_); }
  T&& operator*() && { return std::get<0>(std::move(content_)); }
  T* operator->() { return &std::get<0>(content_); }
  const T* operator->() const { return &std::get<0>(content_); }

  // Only when there is no value.
  const Problem& problem() const { return std::get<1>(content_); }

 private:
  std::variant<T, Problem> content_;
};

}  // namespace common

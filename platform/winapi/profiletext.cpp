/*
 * Splits profile text into lines and classifies each one, keeping only offsets and views into the
 * caller's buffer, so that text must outlive the returned lines. EntryValue and LineEnding then
 * read values and the line break from the same text. Blank and comment tests look at the trimmed
 * line, so an indented ';' line still counts as a comment.
 */
#include "platform/winapi/profiletext.h"

#include "common/text.h"

namespace winapi {

std::vector<ProfileLine> ParseProfile(std::string_view text) {
  std::vector<ProfileLine> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    ProfileLine line;
    line.start = pos;
    size_t newline = text.find('\n', pos);
    // For "a = 1\r\n" at offset 0, end is 7 and contentEnd is 5 once the CR is dropped; a last
    // line without a newline ends at the text's size.
    line.end = newline == std::string_view::npos ? text.size() : newline + 1;
    line.contentEnd = newline == std::string_view::npos ? text.size() : newline;
    if (line.contentEnd > line.start && text[line.contentEnd - 1] == '\r') --line.contentEnd;
    pos = line.end;

    std::string_view content = text.substr(line.start, line.contentEnd - line.start);
    std::string_view trimmed = common::Trim(content);
    if (trimmed.empty()) {
      line.kind = ProfileLine::Kind::Blank;
    } else if (trimmed.front() == ';') {
      line.kind = ProfileLine::Kind::Comment;
    } else if (trimmed.front() == '[') {
      line.kind = ProfileLine::Kind::Section;
      std::string_view inner = trimmed.substr(1);
      size_t close = inner.find(']');
      line.name = common::Trim(inner.substr(0, close));
    } else if (size_t equals = content.find('='); equals != std::string_view::npos) {
      line.kind = ProfileLine::Kind::Entry;
      line.name = common::Trim(content.substr(0, equals));
      size_t valueStart = line.start + equals + 1;
      size_t valueEnd = line.contentEnd;
      while (valueStart < valueEnd && common::IsBlank(text[valueStart])) ++valueStart;
      while (valueEnd > valueStart && common::IsBlank(text[valueEnd - 1])) --valueEnd;
      line.valueStart = valueStart;
      line.valueEnd = valueEnd;
    } else {
      line.kind = ProfileLine::Kind::Other;
    }
    lines.push_back(line);
  }
  return lines;
}

std::string_view EntryValue(std::string_view text, const ProfileLine& line) {
  std::string_view value = text.substr(line.valueStart, line.valueEnd - line.valueStart);
  // Only a matching pair is removed: 'x' gives x, while a lone quote or a mismatched pair stays as
  // written.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

std::string_view LineEnding(std::string_view text) {
  size_t newline = text.find('\n');
  // Only the first line decides, and text with no newline at all gets "\n".
  if (newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r') return "\r\n";
  return "\n";
}

}  // namespace winapi

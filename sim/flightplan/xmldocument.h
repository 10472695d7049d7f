// A small XML reader for flight plan files: elements, attributes, text,
// comments, CDATA and the standard entities, in UTF-8 (with or without a
// byte order mark) or UTF-16 with its mark. No namespaces, no DTDs.
// Nesting is limited so that a hostile file cannot exhaust the stack.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/problem.h"

namespace flightplan {

struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;  // character data directly inside, entities decoded
  std::vector<XmlElement> children;
  size_t line = 0;  // of the start tag, 1-based

  // Element names compare without case: planners differ in spelling.
  const XmlElement* Child(std::string_view childName) const;
  std::vector<const XmlElement*> Children(std::string_view childName) const;
  // The child's text with surrounding blanks removed; empty when absent.
  std::string ChildText(std::string_view childName) const;
  std::optional<std::string> Attribute(std::string_view attributeName) const;
};

inline constexpr int MaxXmlDepth = 64;

// The root element, or the line and reason where the text stops being XML.
common::Parsed<XmlElement> ParseXml(std::string_view text);

// Escapes & < > " for element text and attribute values.
std::string EscapeXml(std::string_view text);

}  // namespace flightplan

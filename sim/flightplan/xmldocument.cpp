/*
 * Parses flight plan XML into an XmlElement tree by recursive descent over one string_view.
 * ParseXml first re-encodes UTF-16 input, recognised by its byte order mark, as UTF-8.
 * Parser::Document then skips the prolog, reads a single root element and accepts only blanks,
 * comments and processing instructions after it. Parser keeps the read position and the latest
 * problem; each step calls Fail and returns false, so the problem carries the line where reading
 * stopped. The XmlElement accessors look names up without regard to case, and EscapeXml serves the
 * writing side.
 */
#include "sim/flightplan/xmldocument.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "common/text.h"
#include "sim/loader/cfgfile.h"

namespace flightplan {

namespace {

// Encodes one code point as one to four UTF-8 bytes. For example, 0xB0 becomes C2 B0 (0xC0|2, then
// 0x80|0x30). Both callers keep code at or below 0x10FFFF.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  common::Parsed<XmlElement> Document() {
    // A UTF-8 byte order mark is stepped over so that it is not taken as content before the root.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    if (!SkipMisc()) return problem_;
    if (AtEnd() || Peek() != '<') return Fail("no root element");
    XmlElement root;
    // Depth starts at 1 for the root, so MaxXmlDepth counts the root itself.
    if (!Element(root, 1)) return problem_;
    if (!SkipMisc()) return problem_;
    if (!AtEnd()) return Fail("text after the root element");
    return root;
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return text_[pos_]; }
  bool StartsWith(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }

  // The text has no path here; the reader of the file adds it.
  const common::Problem& Fail(std::string why) {
    // Returning the stored problem lets Element record a problem and stop in one statement,
    // `return Fail(...), false`. A later call replaces an earlier problem.
    problem_ = common::Problem{.line = LineAt(pos_), .reason = std::move(why)};
    return problem_;
  }

  // Positions asked for only grow, so the count goes on from the last one.
  size_t LineAt(size_t pos) {
    pos = std::min(pos, text_.size());
    // A position before the last one counted restarts the count from the start of the text instead
    // of giving a wrong line.
    if (pos < countedTo_) {
      countedTo_ = 0;
      lines_ = 1;
    }
    lines_ += size_t(std::count(text_.begin() + std::ptrdiff_t(countedTo_), text_.begin() + std::ptrdiff_t(pos), '\n'));
    countedTo_ = pos;
    return lines_;
  }

  void SkipBlanks() {
    while (!AtEnd() && std::isspace(static_cast<unsigned char>(Peek()))) ++pos_;
  }

  // Leaves pos_ just past the terminator. Nothing in between is examined, so a comment containing
  // '<' is skipped whole.
  bool SkipPast(std::string_view end, const char* what) {
    const size_t found = text_.find(end, pos_);
    if (found == std::string_view::npos) {
      Fail(std::string("unterminated ") + what);
      return false;
    }
    pos_ = found + end.size();
    return true;
  }

  // Blanks, comments, processing instructions and a DOCTYPE.
  bool SkipMisc() {
    while (true) {
      SkipBlanks();
      if (StartsWith("<?")) {
        if (!SkipPast("?>", "processing instruction")) return false;
      } else if (StartsWith("<!--")) {
        if (!SkipPast("-->", "comment")) return false;
      } else if (StartsWith("<!DOCTYPE") || StartsWith("<!doctype")) {
        if (!SkipPast(">", "DOCTYPE")) return false;
      } else {
        return true;
      }
    }
  }

  // Bytes at or above 0x80 count as name characters, so UTF-8 names pass through byte by byte.
  static bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
  }

  bool Name(std::string& out) {
    const size_t start = pos_;
    while (!AtEnd() && IsNameChar(Peek())) ++pos_;
    if (pos_ == start) {
      Fail("expected a name");
      return false;
    }
    out.assign(text_.substr(start, pos_ - start));
    return true;
  }

  // Character data up to `stop`, with entities decoded; unknown entities
  // are kept as written.
  void Decode(std::string_view raw, std::string& out) {
    size_t i = 0;
    while (i < raw.size()) {
      const char c = raw[i];
      if (c != '&') {
        out += c;
        ++i;
        continue;
      }
      const size_t semi = raw.find(';', i);
      // An '&' with no ';' within the next twelve characters is kept as a literal '&', so "A & B"
      // survives unchanged.
      if (semi == std::string_view::npos || semi - i > 12) {
        out += c;
        ++i;
        continue;
      }
      const std::string_view entity = raw.substr(i + 1, semi - i - 1);
      if (entity == "amp")
        out += '&';
      else if (entity == "lt")
        out += '<';
      else if (entity == "gt")
        out += '>';
      else if (entity == "quot")
        out += '"';
      else if (entity == "apos")
        out += '\'';
      else if (entity.size() > 1 && entity[0] == '#') {
        // "&#176;" and "&#xB0;" both give code 176, written as C2 B0. Zero, values above 0x10FFFF
        // and trailing stray characters leave the reference as written.
        const bool hex = entity[1] == 'x' || entity[1] == 'X';
        const std::string_view digits = entity.substr(hex ? 2 : 1);
        uint32_t code = 0;
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
        if (ec == std::errc() && ptr == digits.data() + digits.size() && code > 0 && code <= 0x10FFFF) {
          AppendUtf8(out, code);
        } else {
          out.append(raw.substr(i, semi - i + 1));
        }
      } else {
        out.append(raw.substr(i, semi - i + 1));
      }
      i = semi + 1;
    }
  }

  bool Element(XmlElement& element, int depth) {
    if (depth > MaxXmlDepth) {
      Fail("elements nested too deeply");
      return false;
    }
    // The line is taken at '<' before anything is consumed, so it is the start tag's line even
    // when the tag spans several lines.
    element.line = LineAt(pos_);
    ++pos_;  // '<'
    if (!Name(element.name)) return false;
    while (true) {
      SkipBlanks();
      if (AtEnd()) return Fail("unterminated start tag <" + element.name + ">"), false;
      // A self-closing tag returns with no content. A '/' anywhere else in the tag is not a name
      // character and fails as "expected a name".
      if (StartsWith("/>")) {
        pos_ += 2;
        return true;
      }
      if (Peek() == '>') {
        ++pos_;
        break;
      }
      std::string attribute;
      if (!Name(attribute)) return false;
      SkipBlanks();
      if (AtEnd() || Peek() != '=') return Fail("attribute " + attribute + " has no value"), false;
      ++pos_;
      SkipBlanks();
      if (AtEnd() || (Peek() != '"' && Peek() != '\'')) return Fail("attribute value is not quoted"), false;
      const char quote = Peek();
      // The value runs to the next quote of the same kind, so the other kind may appear inside
      // unescaped. Repeated attribute names are all kept, and Attribute returns the first.
      const size_t end = text_.find(quote, pos_ + 1);
      if (end == std::string_view::npos) return Fail("unterminated attribute value"), false;
      std::string value;
      Decode(text_.substr(pos_ + 1, end - pos_ - 1), value);
      element.attributes.emplace_back(std::move(attribute), std::move(value));
      pos_ = end + 1;
    }
    // Content.
    while (true) {
      if (AtEnd()) return Fail("element <" + element.name + "> is not closed"), false;
      // The end tag's name must match exactly, letter case included, even though Child matches
      // without case.
      if (StartsWith("</")) {
        pos_ += 2;
        std::string closing;
        if (!Name(closing)) return false;
        if (closing != element.name) return Fail("</" + closing + "> closes <" + element.name + ">"), false;
        SkipBlanks();
        if (AtEnd() || Peek() != '>') return Fail("malformed end tag"), false;
        ++pos_;
        return true;
      }
      if (StartsWith("<!--")) {
        if (!SkipPast("-->", "comment")) return false;
      } else if (StartsWith("<![CDATA[")) {
        // 9 is the length of "<![CDATA[". After SkipPast, pos_ is past "]]>", so pos_ - 3 is where
        // the section's text ends. That text is appended raw, with no entity decoding.
        const size_t start = pos_ + 9;
        if (!SkipPast("]]>", "CDATA section")) return false;
        element.text.append(text_.substr(start, pos_ - 3 - start));
      } else if (StartsWith("<?")) {
        if (!SkipPast("?>", "processing instruction")) return false;
      } else if (Peek() == '<') {
        // The child is added before it is parsed, so a failure leaves a partial child in place;
        // only the problem is returned in that case.
        element.children.emplace_back();
        if (!Element(element.children.back(), depth + 1)) return false;
      } else {
        // Each run of character data is appended to the same string. Text split by child elements
        // or comments therefore ends up joined, blanks included.
        const size_t next = text_.find('<', pos_);
        const size_t end = next == std::string_view::npos ? text_.size() : next;
        Decode(text_.substr(pos_, end - pos_), element.text);
        pos_ = end;
      }
    }
  }

  std::string_view text_;
  common::Problem problem_;
  size_t pos_ = 0;
  size_t countedTo_ = 0;
  size_t lines_ = 1;
};

// UTF-16 (either byte order, after its mark) as UTF-8; false at a broken
// surrogate pair or an odd byte count.
bool Utf16ToUtf8(std::string_view bytes, bool bigEndian, std::string& out, size_t& badLine) {
  // badLine is set before each unit is checked, so a failure reports the line of the broken unit,
  // counted from the newlines decoded so far.
  size_t line = 1;
  auto unit = [&](size_t i) {
    const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    return uint32_t(hi << 8 | lo);
  };
  out.clear();
  out.reserve(bytes.size() / 2);
  for (size_t i = 0; i < bytes.size(); i += 2) {
    badLine = line;
    // An odd trailing byte fails here.
    if (i + 1 >= bytes.size()) return false;
    uint32_t code = unit(i);
    if (code >= 0xD800 && code < 0xDC00) {
      if (i + 3 >= bytes.size()) return false;
      const uint32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      // A pair combines into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600. A low surrogate with no high one before it fails in the next branch.
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    } else if (code >= 0xDC00 && code <= 0xDFFF) {
      return false;
    }
    if (code == '\n') ++line;
    AppendUtf8(out, code);
  }
  return true;
}

}  // namespace

// Returns the first match. The pointer stays valid only while the children vector is unchanged.
const XmlElement* XmlElement::Child(std::string_view childName) const {
  for (const XmlElement& child : children) {
    if (common::EqualIgnoringCase(child.name, childName)) return &child;
  }
  return nullptr;
}

// Matches are returned in document order.
std::vector<const XmlElement*> XmlElement::Children(std::string_view childName) const {
  std::vector<const XmlElement*> found;
  for (const XmlElement& child : children) {
    if (common::EqualIgnoringCase(child.name, childName)) found.push_back(&child);
  }
  return found;
}

std::string XmlElement::ChildText(std::string_view childName) const {
  const XmlElement* child = Child(childName);
  // Only the child's own character data is returned; text inside its children is not included.
  return child ? std::string(common::Trim(child->text)) : std::string();
}

std::optional<std::string> XmlElement::Attribute(std::string_view attributeName) const {
  for (const auto& [name, value] : attributes) {
    if (common::EqualIgnoringCase(name, attributeName)) return value;
  }
  return std::nullopt;
}

common::Parsed<XmlElement> ParseXml(std::string_view text) {
  // The mark picks the byte order and is then dropped. UTF-16 without a mark is not recognised and
  // goes to the UTF-8 parser as it is.
  const bool littleEndian = text.substr(0, 2) == "\xFF\xFE";
  if (littleEndian || text.substr(0, 2) == "\xFE\xFF") {
    std::string utf8;
    size_t badLine = 0;
    if (!Utf16ToUtf8(text.substr(2), !littleEndian, utf8, badLine))
      return common::Problem{.line = badLine, .reason = "not valid UTF-16"};
    // Parser only views utf8, which stays alive until Document has returned its self-contained
    // tree.
    return Parser(utf8).Document();
  }
  return Parser(text).Document();
}

// The apostrophe is left as it is, so escaped text belongs in element text or double-quoted
// attribute values.
std::string EscapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace flightplan

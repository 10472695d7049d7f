/*
 * Converts between command-line text and raw offset bytes. Numbers, offsets, hex byte lists and
 * UTF-8 text are parsed into values or bytes. FormatValue renders a byte span in one of the
 * ValueFormat shapes, using Numbers for the little-endian integer forms and ShowableText for text.
 */
#include "tools/probe/valueformat.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "common/numberparse.h"

namespace probe {

std::optional<ValueFormat> ParseValueFormat(std::string_view name) {
  if (name == "hex") return ValueFormat::Hex;
  if (name == "u8") return ValueFormat::U8;
  if (name == "u16") return ValueFormat::U16;
  if (name == "u32") return ValueFormat::U32;
  if (name == "f64") return ValueFormat::F64;
  if (name == "text") return ValueFormat::Text;
  return std::nullopt;
}

std::optional<uint64_t> ParseNumber(std::string_view text, uint64_t max) {
  const std::optional<uint64_t> value = common::ParseDecimalOrHex<uint64_t>(text);
  if (!value || *value > max) return std::nullopt;
  return value;
}

std::optional<uint32_t> ParseOffset(std::string_view text) {
  auto value = ParseNumber(text, 0xFFFF);
  if (!value) return std::nullopt;
  return uint32_t(*value);
}

std::optional<std::vector<uint8_t>> ParseHexBytes(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (c == ' ' || c == ':') continue;
    digits += c;
  }
  // Separators are removed before pairing, so "de:ad be" is three bytes; an odd digit count or no
  // digits at all gives none.
  if (digits.empty() || digits.size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < digits.size(); i += 2) {
    uint8_t byte = 0;
    auto [end, error] = std::from_chars(digits.data() + i, digits.data() + i + 2, byte, 16);
    // Both characters must be hex digits; if from_chars stops after one, as on "0g", the pair
    // fails.
    if (error != std::errc() || end != digits.data() + i + 2) return std::nullopt;
    bytes.push_back(byte);
  }
  return bytes;
}

namespace {

template <typename T>
std::optional<std::string> Numbers(std::span<const uint8_t> bytes) {
  if (bytes.size() % sizeof(T) != 0) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += sizeof(T)) {
    uint64_t value = 0;
    // Bytes are assembled least significant first whatever the host order: 34 12 as u16 is 0x1234,
    // 4660.
    for (size_t b = 0; b < sizeof(T); ++b) value |= uint64_t(bytes[i + b]) << (8 * b);
    if (!out.empty()) out += ' ';
    out += std::to_string(value);
  }
  return out;
}

}  // namespace

std::optional<std::string> Utf8ToAnsi(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = uint8_t(text[i]);
    if (c < 0x80) {
      out += char(c);
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size() && (uint8_t(text[i + 1]) & 0xC0) == 0x80) {
      // U+0080..U+00FF are the two-byte forms led by C2 or C3. The low two bits of the lead and
      // six bits of the next byte give the code, e.g. C2 B0 is (2 << 6) | 0x30 = 0xB0.
      out += char(((c & 0x03) << 6) | (uint8_t(text[++i]) & 0x3F));
    } else {
      return std::nullopt;
    }
  }
  return out;
}

std::string ShowableText(uint8_t byte) {
  char buffer[8];
  // Latin-1 and the ANSI code page agree from 0xA0 up (the degree sign is
  // 0xB0); bytes a terminal would act on, and the rest, are escaped.
  if (byte >= 0xA0) {
    // The reverse of Utf8ToAnsi: 0xB0 gives 0xC0 | 2 = C2, then 0x80 | 0x30 = B0.
    buffer[0] = char(0xC0 | (byte >> 6));
    buffer[1] = char(0x80 | (byte & 0x3F));
    return std::string(buffer, 2);
  }
  if (byte >= 0x20 && byte < 0x7F) return std::string(1, char(byte));
  std::snprintf(buffer, sizeof buffer, "\\x%02x", byte);
  return buffer;
}

std::optional<std::string> FormatValue(std::span<const uint8_t> bytes, ValueFormat format) {
  std::string out;
  char buffer[40];
  switch (format) {
    case ValueFormat::Hex:
      for (uint8_t b : bytes) {
        // An empty span gives an empty string, not none, here and for the integer forms.
        std::snprintf(buffer, sizeof buffer, out.empty() ? "%02x" : " %02x", b);
        out += buffer;
      }
      return out;
    case ValueFormat::U8: return Numbers<uint8_t>(bytes);
    case ValueFormat::U16: return Numbers<uint16_t>(bytes);
    case ValueFormat::U32: return Numbers<uint32_t>(bytes);
    case ValueFormat::F64:
      if (bytes.size() % 8 != 0) return std::nullopt;
      for (size_t i = 0; i < bytes.size(); i += 8) {
        double value;
        std::memcpy(&value, bytes.data() + i, 8);  // little-endian host
        // %.17g prints enough digits for the double to read back exactly.
        std::snprintf(buffer, sizeof buffer, out.empty() ? "%.17g" : " %.17g", value);
        out += buffer;
      }
      return out;
    case ValueFormat::Text:
      for (uint8_t b : bytes) {
        if (b == 0) break;
        // A backslash is escaped too, so a literal one is told apart from the \xNN form.
        out += b == '\\' ? std::string("\\x5c") : ShowableText(b);
      }
      return out;
  }
  return std::nullopt;
}

}  // namespace probe

#include "tableur/file/xml.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/runtime/text.h"
#include "tableur/file/file_error.h"

namespace tableur::file {
namespace {

struct StringWriter : pugi::xml_writer {
  std::string& out;
  explicit StringWriter(std::string& o) : out(o) {}
  void write(const void* data, size_t size) override {
    out.append(static_cast<const char*>(data), size);
  }
};

bool IsHex(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// "_xHHHH_" at `i`.
bool EscapeAt(std::string_view text, std::size_t i) {
  if (i + 7 > text.size() || text[i] != '_' || text[i + 1] != 'x' || text[i + 6] != '_') {
    return false;
  }
  for (std::size_t k = i + 2; k < i + 6; ++k) {
    if (!IsHex(text[k])) return false;
  }
  return true;
}

void AppendEscape(std::string& out, unsigned code) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "_x%04X_", code);
  out += buffer;
}

}  // namespace

pugi::xml_document ParseXml(std::string_view part_name, std::string_view content) {
  pugi::xml_document document;
  const auto result =
      document.load_buffer(content.data(), content.size(),
                           pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_auto);
  if (!result) {
    throw FileError("the part " + std::string(part_name) + " is not well-formed XML (" +
                    result.description() + " at offset " + std::to_string(result.offset) + ")");
  }
  // The parser takes UTF-8 bytes as they come; text that is not UTF-8 must not reach the model.
  if (result.encoding == pugi::encoding_utf8) {
    if (const auto at = automation::text::FirstInvalidUtf8(content); at != std::string_view::npos) {
      throw FileError("the part " + std::string(part_name) +
                      " is not well-formed XML (a byte that is not UTF-8 at offset " +
                      std::to_string(at) + ")");
    }
  }
  if (!document.document_element()) {
    throw FileError("the part " + std::string(part_name) + " is empty");
  }
  return document;
}

std::string WriteXml(const pugi::xml_document& document) {
  std::string out;
  StringWriter writer(out);
  document.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
  return out;
}

void AppendXml(std::string& out, const pugi::xml_node& node) {
  StringWriter writer(out);
  node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
}

pugi::xml_node NewRoot(pugi::xml_document& document, const char* name, const char* ns) {
  auto declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  declaration.append_attribute("standalone") = "yes";
  auto root = document.append_child(name);
  root.append_attribute("xmlns") = ns;
  return root;
}

std::string EscapeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || EscapeAt(text, i)) {
      AppendEscape(out, c);
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string UnescapeText(std::string_view text) {
  if (text.find("_x") == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  const auto unit_at = [&](std::size_t i) {
    unsigned code = 0;
    std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16);
    return static_cast<char32_t>(code);
  };
  const auto is_high = [](char32_t c) { return c >= 0xD800 && c <= 0xDBFF; };
  const auto is_low = [](char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
  for (std::size_t i = 0; i < text.size();) {
    if (EscapeAt(text, i)) {
      char32_t code = unit_at(i);
      i += 7;
      if (is_high(code) && EscapeAt(text, i) && is_low(unit_at(i))) {
        code = 0x10000 + ((code - 0xD800) << 10) + (unit_at(i) - 0xDC00);
        i += 7;
      } else if (code == 0 || is_high(code) || is_low(code)) {
        code = 0xFFFD;
      }
      automation::text::AppendUtf8(out, code);
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string_view LocalName(const pugi::xml_node& node) {
  std::string_view name = node.name();
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool IsElementNamed(const pugi::xml_node& node, std::string_view local_name) {
  if (node.type() != pugi::node_element) return false;
  const char* name = node.name();
  // Most names come without a prefix.
  if (std::strncmp(name, local_name.data(), local_name.size()) == 0 &&
      name[local_name.size()] == '\0') {
    return true;
  }
  const char* colon = std::strchr(name, ':');
  return colon && std::string_view(colon + 1) == local_name;
}

pugi::xml_node Child(const pugi::xml_node& node, std::string_view local_name) {
  for (auto child = node.first_child(); child; child = child.next_sibling()) {
    if (IsElementNamed(child, local_name)) return child;
  }
  return {};
}

pugi::xml_attribute ChildVal(const pugi::xml_node& node, std::string_view local_name) {
  return Child(node, local_name).attribute("val");
}

pugi::xml_attribute Attribute(const pugi::xml_node& node, std::string_view local_name) {
  for (auto attribute : node.attributes()) {
    std::string_view name = attribute.name();
    const auto colon = name.find(':');
    if (colon != std::string_view::npos) name.remove_prefix(colon + 1);
    if (name == local_name) return attribute;
  }
  return {};
}

bool XmlBool(const pugi::xml_attribute& attribute, bool fallback) {
  if (!attribute) return fallback;
  const std::string_view v = attribute.value();
  return v == "1" || v == "true" || v == "on";
}

const char* XmlBool(bool value) {
  return value ? "1" : "0";
}

std::string XmlNumber(double value) {
  std::string out;
  AppendXmlNumber(out, value);
  return out;
}

void AppendXmlNumber(std::string& out, double value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

namespace {

// As pugixml writes them: "<", ">" and "&" in text; in attribute values also quotes and the
// white space that reading would turn into spaces; other control characters as references.
template <bool kAttribute>
void AppendEscaped(std::string& out, std::string_view text) {
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const char* entity = nullptr;
    switch (c) {
      case '&':
        entity = "&amp;";
        break;
      case '<':
        entity = "&lt;";
        break;
      case '>':
        if (!kAttribute) entity = "&gt;";
        break;
      case '"':
        if (kAttribute) entity = "&quot;";
        break;
      default:
        break;
    }
    const bool reference = c < 0x20 && (kAttribute || (c != '\t' && c != '\n' && c != '\r'));
    if (!entity && !reference) continue;
    out.append(text.data() + plain, i - plain);
    plain = i + 1;
    if (entity) {
      out += entity;
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "&#%02u;", static_cast<unsigned>(c));
      out += buffer;
    }
  }
  out.append(text.data() + plain, text.size() - plain);
}

}  // namespace

void AppendXmlText(std::string& out, std::string_view text) {
  AppendEscaped<false>(out, text);
}

void AppendXmlAttribute(std::string& out, std::string_view value) {
  AppendEscaped<true>(out, value);
}

bool ParseNumber(std::string_view text, double& value) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t min,
                                         std::int64_t max) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min ||
      value > max) {
    return std::nullopt;
  }
  return value;
}

}  // namespace tableur::file

#pragma once

// XML parts through pugixml: parsing with the part's name in every failure, writing in the
// compact form the packages use, and the escapes of text that XML cannot carry.

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace tableur::file {

// Parses a part; bad XML, UTF-8 text that is not well formed included, fails with FileError
// naming the part. Whitespace-only text is kept where it is an element's only content: a cell
// may hold a single space.
pugi::xml_document ParseXml(std::string_view part_name, std::string_view content);

// The part's text, with its declaration and without indentation.
std::string WriteXml(const pugi::xml_document& document);
// One element's text, likewise.
void AppendXml(std::string& out, const pugi::xml_node& node);

// A new document with the declaration and a root element in the namespace `ns`.
pugi::xml_node NewRoot(pugi::xml_document& document, const char* name, const char* ns);

// Text with the characters that XML 1.0 cannot hold (control characters) written as _xHHHH_,
// as spreadsheet packages do; a literal "_xHHHH_" is itself escaped. The escapes are UTF-16
// units: a surrogate pair reads as one character, and what no text may hold (a lone surrogate,
// U+0000) as U+FFFD.
std::string EscapeText(std::string_view text);
std::string UnescapeText(std::string_view text);

// Elements by their local name, whatever prefix the writer gave their namespace ("x:c").
std::string_view LocalName(const pugi::xml_node& node);
pugi::xml_node Child(const pugi::xml_node& node, std::string_view local_name);
// An element of that local name; the same as LocalName(node) == local_name, for elements.
bool IsElementNamed(const pugi::xml_node& node, std::string_view local_name);
template <class Fn>
void ForEachChild(const pugi::xml_node& node, std::string_view local_name, Fn&& fn) {
  for (auto child = node.first_child(); child; child = child.next_sibling()) {
    if (IsElementNamed(child, local_name)) fn(child);
  }
}
// The value of the "val" attribute of a child ("<sz val="10"/>"), or null.
pugi::xml_attribute ChildVal(const pugi::xml_node& node, std::string_view local_name);
// An attribute by its local name ("r:id" for "id" with any prefix).
pugi::xml_attribute Attribute(const pugi::xml_node& node, std::string_view local_name);

// Attribute values as the schemas spell them.
bool XmlBool(const pugi::xml_attribute& attribute, bool fallback);
const char* XmlBool(bool value);
// A number written with the shortest text that reads back to the same double.
std::string XmlNumber(double value);
void AppendXmlNumber(std::string& out, double value);

// For parts written as text rather than built as a document: character data and attribute
// values escaped as the documents' writer escapes them.
void AppendXmlText(std::string& out, std::string_view text);
void AppendXmlAttribute(std::string& out, std::string_view value);
// Parses the whole text as a number; false on anything else.
bool ParseNumber(std::string_view text, double& value);
// The whole text as a whole number from `min` to `max`; nothing for anything else.
std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t min, std::int64_t max);

}  // namespace tableur::file

#include "tableur/file/properties_part.h"

#include <cmath>
#include <cstdio>

#include "platform/runtime/convert.h"
#include "tableur/file/open_xml.h"
#include "tableur/file/xml.h"

namespace tableur::file {
namespace {

using automation::Variant;
using model::DocumentProperties;

enum class Kind { Text, Date, Number };

struct Property {
  std::int32_t index;
  const char* element;  // with its prefix in the core part
  Kind kind;
};

// Number 22, the size in bytes, is the file's own: no part keeps it.
constexpr Property kCore[] = {
    {1, "dc:title", Kind::Text},         {2, "dc:subject", Kind::Text},
    {3, "dc:creator", Kind::Text},       {4, "cp:keywords", Kind::Text},
    {5, "dc:description", Kind::Text},   {7, "cp:lastModifiedBy", Kind::Text},
    {8, "cp:revision", Kind::Text},      {10, "cp:lastPrinted", Kind::Date},
    {11, "dcterms:created", Kind::Date}, {12, "dcterms:modified", Kind::Date},
    {18, "cp:category", Kind::Text},
};
constexpr Property kExtended[] = {
    {6, "Template", Kind::Text},        {9, "Application", Kind::Text},
    {13, "TotalTime", Kind::Number},    {14, "Pages", Kind::Number},
    {15, "Words", Kind::Number},        {16, "Characters", Kind::Number},
    {17, "DocSecurity", Kind::Number},  {19, "PresentationFormat", Kind::Text},
    {20, "Manager", Kind::Text},        {21, "Company", Kind::Text},
    {23, "Lines", Kind::Number},        {24, "Paragraphs", Kind::Number},
    {25, "Slides", Kind::Number},       {26, "Notes", Kind::Number},
    {27, "HiddenSlides", Kind::Number}, {28, "MMClips", Kind::Number},
    {29, "HyperlinkBase", Kind::Text},  {30, "CharactersWithSpaces", Kind::Number},
};

// Properties are stored whatever their type; texts and numbers print in the invariant way.
const automation::RegionalSettings& Invariant() {
  static const auto settings = automation::RegionalSettings::UnitedStates();
  return settings;
}

std::string ValueText(const Variant& value, Kind kind) {
  switch (kind) {
    case Kind::Date:
      return W3cDateTime(value.IsDate() ? value.AsDate().serial
                                        : automation::ToDouble(value, Invariant()));
    case Kind::Number:
      return std::to_string(automation::ToLong(value, Invariant()));
    case Kind::Text:
      return automation::ToText(value, Invariant());
  }
  return {};
}

std::optional<Variant> ParseValue(std::string_view text, Kind kind) {
  switch (kind) {
    case Kind::Date:
      if (auto serial = ParseW3cDateTime(text)) return Variant(automation::DateValue{*serial});
      return std::nullopt;
    case Kind::Number: {
      double number = 0;
      if (!ParseNumber(text, number) || std::fabs(number) > 2147483647.0) return std::nullopt;
      return Variant(static_cast<std::int32_t>(number));
    }
    case Kind::Text:
      return Variant(UnescapeText(text));
  }
  return std::nullopt;
}

template <std::size_t N>
void WriteAll(pugi::xml_node root, const DocumentProperties& properties, const Property (&table)[N],
              bool dates_typed) {
  for (const auto& p : table) {
    const auto& value = properties.Get(p.index);
    if (!value || value->IsEmpty() || value->IsNull()) continue;
    auto node = root.append_child(p.element);
    if (dates_typed && p.kind == Kind::Date && p.index != DocumentProperties::kLastPrintDate) {
      node.append_attribute("xsi:type") = "dcterms:W3CDTF";
    }
    node.text() = EscapeText(ValueText(*value, p.kind)).c_str();
  }
}

template <std::size_t N>
void ReadAll(DocumentProperties& properties, const pugi::xml_node& root,
             const Property (&table)[N]) {
  for (const auto& p : table) {
    std::string_view local = p.element;
    if (const auto colon = local.find(':'); colon != std::string_view::npos) {
      local.remove_prefix(colon + 1);
    }
    if (auto node = Child(root, local)) {
      if (auto value = ParseValue(node.text().get(), p.kind)) properties.Set(p.index, *value);
    }
  }
}

}  // namespace

std::string W3cDateTime(double serial) {
  double day = std::floor(serial);
  auto milliseconds = std::llround((serial - day) * 86'400'000.0);
  if (milliseconds >= 86'400'000) {
    day += 1;
    milliseconds -= 86'400'000;
  }
  const auto date = automation::CivilFromSerial(day);
  const auto seconds = milliseconds / 1000;
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02lld:%02lld:%02lld", date.year, date.month,
                date.day, seconds / 3600, seconds / 60 % 60, seconds % 60);
  std::string text = buffer;
  if (milliseconds % 1000) {
    std::snprintf(buffer, sizeof buffer, ".%03lld", milliseconds % 1000);
    text += buffer;
  }
  return text + "Z";
}

std::optional<double> ParseW3cDateTime(std::string_view text) {
  int year = 0, month = 1, day = 1, hour = 0, minute = 0;
  double second = 0;
  int consumed = 0;
  const std::string s(text);
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &consumed) != 3) {
    return std::nullopt;
  }
  std::size_t at = static_cast<std::size_t>(consumed);
  double offset_minutes = 0;
  if (at < s.size() && s[at] == 'T') {
    int n = 0;
    if (std::sscanf(s.c_str() + at + 1, "%2d:%2d%n", &hour, &minute, &n) != 2) return std::nullopt;
    at += 1 + static_cast<std::size_t>(n);
    if (at < s.size() && s[at] == ':') {
      if (std::sscanf(s.c_str() + at + 1, "%lf%n", &second, &n) != 1) return std::nullopt;
      at += 1 + static_cast<std::size_t>(n);
    }
    if (at < s.size() && (s[at] == '+' || s[at] == '-')) {
      int oh = 0, om = 0;
      if (std::sscanf(s.c_str() + at + 1, "%2d:%2d", &oh, &om) != 2) return std::nullopt;
      offset_minutes = (s[at] == '+' ? 1 : -1) * (oh * 60 + om);
    }
  }
  // Years as the platform's dates have them; the scanned seconds may be any number ("nan").
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
      hour > 24 || minute < 0 || minute > 59 || !(second >= 0 && second < 61)) {
    return std::nullopt;
  }
  const double time = (hour * 3600 + minute * 60 + second - offset_minutes * 60) / 86400.0;
  return automation::DateSerial(year, month, day) + time;
}

std::string CorePropertiesXml(const DocumentProperties& properties) {
  pugi::xml_document document;
  auto root = NewRoot(document, "cp:coreProperties", ns::kCoreProperties);
  root.remove_attribute("xmlns");
  root.append_attribute("xmlns:cp") = ns::kCoreProperties;
  root.append_attribute("xmlns:dc") = ns::kDublinCore;
  root.append_attribute("xmlns:dcterms") = ns::kDublinCoreTerms;
  root.append_attribute("xmlns:xsi") = ns::kXsi;
  WriteAll(root, properties, kCore, true);
  return WriteXml(document);
}

std::string ExtendedPropertiesXml(const DocumentProperties& properties) {
  pugi::xml_document document;
  auto root = NewRoot(document, "Properties", ns::kExtendedProperties);
  root.append_attribute("xmlns:vt") = ns::kDocPropsVTypes;
  WriteAll(root, properties, kExtended, false);
  return WriteXml(document);
}

void ReadCoreProperties(DocumentProperties& properties, const std::string& part,
                        std::string_view part_name) {
  const auto document = ParseXml(part_name, part);
  ReadAll(properties, document.document_element(), kCore);
}

void ReadExtendedProperties(DocumentProperties& properties, const std::string& part,
                            std::string_view part_name) {
  const auto document = ParseXml(part_name, part);
  ReadAll(properties, document.document_element(), kExtended);
}

}  // namespace tableur::file

#include "tableur/file/style_codes.h"

#include <array>
#include <utility>

#include "engine/spreadsheet/constants.h"

namespace tableur::file {
namespace {

using namespace spreadsheet;

// Line styles the application has beyond those of the shared constants.
constexpr std::int32_t xlDashDot = 4;
constexpr std::int32_t xlDashDotDot = 5;
constexpr std::int32_t xlSlantDashDot = 13;

struct BorderName {
  std::string_view name;
  LineStyle line;
};
// In order of preference: the first entry of a line style is the one its other weights fall
// back to.
constexpr std::array<BorderName, 13> kBorders = {{
    {"thin", {xlContinuous, xlThin}},
    {"hair", {xlContinuous, xlHairline}},
    {"medium", {xlContinuous, xlMedium}},
    {"thick", {xlContinuous, xlThick}},
    {"dashed", {xlDash, xlThin}},
    {"mediumDashed", {xlDash, xlMedium}},
    {"dotted", {xlDot, xlThin}},
    {"double", {xlDouble, xlThick}},
    {"dashDot", {xlDashDot, xlThin}},
    {"mediumDashDot", {xlDashDot, xlMedium}},
    {"dashDotDot", {xlDashDotDot, xlThin}},
    {"mediumDashDotDot", {xlDashDotDot, xlMedium}},
    {"slantDashDot", {xlSlantDashDot, xlMedium}},
}};

template <std::size_t N>
using Names = std::array<std::pair<std::string_view, std::int32_t>, N>;

constexpr Names<19> kPatterns = {{
    {"none", xlPatternNone},
    {"solid", xlSolid},
    {"darkGray", xlGray75},
    {"mediumGray", xlGray50},
    {"lightGray", xlGray25},
    {"gray125", 17},
    {"gray0625", 18},
    {"darkHorizontal", xlHorizontal},
    {"darkVertical", xlVertical},
    {"darkDown", -4121},
    {"darkUp", -4162},
    {"darkGrid", 9},
    {"darkTrellis", 10},
    {"lightHorizontal", 11},
    {"lightVertical", 12},
    {"lightDown", 13},
    {"lightUp", 14},
    {"lightGrid", 15},
    {"lightTrellis", 16},
}};

constexpr Names<8> kHorizontal = {{
    {"general", xlGeneral},
    {"left", xlLeft},
    {"center", xlCenter},
    {"right", xlRight},
    {"fill", xlFill},
    {"justify", xlJustify},
    {"centerContinuous", xlCenterAcrossSelection},
    {"distributed", xlDistributed},
}};

constexpr Names<5> kVertical = {{
    {"bottom", xlBottom},
    {"top", xlTop},
    {"center", xlCenter},
    {"justify", xlJustify},
    {"distributed", xlDistributed},
}};

constexpr Names<5> kUnderlines = {{
    {"none", xlUnderlineStyleNone},
    {"single", xlUnderlineStyleSingle},
    {"double", xlUnderlineStyleDouble},
    {"singleAccounting", 4},
    {"doubleAccounting", 5},
}};

constexpr std::array<std::pair<std::int32_t, std::string_view>, 36> kBuiltinFormats = {{
    {0, "General"},
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13, "# ?\?/??"},
    {14, "m/d/yyyy"},
    {15, "d-mmm-yy"},
    {16, "d-mmm"},
    {17, "mmm-yy"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},
    {21, "h:mm:ss"},
    {22, "m/d/yyyy h:mm"},
    {37, "#,##0 ;(#,##0)"},
    {38, "#,##0 ;[Red](#,##0)"},
    {39, "#,##0.00;(#,##0.00)"},
    {40, "#,##0.00;[Red](#,##0.00)"},
    {41, R"(_(* #,##0_);_(* \(#,##0\);_(* "-"_);_(@_))"},
    {42, R"(_("$"* #,##0_);_("$"* \(#,##0\);_("$"* "-"_);_(@_))"},
    {43, R"(_(* #,##0.00_);_(* \(#,##0.00\);_(* "-"??_);_(@_))"},
    {44, R"(_("$"* #,##0.00_);_("$"* \(#,##0.00\);_("$"* "-"??_);_(@_))"},
    {45, "mm:ss"},
    {46, "[h]:mm:ss"},
    {47, "mm:ss.0"},
    {48, "##0.0E+0"},
    {49, "@"},
    {5, R"("$"#,##0_);\("$"#,##0\))"},
    {6, R"("$"#,##0_);[Red]\("$"#,##0\))"},
    {7, R"("$"#,##0.00_);\("$"#,##0.00\))"},
    {8, R"("$"#,##0.00_);[Red]\("$"#,##0.00\))"},
}};

// Only these are written by number: their codes mean the same in every locale, and every
// reader knows them. The others travel spelled out.
constexpr std::array<std::int32_t, 9> kWrittenById = {0, 1, 2, 3, 4, 9, 10, 11, 49};

template <std::size_t N>
std::string_view NameOf(const Names<N>& names, std::int32_t value) {
  for (const auto& [name, v] : names) {
    if (v == value) return name;
  }
  return names.front().first;
}

template <std::size_t N>
std::int32_t ValueOf(const Names<N>& names, std::string_view name) {
  for (const auto& [n, v] : names) {
    if (n == name) return v;
  }
  return names.front().second;
}

}  // namespace

std::string_view BorderStyleName(LineStyle line) {
  if (line.line_style == xlLineStyleNone) return {};
  const BorderName* fallback = nullptr;
  for (const auto& b : kBorders) {
    if (b.line.line_style != line.line_style) continue;
    if (b.line.weight == line.weight) return b.name;
    if (!fallback) fallback = &b;
  }
  return fallback ? fallback->name : kBorders.front().name;
}

std::optional<LineStyle> BorderStyleFromName(std::string_view name) {
  for (const auto& b : kBorders) {
    if (b.name == name) return b.line;
  }
  return std::nullopt;
}

std::string_view PatternName(std::int32_t pattern) {
  return NameOf(kPatterns, pattern);
}
std::int32_t PatternFromName(std::string_view name) {
  return ValueOf(kPatterns, name);
}
std::string_view HorizontalName(std::int32_t alignment) {
  return NameOf(kHorizontal, alignment);
}
std::int32_t HorizontalFromName(std::string_view name) {
  return ValueOf(kHorizontal, name);
}
std::string_view VerticalName(std::int32_t alignment) {
  return NameOf(kVertical, alignment);
}
std::int32_t VerticalFromName(std::string_view name) {
  return ValueOf(kVertical, name);
}
std::string_view UnderlineName(std::int32_t underline) {
  return NameOf(kUnderlines, underline);
}
std::int32_t UnderlineFromName(std::string_view name) {
  // "<u/>" without a value is a single underline.
  if (name.empty()) return xlUnderlineStyleSingle;
  return ValueOf(kUnderlines, name);
}

std::int32_t TextRotation(std::int32_t orientation) {
  switch (orientation) {
    case xlHorizontal:
      return 0;
    case xlVertical:
      return 255;
    case xlUpward:
      return 90;
    case xlDownward:
      return 180;
    default:
      if (orientation >= 0 && orientation <= 90) return orientation;
      if (orientation < 0 && orientation >= -90) return 90 - orientation;
      return 0;
  }
}

std::int32_t OrientationFromRotation(std::int32_t rotation) {
  if (rotation == 0) return xlHorizontal;
  if (rotation == 255) return xlVertical;
  if (rotation == 90) return xlUpward;
  if (rotation == 180) return xlDownward;
  if (rotation > 0 && rotation < 90) return rotation;
  if (rotation > 90 && rotation < 180) return 90 - rotation;
  return xlHorizontal;
}

std::optional<std::int32_t> BuiltinNumberFormatId(std::string_view code) {
  for (const auto id : kWrittenById) {
    for (const auto& [n, c] : kBuiltinFormats) {
      if (n == id && c == code) return id;
    }
  }
  return std::nullopt;
}

std::optional<std::string> BuiltinNumberFormat(std::int32_t id) {
  for (const auto& [n, c] : kBuiltinFormats) {
    if (n == id) return std::string(c);
  }
  return std::nullopt;
}

}  // namespace tableur::file

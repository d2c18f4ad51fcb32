#pragma once

// The spelling of format attributes in a package, each against the application's constants.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tableur::file {

// A line style with its weight, as one border style of a package ("thin", "mediumDashed").
struct LineStyle {
  std::int32_t line_style;
  std::int32_t weight;
};
// "" for a bare edge.
std::string_view BorderStyleName(LineStyle line);
// None for "none", an empty or an unknown name.
std::optional<LineStyle> BorderStyleFromName(std::string_view name);

std::string_view PatternName(std::int32_t pattern);
std::int32_t PatternFromName(std::string_view name);

std::string_view HorizontalName(std::int32_t alignment);
std::int32_t HorizontalFromName(std::string_view name);
std::string_view VerticalName(std::int32_t alignment);
std::int32_t VerticalFromName(std::string_view name);

// The text rotation of a package: 0 to 90 counter-clockwise, 91 to 180 clockwise, 255 stacked.
std::int32_t TextRotation(std::int32_t orientation);
std::int32_t OrientationFromRotation(std::int32_t rotation);

std::string_view UnderlineName(std::int32_t underline);
std::int32_t UnderlineFromName(std::string_view name);

// The number formats every package knows by number without stating them.
std::optional<std::int32_t> BuiltinNumberFormatId(std::string_view code);
std::optional<std::string> BuiltinNumberFormat(std::int32_t id);

}  // namespace tableur::file

#pragma once

// Colours between the application's colour indexes and the colour elements of a package.

#include <cstdint>
#include <pugixml.hpp>

namespace tableur::file {

// What a colour element names, seen from the application's palette.
enum class ColorUse : std::uint8_t { Font, Border, Fill };

// Appends to `parent` the colour element `name` for `index` (1 to 56, xlColorIndexAutomatic)
// as the palette entry it is ("indexed" 8 to 63, 64 for automatic); xlColorIndexNone writes
// nothing.
void WriteColor(pugi::xml_node parent, const char* name, std::int32_t index);

// The colour index that a colour element stands for: a palette entry, automatic, or the
// palette's closest colour to an RGB or theme colour written by another application.
// A missing element is no colour for a fill, automatic for the rest.
std::int32_t ReadColor(const pugi::xml_node& element, ColorUse use);

// The palette's entry closest to an RGB colour (0xRRGGBB).
std::int32_t NearestColorIndex(std::uint32_t rgb);

}  // namespace tableur::file

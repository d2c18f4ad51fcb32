#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace host::script {

// A colour of the application's palette as its colour menus name it.
struct NamedColour {
  std::int32_t index;        // 1 to 56
  std::string_view english;  // "dark-red"
  std::string_view french;   // "rouge-foncé"
};

// The forty colours of the font and fill colour menus, in the menus' order.
const std::vector<NamedColour>& Palette();

// The colour index of a palette name in either language, letter case, accents, spaces and
// "-" ignored ("Dark Red", "rouge foncé", "gris-25%"); none for another word.
std::optional<std::int32_t> ColourByName(std::string_view name);

}  // namespace host::script

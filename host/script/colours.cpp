#include "host/script/colours.h"

#include <string>

#include "host/script/words.h"

namespace host::script {

namespace {

std::string ColourKey(std::string_view name) {
  std::string key;
  for (const char c : Folded(name)) {
    if (c != '%') key += c;
  }
  if (key.starts_with("grey")) key.replace(0, 4, "gray");
  return key;
}

}  // namespace

const std::vector<NamedColour>& Palette() {
  static const std::vector<NamedColour> palette = {
      {1, "black", "noir"},
      {53, "brown", "brun"},
      {52, "olive-green", "vert-olive"},
      {51, "dark-green", "vert-foncé"},
      {49, "dark-teal", "sarcelle-foncé"},
      {11, "dark-blue", "bleu-foncé"},
      {55, "indigo", "indigo"},
      {56, "gray-80%", "gris-80%"},
      {9, "dark-red", "rouge-foncé"},
      {46, "orange", "orange"},
      {12, "dark-yellow", "jaune-foncé"},
      {10, "green", "vert"},
      {14, "teal", "sarcelle"},
      {5, "blue", "bleu"},
      {47, "blue-gray", "bleu-gris"},
      {16, "gray-50%", "gris-50%"},
      {3, "red", "rouge"},
      {45, "light-orange", "orange-clair"},
      {43, "lime", "citron-vert"},
      {50, "sea-green", "vert-mer"},
      {42, "aqua", "bleu-vert"},
      {41, "light-blue", "bleu-clair"},
      {13, "violet", "violet"},
      {48, "gray-40%", "gris-40%"},
      {7, "pink", "rose-vif"},
      {44, "gold", "or"},
      {6, "yellow", "jaune"},
      {4, "bright-green", "vert-vif"},
      {8, "turquoise", "turquoise"},
      {33, "sky-blue", "bleu-ciel"},
      {54, "plum", "prune"},
      {15, "gray-25%", "gris-25%"},
      {38, "rose", "rose-pâle"},
      {40, "tan", "brun-clair"},
      {36, "light-yellow", "jaune-clair"},
      {35, "light-green", "vert-clair"},
      {34, "light-turquoise", "turquoise-clair"},
      {37, "pale-blue", "bleu-pâle"},
      {39, "lavender", "lavande"},
      {2, "white", "blanc"},
  };
  return palette;
}

std::optional<std::int32_t> ColourByName(std::string_view name) {
  const std::string key = ColourKey(name);
  if (key.empty()) return std::nullopt;
  for (const auto& c : Palette()) {
    if (ColourKey(c.english) == key || ColourKey(c.french) == key) return c.index;
  }
  return std::nullopt;
}

}  // namespace host::script

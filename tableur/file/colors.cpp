#include "tableur/file/colors.h"

#include <array>
#include <charconv>
#include <string_view>

#include "engine/spreadsheet/constants.h"
#include "tableur/file/xml.h"
#include "tableur/model/palette.h"

namespace tableur::file {
namespace {

// The colours of the default theme of later versions, by theme index (light 1, dark 1,
// light 2, dark 2, six accents, two hyperlinks).
constexpr std::array<std::uint32_t, 12> kThemeColors = {
    0xFFFFFF, 0x000000, 0xEEECE1, 0x1F497D, 0x4F81BD, 0xC0504D,
    0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646, 0x0000FF, 0x800080,
};

// The entries 0 to 7 of a package's indexed colours repeat the first eight of the palette.
constexpr std::int32_t kFirstPaletteEntry = 8;
constexpr std::int32_t kSystemForeground = 64;
constexpr std::int32_t kSystemBackground = 65;

}  // namespace

std::int32_t NearestColorIndex(std::uint32_t rgb) {
  const auto r = static_cast<int>((rgb >> 16) & 0xFF);
  const auto g = static_cast<int>((rgb >> 8) & 0xFF);
  const auto b = static_cast<int>(rgb & 0xFF);
  std::int32_t best = 1;
  long best_distance = -1;
  for (std::size_t i = 0; i < model::kDefaultPalette.size(); ++i) {
    const auto c = model::kDefaultPalette[i];
    const long dr = r - static_cast<int>((c >> 16) & 0xFF);
    const long dg = g - static_cast<int>((c >> 8) & 0xFF);
    const long db = b - static_cast<int>(c & 0xFF);
    const long distance = dr * dr + dg * dg + db * db;
    if (best_distance < 0 || distance < best_distance) {
      best = static_cast<std::int32_t>(i + 1);
      best_distance = distance;
    }
  }
  return best;
}

void WriteColor(pugi::xml_node parent, const char* name, std::int32_t index) {
  if (index == spreadsheet::xlColorIndexNone) return;
  auto element = parent.append_child(name);
  if (index >= 1 && index <= 56) {
    element.append_attribute("indexed") = index + kFirstPaletteEntry - 1;
  } else {
    element.append_attribute("indexed") = kSystemForeground;
  }
}

std::int32_t ReadColor(const pugi::xml_node& element, ColorUse use) {
  if (!element) {
    return use == ColorUse::Fill ? spreadsheet::xlColorIndexNone
                                 : spreadsheet::xlColorIndexAutomatic;
  }
  if (XmlBool(element.attribute("auto"), false)) return spreadsheet::xlColorIndexAutomatic;
  if (auto indexed = element.attribute("indexed")) {
    const int n = indexed.as_int(-1);
    if (n >= 0 && n < kFirstPaletteEntry) return n + 1;
    if (n >= kFirstPaletteEntry && n < kFirstPaletteEntry + 56) return n - kFirstPaletteEntry + 1;
    if (n == kSystemBackground && use == ColorUse::Fill) return 2;
    return spreadsheet::xlColorIndexAutomatic;
  }
  if (auto theme = element.attribute("theme")) {
    const int n = theme.as_int(-1);
    // Text in the theme's dark colour is the automatic colour of a font.
    if (n == 1 && use == ColorUse::Font) return spreadsheet::xlColorIndexAutomatic;
    if (n >= 0 && n < static_cast<int>(kThemeColors.size())) {
      return NearestColorIndex(kThemeColors[static_cast<std::size_t>(n)]);
    }
    return spreadsheet::xlColorIndexAutomatic;
  }
  if (auto rgb = element.attribute("rgb")) {
    std::string_view text = rgb.value();
    if (text.size() == 8) text.remove_prefix(2);  // alpha
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (ec == std::errc() && end == text.data() + text.size() && text.size() == 6) {
      return NearestColorIndex(value);
    }
  }
  return spreadsheet::xlColorIndexAutomatic;
}

}  // namespace tableur::file

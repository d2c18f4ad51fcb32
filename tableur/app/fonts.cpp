#include "tableur/app/fonts.h"

#include <algorithm>
#include <array>

namespace tableur::app {

namespace {

// The fonts of a Windows XP machine with Office 2003, as the font box lists them.
constexpr std::array<std::string_view, 32> kInstalledFonts = {
    "Arial",
    "Arial Black",
    "Arial Narrow",
    "Book Antiqua",
    "Bookman Old Style",
    "Century Gothic",
    "Comic Sans MS",
    "Courier",
    "Courier New",
    "Estrangelo Edessa",
    "Franklin Gothic Medium",
    "Garamond",
    "Georgia",
    "Impact",
    "Lucida Console",
    "Lucida Sans Unicode",
    "Marlett",
    "Microsoft Sans Serif",
    "Monotype Corsiva",
    "MS Sans Serif",
    "MS Serif",
    "Palatino Linotype",
    "Symbol",
    "Sylfaen",
    "System",
    "Tahoma",
    "Times New Roman",
    "Trebuchet MS",
    "Verdana",
    "Webdings",
    "Wingdings",
    "Wingdings 2",
};

// Font names are ASCII: their letter case folds without a locale.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

}  // namespace

std::string InstalledFontSpelling(std::string_view typed) {
  for (std::string_view font : kInstalledFonts) {
    if (SameIgnoringCase(font, typed)) return std::string(font);
  }
  return std::string(typed);
}

}  // namespace tableur::app

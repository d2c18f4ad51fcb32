#include <array>
#include <string>

#include "platform/runtime/text.h"
#include "tableur/numfmt/code.h"

namespace tableur::numfmt {

namespace {

constexpr const char* kEnglishMonths[12] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
constexpr const char* kEnglishMonthAbbrev[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kEnglishDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
constexpr const char* kEnglishDayAbbrev[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

constexpr const char* kFrenchMonths[12] = {"janvier",   "février", "mars",     "avril",
                                           "mai",       "juin",    "juillet",  "août",
                                           "septembre", "octobre", "novembre", "décembre"};
constexpr const char* kFrenchMonthAbbrev[12] = {"janv.", "févr.", "mars",  "avr.", "mai",  "juin",
                                                "juil.", "août",  "sept.", "oct.", "nov.", "déc."};
constexpr const char* kFrenchDays[7] = {"dimanche", "lundi",    "mardi", "mercredi",
                                        "jeudi",    "vendredi", "samedi"};
constexpr const char* kFrenchDayAbbrev[7] = {"dim.", "lun.", "mar.", "mer.",
                                             "jeu.", "ven.", "sam."};

constexpr DateNames kEnglish{kEnglishMonths, kEnglishMonthAbbrev, kEnglishDays, kEnglishDayAbbrev};
constexpr DateNames kFrench{kFrenchMonths, kFrenchMonthAbbrev, kFrenchDays, kFrenchDayAbbrev};

struct ColorWords {
  std::int32_t index;
  const char* english;
  const char* french;
};

// The eight colours a code can name, with their places in the palette.
constexpr std::array<ColorWords, 8> kColors{{
    {1, "Black", "Noir"},
    {2, "White", "Blanc"},
    {3, "Red", "Rouge"},
    {4, "Green", "Vert"},
    {5, "Blue", "Bleu"},
    {6, "Yellow", "Jaune"},
    {7, "Magenta", "Magenta"},
    {8, "Cyan", "Cyan"},
}};

}  // namespace

const DateNames& NamesFor(std::uint32_t language) {
  return language == 1036 ? kFrench : kEnglish;
}

std::optional<int> MonthFromName(std::string_view word, std::uint32_t language) {
  std::string w = automation::text::LCase(word);
  if (!w.empty() && w.back() == '.') w.pop_back();
  if (w.empty()) return std::nullopt;
  const DateNames& names = NamesFor(language);
  for (int m = 0; m < 12; ++m) {
    std::string abbrev = automation::text::LCase(names.month_abbrev[m]);
    if (!abbrev.empty() && abbrev.back() == '.') abbrev.pop_back();
    if (w == automation::text::LCase(names.months[m]) || w == abbrev) return m + 1;
  }
  return std::nullopt;
}

std::optional<std::int32_t> ColorIndex(std::string_view word, std::uint32_t language) {
  const std::string upper = automation::text::UCase(word);
  for (const auto& c : kColors) {
    if (upper == automation::text::UCase(language == 1036 ? c.french : c.english)) return c.index;
  }
  const std::string prefix = language == 1036 ? "COULEUR" : "COLOR";
  if (upper.size() > prefix.size() && upper.compare(0, prefix.size(), prefix) == 0) {
    const std::string digits = upper.substr(prefix.size());
    if (digits.size() <= 2 && digits.find_first_not_of("0123456789") == std::string::npos) {
      const int n = std::stoi(digits);
      if (n >= 1 && n <= 56) return n;
    }
  }
  return std::nullopt;
}

std::string ColorWord(std::int32_t index, std::uint32_t language) {
  for (const auto& c : kColors) {
    if (c.index == index) return language == 1036 ? c.french : c.english;
  }
  return (language == 1036 ? "Couleur" : "Color") + std::to_string(index);
}

}  // namespace tableur::numfmt

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/runtime/regional_settings.h"
#include "tableur/formula/value.h"

// Number formats: what a cell shows (Range.Text) for a format code, and the code in the
// user's notation (NumberFormatLocal).
namespace tableur::numfmt {

// The application's language (1036 French, 1033 English) and the user's regional settings:
// the separators a code's "," and "." show, the words of Booleans and error values, the day
// and month names of dates.
struct Locale {
  std::uint32_t language = 1036;
  automation::RegionalSettings settings;

  static Locale French();
  static Locale UnitedStates();
};

// What a cell shows: the text and the colour a section names ([Red]: palette index 3).
struct Shown {
  std::string text;
  std::optional<std::int32_t> color;
};

// A parsed format code in English notation ("General", "#,##0.00", "d-mmm",
// "[Red]0;[Blue]-0", "[$€-40C] #,##0"). Up to four sections: positive; negative; zero; text.
class Format {
 public:
  // Fails with error 1004 when the code is not a number format.
  static Format Parse(std::string_view code);

  Shown Show(const formula::Value& value, const Locale& locale) const;
  // A date or time format: a cell's number shown with it reads back as a Date.
  bool IsDate() const;
  const std::string& Code() const;

  Format(const Format&);
  Format& operator=(const Format&);
  Format(Format&&) noexcept;
  Format& operator=(Format&&) noexcept;
  ~Format();

  struct Parsed;

 private:
  explicit Format(std::shared_ptr<const Parsed> parsed) : parsed_(std::move(parsed)) {}
  std::shared_ptr<const Parsed> parsed_;
};

// Range.Text of one value, for a code parsed on the spot.
std::string Text(const formula::Value& value, std::string_view code, const Locale& locale);
bool IsDateFormat(std::string_view code);

// NumberFormatLocal: the code in the user's notation. In the French application "General" is
// "Standard", the thousands separator is the settings' own (a no-break space shows as an
// ordinary space), the decimal separator is the settings' and the date letters are j, m, a.
std::string ToLocal(std::string_view code, const Locale& locale);
// The reverse, for writing NumberFormatLocal; fails with error 1004 for a code that is none.
std::string FromLocal(std::string_view local_code, const Locale& locale);

// A month's full or short name in the language ("mars", "févr.", "Mar"), letter case and a
// final "." ignored: 1 to 12.
std::optional<int> MonthFromName(std::string_view word, std::uint32_t language);

// Parsed codes by their text, so that a sheet parses each of its few codes once.
class FormatCache {
 public:
  const Format& Get(std::string_view code);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Format, Hash, std::equal_to<>> formats_;
};

}  // namespace tableur::numfmt

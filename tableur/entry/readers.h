#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/regional_settings.h"

// The readers of typed constants, each for one kind of entry.
namespace tableur::entry {

// A number read from what was typed, and the format the way it was typed implies (empty:
// none, the cell keeps its own).
struct Typed {
  double value = 0;
  std::string format;
  bool is_date = false;  // a date or a time: its format replaces any but a date format
};

// "1234,5", "1 234", "-12", "(12)", "12 %", "1,5E+3", "12 €", "$1,234.50", "1 1/2".
std::optional<Typed> ReadNumber(std::string_view text, const automation::RegionalSettings& rs);
// "3/3", "3/3/2004", "3-mars", "mars 2004", "10:30", "10:30 PM", "3/3/2004 10:30".
std::optional<Typed> ReadDateTime(std::string_view text, std::uint32_t language,
                                  const automation::RegionalSettings& rs);

// Without the spaces (and no-break spaces) around.
std::string_view Trim(std::string_view s);

}  // namespace tableur::entry

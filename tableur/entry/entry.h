#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/regional_settings.h"
#include "tableur/formula/formula.h"
#include "tableur/formula/value.h"

// What a person types into a cell, read as the application reads it.
namespace tableur::entry {

// The result of an entry: a constant or a formula, and the number format it brings.
struct Entry {
  formula::Value value;                     // the constant (Empty for a formula)
  std::optional<formula::Formula> formula;  // the formula, already in English notation
  // The format to give the cell (English code); empty: the cell keeps its own.
  std::string number_format;
};

// Reads `typed` as the application of `language` (1036, 1033) reads what a person types under
// the regional settings, into a cell whose number format is `cell_format`:
// a number ("1 234,5" in French: the settings' decimal mark and thousands separator),
// a percentage ("12%", "12,5 %"), a date ("3/3", "3/3/2004", "3-mars"), a time ("10:30"),
// a Boolean (VRAI/FAUX, TRUE/FALSE), an error value ("#N/A"), a formula ("=SOMME(B5;C5)",
// "+B5", "-B5"), a text after an apostrophe, and anything else a text as typed. A cell in the
// text format "@" takes everything as a text. A formula with a fault, and a text longer than
// a cell holds, fail with error 1004.
Entry Read(std::string_view typed, std::uint32_t language, const automation::RegionalSettings& rs,
           std::string_view cell_format = "General");

}  // namespace tableur::entry

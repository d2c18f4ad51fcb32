#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "tableur/formula/value.h"

// The words of the application's language in cells and formulas: Booleans and error values.
namespace tableur::formula {

inline constexpr std::uint32_t kEnglish = 1033;
inline constexpr std::uint32_t kFrench = 1036;

// "TRUE" / "VRAI".
std::string_view BooleanText(bool b, std::uint32_t language);
// "#NAME?" / "#NOM?".
std::string_view ErrorText(CellError e, std::uint32_t language);
// The words read back, letter case ignored.
std::optional<bool> ParseBoolean(std::string_view word, std::uint32_t language);
std::optional<CellError> ParseError(std::string_view word, std::uint32_t language);

}  // namespace tableur::formula

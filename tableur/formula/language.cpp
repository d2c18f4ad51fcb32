#include "tableur/formula/language.h"

#include <array>

#include "platform/runtime/text.h"

namespace tableur::formula {

namespace {

struct ErrorWords {
  CellError error;
  std::string_view english;
  std::string_view french;
};

constexpr std::array<ErrorWords, 7> kErrors{{
    {CellError::Null, "#NULL!", "#NUL!"},
    {CellError::Div0, "#DIV/0!", "#DIV/0!"},
    {CellError::Value, "#VALUE!", "#VALEUR!"},
    {CellError::Ref, "#REF!", "#REF!"},
    {CellError::Name, "#NAME?", "#NOM?"},
    {CellError::Num, "#NUM!", "#NOMBRE!"},
    {CellError::NA, "#N/A", "#N/A"},
}};

bool IsFrench(std::uint32_t language) {
  return language == kFrench;
}

}  // namespace

std::string_view BooleanText(bool b, std::uint32_t language) {
  if (IsFrench(language)) return b ? "VRAI" : "FAUX";
  return b ? "TRUE" : "FALSE";
}

std::string_view ErrorText(CellError e, std::uint32_t language) {
  for (const auto& w : kErrors) {
    if (w.error == e) return IsFrench(language) ? w.french : w.english;
  }
  return "#VALUE!";
}

std::optional<bool> ParseBoolean(std::string_view word, std::uint32_t language) {
  const std::string upper = automation::text::UCase(word);
  if (upper == BooleanText(true, language)) return true;
  if (upper == BooleanText(false, language)) return false;
  return std::nullopt;
}

std::optional<CellError> ParseError(std::string_view word, std::uint32_t language) {
  const std::string upper = automation::text::UCase(word);
  for (const auto& w : kErrors) {
    if (upper == (IsFrench(language) ? w.french : w.english)) return w.error;
  }
  return std::nullopt;
}

}  // namespace tableur::formula

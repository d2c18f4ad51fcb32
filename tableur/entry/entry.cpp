#include "tableur/entry/entry.h"

#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"
#include "platform/runtime/failure.h"
#include "tableur/entry/readers.h"
#include "tableur/formula/language.h"
#include "tableur/numfmt/number_format.h"

namespace tableur::entry {

namespace {

bool IsTextFormat(std::string_view code) {
  // The text format shows everything typed as a text, formulas included.
  return code == "@";
}

bool IsGeneral(std::string_view code) {
  std::string lower(code);
  for (char& c : lower)
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower == "general" || lower.empty();
}

bool IsDateCode(std::string_view code) {
  bool date = false;
  return automation::Succeeds([&] { date = numfmt::IsDateFormat(code); }) && date;
}

Entry Constant(formula::Value v) {
  Entry e;
  e.value = std::move(v);
  return e;
}

// A typed "+B5" or "-B5" is a formula; "+5" and "-5" are numbers, read before this.
bool StartsFormula(std::string_view typed) {
  if (typed.empty()) return false;
  if (typed.front() == '=') return true;
  return (typed.front() == '+' || typed.front() == '-') && typed.size() > 1;
}

}  // namespace

Entry Read(std::string_view typed, std::uint32_t language, const automation::RegionalSettings& rs,
           std::string_view cell_format) {
  if (typed.empty()) return {};
  if (!formula::FitsInACell(typed)) {
    throw automation::AutomationError(
        automation::errc::ApplicationDefined, "Microsoft Office Excel",
        "Text values are limited to " + std::to_string(formula::kMaxCellText) + " characters.");
  }
  if (IsTextFormat(cell_format)) return Constant(std::string(typed));
  if (typed.front() == '\'') return Constant(std::string(typed.substr(1)));
  const std::string_view trimmed = Trim(typed);

  if (auto number = ReadNumber(trimmed, rs)) {
    Entry e = Constant(number->value);
    if (IsGeneral(cell_format)) e.number_format = number->format;
    return e;
  }
  if (auto date = ReadDateTime(trimmed, language, rs)) {
    Entry e = Constant(date->value);
    if (!IsDateCode(cell_format)) e.number_format = date->format;
    return e;
  }
  if (auto b = formula::ParseBoolean(trimmed, language)) return Constant(*b);
  if (auto error = formula::ParseError(trimmed, language)) return Constant(*error);
  if (StartsFormula(typed)) {
    const std::string text = typed.front() == '=' ? std::string(typed) : "=" + std::string(typed);
    Entry e;
    e.formula = formula::Formula::Parse(text, formula::Notation::Local(language, rs));
    return e;
  }
  return Constant(std::string(typed));
}

}  // namespace tableur::entry

#include "tableur/formula/functions.h"

#include <array>

#include "platform/runtime/text.h"
#include "tableur/formula/language.h"

namespace tableur::formula {

namespace {

using F = FunctionId;

// In the order of FunctionId.
constexpr std::array<FunctionInfo, 36> kFunctions{{
    {F::Unknown, "", "", 0, kMaxArguments, false, false},
    {F::Sum, "SUM", "SOMME", 1, kMaxArguments, false, false},
    {F::Product, "PRODUCT", "PRODUIT", 1, kMaxArguments, false, false},
    {F::Average, "AVERAGE", "MOYENNE", 1, kMaxArguments, false, false},
    {F::Min, "MIN", "MIN", 1, kMaxArguments, false, false},
    {F::Max, "MAX", "MAX", 1, kMaxArguments, false, false},
    {F::Count, "COUNT", "NB", 1, kMaxArguments, false, false},
    {F::CountA, "COUNTA", "NBVAL", 1, kMaxArguments, false, false},
    {F::If, "IF", "SI", 2, 3, false, false},
    {F::Round, "ROUND", "ARRONDI", 2, 2, false, false},
    {F::RoundUp, "ROUNDUP", "ARRONDI.SUP", 2, 2, false, false},
    {F::RoundDown, "ROUNDDOWN", "ARRONDI.INF", 2, 2, false, false},
    {F::Int, "INT", "ENT", 1, 1, false, false},
    {F::Mod, "MOD", "MOD", 2, 2, false, false},
    {F::Sqrt, "SQRT", "RACINE", 1, 1, false, false},
    {F::Abs, "ABS", "ABS", 1, 1, false, false},
    {F::And, "AND", "ET", 1, kMaxArguments, false, false},
    {F::Or, "OR", "OU", 1, kMaxArguments, false, false},
    {F::Not, "NOT", "NON", 1, 1, false, false},
    {F::True, "TRUE", "VRAI", 0, 0, false, false},
    {F::False, "FALSE", "FAUX", 0, 0, false, false},
    {F::Today, "TODAY", "AUJOURDHUI", 0, 0, true, false},
    {F::Now, "NOW", "MAINTENANT", 0, 0, true, false},
    {F::Date, "DATE", "DATE", 3, 3, false, false},
    {F::Year, "YEAR", "ANNEE", 1, 1, false, false},
    {F::Month, "MONTH", "MOIS", 1, 1, false, false},
    {F::Day, "DAY", "JOUR", 1, 1, false, false},
    {F::Concatenate, "CONCATENATE", "CONCATENER", 1, kMaxArguments, false, false},
    {F::Len, "LEN", "NBCAR", 1, 1, false, false},
    {F::IsBlank, "ISBLANK", "ESTVIDE", 1, 1, false, false},
    {F::IsError, "ISERROR", "ESTERREUR", 1, 1, false, false},
    {F::NA, "NA", "NA", 0, 0, false, false},
    {F::Pi, "PI", "PI", 0, 0, false, false},
    {F::Argument, "ARGUMENT", "ARGUMENT", 1, 3, false, true},
    {F::Return, "RETURN", "RETOUR", 0, 1, false, true},
    {F::Directory, "DIRECTORY", "REPERTOIRE", 0, 1, true, true},
}};

constexpr bool InIdOrder() {
  for (std::size_t i = 0; i < kFunctions.size(); ++i) {
    if (static_cast<std::size_t>(kFunctions[i].id) != i) return false;
  }
  return true;
}
static_assert(InIdOrder(), "the function table follows FunctionId");

}  // namespace

const FunctionInfo& Info(FunctionId id) {
  return kFunctions[static_cast<std::size_t>(id)];
}

std::optional<FunctionId> FindFunction(std::string_view name, std::uint32_t language) {
  const std::string upper = automation::text::UCase(name);
  for (const auto& f : kFunctions) {
    if (f.id == F::Unknown) continue;
    if (upper == (language == kFrench ? f.french : f.english)) return f.id;
  }
  return std::nullopt;
}

std::string_view FunctionName(FunctionId id, std::uint32_t language) {
  const FunctionInfo& f = Info(id);
  return language == kFrench ? f.french : f.english;
}

}  // namespace tableur::formula

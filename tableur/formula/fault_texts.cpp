#include "tableur/formula/fault_texts.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/text.h"
#include "tableur/formula/language.h"

namespace tableur::formula {

namespace {

// The faults in English and in French.
constexpr std::pair<std::string_view, std::string_view> kFaults[] = {
    {"a formula starts with \"=\"", "une formule commence par « = »"},
    {"the formula is too long", "la formule est trop longue"},
    {"the formula is empty", "la formule est vide"},
    {"a closing parenthesis has no opening one",
     "une parenthèse fermante n'a pas de parenthèse ouvrante"},
    {"an argument separator is outside a function",
     "un séparateur d'arguments est hors d'une fonction"},
    {"an operator is missing before \"{}\"", "il manque un opérateur avant « {} »"},
    {"the formula has too many levels of nesting", "la formule a trop de niveaux d'imbrication"},
    {"an operand is missing at the end", "il manque un opérande à la fin"},
    {"an operand is missing before \"{}\"", "il manque un opérande avant « {} »"},
    {"a parenthesis is not closed", "une parenthèse n'est pas fermée"},
    {"a function takes at most 30 arguments", "une fonction prend au plus 30 arguments"},
    {"too few arguments for {}", "pas assez d'arguments pour {}"},
    {"too many arguments for {}", "trop d'arguments pour {}"},
    {"unknown operator \"{}\"", "opérateur « {} » inconnu"},
    {"a number's exponent has no digits", "l'exposant d'un nombre n'a pas de chiffres"},
    {"a number is too large", "un nombre est trop grand"},
    {"a text is not closed by a quotation mark", "un texte n'est pas fermé par un guillemet"},
    {"unknown error value", "valeur d'erreur inconnue"},
    {"a reference leaves the grid", "une référence sort de la grille"},
    {"a sheet name is not closed by an apostrophe",
     "un nom de feuille n'est pas fermé par une apostrophe"},
    {"a sheet name must be followed by \"!\"", "un nom de feuille doit être suivi de « ! »"},
    {"a sheet name is not valid", "un nom de feuille n'est pas valide"},
    {"a reference is not valid after the sheet name",
     "la référence qui suit le nom de feuille n'est pas valide"},
    {"\"{}\" is not a function name", "« {} » n'est pas un nom de fonction"},
    {"\"{}\" is not a valid name", "« {} » n'est pas un nom valide"},
};

}  // namespace

std::string FaultDescription(std::string_view formula, std::size_t offset, std::string_view what,
                             std::string_view detail, std::uint32_t language) {
  const bool french = language == kFrench;
  std::string text(what);
  if (french) {
    const auto it = std::find_if(std::begin(kFaults), std::end(kFaults),
                                 [&](const auto& f) { return f.first == what; });
    if (it != std::end(kFaults)) text = it->second;
  }
  if (const auto hole = text.find("{}"); hole != std::string::npos) {
    text.replace(hole, 2, detail);
  }
  std::string where;
  if (offset >= formula.size()) {
    where = french ? "à la fin de la formule" : "at the end of the formula";
  } else {
    const std::int32_t character = automation::text::Len(formula.substr(0, offset)) + 1;
    where = (french ? "caractère " : "character ") + std::to_string(character);
  }
  return (french ? "La formule contient une erreur : " : "The formula contains an error: ") + text +
         " (" + where + ").";
}

}  // namespace tableur::formula

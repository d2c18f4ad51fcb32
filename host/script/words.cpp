#include "host/script/words.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace host::script {

namespace {

// The plain letter of a Latin-1 letter with an accent, upper or lower case (U+00C0 to
// U+00FF); 0 for the others.
char PlainLetter(unsigned char code) {
  static constexpr char kPlain[] =
      "aaaaaaaceeeeiiiidnooooo\0ouuuuyts"   // U+00C0 to U+00DF
      "aaaaaaaceeeeiiiidnooooo\0ouuuuyty";  // U+00E0 to U+00FF
  return kPlain[code - 0xC0];
}

// French words for the commands' keywords, folded; a word may stand for a keyword of each of
// several commands ("bas": fill down, align at the bottom).
constexpr std::pair<std::string_view, std::string_view> kFrenchKeywords[] = {
    {"oui", "on"},
    {"non", "off"},
    {"coche", "on"},
    {"cochee", "on"},
    {"decoche", "off"},
    {"decochee", "off"},
    {"grise", "mixed"},
    {"grisee", "mixed"},
    {"mixte", "mixed"},
    {"afficher", "show"},
    {"masquer", "hide"},
    {"tout", "all"},
    {"contenu", "contents"},
    {"commentaires", "notes"},
    {"bas", "down"},
    {"bas", "bottom"},
    {"haut", "top"},
    {"haut", "up"},
    {"droite", "right"},
    {"gauche", "left"},
    {"centre", "center"},
    {"standard", "general"},
    {"justifie", "justify"},
    {"contour", "outline"},
    {"interieur", "inside"},
    {"aucun", "none"},
    {"aucune", "none"},
    {"simple", "single"},
    {"continu", "continuous"},
    {"tirets", "dash"},
    {"pointilles", "dot"},
    {"fin", "thin"},
    {"moyen", "medium"},
    {"epais", "thick"},
    {"plein", "solid"},
    {"enregistrer", "save"},
    {"oui", "save"},
    {"abandonner", "discard"},
    {"non", "discard"},
    // The answers an English speaker gives the question about saving changes.
    {"yes", "save"},
    {"no", "discard"},
    {"reduire", "minimize"},
    {"agrandir", "maximize"},
    {"debut", "begin"},
    {"fin", "end"},
    {"flottante", "float"},
    // The kinds of `format`, as Format > Cellule names its tabs.
    {"nombre", "number-local"},
    {"police", "font"},
    {"alignement", "align"},
    {"aligner", "align"},
    {"bordure", "border"},
    {"bordures", "border"},
    {"borders", "border"},  // as English speakers name them
    {"remplissage", "fill"},
    {"motifs", "fill"},
    // The options' names (`gras=oui`).
    {"nom", "name"},
    {"taille", "size"},
    {"gras", "bold"},
    {"italique", "italic"},
    {"barre", "strike"},
    {"exposant", "super"},
    {"indice", "sub"},
    {"souligne", "underline"},
    {"soulignement", "underline"},
    {"couleur", "color"},
    {"horizontale", "horizontal"},
    {"verticale", "vertical"},
    {"renvoi", "wrap"},
    {"epaisseur", "weight"},
    {"motif", "pattern"},
    {"couleurmotif", "pattern-color"},
    {"verrouille", "locked"},
    {"verrouillee", "locked"},
    {"masque", "hidden"},
    {"masquee", "hidden"},
};

}  // namespace

bool NamesKeyword(std::string_view typed, std::string_view keyword) {
  const std::string folded = Folded(typed);
  if (folded == Folded(keyword)) return true;
  return std::any_of(std::begin(kFrenchKeywords), std::end(kFrenchKeywords),
                     [&](const auto& k) { return k.first == folded && k.second == keyword; });
}

std::string Folded(std::string_view word) {
  std::string out;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const auto c = static_cast<unsigned char>(word[i]);
    if (c == ' ' || c == '-' || c == '_') continue;
    if (c < 0x80) {
      out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      continue;
    }
    // U+00C0 to U+00FF are the two bytes C3 80 to C3 BF.
    if (c == 0xC3 && i + 1 < word.size()) {
      const auto next = static_cast<unsigned char>(word[i + 1]);
      if (next >= 0x80 && next <= 0xBF) {
        if (const char plain = PlainLetter(static_cast<unsigned char>(next + 0x40))) {
          out += plain;
          ++i;
          continue;
        }
      }
    }
    out += static_cast<char>(c);
  }
  return out;
}

std::size_t EditDistance(std::string_view a, std::string_view b) {
  // Optimal string alignment distance, over three rows.
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j)
    previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
    }
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

}  // namespace host::script

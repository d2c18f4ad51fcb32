#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host::script {

// A word as the prompt compares names: lower case, the accents of French letters dropped,
// and spaces, "-" and "_" left out ("Étape" and "etape", "Dark Red" and "dark-red" match).
std::string Folded(std::string_view word);

// How many letters must be inserted, deleted, replaced or swapped with their neighbour to
// turn one word into the other (counted in bytes).
std::size_t EditDistance(std::string_view a, std::string_view b);

// Whether `typed` names the commands' keyword `keyword` ("on", "show", "all", "down"...):
// the keyword itself or a French word for it ("oui", "afficher", "tout", "bas"), folded.
bool NamesKeyword(std::string_view typed, std::string_view keyword);

}  // namespace host::script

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

}  // namespace host::script

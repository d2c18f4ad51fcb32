#pragma once

#include <string_view>

namespace platform::machine {

// Whether an entry name matches a listing pattern, without regard to letter case: "*" stands
// for any characters, "?" for one; "*.*" matches every name and a pattern ending with "."
// only names without an extension ("*." lists "README" but not "a.xls").
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace platform::machine

#pragma once

#include <string>
#include <string_view>

namespace tableur::app {

// The font box of the Formatting toolbar takes a name typed in any case and applies the
// installed font it names, spelled as installed; a name it does not know is applied as typed.
std::string InstalledFontSpelling(std::string_view typed);

}  // namespace tableur::app

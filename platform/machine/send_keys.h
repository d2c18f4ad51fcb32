#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::machine {

// The keystrokes of a key text in the keystroke service's notation, one per element, each
// written as that notation writes a single key: the modifiers "+" (shift), "^" (control) and
// "%" (alt) in this order, then a character or a key name in braces, names in upper case and
// their short forms ("{ESCAPE}" is "{ESC}", "~" is "{ENTER}", "+(ab)" is "+a" then "+b",
// "{TAB 2}" is "{TAB}" twice). A text it cannot read fails with error 5.
std::vector<std::string> ParseKeys(std::string_view keys);

}  // namespace platform::machine

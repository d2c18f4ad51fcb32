#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host::session {

class Session;

// A key the person presses in the application, in SendKeys notation ("{ESC}", "^{RIGHT}"
// for Ctrl+Right, "^b"): Escape, Enter, Tab and the arrows, Ctrl+arrows and Ctrl+Home to
// move the active cell as the application does, F2 to edit the active cell, Ctrl+F1 for the
// task pane, and the application's shortcuts for filling down and right (Ctrl+B and Ctrl+D in
// the French application, Ctrl+D and Ctrl+R in the English one). Another key fails with
// error 5, as the application ignores it.
void PressKey(Session& session, const std::string& keys);

// Where Ctrl+arrow goes from `from` along a line of cells (`filled` says which hold a value,
// position 1 first), moving by `step` (+1 or -1): to the end of the block of filled cells it
// is in, or to the next filled cell, or to the line's end.
std::int32_t EndOfBlock(const std::vector<bool>& filled, std::int32_t from, int step);

}  // namespace host::session

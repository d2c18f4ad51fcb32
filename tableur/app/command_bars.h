#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tableur::app {

// One of the application's command bars: a menu bar, a toolbar or a shortcut menu.
struct CommandBarState {
  enum class Kind : std::uint8_t { MenuBar, Toolbar, Popup };
  std::string name;        // "Standard", "Task Pane"
  std::string name_local;  // the French application's name ("Mise en forme")
  Kind kind = Kind::Toolbar;
  bool visible = false;
  bool enabled = true;
  std::int32_t position = 4;  // msoBarFloating
  // Both names folded once, for lookups by name.
  std::string key;
  std::string key_local;
};

// The command bars of Excel 2003 in their order, as a new instance starts with them.
std::vector<CommandBarState> DefaultCommandBars();

// The 1-based index of the bar whose name (or French name) matches, letter case ignored;
// 0 when none does.
std::int32_t FindCommandBar(const std::vector<CommandBarState>& bars, std::string_view name);

}  // namespace tableur::app

#pragma once

// Windows paths as the user types them, and their lexical resolution against a current folder.
// Nothing here touches the disk.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::machine {

// A path as typed: an optional drive, whether it starts at a root, and its names.
struct PathSyntax {
  std::optional<char> drive;  // upper case
  bool rooted = false;
  std::vector<std::string> names;  // as typed, "." and ".." included
  bool trailing_separator = false;
};

// An absolute path on a drive: the names from the root down (none for the root itself).
struct WindowsPath {
  char drive = 'C';
  std::vector<std::string> names;

  bool IsRoot() const { return names.empty(); }
  WindowsPath Parent() const;
  WindowsPath Child(std::string name) const;
  // "C:\" for the root, "C:\a\b" otherwise.
  std::string ToString() const;
  bool operator==(const WindowsPath&) const = default;
};

// Splits a typed path; "\" and "/" both separate names. A UNC path ("\\server\share") or a
// host path ("/tmp/x") fails with error 76.
PathSyntax SplitPath(std::string_view text);

// The absolute path of `syntax`: its names after `base`, the current folder of the path's drive
// (the caller picks it), unless the path is rooted. "." is skipped, ".." goes up one folder and
// fails with error 76 above the root. A name with a character the platform refuses (<>:"|?* or
// a control character), one that ends in a dot or a space (the platform would drop them and
// use another name) or a device's name (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, with
// any extension) fails with error 52; wildcards (* and ?) are accepted in the last name when
// `last_may_be_pattern`, and such a pattern keeps its dots.
WindowsPath Resolve(const PathSyntax& syntax, const WindowsPath& base, bool last_may_be_pattern);

// Raises a file error that names the path and what is wrong with it.
[[noreturn]] void RaisePathError(std::int32_t number, std::string_view path, std::string_view why);

// True when a name holds * or ?.
bool HasWildcards(std::string_view name);
// True when the platform can show this host name: none of the refused characters, no "\", no
// trailing dot or space, no device's name.
bool IsValidName(std::string_view name);
// True for the names of the devices ("CON", "nul.xls", "COM1.txt"): no file can bear them.
bool IsDeviceName(std::string_view name);

}  // namespace platform::machine

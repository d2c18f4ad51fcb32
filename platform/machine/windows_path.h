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
// fails with error 76 above the root. Trailing dots and spaces of a name are dropped, as the
// platform drops them. A name with a character the platform refuses (<>:"|?* or a control
// character) fails with error 52, except wildcards (* and ?) in the last name when
// `last_may_be_pattern`.
WindowsPath Resolve(const PathSyntax& syntax, const WindowsPath& base, bool last_may_be_pattern);

// Raises a file error that names the path and what is wrong with it.
[[noreturn]] void RaisePathError(std::int32_t number, std::string_view path, std::string_view why);

// True when a name holds * or ?.
bool HasWildcards(std::string_view name);
// True when the platform can show this host name: none of the refused characters, no "\".
bool IsValidName(std::string_view name);

}  // namespace platform::machine

#include "platform/machine/windows_path.h"

#include <utility>

#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"

namespace platform::machine {

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

bool IsRefused(unsigned char c) {
  if (c < 0x20) return true;
  switch (c) {
    case '<':
    case '>':
    case ':':
    case '"':
    case '|':
    case '/':
    case '\\':
      return true;
    default:
      return false;
  }
}

// The platform drops trailing dots and spaces of a name ("a.xls. " is "a.xls").
std::string TrimTrailingDotsAndSpaces(std::string name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' '))
    name.pop_back();
  return name;
}

}  // namespace

WindowsPath WindowsPath::Parent() const {
  WindowsPath p = *this;
  if (!p.names.empty()) p.names.pop_back();
  return p;
}

WindowsPath WindowsPath::Child(std::string name) const {
  WindowsPath p = *this;
  p.names.push_back(std::move(name));
  return p;
}

std::string WindowsPath::ToString() const {
  std::string s{drive, ':'};
  if (names.empty()) return s + "\\";
  for (const auto& n : names) {
    s += '\\';
    s += n;
  }
  return s;
}

void RaisePathError(std::int32_t number, std::string_view path, std::string_view why) {
  throw automation::AutomationError(number, automation::kRuntimeSource,
                                    automation::RuntimeDescription(number) + ": \"" +
                                        std::string(path) + "\" " + std::string(why));
}

bool HasWildcards(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

bool IsValidName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (IsRefused(static_cast<unsigned char>(c)) || c == '*' || c == '?') return false;
  }
  return true;
}

PathSyntax SplitPath(std::string_view text) {
  PathSyntax syntax;
  std::string_view rest = text;
  if (rest.size() >= 2 && rest[1] == ':') {
    const char letter = rest[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) {
      RaisePathError(automation::errc::BadFileNameOrNumber, text, "has no valid drive letter");
    }
    syntax.drive = static_cast<char>(letter & ~0x20);
    rest.remove_prefix(2);
  } else if (rest.size() >= 2 && IsSeparator(rest[0]) && IsSeparator(rest[1])) {
    RaisePathError(automation::errc::PathNotFound, text,
                   "is a network path, not on a mapped drive");
  } else if (!rest.empty() && rest[0] == '/') {
    RaisePathError(automation::errc::PathNotFound, text, "is a host path, not on a mapped drive");
  }
  if (!rest.empty() && IsSeparator(rest[0])) {
    syntax.rooted = true;
    rest.remove_prefix(1);
  }
  std::string name;
  for (char c : rest) {
    if (IsSeparator(c)) {
      // Repeated separators count as one, as the platform reads them.
      if (!name.empty()) syntax.names.push_back(std::move(name));
      name.clear();
      continue;
    }
    name += c;
  }
  if (!name.empty()) syntax.names.push_back(std::move(name));
  syntax.trailing_separator = !rest.empty() && IsSeparator(rest.back());
  return syntax;
}

WindowsPath Resolve(const PathSyntax& syntax, const WindowsPath& base, bool last_may_be_pattern) {
  WindowsPath path;
  path.drive = syntax.drive.value_or(base.drive);
  if (!syntax.rooted) path.names = base.names;
  for (std::size_t i = 0; i < syntax.names.size(); ++i) {
    const std::string& typed = syntax.names[i];
    const bool last = i + 1 == syntax.names.size() && !syntax.trailing_separator;
    if (typed == ".") continue;
    if (typed == "..") {
      if (path.names.empty()) {
        RaisePathError(automation::errc::PathNotFound, path.ToString() + typed,
                       "goes above the root of its drive");
      }
      path.names.pop_back();
      continue;
    }
    const bool pattern = last && last_may_be_pattern && HasWildcards(typed);
    for (char c : typed) {
      const bool wildcard = c == '*' || c == '?';
      if (IsRefused(static_cast<unsigned char>(c)) || (wildcard && !pattern)) {
        RaisePathError(automation::errc::BadFileNameOrNumber, typed,
                       "holds a character names cannot hold");
      }
    }
    // A pattern keeps its dots: "*." means the names without an extension.
    std::string name = pattern ? typed : TrimTrailingDotsAndSpaces(typed);
    if (name.empty()) continue;  // "..." and the like read as "."
    path.names.push_back(std::move(name));
  }
  return path;
}

}  // namespace platform::machine

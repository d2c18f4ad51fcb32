#include "platform/machine/windows_path.h"

#include <algorithm>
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

// A name the platform would silently shorten ("a.xls. " would be saved as "a.xls"): refused,
// so that nothing is ever saved under a name other than the one given.
bool EndsInDotOrSpace(std::string_view name) {
  return !name.empty() && (name.back() == '.' || name.back() == ' ');
}

bool EqualsUpper(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != upper[i]) return false;
  }
  return true;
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

bool IsDeviceName(std::string_view name) {
  // The part before the first dot names the device, whatever follows: "nul.xls" is NUL.
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ')
    stem.remove_suffix(1);
  for (const char* device : {"CON", "PRN", "AUX", "NUL"}) {
    if (EqualsUpper(stem, device)) return true;
  }
  return stem.size() == 4 &&
         (EqualsUpper(stem.substr(0, 3), "COM") || EqualsUpper(stem.substr(0, 3), "LPT")) &&
         stem[3] >= '1' && stem[3] <= '9';
}

bool HasWildcards(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

bool IsValidName(std::string_view name) {
  if (name.empty() || EndsInDotOrSpace(name) || IsDeviceName(name)) return false;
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
  syntax.trailing_separator = !rest.empty() && IsSeparator(rest.back());
  while (!rest.empty()) {
    std::size_t end = 0;
    while (end < rest.size() && !IsSeparator(rest[end]))
      ++end;
    // Repeated separators count as one, as the platform reads them.
    if (end > 0) syntax.names.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return syntax;
}

WindowsPath Resolve(const PathSyntax& syntax, const WindowsPath& base, bool last_may_be_pattern) {
  WindowsPath path;
  path.drive = syntax.drive.value_or(base.drive);
  path.names.reserve((syntax.rooted ? 0 : base.names.size()) + syntax.names.size());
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
    if (!pattern && EndsInDotOrSpace(typed)) {
      RaisePathError(automation::errc::BadFileNameOrNumber, typed,
                     "ends in a dot or a space, which names cannot");
    }
    if (!pattern && IsDeviceName(typed)) {
      RaisePathError(automation::errc::BadFileNameOrNumber, typed, "is the name of a device");
    }
    path.names.push_back(typed);
  }
  return path;
}

}  // namespace platform::machine

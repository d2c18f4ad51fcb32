#include "platform/machine/wildcard.h"

#include <string>

#include "platform/runtime/text.h"

namespace platform::machine {

namespace {

bool Glob(std::u32string_view name, std::u32string_view pattern) {
  std::size_t n = 0;
  std::size_t p = 0;
  std::size_t star = std::u32string_view::npos;  // last "*" seen in the pattern
  std::size_t resume = 0;                        // where the name resumes after it
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == U'*') {
      star = p++;
      resume = n;
    } else if (star != std::u32string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*')
    ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*") return true;
  std::u32string p = automation::text::Decode(automation::text::LCase(pattern));
  bool no_extension = false;
  while (!p.empty() && p.back() == U'.') {
    p.pop_back();
    no_extension = true;
  }
  const std::u32string n = automation::text::Decode(automation::text::LCase(name));
  if (no_extension && n.find(U'.') != std::u32string::npos) return false;
  return Glob(n, p);
}

}  // namespace platform::machine

#pragma once

#include <cstddef>
#include <string>

namespace host::output {

// The number of characters of a UTF-8 text, as a terminal's columns count them for the
// course's texts (no wide or combining characters there); terminal attributes
// ("\x1b[1;31m") take no column.
inline std::size_t DisplayWidth(const std::string& s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\x1b' && i + 1 < s.size() && s[i + 1] == '[') {
      while (i < s.size() && s[i] != 'm')
        ++i;
      continue;
    }
    n += (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
  }
  return n;
}

// The first `n` characters of a UTF-8 text.
inline std::string DisplayPrefix(const std::string& s, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && seen++ == n) break;
  }
  return s.substr(0, i);
}

}  // namespace host::output

#pragma once

#include <cstddef>
#include <string>

namespace host::output {

// The number of characters of a UTF-8 text, as a terminal's columns count them for the
// course's texts (no wide or combining characters there).
inline std::size_t DisplayWidth(const std::string& s) {
  std::size_t n = 0;
  for (const char c : s)
    n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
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

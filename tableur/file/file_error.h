#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tableur::file {

// A workbook file that cannot be read or written: damaged, foreign, too large, or a disk
// failure. The message says what is wrong without naming the file; the public entry points
// turn it into the application's failure, which does.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text of the file as a message quotes it: its first `length` characters, then "…" when it
// is longer (a damaged value may be megabytes long).
std::string Excerpt(std::string_view text, std::size_t length = 40);

}  // namespace tableur::file

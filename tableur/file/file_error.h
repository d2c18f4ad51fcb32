#pragma once

#include <stdexcept>
#include <string>

namespace tableur::file {

// A workbook file that cannot be read or written: damaged, foreign, too large, or a disk
// failure. The message says what is wrong without naming the file; the public entry points
// turn it into the application's failure, which does.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tableur::file

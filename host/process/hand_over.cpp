#include "host/process/hand_over.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "host/location/content_location.h"
#include "host/location/libreoffice_program.h"

namespace host::process {

int HandOver(const std::filesystem::path& program, char** argv,
             const std::filesystem::path& content) {
  const char* asked = std::getenv(location::kDataDirVariable);
  if ((!asked || !*asked) && ::setenv(location::kDataDirVariable, content.c_str(), 1) != 0) {
    return errno;
  }
  if (::setenv(location::kHandedOverVariable, "1", 1) != 0) return errno;
  ::execv(program.c_str(), argv);
  const int error = errno;
  ::unsetenv(location::kHandedOverVariable);
  return error;
}

bool TakeHandedOver() {
  const char* mark = std::getenv(location::kHandedOverVariable);
  const bool handed_over = mark && *mark;
  ::unsetenv(location::kHandedOverVariable);
  return handed_over;
}

}  // namespace host::process

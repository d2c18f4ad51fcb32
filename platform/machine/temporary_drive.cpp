#include "platform/machine/temporary_drive.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

std::filesystem::path NewTemporaryDriveFolder() {
  std::vector<std::filesystem::path> bases;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') bases.emplace_back(runtime);
  bases.emplace_back("/dev/shm");
  bases.push_back(std::filesystem::temp_directory_path());
  for (const auto& base : bases) {
    std::string pattern = (base / "d52807-XXXXXX").string();
    if (::mkdtemp(pattern.data())) return pattern;
  }
  throw std::runtime_error("cannot create a temporary folder in " + bases.back().string());
}

}  // namespace platform

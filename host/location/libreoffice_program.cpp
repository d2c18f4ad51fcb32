#include "host/location/libreoffice_program.h"

#include <unistd.h>

namespace host::location {

namespace fs = std::filesystem;

std::vector<fs::path> LibreOfficeProgramPlaces(const fs::path& program, const fs::path& relative) {
  if (program.empty()) return {};
  const fs::path folder = program.parent_path();
  return {folder / kLibreOfficeProgramName,
          (folder / relative / kLibreOfficeProgramName).lexically_normal()};
}

std::optional<fs::path> FindLibreOfficeProgram(const fs::path& program, const fs::path& relative) {
  for (const auto& place : LibreOfficeProgramPlaces(program, relative)) {
    std::error_code ec;
    if (fs::is_regular_file(place, ec) && ::access(place.c_str(), X_OK) == 0) return place;
  }
  return std::nullopt;
}

}  // namespace host::location

#pragma once

#include <filesystem>
#include <optional>
#include <vector>

// The LibreOffice part of the program: a second program, linked with the LibreOffice backend
// and its UNO libraries, to which d52807 hands a run with `--app libreoffice`. d52807 itself
// then loads none of LibreOffice's libraries.
namespace host::location {

inline constexpr const char* kLibreOfficeProgramName = "d52807-libreoffice";

// Set by the program for the one it hands over to, so that a run is handed over once only.
inline constexpr const char* kHandedOverVariable = "D52807_HANDED_OVER";

// Where the program looks for it, in order: beside itself (the build tree), then in the folder
// at `relative` from its own folder (an installation, "../lib/d52807"). None when the
// program cannot tell where it is.
std::vector<std::filesystem::path> LibreOfficeProgramPlaces(const std::filesystem::path& program,
                                                            const std::filesystem::path& relative);

// The first of those places that holds an executable file.
std::optional<std::filesystem::path> FindLibreOfficeProgram(const std::filesystem::path& program,
                                                            const std::filesystem::path& relative);

}  // namespace host::location

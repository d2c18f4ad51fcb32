#pragma once

#include <string>
#include <string_view>

namespace tableur::file {

// The names the application gives a meaning of its own ("Print_Area") are spelt with a
// prefix in a package ("_xlnm.Print_Area").
std::string PackageName(std::string_view name);
std::string NameFromPackage(std::string_view name);

}  // namespace tableur::file

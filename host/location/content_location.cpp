#include "host/location/content_location.h"

#include <string>
#include <vector>

namespace host::location {

namespace fs = std::filesystem;

ContentFolders FindContent(const char* from_environment, const fs::path& program,
                           const fs::path& relative) {
  const bool from_variable = from_environment && *from_environment;
  if (!from_variable && program.empty()) {
    throw ContentMissing(std::string("the program cannot tell its own folder; set ") +
                         kDataDirVariable + " to the course's content folder");
  }
  const fs::path root = from_variable ? fs::path(from_environment)
                                      : (program.parent_path() / relative).lexically_normal();
  const std::string origin = from_variable ? std::string("named by ") + kDataDirVariable
                                           : "beside the program " + program.string() + "; " +
                                                 kDataDirVariable + " may name another folder";

  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    throw ContentMissing("the course's content folder " + root.string() + " is missing (" + origin +
                         ")");
  }
  ContentFolders folders{root / "texts", root / "scenarios", root / "workbooks"};
  std::vector<std::string> missing;
  for (const fs::path* part : {&folders.texts, &folders.scenarios, &folders.workbooks}) {
    if (!fs::is_directory(*part, ec)) missing.push_back(part->filename().string());
  }
  if (!missing.empty()) {
    std::string names;
    for (const auto& name : missing)
      names += (names.empty() ? "" : ", ") + name;
    throw ContentMissing("the course's content folder " + root.string() + " lacks " + names + " (" +
                         origin + ")");
  }
  return folders;
}

fs::path ProgramFile() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

}  // namespace host::location

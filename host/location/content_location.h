#pragma once

#include <filesystem>
#include <stdexcept>

// Where the program finds the course's content: the host's texts, the shipped scenarios and
// the delivered workbooks, three folders side by side in one content folder.
namespace host::location {

class ContentMissing : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ContentFolders {
  std::filesystem::path texts;
  std::filesystem::path scenarios;
  std::filesystem::path workbooks;
};

// The name of the environment variable that points at another content folder.
inline constexpr const char* kDataDirVariable = "D52807_DATA_DIR";

// The content folder named by `from_environment` when it is set and not empty, else the one
// at `relative` from the folder of `program` (so a moved installation still finds its own).
// Throws ContentMissing, naming the folder it looked in, when that folder or one of its
// three parts is missing.
ContentFolders FindContent(const char* from_environment, const std::filesystem::path& program,
                           const std::filesystem::path& relative);

// The running program's own file.
std::filesystem::path ProgramFile();

}  // namespace host::location

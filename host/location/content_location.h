#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// Where the program finds the course's content: the host's texts, the shipped scenarios and
// the delivered workbooks, three folders side by side in one content folder.
namespace host::location {

// The content cannot be found. Said before the texts are loaded, so it holds its own words
// in both languages; what() is the English.
class ContentMissing : public std::runtime_error {
 public:
  enum class Reason {
    NoProgramFolder,  // the program cannot tell where it is, and no variable names a folder
    NoFolder,         // `root` is no folder
    MissingParts,     // `root` lacks `parts`
  };
  ContentMissing(Reason reason, std::filesystem::path root, std::string parts, bool from_variable,
                 std::filesystem::path program);
  // "fr" or "en".
  std::string Said(std::string_view language) const;

 private:
  Reason reason_;
  std::filesystem::path root_;
  std::string parts_;
  bool from_variable_;
  std::filesystem::path program_;
};

struct ContentFolders {
  std::filesystem::path root;  // the folder that holds the three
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

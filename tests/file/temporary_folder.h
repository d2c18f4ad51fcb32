#pragma once

// A folder of its own for one test, emptied and removed afterwards, with the file helpers
// the file tests share.

#include <filesystem>
#include <string>
#include <vector>

namespace tableur::file::testing {

class TemporaryFolder {
 public:
  // Named after the running test, so that tests running side by side never meet.
  explicit TemporaryFolder(const std::string& prefix);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // The names of its entries, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace tableur::file::testing

#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/dos_attributes.h"
#include "platform/machine/machine.h"
#include "platform/machine/windows_path.h"

namespace platform::machine {

// Windows file semantics over host folders: every path is resolved name by name, without
// regard to letter case, inside the folder mapped to its drive.
class FileSystemImpl final : public FileSystem {
 public:
  explicit FileSystemImpl(bool extended_attributes) : attributes_(extended_attributes) {}

  bool MakeSureDirectoryPathExists(const std::string& path) override;
  std::vector<std::string> ListEntries(const std::string& pattern,
                                       std::int32_t attributes) override;
  std::int32_t GetAttr(const std::string& path) override;
  void SetAttr(const std::string& path, std::int32_t attributes) override;
  void Kill(const std::string& path) override;
  void Name(const std::string& from, const std::string& to) override;
  void MkDir(const std::string& path) override;
  void RmDir(const std::string& path) override;
  void ChDir(const std::string& path) override;
  std::string CurDir() override;
  bool FileExists(const std::string& path) override;
  std::string ModuleFolder() override;

  void MapDrive(char letter, const std::filesystem::path& host_folder) override;
  std::filesystem::path HostPath(const std::string& windows_path) override;
  std::string CanonicalPath(const std::string& windows_path) override;
  void SetModuleFolder(const std::string& windows_folder) override;
  void ChDrive(const std::string& drive) override;
  void SetInUse(const std::string& windows_path, bool in_use) override;

 private:
  struct Drive {
    std::filesystem::path root;  // canonical
    WindowsPath current;         // the drive's current folder
  };

  // Where a path stands on disk.
  struct Location {
    WindowsPath path;  // the names found on disk with their case there, the others as typed
    std::filesystem::path host;
    bool exists = false;
    bool is_folder = false;
    bool parent_is_folder = false;  // true for the root, whose "parent" is the drive
  };

  struct Entry {
    std::string name;
    std::filesystem::path host;
    std::uint32_t attributes;
  };

  // A listing request split into its folder and the pattern of names within it.
  struct Listing {
    WindowsPath folder;
    std::string pattern;
  };

  WindowsPath Absolute(const PathSyntax& syntax, bool last_may_be_pattern) const;
  WindowsPath Absolute(const std::string& text) const;
  Listing ListingOf(const std::string& text) const;
  const Drive& DriveOf(const WindowsPath& path) const;
  Location Locate(const WindowsPath& path) const;
  std::optional<std::string> FindName(const std::filesystem::path& folder,
                                      const std::string& name) const;
  std::uint32_t AttributesOf(const std::filesystem::path& host,
                             const std::filesystem::file_status& status) const;
  std::vector<Entry> Entries(const Location& folder, std::string_view pattern,
                             std::uint32_t mask) const;
  // True when an application holds the entry (or, for a folder, something inside it) open, or
  // it is (or holds) a drive's current folder.
  bool Busy(const Location& location) const;
  [[noreturn]] static void RaiseMissing(const Location& location, const std::string& typed);

  std::map<char, Drive> drives_;
  char current_drive_ = 'C';
  std::string module_folder_ = "C:\\Program Files\\Korvel";
  DosAttributeStore attributes_;
  std::set<std::filesystem::path> in_use_;
};

}  // namespace platform::machine

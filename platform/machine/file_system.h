#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/dos_attributes.h"
#include "platform/machine/host_file.h"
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
  // A drive whose files are thrown away after the run: nothing written there is flushed to
  // disk.
  void MapDrive(char letter, const std::filesystem::path& host_folder, bool temporary);
  std::filesystem::path HostPath(const std::string& windows_path) override;
  std::string CanonicalPath(const std::string& windows_path) override;
  void SetModuleFolder(const std::string& windows_folder) override;
  void ChDrive(const std::string& drive) override;
  void SetInUse(const std::string& windows_path, bool in_use) override;
  HostFile OpenForReading(const std::string& windows_path) override;
  FileReplacement CreateReplacing(const std::string& windows_path) override;
  void CopyFile(const std::string& from, const std::string& to) override;
  void CopyFile(const HostFile& source, const std::string& to) override;

 private:
  // Device and inode: what an entry is, whatever path leads to it.
  struct EntryId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const EntryId&) const = default;
  };

  struct Drive {
    std::string root;  // canonical
    EntryId root_id;
    WindowsPath current;  // the drive's current folder
    bool temporary = false;
  };

  // Where a path stands on disk. Every link on the way has been checked to stay on the drive.
  struct Location {
    WindowsPath path;  // the names found on disk with their case there, the others as typed
    // The entry itself: its folder with every link resolved, then its name (a link at the end
    // is this path, not where it leads).
    std::string host;
    // Where the path leads, every link resolved, the entry's own link too.
    std::string real;
    std::size_t found = 0;  // how many of the names were found on disk
    // The last entry found (the root when none was) with links resolved, and whether it is a
    // folder: the names after it are missing there.
    std::string deepest;
    bool deepest_is_folder = false;
    bool exists = false;
    bool is_folder = false;
    bool is_link = false;           // the entry is a link (which leads somewhere on the drive)
    bool parent_is_folder = false;  // true for the root, whose "parent" is the drive
    mode_t mode = 0;                // of what the path leads to, when it exists
    EntryId id;                     // of the entry itself, when it exists
    EntryId parent_id;              // of its folder, when parent_is_folder
  };

  struct Entry {
    std::string name;
    std::string host;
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
  std::uint32_t AttributesOf(const std::string& real, mode_t mode) const;
  std::vector<Entry> Entries(const Location& folder, std::string_view pattern,
                             std::uint32_t mask) const;
  // The entry `name` of `folder` as a listing shows it, none when a listing leaves it out.
  std::optional<Entry> Listed(const Location& folder, std::string name, struct stat status,
                              std::uint32_t mask) const;
  std::optional<Entry> Listed(const Location& folder, const std::string& name,
                              std::uint32_t mask) const;
  // True when an application holds the entry (or, for a folder, something inside it) open, or
  // it is (or holds) a drive's current folder.
  bool Busy(const Location& location) const;
  [[noreturn]] static void RaiseMissing(const Location& location, const std::string& typed);
  static EntryId IdOf(const struct stat& status);

  std::map<char, Drive> drives_;
  char current_drive_ = 'C';
  std::string module_folder_ = "C:\\Program Files\\Korvel";
  DosAttributeStore attributes_;
  std::set<std::string> in_use_;  // host paths
};

}  // namespace platform::machine

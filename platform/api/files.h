#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// File attributes, as the language's GetAttr and Dir use them.
inline constexpr std::int32_t vbNormal = 0;
inline constexpr std::int32_t vbReadOnly = 1;
inline constexpr std::int32_t vbHidden = 2;
inline constexpr std::int32_t vbSystem = 4;
inline constexpr std::int32_t vbDirectory = 16;
inline constexpr std::int32_t vbArchive = 32;

// The system's file services on Windows paths ("C:\Formation\", "\" or "/" between names,
// names matched without regard to letter case). Failures raise the language's run-time errors:
// 53 file not found, 58 file already exists, 75 path/file access error, 76 path not found.
class FileServices {
 public:
  virtual ~FileServices() = default;

  // Creates every missing folder of a path; the part after the last "\" is taken as a file
  // name and not created. False when a folder cannot be created.
  virtual bool MakeSureDirectoryPathExists(const std::string& path) = 0;
  // The names of the entries that match a pattern ("C:\x\*.*", "C:\x\", "C:\x\a.xls") in
  // listing order. Entries with the hidden, system or folder attribute are listed only when
  // `attributes` includes that attribute; a listing that includes folders starts with "." and
  // ".." in any folder but a drive's root. A missing folder lists nothing.
  virtual std::vector<std::string> ListEntries(const std::string& pattern,
                                               std::int32_t attributes) = 0;
  // The first entry of a listing, or "" (the language's Dir).
  std::string Dir(const std::string& pattern, std::int32_t attributes = vbNormal) {
    auto entries = ListEntries(pattern, attributes);
    return entries.empty() ? std::string() : entries.front();
  }
  virtual std::int32_t GetAttr(const std::string& path) = 0;
  virtual void SetAttr(const std::string& path, std::int32_t attributes) = 0;
  // Deletes a file; a read-only file fails with 75 until its attributes are reset.
  virtual void Kill(const std::string& path) = 0;
  // Renames or moves a file or folder; the target must not exist (58).
  virtual void Name(const std::string& from, const std::string& to) = 0;
  virtual void MkDir(const std::string& path) = 0;
  // Removes an empty folder; a folder with entries fails with 75.
  virtual void RmDir(const std::string& path) = 0;
  // The process's current folder.
  virtual void ChDir(const std::string& path) = 0;
  virtual std::string CurDir() = 0;
  // True when a file of that path exists with normal attributes (a listing with vbNormal).
  virtual bool FileExists(const std::string& path) = 0;
  // The folder that holds the module's own component file, without a trailing "\".
  virtual std::string ModuleFolder() = 0;
};

}  // namespace platform

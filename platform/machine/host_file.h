#pragma once

// Files of the host as the machine's drives hold them: open descriptors that close with their
// holder, regular files opened without ever waiting on a FIFO or a device, and new files
// written beside the entry they are to replace. Failures are std::system_error.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// An open file descriptor, closed when its holder goes.
class HostFile {
 public:
  HostFile() = default;
  explicit HostFile(int fd) noexcept : fd_(fd) {}
  HostFile(HostFile&& other) noexcept : fd_(other.Release()) {}
  HostFile& operator=(HostFile&& other) noexcept;
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;
  ~HostFile();

  int fd() const noexcept { return fd_; }
  explicit operator bool() const noexcept { return fd_ >= 0; }
  int Release() noexcept;

  std::uint64_t Size() const;
  // Everything from the current position to the end.
  std::string ReadAll() const;

 private:
  int fd_ = -1;
};

// Opens a regular file for reading. A folder (EISDIR), a FIFO, a device or a socket (EACCES)
// fails at once, never waiting for a writer; a missing file fails with ENOENT, and a link at
// the end of the path with ELOOP unless `follow_link`.
HostFile OpenRegularFile(const std::filesystem::path& path, bool follow_link = true);

// A new file, written in a folder to take the place of one entry there once it is whole. It is
// created under a fresh temporary name ("~$XXXXXXXX.tmp", as the application names the files
// it leaves beside a workbook while it saves) without following any link; Commit renames it
// over the entry, which is therefore never written through, even when it is a link. Dropped
// before Commit, the new file is removed and the entry is left as it was.
class FileReplacement {
 public:
  // `folder` is an open descriptor of the folder, whose host path is `folder_path`; the
  // entry to replace is `name` in it. A folder or a file its owner may not write in the
  // entry's place is refused (EISDIR, EACCES). `durable` flushes the file, then the folder, to
  // disk at Commit.
  FileReplacement(HostFile folder, std::filesystem::path folder_path, std::string name,
                  bool durable);
  // The same beside a host path, whose folder is opened here.
  static FileReplacement Beside(const std::filesystem::path& target, bool durable);

  FileReplacement(FileReplacement&& other) noexcept;
  FileReplacement& operator=(FileReplacement&&) = delete;
  ~FileReplacement();

  int fd() const noexcept { return file_.fd(); }
  // The new file's host path, while it is not committed.
  std::filesystem::path TemporaryPath() const { return folder_path_ / temporary_; }
  void Write(std::string_view bytes);
  // Writes the rest of `source`, from its current position, and gives the new file the
  // permissions of `source`.
  void CopyFrom(const HostFile& source);
  // Puts the new file in the entry's place.
  void Commit();

 private:
  HostFile folder_;
  std::filesystem::path folder_path_;
  std::string name_;
  std::string temporary_;
  HostFile file_;
  bool durable_;
  bool committed_ = false;
};

}  // namespace platform

#include "tableur/file/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <utility>

#include "tableur/file/file_error.h"

namespace tableur::file {
namespace {

std::string SystemError(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor& operator=(Descriptor&&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() noexcept { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Removes the temporary file unless the rename took it.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::filesystem::path path) : path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!committed_) ::unlink(path_.c_str());
  }
  const std::filesystem::path& path() const { return path_; }
  void Committed() { committed_ = true; }

 private:
  std::filesystem::path path_;
  bool committed_ = false;
};

// Creates a file of a fresh name in `folder`, named like the temporary files the application
// leaves beside a workbook while it saves.
std::pair<Descriptor, std::filesystem::path> CreateTemporary(const std::filesystem::path& folder) {
  static std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = "~$";
    auto bits = generator();
    for (int i = 0; i < 8; ++i, bits >>= 4)
      name += kHex[bits & 0xF];
    name += ".tmp";
    auto path = folder / name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return {Descriptor(fd), std::move(path)};
    if (errno != EEXIST) throw FileError(SystemError("the file cannot be created"));
  }
  throw FileError("the file cannot be created");
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         const BeforeReplace& before_replace) {
  std::error_code ec;
  const auto status = std::filesystem::status(target, ec);
  if (std::filesystem::is_directory(status)) throw FileError("a folder bears that name");
  if (std::filesystem::exists(status) &&
      (status.permissions() & std::filesystem::perms::owner_write) ==
          std::filesystem::perms::none) {
    throw FileError("the file is read-only");
  }
  auto folder = target.parent_path();
  if (folder.empty()) folder = ".";

  auto [descriptor, path] = CreateTemporary(folder);
  TemporaryFile temporary(std::move(path));
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(descriptor.get(), data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(SystemError("the file cannot be written"));
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(descriptor.get()) != 0) throw FileError(SystemError("the file cannot be written"));
  if (::close(descriptor.release()) != 0) {
    throw FileError(SystemError("the file cannot be written"));
  }
  if (before_replace) before_replace(temporary.path());
  if (::rename(temporary.path().c_str(), target.c_str()) != 0) {
    throw FileError(SystemError("the file cannot be replaced"));
  }
  temporary.Committed();
  // The rename itself reaches the disk with the folder's entry.
  Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() >= 0) ::fsync(directory.get());
}

}  // namespace tableur::file

#include "platform/machine/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <random>
#include <system_error>
#include <utility>

namespace platform {

namespace {

[[noreturn]] void Fail(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

[[noreturn]] void FailErrno(const std::string& what) {
  Fail(errno, what);
}

void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      FailErrno("the file cannot be written");
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Reads up to `size` bytes; fewer only at the end of the file.
std::size_t ReadSome(int fd, char* data, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, data, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) FailErrno("the file cannot be read");
  }
}

std::string TemporaryName() {
  static std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name = "~$";
  auto bits = generator();
  for (int i = 0; i < 8; ++i, bits >>= 4)
    name += kHex[bits & 0xF];
  return name + ".tmp";
}

}  // namespace

// --- HostFile ---------------------------------------------------------------------------------

HostFile& HostFile::operator=(HostFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.Release();
  }
  return *this;
}

HostFile::~HostFile() {
  if (fd_ >= 0) ::close(fd_);
}

int HostFile::Release() noexcept {
  return std::exchange(fd_, -1);
}

std::uint64_t HostFile::Size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) FailErrno("the file cannot be read");
  return static_cast<std::uint64_t>(st.st_size);
}

std::string HostFile::ReadAll() const {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(Size()));
  std::array<char, 64 * 1024> buffer;
  while (const std::size_t n = ReadSome(fd_, buffer.data(), buffer.size()))
    bytes.append(buffer.data(), n);
  return bytes;
}

HostFile OpenRegularFile(const std::filesystem::path& path, bool follow_link) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer for ever.
  const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow_link ? 0 : O_NOFOLLOW);
  HostFile file(::open(path.c_str(), flags));
  if (!file) FailErrno("the file cannot be opened");
  struct stat st {};
  if (::fstat(file.fd(), &st) != 0) FailErrno("the file cannot be opened");
  if (S_ISDIR(st.st_mode)) Fail(EISDIR, "a folder is not a file");
  if (!S_ISREG(st.st_mode)) Fail(EACCES, "only regular files are opened");
  return file;
}

// --- FileReplacement --------------------------------------------------------------------------

FileReplacement::FileReplacement(HostFile folder, std::filesystem::path folder_path,
                                 std::string name, bool durable)
    : folder_(std::move(folder)),
      folder_path_(std::move(folder_path)),
      name_(std::move(name)),
      durable_(durable) {
  struct stat st {};
  if (::fstatat(folder_.fd(), name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(st.st_mode)) Fail(EISDIR, "a folder bears that name");
    if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) Fail(EACCES, "the file is read-only");
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temporary = TemporaryName();
    const int fd = ::openat(folder_.fd(), temporary.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      file_ = HostFile(fd);
      temporary_ = std::move(temporary);
      return;
    }
    if (errno != EEXIST) FailErrno("the file cannot be created");
  }
  Fail(EEXIST, "the file cannot be created");
}

FileReplacement FileReplacement::Beside(const std::filesystem::path& target, bool durable) {
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  HostFile descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!descriptor) FailErrno("the folder cannot be opened");
  return FileReplacement(std::move(descriptor), std::move(folder), target.filename().string(),
                         durable);
}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : folder_(std::move(other.folder_)),
      folder_path_(std::move(other.folder_path_)),
      name_(std::move(other.name_)),
      temporary_(std::exchange(other.temporary_, {})),
      file_(std::move(other.file_)),
      durable_(other.durable_),
      committed_(std::exchange(other.committed_, true)) {}

FileReplacement::~FileReplacement() {
  file_ = HostFile();
  if (!committed_ && !temporary_.empty()) ::unlinkat(folder_.fd(), temporary_.c_str(), 0);
}

void FileReplacement::Write(std::string_view bytes) {
  WriteAll(file_.fd(), bytes.data(), bytes.size());
}

void FileReplacement::CopyFrom(const HostFile& source) {
  std::array<char, 64 * 1024> buffer;
  while (const std::size_t n = ReadSome(source.fd(), buffer.data(), buffer.size()))
    WriteAll(file_.fd(), buffer.data(), n);
  struct stat st {};
  if (::fstat(source.fd(), &st) != 0 || ::fchmod(file_.fd(), st.st_mode & 07777) != 0) {
    FailErrno("the file cannot be written");
  }
}

void FileReplacement::Commit() {
  if (durable_ && ::fsync(file_.fd()) != 0) FailErrno("the file cannot be written");
  if (::close(file_.Release()) != 0) FailErrno("the file cannot be written");
  if (::renameat(folder_.fd(), temporary_.c_str(), folder_.fd(), name_.c_str()) != 0) {
    FailErrno("the file cannot be replaced");
  }
  committed_ = true;
  // The rename reaches the disk with the folder's entry.
  if (durable_) ::fsync(folder_.fd());
}

}  // namespace platform

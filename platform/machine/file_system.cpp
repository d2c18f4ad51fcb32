#include "platform/machine/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/machine/wildcard.h"
#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/text.h"

namespace platform::machine {

namespace fs = std::filesystem;
namespace errc = automation::errc;

namespace {

constexpr std::uint32_t kSettable = kReadOnly | kHidden | kSystem | kArchive;
constexpr std::uint32_t kListedOnRequest = kHidden | kSystem | kDirectory;

// Host paths are plain strings here, absolute, without "." or ".." and without a separator at
// the end (but for "/" itself): a std::filesystem::path splits itself into its names at every
// copy and append, which made most of a lookup's time.
std::string Join(std::string_view folder, std::string_view name) {
  std::string out;
  out.reserve(folder.size() + 1 + name.size());
  out += folder;
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

std::string_view ParentOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return path;
  return path.substr(0, slash == 0 ? 1 : slash);
}

// Whether `path` is `root` or lies below it, name by name.
bool IsWithin(std::string_view path, std::string_view root) {
  if (!path.starts_with(root)) return false;
  return path.size() == root.size() || root.back() == '/' || path[root.size()] == '/';
}

bool SameName(std::string_view a, std::string_view b) {
  return automation::text::LCase(a) == automation::text::LCase(b);
}

// Whether Windows path `inner` is `outer` or lies below it, without regard to letter case.
bool IsWithin(const WindowsPath& inner, const WindowsPath& outer) {
  if (inner.drive != outer.drive || inner.names.size() < outer.names.size()) return false;
  for (std::size_t i = 0; i < outer.names.size(); ++i) {
    if (!SameName(inner.names[i], outer.names[i])) return false;
  }
  return true;
}

// Listing order: names compared in upper case, as the platform's file system sorts them.
std::u32string SortKey(std::string_view name) {
  return automation::text::Decode(automation::text::UCase(name));
}

bool ListedBefore(const std::string& a, const std::string& b) {
  const std::u32string ua = SortKey(a);
  const std::u32string ub = SortKey(b);
  if (ua != ub) return ua < ub;
  return a < b;
}

[[noreturn]] void Raise(std::int32_t number) {
  automation::RaiseRuntime(number);
}

bool IsDotsOnly(std::string_view name) {
  return !name.empty() && name.find_first_not_of('.') == std::string_view::npos;
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// An entry of a folder, under the name it has there, and its own status (a link's, not its
// target's).
struct FoundEntry {
  std::string name;
  std::string path;  // on the host
  struct stat status;
};

// The entry of `folder` that bears `name` without regard to letter case: the one spelled so
// when there is one, else the first in listing order.
std::optional<FoundEntry> FindEntry(const std::string& folder, const std::string& name) {
  FoundEntry found{name, Join(folder, name), {}};
  if (::lstat(found.path.c_str(), &found.status) == 0) return found;
  if (errno != ENOENT) return std::nullopt;
  const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
  if (!dir) return std::nullopt;
  const std::string wanted = automation::text::LCase(name);
  std::optional<std::string> best;
  while (const dirent* item = ::readdir(dir.get())) {
    std::string candidate = item->d_name;
    if (!IsValidName(candidate) || automation::text::LCase(candidate) != wanted) continue;
    if (!best || ListedBefore(candidate, *best)) best = std::move(candidate);
  }
  if (!best ||
      ::fstatat(::dirfd(dir.get()), best->c_str(), &found.status, AT_SYMLINK_NOFOLLOW) != 0) {
    return std::nullopt;
  }
  found.path = Join(folder, *best);
  found.name = std::move(*best);
  return found;
}

// As the kernel resolves names: at most this many links on the way, else it is a loop.
constexpr int kMaxLinks = 40;

// Where a link leads.
struct LinkEnd {
  std::string real;                   // every link resolved; what is missing as written
  std::optional<struct stat> status;  // none when nothing is there
};

std::optional<std::string> ReadLink(const std::string& link) {
  std::string target(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink(link.c_str(), target.data(), target.size());
    if (n < 0) return std::nullopt;
    if (static_cast<std::size_t>(n) < target.size()) {
      target.resize(static_cast<std::size_t>(n));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

// Follows the link `link` of the folder `folder` (whose path has no link in it) to its end,
// link after link, as far as the entries exist; none for a loop or a link that cannot be read.
// A target that does not exist still has a place, which says whether it is on the drive.
std::optional<LinkEnd> FollowLink(const std::string& folder, const std::string& link) {
  std::vector<std::string> rest;  // the names still to walk, the next one last
  std::string real = folder;
  int links = 0;
  const auto enter = [&](const std::string& from) -> bool {
    const auto target = ReadLink(from);
    if (!target || ++links > kMaxLinks) return false;
    if (target->starts_with('/')) real = "/";
    const std::size_t before = rest.size();
    for (std::size_t at = 0; at <= target->size();) {
      const std::size_t end = std::min(target->find('/', at), target->size());
      if (end > at) rest.push_back(target->substr(at, end - at));
      at = end + 1;
    }
    std::reverse(rest.begin() + static_cast<std::ptrdiff_t>(before), rest.end());
    return true;
  };
  if (!enter(link)) return std::nullopt;
  bool missing = false;
  std::optional<struct stat> status;
  while (!rest.empty()) {
    const std::string name = std::move(rest.back());
    rest.pop_back();
    if (name == ".") continue;
    if (name == "..") {
      real = std::string(ParentOf(real));
      status.reset();
      continue;
    }
    std::string next = Join(real, name);
    struct stat st {};
    if (missing || ::lstat(next.c_str(), &st) != 0) {
      missing = true;
      real = std::move(next);
      continue;
    }
    if (S_ISLNK(st.st_mode)) {
      if (!enter(next)) return std::nullopt;
      continue;
    }
    real = std::move(next);
    status = st;
  }
  if (missing) return LinkEnd{std::move(real), std::nullopt};
  if (!status) {
    // The end is a folder reached by "..", or the root.
    struct stat st {};
    if (::stat(real.c_str(), &st) == 0) status = st;
  }
  return LinkEnd{std::move(real), status};
}

}  // namespace

FileSystemImpl::EntryId FileSystemImpl::IdOf(const struct stat& status) {
  return {status.st_dev, status.st_ino};
}

// --- Paths -----------------------------------------------------------------------------------

WindowsPath FileSystemImpl::Absolute(const PathSyntax& syntax, bool last_may_be_pattern) const {
  const char drive = syntax.drive.value_or(current_drive_);
  const auto it = drives_.find(drive);
  const WindowsPath base = it != drives_.end() ? it->second.current : WindowsPath{drive, {}};
  return Resolve(syntax, base, last_may_be_pattern);
}

WindowsPath FileSystemImpl::Absolute(const std::string& text) const {
  return Absolute(SplitPath(text), false);
}

FileSystemImpl::Listing FileSystemImpl::ListingOf(const std::string& text) const {
  const PathSyntax syntax = SplitPath(text);
  WindowsPath path = Absolute(syntax, true);
  // "C:\x\", "C:" and "..\" name a folder whose content is listed.
  if (syntax.names.empty() || syntax.trailing_separator || IsDotsOnly(syntax.names.back()) ||
      path.IsRoot()) {
    return {std::move(path), "*"};
  }
  std::string pattern = path.names.back();
  return {path.Parent(), std::move(pattern)};
}

const FileSystemImpl::Drive& FileSystemImpl::DriveOf(const WindowsPath& path) const {
  const auto it = drives_.find(path.drive);
  if (it == drives_.end()) {
    RaisePathError(errc::PathNotFound, path.ToString(),
                   std::string("is on drive ") + path.drive + ":, which is not mapped");
  }
  return it->second;
}

FileSystemImpl::Location FileSystemImpl::Locate(const WindowsPath& path) const {
  const Drive& drive = DriveOf(path);
  const std::size_t n = path.names.size();
  Location loc;
  loc.path = path;
  loc.host = loc.real = loc.deepest = drive.root;
  struct stat st {};
  if (n == 0) {
    loc.parent_is_folder = true;
    loc.exists = ::stat(drive.root.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    loc.is_folder = loc.deepest_is_folder = loc.exists;
    loc.mode = st.st_mode;
    loc.id = IdOf(st);
    return loc;
  }
  // One lstat a name, with a scan of the folder only when the name is there in another case.
  std::string folder = drive.root;  // where the next name is looked for, links resolved
  EntryId folder_id = drive.root_id;
  bool is_folder = true;
  for (std::size_t i = 0; i < n && is_folder; ++i) {
    if (i + 1 == n) {
      loc.parent_is_folder = true;
      loc.parent_id = folder_id;
    }
    auto entry = FindEntry(folder, path.names[i]);
    if (!entry) break;
    std::string at = std::move(entry->path);
    loc.path.names[i] = std::move(entry->name);
    loc.found = i + 1;
    if (i + 1 == n) {
      loc.host = at;
      loc.id = IdOf(entry->status);
    }
    st = entry->status;
    if (S_ISLNK(st.st_mode)) {
      auto end = FollowLink(folder, at);
      if (!end || !IsWithin(end->real, drive.root)) {
        RaisePathError(
            errc::PathNotFound,
            WindowsPath{path.drive, {path.names.begin(), path.names.begin() + i + 1}}.ToString(),
            std::string("is a link that leads out of drive ") + path.drive + ":");
      }
      if (i + 1 == n) loc.is_link = true;
      at = std::move(end->real);
      // A link that leads nowhere on the drive: nothing exists behind it.
      st = end->status.value_or(st);
      if (!end->status) st.st_mode = 0;
    }
    folder = std::move(at);
    folder_id = IdOf(st);
    is_folder = S_ISDIR(st.st_mode);
  }
  // The last entry found, or the root.
  loc.deepest = folder;
  loc.deepest_is_folder = is_folder;
  if (loc.found < n) {
    loc.host = std::move(folder);
    for (std::size_t i = loc.found; i < n; ++i)
      loc.host = Join(loc.host, path.names[i]);
    loc.real = loc.host;
    return loc;
  }
  loc.real = std::move(folder);
  loc.exists = st.st_mode != 0;
  loc.is_folder = loc.exists && S_ISDIR(st.st_mode);
  loc.mode = st.st_mode;
  return loc;
}

void FileSystemImpl::RaiseMissing(const Location& location, const std::string& typed) {
  if (location.parent_is_folder) {
    RaisePathError(errc::FileNotFound, typed, "does not exist");
  }
  RaisePathError(errc::PathNotFound, typed, "is in a folder that does not exist");
}

// --- Attributes and listings -----------------------------------------------------------------

std::uint32_t FileSystemImpl::AttributesOf(const std::string& real, mode_t mode) const {
  const bool folder = S_ISDIR(mode);
  std::uint32_t a = folder ? 0 : kArchive;
  if (const auto stored = attributes_.Read(real)) a = *stored & kSettable;
  if (folder) {
    a |= kDirectory;
  } else if (!(mode & S_IWUSR)) {
    // As file servers map it: a file its owner may not write is read-only.
    a |= kReadOnly;
  }
  return a;
}

std::optional<FileSystemImpl::Entry> FileSystemImpl::Listed(const Location& folder,
                                                            std::string name, struct stat status,
                                                            std::uint32_t mask) const {
  std::string at = Join(folder.real, name);
  std::string real = at;
  if (S_ISLNK(status.st_mode)) {
    // A link that leads out of the drive, or nowhere, is not part of it.
    auto end = FollowLink(folder.real, at);
    if (!end || !end->status || !IsWithin(end->real, DriveOf(folder.path).root)) return {};
    status = *end->status;
    real = std::move(end->real);
  }
  const std::uint32_t a = AttributesOf(real, status.st_mode);
  if (a & kListedOnRequest & ~mask) return {};
  return Entry{std::move(name), std::move(at), a};
}

std::optional<FileSystemImpl::Entry> FileSystemImpl::Listed(const Location& folder,
                                                            const std::string& name,
                                                            std::uint32_t mask) const {
  struct stat st {};
  if (!IsValidName(name) || ::lstat(Join(folder.real, name).c_str(), &st) != 0) return {};
  return Listed(folder, name, st, mask);
}

std::vector<FileSystemImpl::Entry> FileSystemImpl::Entries(const Location& folder,
                                                           std::string_view pattern,
                                                           std::uint32_t mask) const {
  std::vector<Entry> entries;
  const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.real.c_str()));
  if (!dir) return entries;
  while (const dirent* item = ::readdir(dir.get())) {
    std::string name = item->d_name;
    if (name == "." || name == ".." || !IsValidName(name) || !MatchesPattern(name, pattern)) {
      continue;
    }
    struct stat st {};
    if (::fstatat(::dirfd(dir.get()), item->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (auto entry = Listed(folder, std::move(name), st, mask))
      entries.push_back(std::move(*entry));
  }
  std::vector<std::pair<std::u32string, std::size_t>> order;
  order.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i)
    order.emplace_back(SortKey(entries[i].name), i);
  std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return entries[a.second].name < entries[b.second].name;
  });
  std::vector<Entry> sorted;
  sorted.reserve(entries.size());
  for (const auto& [key, i] : order)
    sorted.push_back(std::move(entries[i]));
  return sorted;
}

std::vector<std::string> FileSystemImpl::ListEntries(const std::string& pattern,
                                                     std::int32_t attributes) {
  const Listing listing = ListingOf(pattern);
  const Location folder = Locate(listing.folder);
  if (!folder.is_folder) return {};
  const auto mask = static_cast<std::uint32_t>(attributes);
  std::vector<std::string> names;
  if ((mask & kDirectory) && !listing.folder.IsRoot()) {
    for (const char* dots : {".", ".."}) {
      if (MatchesPattern(dots, listing.pattern)) names.emplace_back(dots);
    }
  }
  for (auto& entry : Entries(folder, listing.pattern, mask))
    names.push_back(std::move(entry.name));
  return names;
}

bool FileSystemImpl::FileExists(const std::string& path) {
  const Listing listing = ListingOf(path);
  if (!HasWildcards(listing.pattern)) {
    // The entry spelled as asked answers without a read of the whole folder when it is there
    // and would be listed; other spellings of the name need the folder read.
    const Location folder = Locate(listing.folder);
    if (!folder.is_folder) return false;
    if (Listed(folder, listing.pattern, vbNormal)) return true;
  }
  return !ListEntries(path, vbNormal).empty();
}

std::int32_t FileSystemImpl::GetAttr(const std::string& path) {
  const Location loc = Locate(Absolute(path));
  if (!loc.exists) RaiseMissing(loc, path);
  if (loc.path.IsRoot()) return vbDirectory;
  return static_cast<std::int32_t>(AttributesOf(loc.real, loc.mode));
}

void FileSystemImpl::SetAttr(const std::string& path, std::int32_t attributes) {
  const auto wanted = static_cast<std::uint32_t>(attributes);
  // The folder bit is the entry's kind, not a setting: it is accepted and left as it is.
  if (attributes < 0 || (wanted & ~(kSettable | kDirectory))) Raise(errc::InvalidProcedureCall);
  const Location loc = Locate(Absolute(path));
  if (!loc.exists) RaiseMissing(loc, path);
  if (loc.path.IsRoot()) RaisePathError(errc::PathFileAccess, path, "is the root of a drive");
  // Bits of the platform that this machine does not model are kept as they were stored.
  const std::uint32_t foreign = attributes_.Read(loc.real).value_or(0) & ~(kSettable | kDirectory);
  const std::uint32_t stored = foreign | (wanted & kSettable) | (loc.is_folder ? kDirectory : 0);
  if (!attributes_.Write(loc.real, stored)) {
    RaisePathError(errc::PathFileAccess, path, "cannot take attributes");
  }
  if (!loc.is_folder) {
    constexpr mode_t kWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    const mode_t permissions = loc.mode & 07777;
    const mode_t changed = (wanted & kReadOnly) ? permissions & ~kWrite : permissions | S_IWUSR;
    if (changed != permissions && ::chmod(loc.real.c_str(), changed) != 0) {
      RaisePathError(errc::PathFileAccess, path, "cannot change its permissions");
    }
  }
}

// --- Changes ---------------------------------------------------------------------------------

bool FileSystemImpl::Busy(const Location& location) const {
  for (const auto& held : in_use_) {
    if (held == location.host || (location.is_folder && IsWithin(held, location.real))) return true;
  }
  for (const auto& [letter, drive] : drives_) {
    if (IsWithin(drive.current, location.path)) return true;
  }
  return false;
}

void FileSystemImpl::Kill(const std::string& path) {
  const PathSyntax syntax = SplitPath(path);
  // "C:\x\", "C:\x\.." name folders, never the files in them.
  if (syntax.names.empty() || syntax.trailing_separator || IsDotsOnly(syntax.names.back())) {
    RaisePathError(errc::FileNotFound, path, "names no file");
  }
  const Listing listing = ListingOf(path);
  const Location folder = Locate(listing.folder);
  if (!folder.is_folder)
    RaisePathError(errc::PathNotFound, path, "is in a folder that does not exist");
  // Hidden, system and folder entries are not the files Kill deletes.
  const std::vector<Entry> files = Entries(folder, listing.pattern, vbNormal);
  if (files.empty()) RaisePathError(errc::FileNotFound, path, "does not exist");
  for (const auto& file : files) {
    const std::string shown = listing.folder.Child(file.name).ToString();
    if (in_use_.count(file.host)) RaisePathError(errc::PermissionDenied, shown, "is open");
    if (file.attributes & kReadOnly) RaisePathError(errc::PathFileAccess, shown, "is read-only");
    attributes_.Forget(file.host);
    // A link goes itself, never what it leads to.
    if (::unlink(file.host.c_str()) != 0) {
      RaisePathError(errc::PathFileAccess, shown, "cannot be deleted");
    }
  }
}

void FileSystemImpl::Name(const std::string& from, const std::string& to) {
  const WindowsPath source = Absolute(from);
  const WindowsPath target = Absolute(to);
  if (source.drive != target.drive) Raise(errc::RenameAcrossDrives);
  const Location src = Locate(source);
  if (!src.exists) RaiseMissing(src, from);
  if (source.IsRoot()) RaisePathError(errc::PathFileAccess, from, "is the root of a drive");
  const Location dst = Locate(target);
  if (!dst.parent_is_folder || target.IsRoot()) {
    RaisePathError(errc::PathNotFound, to, "is in a folder that does not exist");
  }
  // The same entry under another letter case is a rename of the case only.
  if (dst.exists && !(dst.id == src.id)) {
    RaisePathError(errc::FileAlreadyExists, to, "already exists");
  }
  if (src.is_folder && IsWithin(dst.path, src.path) &&
      dst.path.names.size() > src.path.names.size()) {
    RaisePathError(errc::PathFileAccess, to, "is inside the folder being moved");
  }
  if (Busy(src)) RaisePathError(errc::PathFileAccess, from, "is in use");
  const std::string moved = Join(ParentOf(dst.host), target.names.back());
  if (::rename(src.host.c_str(), moved.c_str()) != 0) {
    RaisePathError(errc::PathFileAccess, from,
                   std::string("cannot be renamed: ") + std::strerror(errno));
  }
}

void FileSystemImpl::MkDir(const std::string& path) {
  const Location loc = Locate(Absolute(path));
  if (loc.exists) RaisePathError(errc::PathFileAccess, path, "already exists");
  if (!loc.parent_is_folder)
    RaisePathError(errc::PathNotFound, path, "is in a folder that does not exist");
  if (::mkdir(loc.host.c_str(), 0777) != 0) {
    RaisePathError(errc::PathFileAccess, path,
                   std::string("cannot be created: ") + std::strerror(errno));
  }
}

void FileSystemImpl::RmDir(const std::string& path) {
  const Location loc = Locate(Absolute(path));
  if (!loc.is_folder) RaisePathError(errc::PathNotFound, path, "is not a folder");
  if (loc.path.IsRoot()) RaisePathError(errc::PathFileAccess, path, "is the root of a drive");
  if (Busy(loc)) RaisePathError(errc::PathFileAccess, path, "is in use as a current folder");
  std::error_code ec;
  if (!fs::is_empty(loc.real, ec)) RaisePathError(errc::PathFileAccess, path, "is not empty");
  if (AttributesOf(loc.real, loc.mode) & kReadOnly) {
    RaisePathError(errc::PathFileAccess, path, "is read-only");
  }
  attributes_.Forget(loc.real);
  // A link to a folder goes itself, never the folder it leads to.
  if ((loc.is_link ? ::unlink(loc.host.c_str()) : ::rmdir(loc.host.c_str())) != 0) {
    RaisePathError(errc::PathFileAccess, path,
                   std::string("cannot be removed: ") + std::strerror(errno));
  }
}

bool FileSystemImpl::MakeSureDirectoryPathExists(const std::string& path) {
  return automation::Succeeds([&] {
    PathSyntax syntax = SplitPath(path);
    // The part after the last separator is a file name.
    if (!syntax.trailing_separator && !syntax.names.empty()) syntax.names.pop_back();
    syntax.trailing_separator = true;
    const WindowsPath folder = Absolute(syntax, false);
    // One walk down: the names after the deepest folder found are created there, in turn.
    const Location loc = Locate(folder);
    if (loc.is_folder) return;
    if (!loc.deepest_is_folder) Raise(errc::PathFileAccess);
    std::string created = loc.deepest;
    for (std::size_t i = loc.found; i < folder.names.size(); ++i) {
      created = Join(created, folder.names[i]);
      if (::mkdir(created.c_str(), 0777) != 0) Raise(errc::PathFileAccess);
    }
  });
}

// --- Reading and writing files ---------------------------------------------------------------

HostFile FileSystemImpl::OpenForReading(const std::string& windows_path) {
  const Location loc = Locate(Absolute(windows_path));
  if (!loc.exists) RaiseMissing(loc, windows_path);
  if (!S_ISREG(loc.mode)) {
    RaisePathError(errc::PathFileAccess, windows_path,
                   loc.is_folder ? "is a folder" : "is not a regular file");
  }
  try {
    // Every link on the way is resolved already: one found now was put there since.
    return OpenRegularFile(loc.real, false);
  } catch (const std::system_error& e) {
    RaisePathError(errc::PathFileAccess, windows_path, std::string("cannot be read: ") + e.what());
  }
}

FileReplacement FileSystemImpl::CreateReplacing(const std::string& windows_path) {
  const WindowsPath path = Absolute(windows_path);
  const Location loc = Locate(path);
  if (path.IsRoot()) RaisePathError(errc::PathFileAccess, windows_path, "is the root of a drive");
  if (!loc.parent_is_folder) {
    RaisePathError(errc::PathNotFound, windows_path, "is in a folder that does not exist");
  }
  if (loc.is_folder) RaisePathError(errc::PathFileAccess, windows_path, "is a folder");
  const std::string folder(ParentOf(loc.host));
  HostFile descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  // The folder opened must be the one checked on the drive, not one put in its place since.
  if (!descriptor || ::fstat(descriptor.fd(), &st) != 0 || !(IdOf(st) == loc.parent_id)) {
    RaisePathError(errc::PathFileAccess, windows_path, "is in a folder that cannot be opened");
  }
  try {
    return FileReplacement(std::move(descriptor), folder, loc.path.names.back(),
                           !DriveOf(path).temporary);
  } catch (const std::system_error& e) {
    RaisePathError(errc::PathFileAccess, windows_path,
                   std::string("cannot be written: ") + e.what());
  }
}

void FileSystemImpl::CopyFile(const std::string& from, const std::string& to) {
  CopyFile(OpenForReading(from), to);
}

void FileSystemImpl::CopyFile(const HostFile& source, const std::string& to) {
  FileReplacement copy = CreateReplacing(to);
  try {
    copy.CopyFrom(source);
    copy.Commit();
  } catch (const std::system_error& e) {
    RaisePathError(errc::PathFileAccess, to, std::string("cannot be written: ") + e.what());
  }
}

// --- Current folder, drives, module --------------------------------------------------------

void FileSystemImpl::ChDir(const std::string& path) {
  const Location loc = Locate(Absolute(path));
  if (!loc.is_folder) RaisePathError(errc::PathNotFound, path, "is not a folder");
  drives_.at(loc.path.drive).current = loc.path;
}

std::string FileSystemImpl::CurDir() {
  const auto it = drives_.find(current_drive_);
  return it != drives_.end() ? it->second.current.ToString()
                             : std::string{current_drive_, ':', '\\'};
}

void FileSystemImpl::ChDrive(const std::string& drive) {
  if (drive.empty()) Raise(errc::InvalidProcedureCall);
  const WindowsPath root = Absolute(std::string{drive[0], ':', '\\'});
  DriveOf(root);
  current_drive_ = root.drive;
}

void FileSystemImpl::MapDrive(char letter, const fs::path& host_folder) {
  MapDrive(letter, host_folder, false);
}

void FileSystemImpl::MapDrive(char letter, const fs::path& host_folder, bool temporary) {
  const char upper = static_cast<char>(letter & ~0x20);
  if (upper < 'A' || upper > 'Z') Raise(errc::InvalidProcedureCall);
  std::error_code ec;
  const fs::path root = fs::canonical(host_folder, ec);
  struct stat st {};
  if (ec || ::stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    RaisePathError(errc::PathNotFound, host_folder.string(), "is not a host folder");
  }
  drives_[upper] = Drive{root.string(), IdOf(st), WindowsPath{upper, {}}, temporary};
}

fs::path FileSystemImpl::HostPath(const std::string& windows_path) {
  return fs::path(Locate(Absolute(windows_path)).host);
}

std::string FileSystemImpl::CanonicalPath(const std::string& windows_path) {
  return Locate(Absolute(windows_path)).path.ToString();
}

void FileSystemImpl::SetModuleFolder(const std::string& windows_folder) {
  const Location loc = Locate(Absolute(windows_folder));
  module_folder_ = loc.path.IsRoot() ? std::string{loc.path.drive, ':'} : loc.path.ToString();
}

std::string FileSystemImpl::ModuleFolder() {
  return module_folder_;
}

void FileSystemImpl::SetInUse(const std::string& windows_path, bool in_use) {
  std::string host = Locate(Absolute(windows_path)).host;
  if (in_use) {
    in_use_.insert(std::move(host));
  } else {
    in_use_.erase(host);
  }
}

}  // namespace platform::machine

#include "platform/machine/file_system.h"

#include <algorithm>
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

// Whether `path` is `root` or lies below it, name by name.
bool IsWithin(const fs::path& path, const fs::path& root) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (p == path.end() || *p != *r) return false;
  }
  return true;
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

}  // namespace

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

std::optional<std::string> FileSystemImpl::FindName(const fs::path& folder,
                                                    const std::string& name) const {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(folder / name, ec))) return name;
  const std::string wanted = automation::text::LCase(name);
  std::optional<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string candidate = entry.path().filename().string();
    if (!IsValidName(candidate) || automation::text::LCase(candidate) != wanted) continue;
    if (!found || ListedBefore(candidate, *found)) found = std::move(candidate);
  }
  return found;
}

FileSystemImpl::Location FileSystemImpl::Locate(const WindowsPath& path) const {
  const Drive& drive = DriveOf(path);
  Location loc{path, drive.root, false, false, false};
  std::size_t found = 0;
  std::error_code ec;
  for (; found < path.names.size(); ++found) {
    if (!fs::is_directory(loc.host, ec)) break;
    const auto name = FindName(loc.host, path.names[found]);
    if (!name) break;
    loc.host /= *name;
    loc.path.names[found] = *name;
    if (fs::is_symlink(fs::symlink_status(loc.host, ec))) {
      const fs::path target = fs::weakly_canonical(loc.host, ec);
      if (ec || !IsWithin(target, drive.root)) {
        RaisePathError(errc::PathNotFound, loc.path.ToString(),
                       std::string("is a link that leads out of drive ") + path.drive + ":");
      }
    }
  }
  for (std::size_t i = found; i < path.names.size(); ++i)
    loc.host /= path.names[i];
  const std::size_t n = path.names.size();
  loc.exists = found == n && fs::exists(loc.host, ec);
  loc.is_folder = loc.exists && fs::is_directory(loc.host, ec);
  loc.parent_is_folder = n == 0 || (found + 1 >= n && fs::is_directory(loc.host.parent_path(), ec));
  return loc;
}

void FileSystemImpl::RaiseMissing(const Location& location, const std::string& typed) {
  if (location.parent_is_folder) {
    RaisePathError(errc::FileNotFound, typed, "does not exist");
  }
  RaisePathError(errc::PathNotFound, typed, "is in a folder that does not exist");
}

// --- Attributes and listings -----------------------------------------------------------------

std::uint32_t FileSystemImpl::AttributesOf(const fs::path& host,
                                           const fs::file_status& status) const {
  const bool folder = fs::is_directory(status);
  std::uint32_t a = folder ? 0 : kArchive;
  if (const auto stored = attributes_.Read(host)) a = *stored & kSettable;
  if (folder) {
    a |= kDirectory;
  } else if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) {
    // As file servers map it: a file its owner may not write is read-only.
    a |= kReadOnly;
  }
  return a;
}

std::vector<FileSystemImpl::Entry> FileSystemImpl::Entries(const Location& folder,
                                                           std::string_view pattern,
                                                           std::uint32_t mask) const {
  std::vector<Entry> entries;
  const fs::path& root = DriveOf(folder.path).root;
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(folder.host, ec)) {
    std::string name = item.path().filename().string();
    if (!IsValidName(name) || !MatchesPattern(name, pattern)) continue;
    std::error_code sec;
    if (fs::is_symlink(item.symlink_status(sec))) {
      // A link that leads out of the drive, or nowhere, is not part of it.
      const fs::path target = fs::weakly_canonical(item.path(), sec);
      if (sec || !IsWithin(target, root) || !fs::exists(target, sec)) continue;
    }
    const fs::file_status status = fs::status(item.path(), sec);
    if (sec) continue;
    const std::uint32_t a = AttributesOf(item.path(), status);
    if (a & kListedOnRequest & ~mask) continue;
    entries.push_back({std::move(name), item.path(), a});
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
  return !ListEntries(path, vbNormal).empty();
}

std::int32_t FileSystemImpl::GetAttr(const std::string& path) {
  const Location loc = Locate(Absolute(path));
  if (!loc.exists) RaiseMissing(loc, path);
  if (loc.path.IsRoot()) return vbDirectory;
  return static_cast<std::int32_t>(AttributesOf(loc.host, fs::status(loc.host)));
}

void FileSystemImpl::SetAttr(const std::string& path, std::int32_t attributes) {
  const auto wanted = static_cast<std::uint32_t>(attributes);
  // The folder bit is the entry's kind, not a setting: it is accepted and left as it is.
  if (attributes < 0 || (wanted & ~(kSettable | kDirectory))) Raise(errc::InvalidProcedureCall);
  const Location loc = Locate(Absolute(path));
  if (!loc.exists) RaiseMissing(loc, path);
  if (loc.path.IsRoot()) RaisePathError(errc::PathFileAccess, path, "is the root of a drive");
  std::error_code ec;
  const fs::file_status status = fs::status(loc.host, ec);
  const bool folder = fs::is_directory(status);
  // Bits of the platform that this machine does not model are kept as they were stored.
  const std::uint32_t foreign = attributes_.Read(loc.host).value_or(0) & ~(kSettable | kDirectory);
  const std::uint32_t stored = foreign | (wanted & kSettable) | (folder ? kDirectory : 0);
  if (!attributes_.Write(loc.host, stored)) {
    RaisePathError(errc::PathFileAccess, path, "cannot take attributes");
  }
  if (!folder) {
    if (wanted & kReadOnly) {
      fs::permissions(loc.host,
                      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove, ec);
    } else {
      fs::permissions(loc.host, fs::perms::owner_write, fs::perm_options::add, ec);
    }
    if (ec) RaisePathError(errc::PathFileAccess, path, "cannot change its permissions");
  }
}

// --- Changes ---------------------------------------------------------------------------------

bool FileSystemImpl::Busy(const Location& location) const {
  for (const auto& held : in_use_) {
    if (held == location.host || (location.is_folder && IsWithin(held, location.host))) return true;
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
    std::error_code ec;
    if (!fs::remove(file.host, ec))
      RaisePathError(errc::PathFileAccess, shown, "cannot be deleted");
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
  std::error_code ec;
  // The same entry under another letter case is a rename of the case only.
  if (dst.exists && !fs::equivalent(src.host, dst.host, ec)) {
    RaisePathError(errc::FileAlreadyExists, to, "already exists");
  }
  if (src.is_folder && IsWithin(dst.path, src.path) &&
      dst.path.names.size() > src.path.names.size()) {
    RaisePathError(errc::PathFileAccess, to, "is inside the folder being moved");
  }
  if (Busy(src)) RaisePathError(errc::PathFileAccess, from, "is in use");
  fs::rename(src.host, dst.host.parent_path() / target.names.back(), ec);
  if (ec) RaisePathError(errc::PathFileAccess, from, "cannot be renamed: " + ec.message());
}

void FileSystemImpl::MkDir(const std::string& path) {
  const Location loc = Locate(Absolute(path));
  if (loc.exists) RaisePathError(errc::PathFileAccess, path, "already exists");
  if (!loc.parent_is_folder)
    RaisePathError(errc::PathNotFound, path, "is in a folder that does not exist");
  std::error_code ec;
  if (!fs::create_directory(loc.host, ec)) {
    RaisePathError(errc::PathFileAccess, path, "cannot be created: " + ec.message());
  }
}

void FileSystemImpl::RmDir(const std::string& path) {
  const Location loc = Locate(Absolute(path));
  if (!loc.is_folder) RaisePathError(errc::PathNotFound, path, "is not a folder");
  if (loc.path.IsRoot()) RaisePathError(errc::PathFileAccess, path, "is the root of a drive");
  if (Busy(loc)) RaisePathError(errc::PathFileAccess, path, "is in use as a current folder");
  std::error_code ec;
  if (!fs::is_empty(loc.host, ec)) RaisePathError(errc::PathFileAccess, path, "is not empty");
  if (AttributesOf(loc.host, fs::status(loc.host, ec)) & kReadOnly) {
    RaisePathError(errc::PathFileAccess, path, "is read-only");
  }
  attributes_.Forget(loc.host);
  if (!fs::remove(loc.host, ec)) {
    RaisePathError(errc::PathFileAccess, path, "cannot be removed: " + ec.message());
  }
}

bool FileSystemImpl::MakeSureDirectoryPathExists(const std::string& path) {
  return automation::Succeeds([&] {
    PathSyntax syntax = SplitPath(path);
    // The part after the last separator is a file name.
    if (!syntax.trailing_separator && !syntax.names.empty()) syntax.names.pop_back();
    syntax.trailing_separator = true;
    const WindowsPath folder = Absolute(syntax, false);
    WindowsPath step{folder.drive, {}};
    for (const auto& name : folder.names) {
      step = step.Child(name);
      const Location loc = Locate(step);
      if (loc.is_folder) continue;
      if (loc.exists) Raise(errc::PathFileAccess);
      std::error_code ec;
      if (!fs::create_directory(loc.host, ec)) Raise(errc::PathFileAccess);
    }
    if (!Locate(folder).is_folder) Raise(errc::PathNotFound);
  });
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
  const char upper = static_cast<char>(letter & ~0x20);
  if (upper < 'A' || upper > 'Z') Raise(errc::InvalidProcedureCall);
  std::error_code ec;
  const fs::path root = fs::canonical(host_folder, ec);
  if (ec || !fs::is_directory(root, ec)) {
    RaisePathError(errc::PathNotFound, host_folder.string(), "is not a host folder");
  }
  drives_[upper] = Drive{root, WindowsPath{upper, {}}};
}

fs::path FileSystemImpl::HostPath(const std::string& windows_path) {
  return Locate(Absolute(windows_path)).host;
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
  const fs::path host = Locate(Absolute(windows_path)).host;
  if (in_use) {
    in_use_.insert(host);
  } else {
    in_use_.erase(host);
  }
}

}  // namespace platform::machine

#include "tableur/file/workbook_cache.h"

#include <sys/stat.h>

namespace tableur::file {

std::optional<WorkbookCache::Key> WorkbookCache::KeyOf(
    int fd, const automation::RegionalSettings& settings) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  if (static_cast<std::uint64_t>(st.st_size) > kLargestFile) return std::nullopt;
  constexpr std::int64_t kBillion = 1'000'000'000;
  Key key;
  key.device = st.st_dev;
  key.inode = st.st_ino;
  key.size = static_cast<std::uint64_t>(st.st_size);
  key.modified_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * kBillion + st.st_mtim.tv_nsec;
  key.changed_ns = static_cast<std::int64_t>(st.st_ctim.tv_sec) * kBillion + st.st_ctim.tv_nsec;
  key.settings = settings;
  return key;
}

std::shared_ptr<model::Workbook> WorkbookCache::Find(const Key& key) const {
  for (const auto& [k, workbook] : entries_) {
    if (k == key) return workbook->Copy();
  }
  return nullptr;
}

void WorkbookCache::Keep(Key key, const model::Workbook& workbook) {
  if (entries_.size() == kEntries) entries_.pop_front();
  entries_.emplace_back(std::move(key), workbook.Copy());
}

}  // namespace tableur::file

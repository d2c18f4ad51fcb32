#include "tableur/file/workbook_cache.h"

namespace tableur::file {

WorkbookCache& WorkbookCache::Shared() {
  static WorkbookCache cache;
  return cache;
}

std::shared_ptr<model::Workbook> WorkbookCache::Find(const Reading& r) const {
  for (const auto& e : entries_) {
    if (e.bytes == r.bytes && e.settings == r.settings && e.limits == r.limits) {
      return e.workbook->Copy();
    }
  }
  return nullptr;
}

void WorkbookCache::Keep(const Reading& r, const model::Workbook& workbook) {
  if (r.bytes.size() > kLargestFile) return;
  if (entries_.size() == kEntries) entries_.pop_front();
  entries_.push_back({std::string(r.bytes), r.settings, r.limits, workbook.Copy()});
}

}  // namespace tableur::file

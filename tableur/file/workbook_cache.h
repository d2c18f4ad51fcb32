#pragma once

// Workbooks read lately, by the identity of their file: a file opened again unchanged (the
// module's auxiliary workbook, at every change of folder) is copied from memory instead of
// being read and parsed anew.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>

#include "platform/runtime/regional_settings.h"
#include "tableur/model/workbook.h"

namespace tableur::file {

class WorkbookCache {
 public:
  // What a read depends on: the file as it stands (the same entry, size, modification and
  // change times) and the settings the workbook was read with.
  struct Key {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;
    automation::RegionalSettings settings;
    friend bool operator==(const Key&, const Key&) = default;
  };
  // The key of the open file `fd`; none when it cannot be told or the file is too large to be
  // worth keeping.
  static std::optional<Key> KeyOf(int fd, const automation::RegionalSettings& settings);

  // A copy of the workbook read under `key`, or null.
  std::shared_ptr<model::Workbook> Find(const Key& key) const;
  // Keeps a copy of `workbook`, read under `key`, in place of the oldest one kept.
  void Keep(Key key, const model::Workbook& workbook);

 private:
  static constexpr std::size_t kEntries = 4;
  static constexpr std::uint64_t kLargestFile = 1 << 20;
  std::deque<std::pair<Key, std::shared_ptr<const model::Workbook>>> entries_;
};

}  // namespace tableur::file

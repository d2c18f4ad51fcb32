#pragma once

// Workbooks read lately, by the bytes of their file: a file opened again unchanged, or a copy
// of it (the module's auxiliary workbook, at every change of folder and in every run), is
// copied from memory instead of being parsed anew.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/regional_settings.h"
#include "tableur/file/package.h"
#include "tableur/model/workbook.h"

namespace tableur::file {

class WorkbookCache {
 public:
  // The one the application's stores share.
  static WorkbookCache& Shared();

  // What a workbook was read from and how.
  struct Reading {
    std::string_view bytes;
    const automation::RegionalSettings& settings;
    const PackageLimits& limits;
  };
  // A copy of the workbook read so, or null.
  std::shared_ptr<model::Workbook> Find(const Reading& reading) const;
  // Keeps a copy of `workbook`, read so, in place of the oldest one kept; a large file is not
  // kept.
  void Keep(const Reading& reading, const model::Workbook& workbook);

 private:
  static constexpr std::size_t kEntries = 8;
  static constexpr std::size_t kLargestFile = 1 << 20;
  struct Entry {
    std::string bytes;
    automation::RegionalSettings settings;
    PackageLimits limits;
    std::shared_ptr<const model::Workbook> workbook;
  };
  std::deque<Entry> entries_;
};

}  // namespace tableur::file

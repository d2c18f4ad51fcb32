#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/machine/host_file.h"
#include "platform/runtime/regional_settings.h"
#include "tableur/model/workbook.h"

namespace tableur::model {

// Reads and writes workbook files. The application opens and saves through it, so the model
// knows nothing of the file format; the machine opens the files, so the store follows no path.
class WorkbookStore {
 public:
  virtual ~WorkbookStore() = default;

  // The workbook in `file`, an open regular file read from where it stands. A file that cannot
  // be read as a workbook fails with an automation::AutomationError (1004) whose description
  // names `display_name` (the file as the person knows it, a Windows path); the file is never
  // changed.
  virtual std::shared_ptr<Workbook> Load(const platform::HostFile& file,
                                         std::string_view display_name,
                                         const automation::RegionalSettings& rs) = 0;
  // Writes the workbook into `file`, then commits it in place of the previous file, so that a
  // failed save leaves the previous file intact; fails as Load does.
  virtual void Save(const Workbook& workbook, platform::FileReplacement& file,
                    std::string_view display_name) = 0;
};

}  // namespace tableur::model

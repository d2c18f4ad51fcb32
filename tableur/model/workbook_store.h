#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/runtime/regional_settings.h"
#include "tableur/model/workbook.h"

namespace tableur::model {

// Reads and writes workbook files. The application opens and saves through it, so the model
// knows nothing of the file format.
class WorkbookStore {
 public:
  virtual ~WorkbookStore() = default;

  // The workbook in a file. A file that cannot be read as a workbook fails with an
  // automation::AutomationError (1004) whose description names `display_name` (the file as
  // the person knows it, a Windows path); the file is never changed.
  virtual std::shared_ptr<Workbook> Load(const std::filesystem::path& file,
                                         std::string_view display_name,
                                         const automation::RegionalSettings& rs) = 0;
  // Writes the workbook so that a failed save leaves the previous file intact.
  virtual void Save(const Workbook& workbook, const std::filesystem::path& file,
                    std::string_view display_name) = 0;
};

}  // namespace tableur::model

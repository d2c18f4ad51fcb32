#pragma once

// The application's workbook files: Office Open XML spreadsheet packages, whatever the file's
// name ends with.

#include <memory>

#include "tableur/file/atomic_write.h"
#include "tableur/file/package.h"
#include "tableur/model/workbook_store.h"

namespace tableur::file {

struct StoreOptions {
  PackageLimits limits;
  // For tests: called before a saved file replaces the previous one.
  BeforeReplace before_replace;
};

class OpenXmlStore : public model::WorkbookStore {
 public:
  explicit OpenXmlStore(StoreOptions options = {}) : options_(std::move(options)) {}

  std::shared_ptr<model::Workbook> Load(const platform::HostFile& file,
                                        std::string_view display_name,
                                        const automation::RegionalSettings& rs) override;
  void Save(const model::Workbook& workbook, platform::FileReplacement& file,
            std::string_view display_name) override;

  // The same on a file of the host, for the tools that build and check the course's files; a
  // save is flushed to disk.
  std::shared_ptr<model::Workbook> Load(const std::filesystem::path& file,
                                        std::string_view display_name,
                                        const automation::RegionalSettings& rs);
  void Save(const model::Workbook& workbook, const std::filesystem::path& file,
            std::string_view display_name);

 private:
  StoreOptions options_;
};

// The application's source of failures.
inline constexpr const char* kApplicationSource = "Microsoft Office Excel";

}  // namespace tableur::file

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

  std::shared_ptr<model::Workbook> Load(const std::filesystem::path& file,
                                        std::string_view display_name,
                                        const automation::RegionalSettings& rs) override;
  void Save(const model::Workbook& workbook, const std::filesystem::path& file,
            std::string_view display_name) override;

 private:
  StoreOptions options_;
};

// The application's source of failures.
inline constexpr const char* kApplicationSource = "Microsoft Office Excel";

}  // namespace tableur::file

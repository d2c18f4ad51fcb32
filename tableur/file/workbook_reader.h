#pragma once

#include <memory>

#include "platform/runtime/regional_settings.h"
#include "tableur/file/package.h"
#include "tableur/model/workbook.h"

namespace tableur::file {

// The workbook a package holds. A package that is no spreadsheet, or whose parts are missing
// or damaged, fails with FileError.
std::shared_ptr<model::Workbook> ReadWorkbook(const Package& package,
                                              const automation::RegionalSettings& settings);

}  // namespace tableur::file

#pragma once

#include "tableur/file/package.h"
#include "tableur/model/workbook.h"

namespace tableur::file {

// The package of a workbook: every part a spreadsheet application needs to read it back.
// Fails with FileError when a part would be beyond the limits.
Package WriteWorkbook(const model::Workbook& workbook, const PackageLimits& limits = {});

}  // namespace tableur::file

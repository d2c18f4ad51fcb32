#pragma once

#include "tableur/file/package.h"
#include "tableur/model/workbook.h"

namespace tableur::file {

// The package of a workbook: every part a spreadsheet application needs to read it back.
Package WriteWorkbook(const model::Workbook& workbook);

}  // namespace tableur::file

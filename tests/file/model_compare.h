#pragma once

// Compares two workbooks as a person sees them: what each cell holds and shows, and
// everything else of the sheets and the workbook, whatever the layers the formats sit in.

#include <gtest/gtest.h>

#include <vector>

#include "tableur/model/workbook.h"

namespace tableur::file::testing {

// `probes` adds cells to compare beyond those stored in either workbook (cells that only a
// row, a column or the whole sheet formats).
void ExpectSameWorkbook(const model::Workbook& expected, const model::Workbook& actual,
                        const std::vector<model::CellRef>& probes = {});

}  // namespace tableur::file::testing

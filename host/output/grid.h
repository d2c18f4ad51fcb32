#pragma once

#include <string>

#include "engine/spreadsheet/spreadsheet.h"

namespace host::output {

// Draws a range as a grid: column letters and row numbers, each cell's displayed text
// ("*" after the text of a cell with a note), "|" and "-" for the cells' borders. With
// `terminal`, bold, italic, underline and colours show as terminal attributes.
std::string RenderGrid(const automation::Ref<spreadsheet::Range>& area, bool terminal);

// The part of a sheet worth showing: from A1 to the last row and column with a value among
// the first 100 rows and 26 columns, at least A1:E5.
std::string ShownArea(const automation::Ref<spreadsheet::Worksheet>& sheet);

}  // namespace host::output

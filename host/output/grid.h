#pragma once

#include <optional>
#include <string>

#include "engine/spreadsheet/spreadsheet.h"

namespace host::output {

struct GridOptions {
  bool attributes = false;    // bold, italic and underline as terminal attributes
  bool colour = false;        // font and fill colours as terminal colours
  bool formulas = false;      // a formula's text in place of what it shows
  std::size_t max_text = 24;  // characters of a cell's text; 0: all of it
  std::size_t max_width = 0;  // columns of the whole grid; 0: no limit
};

struct Grid {
  std::string text;
  bool notes = false;     // some cell has a note, marked "*"
  bool cut_text = false;  // some cell's text was cut, ending in "…"
  // The grid stopped before the range's last column or row: the last cell shown.
  std::optional<std::string> cut_at;
};

// A formula as the person types it in the application's language, where the application tells
// it (FormulaLocal); else as Range.Formula reads it.
std::string FormulaAsTyped(const automation::Ref<spreadsheet::Range>& cell);

// Draws a range as a grid: column letters and row numbers, each cell's displayed text
// ("*" after the text of a cell with a note), "|" and "-" for the cells' borders. At most
// 200 rows and 26 columns, and the columns that fit in `max_width`.
Grid RenderGrid(const automation::Ref<spreadsheet::Range>& area, const GridOptions& options);

// The part of a sheet worth showing: from A1 to the last row and column with a value among
// the first 100 rows and 26 columns, at least A1:E5.
struct ShownArea {
  std::string area;  // "A1:G14"
  // Values lie beyond it (looked for up to row 500 and column AZ): the area that holds them.
  std::optional<std::string> whole;
};
ShownArea AreaToShow(const automation::Ref<spreadsheet::Worksheet>& sheet);

}  // namespace host::output

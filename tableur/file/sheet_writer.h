#pragma once

// Writes one sheet of a workbook: its cells, rows, columns, view, protection, and the parts
// that hang from it (notes, check boxes, other shapes).

#include <string>

#include "tableur/file/opc.h"
#include "tableur/file/package.h"
#include "tableur/file/shared_strings_part.h"
#include "tableur/file/styles_part.h"
#include "tableur/model/sheet.h"

namespace tableur::file {

// What the sheets of one workbook share while they are written.
struct WorkbookWriting {
  Package& package;
  ContentTypes& types;
  StylesWriter& styles;
  SharedStringsWriter& strings;
  PackageLimits limits;
  int comments = 0;  // parts written so far, to number the next
  int vml_drawings = 0;
  int drawings = 0;
};

// Writes `sheet` as the part `part_name` (a worksheet or a macro sheet, as the sheet is).
void WriteSheet(const model::Sheet& sheet, const std::string& part_name, bool tab_selected,
                WorkbookWriting& writing);

}  // namespace tableur::file

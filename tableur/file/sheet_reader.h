#pragma once

// Reads one sheet part into a sheet of the model.

#include <string>

#include "tableur/file/opc.h"
#include "tableur/file/package.h"
#include "tableur/file/shared_strings_part.h"
#include "tableur/file/styles_part.h"
#include "tableur/model/sheet.h"

namespace tableur::file {

struct SheetReading {
  const Package& package;
  const StylesRead& styles;
  const SharedStringsRead& strings;
};

// Fails with FileError on a cell outside the grid, a formula that cannot be read, a reference
// to a shared text or a part that is missing.
void ReadSheet(model::Sheet& sheet, const std::string& part_name, const SheetReading& reading);

}  // namespace tableur::file

#pragma once

// Small helpers to compose a sheet by address, as a person would lay it out.

#include <string>
#include <string_view>

#include "tableur/model/sheet.h"

namespace content {

tableur::model::CellRef Cell(std::string_view a1);
tableur::model::Rect Area(std::string_view a1);

void Put(tableur::model::Sheet& sheet, std::string_view a1, tableur::model::Value value,
         std::string formula = {});
void Format(tableur::model::Sheet& sheet, std::string_view a1, const tableur::model::Patch& patch);

// A line on one edge of the cells: its style, weight and colour index.
tableur::model::Patch EdgeLine(tableur::model::Edge edge, std::int32_t style, std::int32_t weight,
                               std::int32_t color);
// `more`'s attributes added to `patch`.
tableur::model::Patch& Merge(tableur::model::Patch& patch, const tableur::model::Patch& more);
// A plain fill of one palette colour.
tableur::model::Patch SolidFill(std::int32_t color, std::int32_t pattern_color);

}  // namespace content

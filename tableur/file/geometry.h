#pragma once

// Sizes between the application's units and a package's: column widths in characters of the
// standard font, row heights and shape positions in points, drawing units, cell anchors.

#include <cstdint>

#include "tableur/model/sheet.h"

namespace tableur::file {

// A column width as a package states it, with the padding of the cell around the characters.
double FileColumnWidth(double characters);
double ColumnWidthFromFile(double file_width);

inline constexpr std::int64_t kEmuPerPoint = 12700;
std::int64_t PointsToEmu(double points);
double EmuToPoints(std::int64_t emu);

// A point of the sheet as the cell it falls in (0-based) and the offset inside it in pixels,
// as the drawing anchors of a package give positions.
struct CellAnchor {
  std::int32_t column = 0;
  std::int32_t column_offset = 0;
  std::int32_t row = 0;
  std::int32_t row_offset = 0;
};
CellAnchor AnchorAt(const model::Sheet& sheet, double left, double top);
// The reverse, in points from the sheet's top-left corner.
double ColumnLeft(const model::Sheet& sheet, std::int32_t column, double offset_points);
double RowTop(const model::Sheet& sheet, std::int32_t row, double offset_points);

}  // namespace tableur::file

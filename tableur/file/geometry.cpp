#include "tableur/file/geometry.h"

#include <cmath>

namespace tableur::file {
namespace {

// The widest digit of the standard font (Arial 10) in pixels, and the padding of a cell.
constexpr double kDigitWidth = 7;
constexpr double kPadding = 5;
constexpr double kPointsPerPixel = 0.75;

double ColumnPoints(const model::Sheet& sheet, std::int32_t column) {
  const double characters = sheet.ColumnWidth(column);
  if (characters <= 0) return 0;
  return std::round(characters * kDigitWidth + kPadding) * kPointsPerPixel;
}

}  // namespace

double FileColumnWidth(double characters) {
  return characters + kPadding / kDigitWidth;
}

double ColumnWidthFromFile(double file_width) {
  const double characters = file_width - kPadding / kDigitWidth;
  if (characters <= 0) return 0;
  return std::round(characters * 1e6) / 1e6;
}

std::int64_t PointsToEmu(double points) {
  return static_cast<std::int64_t>(std::llround(points * kEmuPerPoint));
}

double EmuToPoints(std::int64_t emu) {
  return static_cast<double>(emu) / static_cast<double>(kEmuPerPoint);
}

CellAnchor AnchorAt(const model::Sheet& sheet, double left, double top) {
  CellAnchor a;
  double x = 0;
  for (std::int32_t c = 1; c < model::kColumnCount; ++c) {
    const double w = ColumnPoints(sheet, c);
    if (x + w > left) break;
    x += w;
    a.column = c;
  }
  a.column_offset = static_cast<std::int32_t>(std::lround((left - x) / kPointsPerPixel));
  double y = 0;
  for (std::int32_t r = 1; r < model::kRowCount; ++r) {
    const double h = sheet.RowHeight(r);
    if (y + h > top) break;
    y += h;
    a.row = r;
  }
  a.row_offset = static_cast<std::int32_t>(std::lround((top - y) / kPointsPerPixel));
  return a;
}

double ColumnLeft(const model::Sheet& sheet, std::int32_t column, double offset_points) {
  double x = 0;
  for (std::int32_t c = 1; c <= column && c < model::kColumnCount; ++c) {
    x += ColumnPoints(sheet, c);
  }
  return x + offset_points;
}

double RowTop(const model::Sheet& sheet, std::int32_t row, double offset_points) {
  // Rows of the default height add up at once; only rows of their own height are visited.
  double y = row * sheet.DefaultRowHeight();
  for (const auto& [r, data] : sheet.Rows()) {
    if (r > row) break;
    if (data.height) y += *data.height - sheet.DefaultRowHeight();
  }
  return y + offset_points;
}

}  // namespace tableur::file

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/spreadsheet/constants.h"

// Cell and range references of a worksheet: A1 and R1C1 addresses, column letters, the grid.
namespace tableur::formula {

inline constexpr std::int32_t kMaxRow = spreadsheet::kRows;
inline constexpr std::int32_t kMaxColumn = spreadsheet::kColumns;

// A cell of the grid, 1-based.
struct CellPosition {
  std::int32_t row = 1;
  std::int32_t column = 1;
  friend bool operator==(CellPosition, CellPosition) = default;
};

inline bool IsOnGrid(std::int32_t row, std::int32_t column) {
  return row >= 1 && row <= kMaxRow && column >= 1 && column <= kMaxColumn;
}

// One corner of a reference, with the "$" of each coordinate.
struct CellRef {
  std::int32_t row = 1;
  std::int32_t column = 1;
  bool row_absolute = false;
  bool column_absolute = false;
  friend bool operator==(CellRef, CellRef) = default;
};

// A cell, a rectangle of cells, whole columns ("A:C") or whole rows ("1:3"). For whole columns
// the rows span the grid (and the other way round); `first` is always the top-left corner.
struct Area {
  enum class Kind : std::uint8_t { Cells, Columns, Rows };

  CellRef first;
  CellRef last;
  Kind kind = Kind::Cells;

  static Area Cell(std::int32_t row, std::int32_t column, bool row_absolute = false,
                   bool column_absolute = false);
  static Area Cells(CellRef first, CellRef last);  // puts the corners in order
  static Area Columns(CellRef first, CellRef last);
  static Area Rows(CellRef first, CellRef last);

  bool IsSingleCell() const { return first.row == last.row && first.column == last.column; }
  std::int32_t RowCount() const { return last.row - first.row + 1; }
  std::int32_t ColumnCount() const { return last.column - first.column + 1; }
  bool Contains(std::int32_t row, std::int32_t column) const {
    return row >= first.row && row <= last.row && column >= first.column && column <= last.column;
  }
  friend bool operator==(const Area&, const Area&) = default;
};

// An address as Range() takes it: an optional sheet ("paris!A1", "'my sheet'!A1") and an area.
struct Address {
  std::string sheet;  // empty when none was given
  Area area;
  friend bool operator==(const Address&, const Address&) = default;
};

// "A" is 1, "IV" is 256; letter case is ignored. Anything else, or beyond the grid: nothing.
std::optional<std::int32_t> ColumnNumber(std::string_view letters);
// 1 is "A", 256 is "IV"; a column off the grid gives the empty text.
std::string ColumnLetters(std::int32_t column);

// A1 addresses: "A1", "$A$1", "a1:g1", "A:A", "$1:$3", "paris!A1", "'marseille'!IV65536".
// Corners given in any order come out ordered. Nothing when the text is no address.
std::optional<Address> ParseA1(std::string_view text);
// R1C1 addresses, relative parts counted from `base`: "R1C1", "R[1]C[-2]", "RC", "R2:R3",
// "C1", "R1C1:R2C2". A relative part that leaves the grid is no address.
std::optional<Address> ParseR1C1(std::string_view text, CellPosition base);

// The text between two `quote` characters starting at `at` (a doubled quote inside stands for
// one: 'l''été'), `at` moved past the closing one; nothing when it is not closed.
std::optional<std::string> ReadQuoted(std::string_view s, std::size_t& at, char quote);

// A sheet name as it appears before "!": quoted ("'my sheet'") when it holds other than
// letters, digits, "_" and ".", starts with a digit, or reads as a reference.
std::string QuoteSheetName(std::string_view name);

// How Range.Address prints an area.
struct AddressStyle {
  bool row_absolute = true;
  bool column_absolute = true;
  bool r1c1 = false;
  CellPosition relative_to;  // for the relative parts of an R1C1 address
};

// Range.Address: the corners' own "$" are replaced by the style's. An area over every row
// prints as columns ("$A:$A"), over every column as rows ("$1:$1").
std::string FormatAddress(const Area& area, const AddressStyle& style = {});
// An area with its own "$", as a formula shows it ("A1", "$B5:C$6", "A:A"); a single cell
// prints as a cell.
std::string FormatA1(const Area& area);
std::string FormatA1(const CellRef& ref);
// An area in R1C1 notation relative to the formula's cell ("RC[-1]", "R1C1:R2C2").
std::string FormatR1C1(const Area& area, CellPosition base);
std::string FormatR1C1(const CellRef& ref, CellPosition base);

}  // namespace tableur::formula

#pragma once

#include <algorithm>
#include <cstdint>

// Positions in a worksheet's grid. Rows and columns are 1-based, as the application counts
// them.
namespace tableur::model {

inline constexpr std::int32_t kRowCount = 65536;
inline constexpr std::int32_t kColumnCount = 256;

struct CellRef {
  std::int32_t row = 1;
  std::int32_t column = 1;
  friend bool operator==(CellRef, CellRef) = default;
  friend auto operator<=>(CellRef, CellRef) = default;
};

// A rectangle of cells, both corners included.
struct Rect {
  std::int32_t top = 1;
  std::int32_t left = 1;
  std::int32_t bottom = 1;
  std::int32_t right = 1;

  static constexpr Rect Cell(CellRef c) { return {c.row, c.column, c.row, c.column}; }
  static constexpr Rect Sheet() { return {1, 1, kRowCount, kColumnCount}; }
  static constexpr Rect Columns(std::int32_t first, std::int32_t last) {
    return {1, first, kRowCount, last};
  }
  static constexpr Rect Rows(std::int32_t first, std::int32_t last) {
    return {first, 1, last, kColumnCount};
  }

  constexpr CellRef TopLeft() const { return {top, left}; }
  constexpr std::int32_t RowCount() const { return bottom - top + 1; }
  constexpr std::int32_t ColumnCount() const { return right - left + 1; }
  constexpr std::int64_t CellCount() const {
    return static_cast<std::int64_t>(RowCount()) * ColumnCount();
  }
  constexpr bool Contains(CellRef c) const {
    return c.row >= top && c.row <= bottom && c.column >= left && c.column <= right;
  }
  // Every row of the grid: whole columns.
  constexpr bool AllRows() const { return top == 1 && bottom == kRowCount; }
  // Every column of the grid: whole rows.
  constexpr bool AllColumns() const { return left == 1 && right == kColumnCount; }
  constexpr bool Valid() const {
    return top >= 1 && left >= 1 && bottom <= kRowCount && right <= kColumnCount && top <= bottom &&
           left <= right;
  }

  friend bool operator==(Rect, Rect) = default;
};

constexpr bool Intersects(const Rect& a, const Rect& b) {
  return a.top <= b.bottom && b.top <= a.bottom && a.left <= b.right && b.left <= a.right;
}

// The smallest rectangle holding both.
constexpr Rect Bounding(const Rect& a, const Rect& b) {
  return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
          std::max(a.right, b.right)};
}

constexpr Rect Intersection(const Rect& a, const Rect& b) {
  return {std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
          std::min(a.right, b.right)};
}

}  // namespace tableur::model

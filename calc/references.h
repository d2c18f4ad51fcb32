#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// References as the interface writes them: "A1", "$A$1:$G$1", "A:A", "1:3", with or
// without a sheet ("paris!A1", "'marseille'!IV65536").
namespace calc {

// Cells of one sheet, 1-based and inclusive, inside the interface's grid.
struct Area {
  std::int32_t top = 1, left = 1, bottom = 1, right = 1;

  std::int64_t CellCount() const {
    return std::int64_t{bottom - top + 1} * std::int64_t{right - left + 1};
  }
  bool Single() const { return top == bottom && left == right; }
  bool WholeColumns() const;
  bool WholeRows() const;
};

struct Reference {
  std::string sheet;  // empty: no sheet given
  Area area;
};

// None when the text is no reference (it may be a defined name).
std::optional<Reference> ParseReference(std::string_view text);
// "$A$1", "$A$1:$G$1", "$A:$A", "$1:$1".
std::string AddressOf(const Area& area);

}  // namespace calc

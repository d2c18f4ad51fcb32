#include "calc/references.h"

#include <cctype>

#include "engine/spreadsheet/constants.h"

namespace calc {

namespace {

using spreadsheet::kColumns;
using spreadsheet::kRows;

struct Cursor {
  std::string_view s;
  std::size_t i = 0;
  bool Done() const { return i >= s.size(); }
  bool Eat(char c) {
    if (!Done() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
};

std::optional<std::int32_t> Column(Cursor& c) {
  std::int32_t n = 0;
  const std::size_t start = c.i;
  while (!c.Done() && std::isalpha(static_cast<unsigned char>(c.s[c.i])) && c.i - start < 3) {
    n = n * 26 + (std::toupper(static_cast<unsigned char>(c.s[c.i])) - 'A' + 1);
    ++c.i;
  }
  if (c.i == start || n > kColumns) return std::nullopt;
  return n;
}

std::optional<std::int32_t> Row(Cursor& c) {
  std::int32_t n = 0;
  const std::size_t start = c.i;
  while (!c.Done() && std::isdigit(static_cast<unsigned char>(c.s[c.i])) && c.i - start < 6) {
    n = n * 10 + (c.s[c.i] - '0');
    ++c.i;
  }
  if (c.i == start || n < 1 || n > kRows) return std::nullopt;
  return n;
}

// One end: a cell ("$A$1"), a column ("A") or a row ("1").
struct End {
  std::optional<std::int32_t> row, column;
};

std::optional<End> ParseEnd(Cursor& c) {
  End e;
  c.Eat('$');
  const std::size_t start = c.i;
  e.column = Column(c);
  if (!e.column) c.i = start;
  c.Eat('$');
  e.row = Row(c);
  if (!e.row && !e.column) return std::nullopt;
  return e;
}

std::string ColumnName(std::int32_t column) {
  std::string s;
  while (column > 0) {
    s.insert(s.begin(), static_cast<char>('A' + (column - 1) % 26));
    column = (column - 1) / 26;
  }
  return s;
}

}  // namespace

bool Area::WholeColumns() const {
  return top == 1 && bottom == kRows;
}

bool Area::WholeRows() const {
  return left == 1 && right == kColumns;
}

std::optional<Reference> ParseReference(std::string_view text) {
  Reference r;
  if (auto bang = text.rfind('!'); bang != std::string_view::npos) {
    std::string_view sheet = text.substr(0, bang);
    if (sheet.size() >= 2 && sheet.front() == '\'' && sheet.back() == '\'') {
      const std::string_view inner = sheet.substr(1, sheet.size() - 2);
      for (std::size_t i = 0; i < inner.size(); ++i) {
        r.sheet += inner[i];
        if (inner[i] == '\'' && i + 1 < inner.size() && inner[i + 1] == '\'') ++i;
      }
    } else {
      r.sheet = std::string(sheet);
    }
    if (r.sheet.empty()) return std::nullopt;
    text = text.substr(bang + 1);
  }
  Cursor c{text};
  auto first = ParseEnd(c);
  if (!first) return std::nullopt;
  End last = *first;
  if (c.Eat(':')) {
    auto second = ParseEnd(c);
    if (!second) return std::nullopt;
    last = *second;
  }
  if (!c.Done()) return std::nullopt;
  // "A:C" are whole columns and "1:3" whole rows; a lone "A" or "1" is no reference.
  const bool columns = !first->row && !last.row && first->column && last.column;
  const bool rows = !first->column && !last.column && first->row && last.row;
  const bool cells = first->row && first->column && last.row && last.column;
  if (!(columns || rows || cells) || (c.s.find(':') == std::string_view::npos && !cells)) {
    return std::nullopt;
  }
  r.area.top = rows || cells ? *first->row : 1;
  r.area.bottom = rows || cells ? *last.row : kRows;
  r.area.left = columns || cells ? *first->column : 1;
  r.area.right = columns || cells ? *last.column : kColumns;
  if (r.area.top > r.area.bottom) std::swap(r.area.top, r.area.bottom);
  if (r.area.left > r.area.right) std::swap(r.area.left, r.area.right);
  return r;
}

std::string AddressOf(const Area& a) {
  if (a.WholeRows()) return "$" + std::to_string(a.top) + ":$" + std::to_string(a.bottom);
  if (a.WholeColumns()) return "$" + ColumnName(a.left) + ":$" + ColumnName(a.right);
  std::string s = "$" + ColumnName(a.left) + "$" + std::to_string(a.top);
  if (!a.Single()) s += ":$" + ColumnName(a.right) + "$" + std::to_string(a.bottom);
  return s;
}

}  // namespace calc

/*
 * Parses and prints cell addresses in A1 and R1C1 notation. Parsing splits off an optional sheet
 * name, hands each side of the colon to the part parser of the notation, and joins the two corners
 * into an ordered area. Printing first decides whether the area reads as cells, whole columns or
 * whole rows, then writes its corners. Sheet name quoting reuses the part parsers, so a change to
 * what counts as a reference also changes which names get quotes. Malformed text yields an empty
 * optional.
 */
#include "tableur/formula/reference.h"

#include <algorithm>
#include <charconv>

namespace tableur::formula {

namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Reads decimal digits at `at`; nothing when there are none or the number is too large for
// the grid (so "A99999999999" cannot overflow).
std::optional<std::int32_t> ReadNumber(std::string_view s, std::size_t& at) {
  const std::size_t begin = at;
  while (at < s.size() && IsDigit(s[at]))
    ++at;
  // Seven digits stay below 10,000,000 and fit an int32. Leading zeros count towards the limit, so
  // "00000001" is refused too.
  if (at == begin || at - begin > 7) return std::nullopt;
  std::int32_t n = 0;
  std::from_chars(s.data() + begin, s.data() + at, n);
  return n;
}

// One side of an A1 area: a cell ("$B$5"), a column ("$B") or a row ("5").
struct A1Part {
  Area::Kind kind;
  CellRef ref;
};

std::optional<A1Part> ParseA1Part(std::string_view s) {
  std::size_t at = 0;
  CellRef ref;
  bool column_absolute = false;
  // Whether this "$" belongs to the column or the row is known only once letters have or have not
  // followed; in "$5" it ends up on the row.
  if (at < s.size() && s[at] == '$') {
    column_absolute = true;
    ++at;
  }
  const std::size_t letters_begin = at;
  while (at < s.size() && IsAsciiLetter(s[at]))
    ++at;
  const std::string_view letters = s.substr(letters_begin, at - letters_begin);
  if (letters.empty()) {
    // A row: "5" or "$5".
    auto row = ReadNumber(s, at);
    if (!row || at != s.size() || *row < 1 || *row > kMaxRow) return std::nullopt;
    ref.row = *row;
    ref.row_absolute = column_absolute;
    return A1Part{Area::Kind::Rows, ref};
  }
  // Three or more letters are refused here, so "ABC1" is not an address.
  auto column = ColumnNumber(letters);
  if (!column) return std::nullopt;
  ref.column = *column;
  ref.column_absolute = column_absolute;
  if (at == s.size()) return A1Part{Area::Kind::Columns, ref};
  // A "$" after the letters must be followed by a row number: "A$" fails in ReadNumber, which
  // finds no digits.
  if (s[at] == '$') {
    ref.row_absolute = true;
    ++at;
  }
  auto row = ReadNumber(s, at);
  if (!row || at != s.size() || *row < 1 || *row > kMaxRow) return std::nullopt;
  ref.row = *row;
  return A1Part{Area::Kind::Cells, ref};
}

// Bytes from 0x80 up are accepted undecoded, so accented letters in UTF-8 need no quotes. The cast
// matters where char is signed, as such bytes would compare as negative.
bool IsUnquotedSheetChar(char c) {
  return IsAsciiLetter(c) || IsDigit(c) || c == '_' || c == '.' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Splits "sheet!rest"; the sheet part is unquoted. Nothing for a malformed prefix.
std::optional<std::pair<std::string, std::string_view>> SplitSheet(std::string_view text) {
  if (!text.empty() && text.front() == '\'') {
    std::size_t at = 0;
    auto quoted = ReadQuoted(text, at, '\'');
    if (!quoted) return std::nullopt;
    std::string sheet = std::move(*quoted);
    // ReadQuoted has left `at` just past the closing quote, where "!" must stand. An empty name is
    // refused because an empty sheet means that none was given.
    if (sheet.empty() || at >= text.size() || text[at] != '!') return std::nullopt;
    return std::pair{sheet, text.substr(at + 1)};
  }
  const std::size_t bang = text.find('!');
  if (bang == std::string_view::npos) return std::pair{std::string(), text};
  const std::string_view sheet = text.substr(0, bang);
  // The colon is not an allowed character, so a sheet on the second corner, as in "A1:paris!B2",
  // is refused: the text before "!" would be "A1:paris".
  if (sheet.empty() || !std::all_of(sheet.begin(), sheet.end(), IsUnquotedSheetChar)) {
    return std::nullopt;
  }
  return std::pair{std::string(sheet), text.substr(bang + 1)};
}

// The corners of two parts in order, each coordinate keeping its own "$".
Area Ordered(Area::Kind kind, CellRef a, CellRef b) {
  // Rows and columns are sorted independently, so the result may mix both inputs: "B$5:$A7"
  // becomes "$A$5:B7".
  CellRef first = a;
  CellRef last = b;
  if (b.row < a.row) {
    first.row = b.row;
    first.row_absolute = b.row_absolute;
    last.row = a.row;
    last.row_absolute = a.row_absolute;
  }
  if (b.column < a.column) {
    first.column = b.column;
    first.column_absolute = b.column_absolute;
    last.column = a.column;
    last.column_absolute = a.column_absolute;
  }
  Area area;
  area.first = first;
  area.last = last;
  area.kind = kind;
  // The coordinate that the notation leaves out is stretched over the grid, so that Contains and
  // the row and column counts work without looking at the kind.
  if (kind == Area::Kind::Columns) {
    area.first.row = 1;
    area.last.row = kMaxRow;
  } else if (kind == Area::Kind::Rows) {
    area.first.column = 1;
    area.last.column = kMaxColumn;
  }
  return area;
}

// How an area prints: as cells, as whole columns or as whole rows.
Area::Kind PrintedKind(const Area& area) {
  const bool all_columns = area.first.column == 1 && area.last.column == kMaxColumn;
  const bool all_rows = area.first.row == 1 && area.last.row == kMaxRow;
  // Rows are tested first, so an area covering the entire grid prints as rows, even when its kind
  // is Columns.
  if (area.kind == Area::Kind::Rows || all_columns) return Area::Kind::Rows;
  if (area.kind == Area::Kind::Columns || all_rows) return Area::Kind::Columns;
  return Area::Kind::Cells;
}

std::string RowText(const CellRef& r) {
  return (r.row_absolute ? "$" : "") + std::to_string(r.row);
}
std::string ColumnText(const CellRef& r) {
  return (r.column_absolute ? "$" : "") + ColumnLetters(r.column);
}

// One R1C1 coordinate: "R", "R5", "R[-2]" (with `letter` R or C). Sets `absolute` and the
// value (an absolute number or an offset); nothing when malformed.
struct R1C1Coordinate {
  bool present = false;
  bool absolute = false;
  std::int32_t value = 0;
};

std::optional<R1C1Coordinate> ReadR1C1Coordinate(std::string_view s, std::size_t& at, char letter) {
  R1C1Coordinate c;
  // A missing letter is not an error: `present` stays false and `at` does not move, which lets
  // "C3" be read as a column without a row.
  if (at >= s.size() || Upper(s[at]) != letter) return c;
  ++at;
  c.present = true;
  if (at < s.size() && s[at] == '[') {
    ++at;
    bool negative = false;
    // Either sign is accepted, so "R[+2]" equals "R[2]"; "R[]" fails because ReadNumber needs a
    // digit.
    if (at < s.size() && (s[at] == '-' || s[at] == '+')) negative = s[at++] == '-';
    auto n = ReadNumber(s, at);
    if (!n || at >= s.size() || s[at] != ']') return std::nullopt;
    ++at;
    c.value = negative ? -*n : *n;
    return c;
  }
  if (at < s.size() && IsDigit(s[at])) {
    auto n = ReadNumber(s, at);
    // Absolute numbers start at 1, so "R0" is malformed; the upper bound is left to the grid check
    // in ParseR1C1Part.
    if (!n || *n < 1) return std::nullopt;
    c.absolute = true;
    c.value = *n;
  }
  return c;
}

std::optional<A1Part> ParseR1C1Part(std::string_view s, CellPosition base) {
  std::size_t at = 0;
  auto row = ReadR1C1Coordinate(s, at, 'R');
  if (!row) return std::nullopt;
  auto column = ReadR1C1Coordinate(s, at, 'C');
  if (!column || at != s.size() || (!row->present && !column->present)) return std::nullopt;
  CellRef ref;
  ref.row_absolute = row->absolute;
  // A relative part is resolved against the base at once: with base row 10, "R[-2]" gives row 8
  // and a bare "R" gives row 10.
  ref.row = row->absolute ? row->value : base.row + row->value;
  ref.column_absolute = column->absolute;
  ref.column = column->absolute ? column->value : base.column + column->value;
  Area::Kind kind = Area::Kind::Cells;
  if (!column->present) {
    kind = Area::Kind::Rows;
    // The absent coordinate would otherwise hold the base's value; 1 is on the grid, and Ordered
    // later widens it to the full span.
    ref.column = 1;
  } else if (!row->present) {
    kind = Area::Kind::Columns;
    ref.row = 1;
  }
  if (!IsOnGrid(ref.row, ref.column)) return std::nullopt;
  return A1Part{kind, ref};
}

template <class PartParser>
std::optional<Address> ParseAddress(std::string_view text, PartParser parse_part) {
  auto split = SplitSheet(text);
  if (!split) return std::nullopt;
  const std::string_view rest = split->second;
  const std::size_t colon = rest.find(':');
  // Without a colon, substr(0, npos) passes the entire text, and the copy below makes both corners
  // the same.
  auto a = parse_part(rest.substr(0, colon));
  if (!a) return std::nullopt;
  std::optional<A1Part> b = a;
  if (colon != std::string_view::npos) {
    b = parse_part(rest.substr(colon + 1));
    // Both sides must be of one kind, so "A1:B" and "A:5" are refused.
    if (!b || b->kind != a->kind) return std::nullopt;
  } else if (a->kind != Area::Kind::Cells) {
    // A lone column or row is a name in A1 notation ("A", "5"), but a whole row or column in
    // R1C1 notation ("R2", "C3"): the part parser decides by returning such a part.
    if (!parse_part.lone_line_allowed) return std::nullopt;
  }
  return Address{std::move(split->first), Ordered(a->kind, a->ref, b->ref)};
}

struct A1PartParser {
  bool lone_line_allowed = false;
  std::optional<A1Part> operator()(std::string_view s) const { return ParseA1Part(s); }
};

// ParseR1C1 initializes this aggregate from the base alone, so `base` must remain the first
// member.
struct R1C1PartParser {
  CellPosition base;
  bool lone_line_allowed = true;
  std::optional<A1Part> operator()(std::string_view s) const { return ParseR1C1Part(s, base); }
};

// A relative coordinate equal to the base is the bare letter. With base 5, value 3 prints as
// "R[-2]" when relative and "R3" when absolute.
std::string R1C1Text(char letter, bool absolute, std::int32_t value, std::int32_t base) {
  std::string out(1, letter);
  if (absolute) {
    out += std::to_string(value);
  } else if (value != base) {
    out += "[" + std::to_string(value - base) + "]";
  }
  return out;
}

}  // namespace

Area Area::Cell(std::int32_t row, std::int32_t column, bool row_absolute, bool column_absolute) {
  Area a;
  a.first = CellRef{row, column, row_absolute, column_absolute};
  a.last = a.first;
  return a;
}

Area Area::Cells(CellRef first, CellRef last) {
  return Ordered(Kind::Cells, first, last);
}
// Only the columns of the corners matter here, since Ordered overwrites their rows; Rows does the
// same with the columns.
Area Area::Columns(CellRef first, CellRef last) {
  return Ordered(Kind::Columns, first, last);
}
Area Area::Rows(CellRef first, CellRef last) {
  return Ordered(Kind::Rows, first, last);
}

// The character at `at` is taken to be the opening quote without a check. When the text is not
// closed, `at` keeps its value.
std::optional<std::string> ReadQuoted(std::string_view s, std::size_t& at, char quote) {
  std::string out;
  std::size_t q = at + 1;
  for (;;) {
    if (q >= s.size()) return std::nullopt;
    if (s[q] == quote) {
      if (q + 1 < s.size() && s[q + 1] == quote) {
        out.push_back(quote);
        q += 2;
        continue;
      }
      at = q + 1;
      return out;
    }
    out.push_back(s[q++]);
  }
}

std::optional<std::int32_t> ColumnNumber(std::string_view letters) {
  if (letters.empty() || letters.size() > 2) return std::nullopt;
  std::int32_t n = 0;
  for (char c : letters) {
    if (!IsAsciiLetter(c)) return std::nullopt;
    // Letters are digits from 1 to 26 with no zero: "IV" is 9 * 26 + 22 = 256. Two letters reach
    // at most 702, so n cannot overflow.
    n = n * 26 + (Upper(c) - 'A' + 1);
  }
  if (n > kMaxColumn) return std::nullopt;
  return n;
}

std::string ColumnLetters(std::int32_t column) {
  if (column < 1 || column > kMaxColumn) return {};
  std::string out;
  while (column > 0) {
    // Subtracting 1 makes up for the missing zero digit. For 256, 255 % 26 = 21 gives "V" and 255
    // / 26 = 9 remains; then 8 % 26 = 8 gives "I" in front.
    const std::int32_t digit = (column - 1) % 26;
    out.insert(out.begin(), static_cast<char>('A' + digit));
    column = (column - 1) / 26;
  }
  return out;
}

std::optional<Address> ParseA1(std::string_view text) {
  return ParseAddress(text, A1PartParser{});
}

std::optional<Address> ParseR1C1(std::string_view text, CellPosition base) {
  return ParseAddress(text, R1C1PartParser{base});
}

std::string QuoteSheetName(std::string_view name) {
  bool plain = !name.empty() && !IsDigit(name.front()) &&
               std::all_of(name.begin(), name.end(), IsUnquotedSheetChar);
  // A name that reads as a reference ("A1", "R1C1", "R", "C") must be quoted.
  if (plain) {
    const bool looks_a1 = ParseA1Part(name).has_value();
    // Any base will do: a plain name holds no brackets, so a relative part can only have offset 0.
    const bool looks_r1c1 = ParseR1C1Part(name, CellPosition{}).has_value();
    plain = !looks_a1 && !looks_r1c1;
  }
  if (plain) return std::string(name);
  std::string out = "'";
  for (char c : name) {
    if (c == '\'') out.push_back('\'');
    out.push_back(c);
  }
  out.push_back('\'');
  return out;
}

std::string FormatA1(const CellRef& ref) {
  return ColumnText(ref) + RowText(ref);
}

std::string FormatA1(const Area& area) {
  switch (PrintedKind(area)) {
    case Area::Kind::Rows:
      return RowText(area.first) + ":" + RowText(area.last);
    case Area::Kind::Columns:
      return ColumnText(area.first) + ":" + ColumnText(area.last);
    case Area::Kind::Cells:
      break;
  }
  // The corners are compared by position only, so the "$" of the last corner is dropped when both
  // are the same cell.
  if (area.IsSingleCell()) return FormatA1(area.first);
  return FormatA1(area.first) + ":" + FormatA1(area.last);
}

std::string FormatAddress(const Area& area, const AddressStyle& style) {
  // Works on a copy so that the caller's area keeps its own "$" flags; the kind is carried along
  // and still steers the printing.
  Area styled = area;
  for (CellRef* r : {&styled.first, &styled.last}) {
    r->row_absolute = style.row_absolute;
    r->column_absolute = style.column_absolute;
  }
  return style.r1c1 ? FormatR1C1(styled, style.relative_to) : FormatA1(styled);
}

std::string FormatR1C1(const CellRef& ref, CellPosition base) {
  return R1C1Text('R', ref.row_absolute, ref.row, base.row) +
         R1C1Text('C', ref.column_absolute, ref.column, base.column);
}

std::string FormatR1C1(const Area& area, CellPosition base) {
  const auto row = [&](const CellRef& r) { return R1C1Text('R', r.row_absolute, r.row, base.row); };
  const auto column = [&](const CellRef& r) {
    return R1C1Text('C', r.column_absolute, r.column, base.column);
  };
  switch (PrintedKind(area)) {
    case Area::Kind::Rows: {
      const std::string a = row(area.first);
      const std::string b = row(area.last);
      // The texts are compared, not the rows: with base row 2, an absolute and a relative row 2
      // print as "R2:R". Equal ones shorten to "R2", which ParseR1C1 accepts as a whole row,
      // whereas FormatA1 keeps "5:5" because ParseA1 refuses a lone "5".
      return a == b ? a : a + ":" + b;
    }
    case Area::Kind::Columns: {
      const std::string a = column(area.first);
      const std::string b = column(area.last);
      return a == b ? a : a + ":" + b;
    }
    case Area::Kind::Cells:
      break;
  }
  if (area.IsSingleCell()) return FormatR1C1(area.first, base);
  return FormatR1C1(area.first, base) + ":" + FormatR1C1(area.last, base);
}

}  // namespace tableur::formula

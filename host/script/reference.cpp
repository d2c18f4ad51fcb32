#include "host/script/reference.h"

#include <cctype>

#include "host/script/lexer.h"

namespace host::script {

namespace {

constexpr int kLastRow = 65536;
constexpr int kLastColumn = 256;

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits only, from 1 to the last row.
int RowNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 5 || digits.front() == '0') return 0;
  int n = 0;
  for (const char c : digits) {
    if (!IsDigit(c)) return 0;
    n = n * 10 + (c - '0');
  }
  return n <= kLastRow ? n : 0;
}

struct CellParts {
  int column = 0;
  int row = 0;
};

// "A1", "$A$1", "A" (row 0) or "1" (column 0); nullopt when it is none of them.
std::optional<CellParts> ParseEnd(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '$') ++i;
  const std::size_t letters_start = i;
  while (i < s.size() && IsAsciiLetter(s[i]))
    ++i;
  CellParts parts;
  if (i > letters_start) {
    parts.column = ColumnNumber(s.substr(letters_start, i - letters_start));
    if (parts.column == 0) return std::nullopt;
  }
  if (i < s.size() && s[i] == '$') ++i;
  if (i < s.size()) {
    parts.row = RowNumber(s.substr(i));
    if (parts.row == 0) return std::nullopt;
  }
  if (parts.column == 0 && parts.row == 0) return std::nullopt;
  return parts;
}

enum class Shape { Cell, Column, Row };

Shape ShapeOf(const CellParts& p) {
  if (p.column && p.row) return Shape::Cell;
  return p.column ? Shape::Column : Shape::Row;
}

bool IsCellAddress(std::string_view s) {
  const auto colon = s.find(':');
  if (colon == std::string_view::npos) {
    const auto p = ParseEnd(s);
    return p && ShapeOf(*p) == Shape::Cell;
  }
  const auto a = ParseEnd(s.substr(0, colon));
  const auto b = ParseEnd(s.substr(colon + 1));
  return a && b && ShapeOf(*a) == ShapeOf(*b);
}

bool LooksLikeCells(std::string_view s) {
  // Letters followed by digits, or with a colon or a dollar: meant as cells, not a name.
  if (s.find(':') != std::string_view::npos || s.find('$') != std::string_view::npos) return true;
  std::size_t i = 0;
  while (i < s.size() && IsAsciiLetter(s[i]))
    ++i;
  if (i == s.size()) return false;
  const std::size_t digits = i;
  while (i < s.size() && IsDigit(s[i]))
    ++i;
  return i == s.size() && (digits > 0 || i > 0);
}

// A defined name: a letter (any script), "_" or "\" first, then letters, digits, "_" and ".".
bool IsName(std::string_view s) {
  if (s.empty() || s.size() > 255) return false;
  const auto first = static_cast<unsigned char>(s.front());
  if (!(IsAsciiLetter(s.front()) || s.front() == '_' || s.front() == '\\' || first >= 0x80)) {
    return false;
  }
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (!(IsAsciiLetter(c) || IsDigit(c) || c == '_' || c == '.' || c == '\\' || u >= 0x80)) {
      return false;
    }
  }
  return true;
}

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

}  // namespace

int ColumnNumber(std::string_view letters) {
  if (letters.empty() || letters.size() > 2) return 0;
  int n = 0;
  for (const char c : letters) {
    if (!IsAsciiLetter(c)) return 0;
    n = n * 26 + (std::toupper(static_cast<unsigned char>(c)) - 'A' + 1);
  }
  return n <= kLastColumn ? n : 0;
}

std::string ColumnLetters(int column) {
  std::string s;
  while (column > 0) {
    const int r = (column - 1) % 26;
    s.insert(s.begin(), static_cast<char>('A' + r));
    column = (column - 1) / 26;
  }
  return s;
}

std::string Reference::ToString() const {
  if (!sheet) return address;
  std::string s = "'";
  for (const char c : *sheet) {
    s += c;
    if (c == '\'') s += c;
  }
  return s + "'!" + address;
}

Reference ParseReference(std::string_view text) {
  Reference ref;
  std::string_view rest = text;
  if (!rest.empty() && rest.front() == '\'') {
    std::string sheet;
    std::size_t i = 1;
    for (;; ++i) {
      if (i >= rest.size()) throw SyntaxError("bad reference " + Quoted(text) + ": unclosed quote");
      if (rest[i] == '\'') {
        if (i + 1 < rest.size() && rest[i + 1] == '\'') {
          sheet += '\'';
          ++i;
          continue;
        }
        break;
      }
      sheet += rest[i];
    }
    if (i + 1 >= rest.size() || rest[i + 1] != '!') {
      throw SyntaxError("bad reference " + Quoted(text) + ": a quoted sheet name needs \"!\"");
    }
    ref.sheet = sheet;
    rest = rest.substr(i + 2);
  } else if (const auto bang = rest.find('!'); bang != std::string_view::npos) {
    ref.sheet = std::string(rest.substr(0, bang));
    rest = rest.substr(bang + 1);
  }
  if (ref.sheet && ref.sheet->empty()) {
    throw SyntaxError("bad reference " + Quoted(text) + ": empty sheet name");
  }
  if (IsCellAddress(rest)) {
    ref.address = std::string(rest);
    for (char& c : ref.address)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ref;
  }
  if (!LooksLikeCells(rest) && IsName(rest)) {
    ref.address = std::string(rest);
    ref.is_name = true;
    return ref;
  }
  throw SyntaxError("bad reference " + Quoted(text));
}

Reference ParseCellReference(std::string_view text) {
  Reference ref = ParseReference(text);
  if (!ref.is_name && ref.address.find(':') != std::string::npos) {
    throw SyntaxError("bad reference " + Quoted(text) + ": one cell expected");
  }
  return ref;
}

}  // namespace host::script

#include "host/script/reference.h"

#include "host/script/lexer.h"
#include "tableur/formula/reference.h"

namespace host::script {

namespace formula = tableur::formula;

namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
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

[[noreturn]] void Bad(std::string_view text, const char* why = "bad_reference") {
  throw SyntaxError(texts::Message(why).With("text", std::string(text)));
}

}  // namespace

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
    std::size_t at = 0;
    auto sheet = formula::ReadQuoted(rest, at, '\'');
    if (!sheet) Bad(text, "reference_unclosed_quote");
    if (at >= rest.size() || rest[at] != '!') Bad(text, "reference_needs_bang");
    ref.sheet = *sheet;
    rest = rest.substr(at + 1);
  } else if (const auto bang = rest.find('!'); bang != std::string_view::npos) {
    ref.sheet = std::string(rest.substr(0, bang));
    rest = rest.substr(bang + 1);
  }
  if (ref.sheet && ref.sheet->empty()) Bad(text, "reference_empty_sheet");
  if (const auto address = formula::ParseA1(rest); address && address->sheet.empty()) {
    ref.address = formula::FormatA1(address->area);
    return ref;
  }
  if (!LooksLikeCells(rest) && IsName(rest)) {
    ref.address = std::string(rest);
    ref.is_name = true;
    return ref;
  }
  Bad(text);
}

Reference ParseCellReference(std::string_view text) {
  Reference ref = ParseReference(text);
  if (!ref.is_name && ref.address.find(':') != std::string::npos) {
    Bad(text, "reference_one_cell");
  }
  return ref;
}

}  // namespace host::script

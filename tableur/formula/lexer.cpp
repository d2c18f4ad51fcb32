#include "tableur/formula/lexer.h"

#include <charconv>
#include <cmath>

#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"
#include "platform/runtime/text.h"
#include "tableur/formula/fault_texts.h"
#include "tableur/formula/language.h"

namespace tableur::formula {

namespace {

constexpr const char* kSource = "Microsoft Office Excel";

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsNonAscii(char c) {
  return static_cast<unsigned char>(c) >= 0x80;
}
bool IsSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Characters of names, sheet names and references.
bool IsWordChar(char c) {
  return IsAsciiLetter(c) || IsDigit(c) || IsNonAscii(c) || c == '_' || c == '.' || c == '\\' ||
         c == '?' || c == '$';
}
bool IsWordStart(char c) {
  return IsAsciiLetter(c) || IsNonAscii(c) || c == '_' || c == '\\' || c == '$';
}

std::size_t WordEnd(std::string_view s, std::size_t at) {
  while (at < s.size() && IsWordChar(s[at]))
    ++at;
  return at;
}

bool IsValidName(std::string_view word) {
  if (word.empty()) return false;
  const char first = word.front();
  if (!(IsAsciiLetter(first) || IsNonAscii(first) || first == '_' || first == '\\')) return false;
  return word.find('$') == std::string_view::npos;
}

// One R1C1 part ("R", "R2", "R[-1]C[3]", "C"); the end, or npos.
std::size_t ScanR1C1Part(std::string_view s, std::size_t p) {
  std::size_t q = p;
  for (char letter : {'R', 'C'}) {
    if (q < s.size() && Upper(s[q]) == letter) {
      ++q;
      if (q < s.size() && s[q] == '[') {
        const std::size_t close = s.find(']', q);
        if (close == std::string_view::npos) return std::string_view::npos;
        q = close + 1;
      } else {
        while (q < s.size() && IsDigit(s[q]))
          ++q;
      }
    }
  }
  if (q == p) return std::string_view::npos;
  return q;
}

}  // namespace

void FailFormula(std::string_view formula, std::size_t offset, std::string_view what,
                 std::string_view detail, std::uint32_t language) {
  throw automation::AutomationError(automation::errc::ApplicationDefined, kSource,
                                    FaultDescription(formula, offset, what, detail, language));
}

Lexer::Lexer(std::string_view formula, std::size_t start, const Notation& notation, bool r1c1,
             CellPosition base)
    : s_(formula), at_(start), notation_(notation), r1c1_(r1c1), base_(base) {}

void Lexer::Fail(std::size_t offset, std::string_view what, std::string_view detail) const {
  FailFormula(s_, offset, what, detail, notation_.language);
}

Token Lexer::Next() {
  Token t;
  const std::size_t space_begin = at_;
  while (at_ < s_.size() && IsSpace(s_[at_]))
    ++at_;
  t.spaces = s_.substr(space_begin, at_ - space_begin);
  t.offset = at_;
  if (at_ >= s_.size()) {
    t.kind = TokenKind::End;
    return t;
  }
  const char c = s_[at_];
  const auto single = [&](TokenKind kind) {
    t.kind = kind;
    t.text = s_.substr(at_, 1);
    ++at_;
  };
  const auto op = [&](Operator o, std::size_t length) {
    t.kind = TokenKind::Operator;
    t.op = o;
    t.text = s_.substr(at_, length);
    at_ += length;
  };
  if (IsDigit(c)) {
    if (!r1c1_ && ReadRowRange(t)) return t;
    ReadNumber(t);
  } else if (c == notation_.decimal_mark && at_ + 1 < s_.size() && IsDigit(s_[at_ + 1])) {
    ReadNumber(t);
  } else if (c == '"') {
    ReadText(t);
  } else if (c == '#') {
    ReadErrorLiteral(t);
  } else if (c == '(') {
    single(TokenKind::OpenParen);
  } else if (c == ')') {
    single(TokenKind::CloseParen);
  } else if (c == notation_.argument_separator) {
    single(TokenKind::Separator);
  } else if (c == '%') {
    single(TokenKind::Percent);
  } else if (c == '+') {
    op(Operator::Plus, 1);
  } else if (c == '-') {
    op(Operator::Minus, 1);
  } else if (c == '*') {
    op(Operator::Multiply, 1);
  } else if (c == '/') {
    op(Operator::Divide, 1);
  } else if (c == '^') {
    op(Operator::Power, 1);
  } else if (c == '&') {
    op(Operator::Concat, 1);
  } else if (c == '=') {
    op(Operator::Equal, 1);
  } else if (c == '<') {
    const char n = at_ + 1 < s_.size() ? s_[at_ + 1] : '\0';
    if (n == '=') {
      op(Operator::LessEqual, 2);
    } else if (n == '>') {
      op(Operator::NotEqual, 2);
    } else {
      op(Operator::Less, 1);
    }
  } else if (c == '>') {
    if (at_ + 1 < s_.size() && s_[at_ + 1] == '=') {
      op(Operator::GreaterEqual, 2);
    } else {
      op(Operator::Greater, 1);
    }
  } else if (c == '\'' || IsWordStart(c)) {
    ReadWord(t);
  } else {
    Fail(at_, "unknown operator \"{}\"", std::string(1, c));
  }
  return t;
}

void Lexer::ReadNumber(Token& t) {
  const std::size_t begin = at_;
  std::string digits;
  while (at_ < s_.size() && IsDigit(s_[at_]))
    digits.push_back(s_[at_++]);
  if (at_ < s_.size() && s_[at_] == notation_.decimal_mark) {
    digits.push_back('.');
    ++at_;
    while (at_ < s_.size() && IsDigit(s_[at_]))
      digits.push_back(s_[at_++]);
  }
  if (at_ < s_.size() && (s_[at_] == 'E' || s_[at_] == 'e')) {
    std::size_t q = at_ + 1;
    std::string exponent = "e";
    if (q < s_.size() && (s_[q] == '+' || s_[q] == '-')) exponent.push_back(s_[q++]);
    if (q >= s_.size() || !IsDigit(s_[q])) Fail(at_, "a number's exponent has no digits");
    while (q < s_.size() && IsDigit(s_[q]))
      exponent.push_back(s_[q++]);
    digits += exponent;
    at_ = q;
  }
  double value = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (result.ec != std::errc() || !std::isfinite(value)) Fail(begin, "a number is too large");
  t.kind = TokenKind::Number;
  t.number = value;
  t.text = s_.substr(begin, at_ - begin);
}

void Lexer::ReadText(Token& t) {
  const std::size_t begin = at_;
  auto value = ReadQuoted(s_, at_, '"');
  if (!value) Fail(begin, "a text is not closed by a quotation mark");
  t.kind = TokenKind::Text;
  t.literal = std::move(*value);
  t.text = s_.substr(begin, at_ - begin);
}

void Lexer::ReadErrorLiteral(Token& t) {
  static constexpr CellError kAll[] = {CellError::Null, CellError::Div0, CellError::Value,
                                       CellError::Ref,  CellError::Name, CellError::Num,
                                       CellError::NA};
  for (CellError e : kAll) {
    const std::string_view word = ErrorText(e, notation_.language);
    if (s_.size() - at_ >= word.size() &&
        automation::text::UCase(s_.substr(at_, word.size())) == word) {
      t.kind = TokenKind::Error;
      t.error = e;
      t.text = s_.substr(at_, word.size());
      at_ += word.size();
      return;
    }
  }
  Fail(at_, "unknown error value");
}

bool Lexer::ReadRowRange(Token& t) {
  std::size_t q = at_;
  while (q < s_.size() && IsDigit(s_[q]))
    ++q;
  if (q >= s_.size() || s_[q] != ':') return false;
  const std::size_t end = WordEnd(s_, q + 1);
  auto address = ParseA1(s_.substr(at_, end - at_));
  if (!address || address->area.kind != Area::Kind::Rows) return false;
  t.kind = TokenKind::Reference;
  t.area = address->area;
  t.range_form = true;
  t.text = s_.substr(at_, end - at_);
  at_ = end;
  return true;
}

bool Lexer::ReadA1Reference(std::string_view word, std::size_t end, Token& t,
                            std::size_t& at) const {
  if (end < s_.size() && s_[end] == ':') {
    const std::size_t end2 = WordEnd(s_, end + 1);
    const std::size_t begin = end - word.size();
    auto range = ParseA1(s_.substr(begin, end2 - begin));
    if (range) {
      t.area = range->area;
      t.range_form = true;
      at = end2;
      return true;
    }
  }
  auto cell = ParseA1(word);
  if (!cell || cell->area.kind != Area::Kind::Cells) return false;
  t.area = cell->area;
  at = end;
  return true;
}

bool Lexer::ReadR1C1Reference(std::size_t begin, Token& t, std::size_t& at) const {
  std::size_t end = ScanR1C1Part(s_, begin);
  if (end == std::string_view::npos || (end < s_.size() && IsWordChar(s_[end]))) return false;
  if (end < s_.size() && s_[end] == ':') {
    const std::size_t end2 = ScanR1C1Part(s_, end + 1);
    if (end2 != std::string_view::npos && !(end2 < s_.size() && IsWordChar(s_[end2]))) {
      auto range = ParseR1C1(s_.substr(begin, end2 - begin), base_);
      if (!range) Fail(begin, "a reference leaves the grid");
      t.area = range->area;
      t.range_form = true;
      at = end2;
      return true;
    }
  }
  auto cell = ParseR1C1(s_.substr(begin, end - begin), base_);
  if (!cell) Fail(begin, "a reference leaves the grid");
  t.area = cell->area;
  t.range_form = cell->area.kind != Area::Kind::Cells;
  at = end;
  return true;
}

bool Lexer::ReadReferenceAfterSheet(Token& t, std::size_t& at) const {
  if (s_.size() - at >= 5 && automation::text::UCase(s_.substr(at, 5)) == "#REF!") {
    t.kind = TokenKind::RefError;
    at += 5;
    return true;
  }
  t.kind = TokenKind::Reference;
  if (r1c1_) return ReadR1C1Reference(at, t, at);
  if (at < s_.size() && IsDigit(s_[at])) {
    const std::size_t end = WordEnd(s_, at);
    std::size_t q = end;
    if (q < s_.size() && s_[q] == ':') {
      const std::size_t end2 = WordEnd(s_, q + 1);
      auto rows = ParseA1(s_.substr(at, end2 - at));
      if (rows && rows->area.kind == Area::Kind::Rows) {
        t.area = rows->area;
        t.range_form = true;
        at = end2;
        return true;
      }
    }
    return false;
  }
  const std::size_t end = WordEnd(s_, at);
  return ReadA1Reference(s_.substr(at, end - at), end, t, at);
}

bool Lexer::ReadWord(Token& t) {
  const std::size_t begin = at_;
  std::size_t q = at_;
  if (s_[q] == '\'') {
    auto quoted = ReadQuoted(s_, q, '\'');
    if (!quoted) Fail(begin, "a sheet name is not closed by an apostrophe");
    std::string sheet = std::move(*quoted);
    if (q >= s_.size() || s_[q] != '!' || sheet.empty()) {
      Fail(begin, "a sheet name must be followed by \"!\"");
    }
    t.has_sheet = true;
    t.sheet = std::move(sheet);
    ++q;
  } else {
    const std::size_t end = WordEnd(s_, q);
    if (end < s_.size() && s_[end] == '!') {
      const std::string_view sheet = s_.substr(q, end - q);
      if (sheet.find('$') != std::string_view::npos) Fail(begin, "a sheet name is not valid");
      t.has_sheet = true;
      t.sheet = std::string(sheet);
      q = end + 1;
    }
  }
  if (t.has_sheet) {
    if (!ReadReferenceAfterSheet(t, q)) Fail(q, "a reference is not valid after the sheet name");
    t.text = s_.substr(begin, q - begin);
    at_ = q;
    return true;
  }
  t.kind = TokenKind::Reference;
  if (r1c1_) {
    if (ReadR1C1Reference(q, t, q)) {
      t.text = s_.substr(begin, q - begin);
      at_ = q;
      return true;
    }
  } else {
    const std::size_t end = WordEnd(s_, q);
    if (ReadA1Reference(s_.substr(q, end - q), end, t, q)) {
      t.text = s_.substr(begin, q - begin);
      at_ = q;
      return true;
    }
  }
  const std::size_t end = WordEnd(s_, begin);
  const std::string_view word = s_.substr(begin, end - begin);
  t.text = word;
  at_ = end;
  if (end < s_.size() && s_[end] == '(') {
    if (!IsValidName(word)) Fail(begin, "\"{}\" is not a function name", word);
    t.kind = TokenKind::FunctionName;
    return true;
  }
  if (auto b = ParseBoolean(word, notation_.language)) {
    t.kind = TokenKind::Boolean;
    t.boolean = *b;
    return true;
  }
  if (!IsValidName(word)) Fail(begin, "\"{}\" is not a valid name", word);
  t.kind = TokenKind::Word;
  return true;
}

}  // namespace tableur::formula

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tableur/numfmt/number_format.h"

// The parsed form of a format code: sections of tokens, and what each section is.
namespace tableur::numfmt {

enum class TokenKind : std::uint8_t {
  Literal,      // text shown as is (quoted, escaped or plain)
  Digit,        // 0 # ?
  Decimal,      // .
  Thousands,    // ,
  Percent,      // %
  Exponent,     // E+ E- (sign in `ch`)
  Slash,        // / of a fraction
  Text,         // @
  General,      // General
  Year,         // y, count letters
  Month,        // m as a month
  Minute,       // m as minutes
  Day,          // d
  Hour,         // h
  Second,       // s
  AmPm,         // AM/PM, am/pm, A/P, a/p as written in `text`
  ElapsedHour,  // [h]
  ElapsedMinute,
  ElapsedSecond,
  SubSecond,  // .0 .00 .000 after seconds, count digits
  Skip,       // _x: the width of x
  Fill,       // *x: repeats x across the column
};

struct Token {
  explicit Token(TokenKind k) : kind(k) {}

  TokenKind kind;
  char ch = 0;       // Digit: '0' '#' '?'; Exponent: '+' '-'
  int count = 1;     // letters of a date part, digits of SubSecond
  std::string text;  // Literal; AmPm; Skip and Fill: the character
};

struct Condition {
  enum class Op : std::uint8_t { Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual } op;
  double value;
  bool Holds(double v) const;
};

struct Section {
  enum class Kind : std::uint8_t { Number, Date, Text, General } kind = Kind::Number;
  std::vector<Token> tokens;
  std::optional<std::int32_t> color;
  std::optional<Condition> condition;
  std::optional<std::uint32_t> language;  // from a locale tag [$-40C]
  bool has_am_pm = false;
  int sub_second_digits = 0;
  // Number sections.
  bool grouping = false;  // a "," between integer digits
  int scale = 0;          // trailing "," dividing by 1000 each
  int percent = 0;
  bool scientific = false;
  bool fraction = false;
};

struct Format::Parsed {
  std::string code;
  std::vector<Section> sections;
  bool is_date = false;
};

// Scanning a code: ASCII letters without regard to case, and characters as UTF-8 sequences.
// A byte that starts no well-formed sequence counts as a character of its own, so that every
// scan of a code, however it was read, steps the same way and ends.
char Lower(char c);
bool StartsWithNoCase(std::string_view s, std::size_t at, std::string_view word);
std::size_t CharLength(std::string_view s, std::size_t at);

// Splits and tokenizes an English code; fails with error 1004.
Format::Parsed ParseCode(std::string_view code);
[[noreturn]] void FailCode(std::string_view code);

// A number in General: at most 11 characters, scientific beyond ("1.23457E+11").
std::string GeneralText(double d, std::string_view decimal);

// Day and month names of a language (1036 French; any other English).
struct DateNames {
  const char* const* months;        // 12
  const char* const* month_abbrev;  // 12
  const char* const* days;          // 7, from Sunday
  const char* const* day_abbrev;    // 7
};
const DateNames& NamesFor(std::uint32_t language);

// Colour words of the codes: [Red] in English, [Rouge] in French; palette indices.
std::optional<std::int32_t> ColorIndex(std::string_view word, std::uint32_t language);
std::string ColorWord(std::int32_t index, std::uint32_t language);

}  // namespace tableur::numfmt

#include "tableur/numfmt/code.h"

#include <charconv>
#include <cstdlib>

#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"
#include "platform/runtime/text.h"

namespace tableur::numfmt {

namespace {

constexpr const char* kSource = "Microsoft Office Excel";
constexpr std::size_t kMaxSections = 4;
// Excel takes codes of at most 255 characters.
constexpr std::int32_t kMaxLength = 255;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Characters a code shows as they are without quotes.
bool IsPlainLiteral(char c) {
  switch (c) {
    case '$':
    case '-':
    case '+':
    case '/':
    case '(':
    case ')':
    case ':':
    case '!':
    case '^':
    case '&':
    case '\'':
    case '~':
    case '{':
    case '}':
    case '<':
    case '>':
    case '=':
    case ' ':
      return true;
    default:
      return static_cast<unsigned char>(c) >= 0x80 || (c >= '1' && c <= '9');
  }
}

class SectionParser {
 public:
  SectionParser(std::string_view code, std::string_view text) : code_(code), s_(text) {}

  Section Run() {
    while (at_ < s_.size())
      Step();
    Analyse();
    return std::move(section_);
  }

 private:
  [[noreturn]] void Fail() const { FailCode(code_); }

  void Literal(std::string text) {
    if (!section_.tokens.empty() && section_.tokens.back().kind == TokenKind::Literal) {
      section_.tokens.back().text += text;
      return;
    }
    Token t{TokenKind::Literal};
    t.text = std::move(text);
    section_.tokens.push_back(std::move(t));
  }

  void Add(TokenKind kind, char ch = 0, int count = 1) {
    Token t{kind};
    t.ch = ch;
    t.count = count;
    section_.tokens.push_back(std::move(t));
  }

  int Run(char letter) {
    int n = 0;
    while (at_ < s_.size() && Lower(s_[at_]) == letter) {
      ++n;
      ++at_;
    }
    return n;
  }

  void Step() {
    const char c = s_[at_];
    switch (Lower(c)) {
      case '"': {
        const std::size_t close = s_.find('"', at_ + 1);
        if (close == std::string_view::npos) Fail();
        Literal(std::string(s_.substr(at_ + 1, close - at_ - 1)));
        at_ = close + 1;
        return;
      }
      case '\\':
      case '_':
      case '*': {
        if (at_ + 1 >= s_.size()) Fail();
        const std::size_t n = CharLength(s_, at_ + 1);
        std::string ch(s_.substr(at_ + 1, n));
        at_ += 1 + n;
        if (c == '\\') {
          Literal(std::move(ch));
        } else {
          Token t{c == '_' ? TokenKind::Skip : TokenKind::Fill};
          t.text = std::move(ch);
          section_.tokens.push_back(std::move(t));
        }
        return;
      }
      case '[':
        Bracket();
        return;
      case '0':
      case '#':
      case '?':
        Add(TokenKind::Digit, c);
        ++at_;
        return;
      case '.': {
        // After seconds, ".00" are fractions of a second.
        if (LastDatePart() == TokenKind::Second || LastDatePart() == TokenKind::ElapsedSecond) {
          std::size_t q = at_ + 1;
          while (q < s_.size() && s_[q] == '0')
            ++q;
          if (q > at_ + 1) {
            const int digits = static_cast<int>(std::min<std::size_t>(q - at_ - 1, 3));
            Add(TokenKind::SubSecond, 0, digits);
            at_ = q;
            return;
          }
        }
        Add(TokenKind::Decimal);
        ++at_;
        return;
      }
      case ',':
        Add(TokenKind::Thousands);
        ++at_;
        return;
      case '/': {
        Token t{TokenKind::Slash};
        t.text = "/";
        section_.tokens.push_back(std::move(t));
        ++at_;
        return;
      }
      case '%':
        Add(TokenKind::Percent);
        ++at_;
        return;
      case '@':
        Add(TokenKind::Text);
        ++at_;
        return;
      case 'e': {
        if (at_ + 1 < s_.size() && (s_[at_ + 1] == '+' || s_[at_ + 1] == '-')) {
          Add(TokenKind::Exponent, s_[at_ + 1]);
          at_ += 2;
          return;
        }
        Fail();
      }
      case 'g': {
        if (!StartsWithNoCase(s_, at_, "general")) Fail();
        Add(TokenKind::General);
        at_ += 7;
        return;
      }
      case 'y':
        Add(TokenKind::Year, 0, Run('y'));
        return;
      case 'd':
        Add(TokenKind::Day, 0, Run('d'));
        return;
      case 'h':
        Add(TokenKind::Hour, 0, Run('h'));
        return;
      case 's':
        Add(TokenKind::Second, 0, Run('s'));
        return;
      case 'm':
        Add(TokenKind::Month, 0, Run('m'));
        return;
      case 'a': {
        for (std::string_view word : {"am/pm", "a/p"}) {
          if (StartsWithNoCase(s_, at_, word)) {
            Token t{TokenKind::AmPm};
            t.text = std::string(s_.substr(at_, word.size()));
            section_.tokens.push_back(std::move(t));
            section_.has_am_pm = true;
            at_ += word.size();
            return;
          }
        }
        Fail();
      }
      default:
        break;
    }
    if (!IsPlainLiteral(c)) Fail();
    const std::size_t n = CharLength(s_, at_);
    Literal(std::string(s_.substr(at_, n)));
    at_ += n;
  }

  TokenKind LastDatePart() const {
    for (auto it = section_.tokens.rbegin(); it != section_.tokens.rend(); ++it) {
      switch (it->kind) {
        case TokenKind::Literal:
        case TokenKind::Skip:
        case TokenKind::Fill:
          continue;
        default:
          return it->kind;
      }
    }
    return TokenKind::Literal;
  }

  void Bracket() {
    const std::size_t close = s_.find(']', at_);
    if (close == std::string_view::npos) Fail();
    const std::string_view inside = s_.substr(at_ + 1, close - at_ - 1);
    at_ = close + 1;
    if (inside.empty()) Fail();
    if (auto color = ColorIndex(inside, 1033)) {
      section_.color = *color;
      return;
    }
    const char first = inside.front();
    if (first == '<' || first == '>' || first == '=') {
      Condition(inside);
      return;
    }
    if (first == '$') {
      Locale(inside.substr(1));
      return;
    }
    const char letter = Lower(first);
    if (letter == 'h' || letter == 'm' || letter == 's') {
      for (char c : inside) {
        if (Lower(c) != letter) Fail();
      }
      const TokenKind kind = letter == 'h'   ? TokenKind::ElapsedHour
                             : letter == 'm' ? TokenKind::ElapsedMinute
                                             : TokenKind::ElapsedSecond;
      Add(kind, 0, static_cast<int>(inside.size()));
      return;
    }
    Fail();
  }

  void Condition(std::string_view inside) {
    using Op = Condition::Op;
    std::size_t n = 1;
    Op op = Op::Equal;
    if (inside.substr(0, 2) == "<=") {
      op = Op::LessEqual, n = 2;
    } else if (inside.substr(0, 2) == ">=") {
      op = Op::GreaterEqual, n = 2;
    } else if (inside.substr(0, 2) == "<>") {
      op = Op::NotEqual, n = 2;
    } else if (inside[0] == '<') {
      op = Op::Less;
    } else if (inside[0] == '>') {
      op = Op::Greater;
    }
    const std::string number(inside.substr(n));
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    if (number.empty() || end != number.c_str() + number.size()) Fail();
    section_.condition = numfmt::Condition{op, value};
  }

  // [$€-40C]: a currency text, then a locale that names dates in its language.
  void Locale(std::string_view rest) {
    const std::size_t dash = rest.rfind('-');
    const std::string_view symbol = rest.substr(0, dash);
    if (!symbol.empty()) Literal(std::string(symbol));
    if (dash == std::string_view::npos) return;
    const std::string_view hex = rest.substr(dash + 1);
    std::uint32_t lcid = 0;
    const auto r = std::from_chars(hex.data(), hex.data() + hex.size(), lcid, 16);
    if (hex.empty() || r.ec != std::errc() || r.ptr != hex.data() + hex.size()) Fail();
    const std::uint32_t language = lcid & 0xFFFF;
    if (language != 0) section_.language = language;
  }

  // Sorts out what the tokens mean together: months from minutes, thousands separators from
  // scaling commas, the kind of the section.
  void Analyse() {
    auto& tokens = section_.tokens;
    bool date = false;
    bool text = false;
    bool general = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      switch (tokens[i].kind) {
        case TokenKind::Month:
          if (IsMinute(i)) tokens[i].kind = TokenKind::Minute;
          date = true;
          break;
        case TokenKind::Year:
        case TokenKind::Day:
        case TokenKind::Hour:
        case TokenKind::Second:
        case TokenKind::AmPm:
        case TokenKind::ElapsedHour:
        case TokenKind::ElapsedMinute:
        case TokenKind::ElapsedSecond:
          date = true;
          break;
        case TokenKind::SubSecond:
          section_.sub_second_digits = std::max(section_.sub_second_digits, tokens[i].count);
          break;
        case TokenKind::Text:
          text = true;
          break;
        case TokenKind::General:
          general = true;
          break;
        default:
          break;
      }
    }
    if (text || date || general) {
      section_.kind = text   ? Section::Kind::Text
                      : date ? Section::Kind::Date
                             : Section::Kind::General;
      PlaceholdersAsLiterals();
    } else {
      section_.kind = Section::Kind::Number;
      AnalyseNumber();
    }
  }

  // A month run is minutes right after hours or right before seconds.
  bool IsMinute(std::size_t i) const {
    const auto& tokens = section_.tokens;
    for (std::size_t j = i; j-- > 0;) {
      const TokenKind k = tokens[j].kind;
      if (k == TokenKind::Hour || k == TokenKind::ElapsedHour) return true;
      if (k == TokenKind::Literal || k == TokenKind::Skip || k == TokenKind::Fill) continue;
      break;
    }
    for (std::size_t j = i + 1; j < tokens.size(); ++j) {
      const TokenKind k = tokens[j].kind;
      if (k == TokenKind::Second || k == TokenKind::ElapsedSecond) return true;
      if (k == TokenKind::Literal || k == TokenKind::Skip || k == TokenKind::Fill) continue;
      break;
    }
    return false;
  }

  // Outside number sections, digits, points and the rest are shown as they are.
  void PlaceholdersAsLiterals() {
    for (Token& t : section_.tokens) {
      if (t.kind == TokenKind::Slash) t.kind = TokenKind::Literal;
      if (t.kind == TokenKind::Digit || t.kind == TokenKind::Decimal ||
          t.kind == TokenKind::Thousands || t.kind == TokenKind::Percent) {
        t.text = t.kind == TokenKind::Digit       ? std::string(1, t.ch)
                 : t.kind == TokenKind::Decimal   ? "."
                 : t.kind == TokenKind::Thousands ? ","
                                                  : "%";
        t.kind = TokenKind::Literal;
      }
    }
  }

  void AnalyseNumber() {
    auto& tokens = section_.tokens;
    bool seen_digit = false;
    for (const Token& t : tokens) {
      if (t.kind == TokenKind::Percent) ++section_.percent;
      if (t.kind == TokenKind::Exponent) section_.scientific = true;
    }
    // A "/" after digits and before digits makes a fraction ("# ?/?", "?/4"); any other "/"
    // is shown as it is.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      if (tokens[i].kind == TokenKind::Digit) seen_digit = true;
      if (tokens[i].kind != TokenKind::Slash) continue;
      const bool digits_after =
          i + 1 < tokens.size() &&
          (tokens[i + 1].kind == TokenKind::Digit ||
           (tokens[i + 1].kind == TokenKind::Literal && IsDigit(tokens[i + 1].text.front())));
      if (seen_digit && digits_after && !section_.scientific && !section_.fraction) {
        section_.fraction = true;
      } else {
        tokens[i].kind = TokenKind::Literal;
      }
    }
    // Commas: between integer digits they group thousands; right after the last digit
    // (before the decimal point or at the end) each divides by a thousand.
    bool seen_decimal = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      if (tokens[i].kind == TokenKind::Decimal) seen_decimal = true;
      if (tokens[i].kind != TokenKind::Thousands) continue;
      std::size_t j = i;
      while (j < tokens.size() && tokens[j].kind == TokenKind::Thousands)
        ++j;
      const bool digit_before = i > 0 && tokens[i - 1].kind == TokenKind::Digit;
      const bool digit_after = j < tokens.size() && tokens[j].kind == TokenKind::Digit;
      if (digit_before && digit_after && !seen_decimal) {
        section_.grouping = true;
      } else if (digit_before) {
        section_.scale += static_cast<int>(j - i);
      }
      i = j - 1;
    }
  }

  std::string_view code_;
  std::string_view s_;
  std::size_t at_ = 0;
  Section section_;
};

}  // namespace

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view s, std::size_t at, std::string_view word) {
  if (s.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (Lower(s[at + i]) != Lower(word[i])) return false;
  }
  return true;
}

std::size_t CharLength(std::string_view s, std::size_t at) {
  return std::max<std::size_t>(1, automation::text::SequenceLength(s, at));
}

bool Condition::Holds(double v) const {
  switch (op) {
    case Op::Less:
      return v < value;
    case Op::LessEqual:
      return v <= value;
    case Op::Greater:
      return v > value;
    case Op::GreaterEqual:
      return v >= value;
    case Op::Equal:
      return v == value;
    case Op::NotEqual:
      return v != value;
  }
  return false;
}

void FailCode(std::string_view code) {
  throw automation::AutomationError(
      automation::errc::ApplicationDefined, kSource,
      "Unable to use the number format \"" + std::string(code) + "\".");
}

Format::Parsed ParseCode(std::string_view code) {
  if (automation::text::Len(code) > kMaxLength) FailCode(code);
  Format::Parsed parsed;
  parsed.code = std::string(code);
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= code.size(); ++i) {
    if (i == code.size() || code[i] == ';') {
      parts.push_back(code.substr(begin, i - begin));
      begin = i + 1;
      continue;
    }
    if (code[i] == '"') {
      const std::size_t close = code.find('"', i + 1);
      if (close == std::string_view::npos) FailCode(code);
      i = close;
    } else if (code[i] == '[') {
      const std::size_t close = code.find(']', i + 1);
      if (close == std::string_view::npos) FailCode(code);
      i = close;
    } else if (code[i] == '\\' || code[i] == '_' || code[i] == '*') {
      if (i + 1 >= code.size()) FailCode(code);
      ++i;
    }
  }
  if (parts.size() > kMaxSections) FailCode(code);
  if (code.empty()) parts = {"General"};
  for (std::string_view part : parts)
    parsed.sections.push_back(SectionParser(code, part).Run());
  parsed.is_date = parsed.sections.front().kind == Section::Kind::Date;
  return parsed;
}

}  // namespace tableur::numfmt

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/convert.h"
#include "platform/runtime/text.h"
#include "tableur/formula/language.h"
#include "tableur/formula/serial_date.h"
#include "tableur/numfmt/code.h"

namespace tableur::numfmt {

namespace {

// What a cell too narrow for its number, or a date out of range, shows.
constexpr const char* kHashes = "########";

// A number's decimal digits rounded to `decimals` places, half away from zero, from its 15
// significant digits (so 2.675 shows 2.68, as the application shows it).
struct Decimal {
  std::string integer;   // without leading zeros; empty for 0
  std::string fraction;  // exactly `decimals` digits
};

// The 15 significant digits of a finite a > 0 and the power of ten of the first one.
struct Significand {
  std::string digits;
  int exponent = 0;
};

Significand SignificantDigits(double a) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", a);
  Significand s;
  s.digits.push_back(buf[0]);
  const char* p = buf + 2;
  while (*p >= '0' && *p <= '9')
    s.digits.push_back(*p++);
  s.exponent = std::atoi(p + 1);  // at most three digits: a double's exponent
  return s;
}

// `a` times 10 to the `shift`, the power taken on the decimal digits (a percent sign, a
// scaling comma): no double overflows however large the number or the power.
Decimal Round(double a, int decimals, int shift = 0) {
  Decimal r;
  r.fraction.assign(static_cast<std::size_t>(decimals), '0');
  if (a == 0) return r;
  const Significand significand = SignificantDigits(a);
  std::string digits = significand.digits;
  int point = significand.exponent + shift + 1;  // digits before the decimal point
  const int keep = point + decimals;
  if (keep < 0) return r;
  if (keep < static_cast<int>(digits.size())) {
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
      int i = keep - 1;
      while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
        digits[static_cast<std::size_t>(i)] = '0';
        --i;
      }
      if (i >= 0) {
        ++digits[static_cast<std::size_t>(i)];
      } else {
        digits.insert(digits.begin(), '1');
        ++point;
      }
    }
  }
  // Place the point: pad with zeros on either side as needed.
  if (point > 0) {
    if (static_cast<int>(digits.size()) < point) digits.append(point - digits.size(), '0');
    r.integer = digits.substr(0, static_cast<std::size_t>(point));
    digits.erase(0, static_cast<std::size_t>(point));
  } else {
    digits.insert(0, static_cast<std::size_t>(-point), '0');
  }
  for (std::size_t i = 0; i < r.fraction.size() && i < digits.size(); ++i)
    r.fraction[i] = digits[i];
  const std::size_t nonzero = r.integer.find_first_not_of('0');
  r.integer = nonzero == std::string::npos ? std::string() : r.integer.substr(nonzero);
  return r;
}

// Puts the thousands separator between groups of three digits (leading spaces kept).
std::string Group(const std::string& digits, const std::string& separator) {
  const std::size_t first = digits.find_first_not_of(' ');
  if (first == std::string::npos) return digits;
  std::string out = digits.substr(0, first);
  const std::size_t n = digits.size() - first;
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out.push_back(digits[first + i]);
  }
  return out;
}

// What a digit placeholder shows when it has no digit.
std::string Pad(char placeholder) {
  if (placeholder == '0') return "0";
  if (placeholder == '?') return " ";
  return "";
}

// The application looks for a fraction's denominator among seven digits at most, whatever the
// placeholders: "# ??/?????????" shows 0.123251512342345 as 480894/3901729.
constexpr std::size_t kMaxFractionDigits = 7;

struct BestFraction {
  std::int64_t numerator;
  std::int64_t denominator;
};

// The fraction nearest to x (0 <= x < 1) whose denominator is at most `max_denominator`, the
// smallest such denominator on a tie: the last convergent of x's continued fraction within
// the bound, or the semiconvergent just before the next one. The steps are at most about
// forty, whatever the bound.
BestFraction Approximate(double x, std::int64_t max_denominator) {
  std::int64_t p0 = 0, q0 = 1, p1 = 1, q1 = 0;  // the convergents before the last, and the last
  double rest = x;
  for (int step = 0; step < 64; ++step) {
    const double a_value = std::floor(rest);
    if (a_value > static_cast<double>(max_denominator)) break;
    const auto a = static_cast<std::int64_t>(a_value);
    const std::int64_t q2 = q0 + a * q1;
    if (q2 > max_denominator) break;
    const std::int64_t p2 = p0 + a * p1;
    p0 = p1, q0 = q1, p1 = p2, q1 = q2;
    const double fraction = rest - a_value;
    if (fraction < 1e-12 || std::fabs(x - static_cast<double>(p1) / static_cast<double>(q1)) <
                                std::numeric_limits<double>::epsilon()) {
      break;
    }
    rest = 1 / fraction;
  }
  if (q1 == 0) return {0, 1};
  const std::int64_t k = (max_denominator - q0) / q1;
  const BestFraction semi{p0 + k * p1, q0 + k * q1};
  const BestFraction last{p1, q1};
  const auto error = [x](const BestFraction& f) {
    return std::fabs(x - static_cast<double>(f.numerator) / static_cast<double>(f.denominator));
  };
  // Within a rounding error of each other, the smaller denominator.
  if (k > 0 && error(semi) < error(last) - 1e-15) return semi;
  return last;
}

// The digits at the start of `text` ("16" of "16\""), without leading zeros; nothing when
// they are all zeros or none.
std::optional<std::string> LeadingDigits(const std::string& text) {
  std::size_t n = 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9')
    ++n;
  const std::size_t first = text.find_first_not_of('0');
  if (first == std::string::npos || first >= n) return std::nullopt;
  return text.substr(first, n - first);
}

enum class Role : std::uint8_t { None, Integer, Fraction, ExponentDigit, Numerator, Denominator };

class Renderer {
 public:
  Renderer(const Section& s, const Locale& locale) : s_(s), loc_(locale) {}

  std::string Number(double a) {
    const int shift = 2 * s_.percent - 3 * s_.scale;
    AssignRoles();
    if (s_.fraction) return Fraction(a * std::pow(10.0, shift));
    if (s_.scientific) return Scientific(a, shift);
    return Fixed(a, shift, 0, false);
  }

  std::string Text(const std::string& text) const { return Around(TokenKind::Text, text); }
  std::string General(double a) const {
    return Around(TokenKind::General, GeneralText(a, loc_.settings.decimal));
  }

  std::string Date(double serial) const;

 private:
  // The section's literals around `shown`, which stands where the placeholder is.
  std::string Around(TokenKind placeholder, const std::string& shown) const {
    std::string out;
    for (const Token& t : s_.tokens) {
      if (t.kind == placeholder) {
        out += shown;
      } else if (t.kind == TokenKind::Literal) {
        out += t.text;
      } else if (t.kind == TokenKind::Skip) {
        out += " ";
      }
    }
    return out;
  }

  void AssignRoles() {
    roles_.assign(s_.tokens.size(), Role::None);
    bool after_decimal = false;
    bool after_exponent = false;
    std::optional<std::size_t> slash;
    for (std::size_t i = 0; i < s_.tokens.size(); ++i) {
      const TokenKind k = s_.tokens[i].kind;
      if (k == TokenKind::Slash) slash = i;
      if (k == TokenKind::Decimal && !after_decimal && !after_exponent) {
        after_decimal = true;
        decimal_token_ = i;
      }
      if (k == TokenKind::Exponent) after_exponent = true;
      if (k != TokenKind::Digit) continue;
      roles_[i] = after_exponent  ? Role::ExponentDigit
                  : after_decimal ? Role::Fraction
                  : slash         ? Role::Denominator
                                  : Role::Integer;
    }
    if (slash) {
      // The numerator: the digits right before the slash; earlier digits are the integer.
      for (std::size_t i = *slash; i-- > 0;) {
        if (roles_[i] != Role::Integer) break;
        roles_[i] = Role::Numerator;
      }
    }
  }

  std::vector<char> Placeholders(Role role) const {
    std::vector<char> out;
    for (std::size_t i = 0; i < s_.tokens.size(); ++i) {
      if (roles_[i] == role) out.push_back(s_.tokens[i].ch);
    }
    return out;
  }

  // What each integer placeholder shows, the first one taking the extra digits.
  std::vector<std::string> IntegerParts(const std::string& digits) const {
    const std::vector<char> p = Placeholders(Role::Integer);
    const std::size_t n = p.size();
    const std::size_t m = digits.size();
    std::vector<std::string> parts(n);
    for (std::size_t j = 0; j < n; ++j) {
      const std::size_t from_right = n - 1 - j;
      if (from_right < m) {
        parts[j] = digits.substr(m - 1 - from_right, 1);
      } else {
        parts[j] = Pad(p[j]);
      }
    }
    if (n > 0 && m > n) parts[0] = digits.substr(0, m - n + 1);
    return parts;
  }

  std::vector<std::string> FractionParts(const std::string& digits) const {
    const std::vector<char> p = Placeholders(Role::Fraction);
    std::vector<std::string> parts(p.size());
    bool trailing = true;
    for (std::size_t k = p.size(); k-- > 0;) {
      const char d = digits[k];
      if (trailing && d == '0' && p[k] != '0') {
        parts[k] = Pad(p[k]);
        continue;
      }
      trailing = false;
      parts[k] = std::string(1, d);
    }
    return parts;
  }

  bool IntegerIsSplit() const {
    bool seen = false;
    bool gap = false;
    for (std::size_t i = 0; i < s_.tokens.size(); ++i) {
      if (roles_[i] == Role::Integer) {
        if (seen && gap) return true;
        seen = true;
        gap = false;
      } else if (seen && s_.tokens[i].kind == TokenKind::Literal) {
        gap = true;
      }
    }
    return false;
  }

  // The section's number with a times 10 to the `shift` as the mantissa; `exponent` shown at
  // the exponent.
  std::string Fixed(double a, int shift, int exponent, bool with_exponent) {
    const Decimal r = Round(a, static_cast<int>(Placeholders(Role::Fraction).size()), shift);
    std::vector<std::string> ints = IntegerParts(r.integer);
    const std::vector<std::string> fracs = FractionParts(r.fraction);
    const bool split = IntegerIsSplit();
    if (s_.grouping && !split && !ints.empty()) {
      std::string all;
      for (const auto& part : ints)
        all += part;
      ints.assign(ints.size(), std::string());
      ints[0] = Group(all, loc_.settings.thousands);
    }
    std::string out;
    std::size_t int_index = 0;
    std::size_t frac_index = 0;
    bool exponent_done = false;
    const bool no_integer_places = ints.empty();
    for (std::size_t i = 0; i < s_.tokens.size(); ++i) {
      const Token& t = s_.tokens[i];
      switch (roles_[i]) {
        case Role::Integer:
          out += ints[int_index++];
          continue;
        case Role::Fraction:
          out += fracs[frac_index++];
          continue;
        case Role::ExponentDigit: {
          if (exponent_done) continue;
          exponent_done = true;
          std::size_t zeros = 0;
          for (std::size_t j = i; j < s_.tokens.size() && roles_[j] == Role::ExponentDigit; ++j) {
            if (s_.tokens[j].ch == '0') ++zeros;
          }
          std::string e = std::to_string(std::abs(exponent));
          if (e.size() < zeros) e.insert(0, zeros - e.size(), '0');
          out += e;
          continue;
        }
        default:
          break;
      }
      switch (t.kind) {
        case TokenKind::Literal:
          out += t.text;
          break;
        case TokenKind::Decimal:
          if (i == decimal_token_) {
            if (no_integer_places) out += r.integer;
            out += loc_.settings.decimal;
          } else {
            out += ".";
          }
          break;
        case TokenKind::Percent:
          out += "%";
          break;
        case TokenKind::Skip:
          out += " ";
          break;
        case TokenKind::Exponent:
          if (with_exponent) {
            out += "E";
            if (exponent < 0) {
              out += "-";
            } else if (t.ch == '+') {
              out += "+";
            }
          }
          break;
        default:
          break;
      }
    }
    if (no_integer_places && !decimal_token_ && !r.integer.empty() && HasDigits()) {
      out.insert(0, r.integer);
    }
    return out;
  }

  bool HasDigits() const {
    for (Role r : roles_) {
      if (r != Role::None) return true;
    }
    return false;
  }

  // The exponent is found on the decimal digits, so that neither a huge number nor many
  // percent signs overflow it.
  std::string Scientific(double a, int shift) {
    const std::size_t int_places = std::max<std::size_t>(1, Placeholders(Role::Integer).size());
    const int step = int_places > 1 ? static_cast<int>(int_places) : 1;
    const int decimals = static_cast<int>(Placeholders(Role::Fraction).size());
    int exponent = 0;
    if (a != 0) {
      const int first = SignificantDigits(a).exponent + shift;
      exponent = (first >= 0 ? first / step : -((-first + step - 1) / step)) * step;
      // Rounding may carry the mantissa into one more digit: 9.99 shows 1.00E+01.
      const Decimal r = Round(a, decimals, shift - exponent);
      if (r.integer.size() > static_cast<std::size_t>(step)) exponent += step;
    }
    return Fixed(a, shift - exponent, exponent, true);
  }

  std::string Fraction(double a) {
    if (!std::isfinite(a)) return kHashes;
    const bool has_integer = !Placeholders(Role::Integer).empty();
    double whole = std::floor(a);
    const double part = a - whole;
    // A fixed denominator ("?/4"), or the best one of as many digits as placeholders, up to
    // the application's seven.
    double denominator = 1;
    double numerator = 0;
    std::optional<std::string> fixed;
    for (std::size_t i = 0; i + 1 < s_.tokens.size(); ++i) {
      if (s_.tokens[i].kind == TokenKind::Slash && s_.tokens[i + 1].kind == TokenKind::Literal) {
        fixed = LeadingDigits(s_.tokens[i + 1].text);
      }
    }
    if (fixed) {
      denominator = std::strtod(fixed->c_str(), nullptr);
      numerator = std::round(part * denominator);
    } else {
      const std::size_t places =
          std::clamp<std::size_t>(Placeholders(Role::Denominator).size(), 1, kMaxFractionDigits);
      const BestFraction best =
          Approximate(part, static_cast<std::int64_t>(std::pow(10.0, places)) - 1);
      numerator = static_cast<double>(best.numerator);
      denominator = static_cast<double>(best.denominator);
    }
    if (numerator == denominator) {
      whole += 1;
      numerator = 0;
    }
    if (!has_integer) {
      numerator += whole * denominator;
      whole = 0;
    }
    if (!std::isfinite(numerator)) return kHashes;
    const bool blank_fraction = has_integer && numerator == 0;
    std::string whole_digits = whole == 0 ? std::string() : Round(whole, 0).integer;
    std::vector<std::string> ints = IntegerParts(whole_digits);
    const std::vector<char> num_places = Placeholders(Role::Numerator);
    const std::vector<char> den_places = Placeholders(Role::Denominator);
    std::string num = numerator == 0 ? "0" : Round(numerator, 0).integer;
    std::string den = fixed ? *fixed : Round(denominator, 0).integer;
    const auto pad_left = [](std::string s, const std::vector<char>& p) {
      std::string pad;
      for (std::size_t k = s.size(); k < p.size(); ++k)
        pad += Pad(p[p.size() - 1 - k]);
      return pad + s;
    };
    const auto pad_right = [](std::string s, const std::vector<char>& p) {
      for (std::size_t k = s.size(); k < p.size(); ++k)
        s += p[k] == '0' ? "0" : " ";
      return s;
    };
    num = pad_left(num, num_places);
    den = fixed ? den : pad_right(den, den_places);
    if (blank_fraction) {
      num.assign(automation::text::Len(num), ' ');
      den.assign(automation::text::Len(den), ' ');
    }
    std::string out;
    std::size_t int_index = 0;
    bool num_done = false;
    bool den_done = false;
    bool skip_fixed = false;
    for (std::size_t i = 0; i < s_.tokens.size(); ++i) {
      const Token& t = s_.tokens[i];
      if (skip_fixed) {
        skip_fixed = false;
        continue;
      }
      switch (roles_[i]) {
        case Role::Integer:
          out += ints[int_index++];
          continue;
        case Role::Numerator:
          if (!num_done) out += num;
          num_done = true;
          continue;
        case Role::Denominator:
          if (!den_done) out += den;
          den_done = true;
          continue;
        default:
          break;
      }
      switch (t.kind) {
        case TokenKind::Slash:
          out += blank_fraction ? " " : "/";
          if (fixed) {
            out += den;
            skip_fixed = true;
          }
          break;
        case TokenKind::Literal:
          out += t.text;
          break;
        case TokenKind::Percent:
          out += "%";
          break;
        case TokenKind::Skip:
          out += " ";
          break;
        default:
          break;
      }
    }
    return out;
  }

  const Section& s_;
  const Locale& loc_;
  std::vector<Role> roles_;
  std::optional<std::size_t> decimal_token_;
};

std::string Two(int n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

std::string Padded(long long n, int width) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < width)
    s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

std::string Renderer::Date(double serial) const {
  if (!formula::IsShowableDate(serial)) return kHashes;
  // Rounded to the finest unit shown, carrying into the day.
  const int digits = s_.sub_second_digits;
  const long long per_second = digits == 0 ? 1 : digits == 1 ? 10 : digits == 2 ? 100 : 1000;
  const long long per_day = 86400LL * per_second;
  const long long units = std::llround(serial * static_cast<double>(per_day));
  const long long day = units / per_day;
  const long long in_day = units % per_day;
  const long long total_seconds = units / per_second;
  const long long sub = units % per_second;
  const int hour = static_cast<int>(in_day / per_second / 3600);
  const int minute = static_cast<int>(in_day / per_second / 60 % 60);
  const int second = static_cast<int>(in_day / per_second % 60);
  const formula::SerialDate date = formula::DateFromSerial(static_cast<double>(day));
  const int weekday = automation::Weekday(static_cast<double>(day)) - 1;  // 0 Sunday
  const DateNames& names = NamesFor(s_.language.value_or(loc_.language));
  std::string out;
  for (const Token& t : s_.tokens) {
    switch (t.kind) {
      case TokenKind::Literal:
        out += t.text;
        break;
      case TokenKind::Skip:
        out += " ";
        break;
      case TokenKind::Year:
        out += t.count <= 2 ? Two(date.year % 100) : std::to_string(date.year);
        break;
      case TokenKind::Month: {
        const std::size_t m = static_cast<std::size_t>(date.month - 1);
        if (t.count == 1) {
          out += std::to_string(date.month);
        } else if (t.count == 2) {
          out += Two(date.month);
        } else if (t.count == 3) {
          out += names.month_abbrev[m];
        } else if (t.count == 5) {
          out += automation::text::Left(names.months[m], 1);
        } else {
          out += names.months[m];
        }
        break;
      }
      case TokenKind::Day:
        if (t.count == 1) {
          out += std::to_string(date.day);
        } else if (t.count == 2) {
          out += Two(date.day);
        } else if (t.count == 3) {
          out += names.day_abbrev[weekday];
        } else {
          out += names.days[weekday];
        }
        break;
      case TokenKind::Hour: {
        int h = hour;
        if (s_.has_am_pm) {
          h %= 12;
          if (h == 0) h = 12;
        }
        out += t.count == 1 ? std::to_string(h) : Two(h);
        break;
      }
      case TokenKind::Minute:
        out += t.count == 1 ? std::to_string(minute) : Two(minute);
        break;
      case TokenKind::Second:
        out += t.count == 1 ? std::to_string(second) : Two(second);
        break;
      case TokenKind::SubSecond: {
        const std::string all = Padded(sub, digits);
        out += loc_.settings.decimal + all.substr(0, static_cast<std::size_t>(t.count));
        break;
      }
      case TokenKind::AmPm: {
        const bool pm = hour >= 12;
        const std::string& w = t.text;
        if (w.size() == 3) {  // A/P
          out.push_back(pm ? w[2] : w[0]);
        } else {
          const bool lower = w[0] == 'a' || w[0] == 'p';
          out += pm ? (lower ? "pm" : "PM") : (lower ? "am" : "AM");
        }
        break;
      }
      case TokenKind::ElapsedHour:
        out += Padded(total_seconds / 3600, t.count);
        break;
      case TokenKind::ElapsedMinute:
        out += Padded(total_seconds / 60, t.count);
        break;
      case TokenKind::ElapsedSecond:
        out += Padded(total_seconds, t.count);
        break;
      default:
        break;
    }
  }
  return out;
}

// The section a number takes, and whether its sign is shown apart ("-" before the text).
struct Choice {
  const Section* section;
  bool signed_apart;
};

Choice Choose(const std::vector<Section>& sections, double d) {
  std::vector<const Section*> numeric;
  for (const Section& s : sections) {
    if (s.kind != Section::Kind::Text && numeric.size() < 3) numeric.push_back(&s);
  }
  if (numeric.empty()) return {nullptr, true};
  const bool conditional = numeric[0]->condition || (numeric.size() > 1 && numeric[1]->condition);
  if (conditional) {
    if (!numeric[0]->condition || numeric[0]->condition->Holds(d)) return {numeric[0], true};
    if (numeric.size() > 1 && (!numeric[1]->condition || numeric[1]->condition->Holds(d))) {
      return {numeric[1], false};
    }
    if (numeric.size() > 2) return {numeric[2], false};
    return {nullptr, true};
  }
  if (numeric.size() == 1) return {numeric[0], true};
  if (d > 0 || (d == 0 && numeric.size() == 2)) return {numeric[0], false};
  if (d < 0) return {numeric[1], false};
  return {numeric[2], false};
}

}  // namespace

Locale Locale::French() {
  return Locale{1036, automation::RegionalSettings::French()};
}
Locale Locale::UnitedStates() {
  return Locale{1033, automation::RegionalSettings::UnitedStates()};
}

Format Format::Parse(std::string_view code) {
  return Format(std::make_shared<const Parsed>(ParseCode(code)));
}

Format::Format(const Format&) = default;
Format& Format::operator=(const Format&) = default;
Format::Format(Format&&) noexcept = default;
Format& Format::operator=(Format&&) noexcept = default;
Format::~Format() = default;

bool Format::IsDate() const {
  return parsed_->is_date;
}
const std::string& Format::Code() const {
  return parsed_->code;
}

Shown Format::Show(const formula::Value& v, const Locale& locale) const {
  const auto& sections = parsed_->sections;
  if (v.IsEmpty()) return {};
  if (v.IsBoolean()) return {std::string(formula::BooleanText(v.Boolean(), locale.language)), {}};
  if (v.IsError()) return {std::string(formula::ErrorText(v.Error(), locale.language)), {}};
  if (v.IsText()) {
    const Section* text = nullptr;
    if (sections.size() == 4) {
      text = &sections[3];
    } else if (sections.front().kind == Section::Kind::Text) {
      text = &sections.front();
    }
    if (!text) return {v.Text(), {}};
    return {Renderer(*text, locale).Text(v.Text()), text->color};
  }
  const double d = v.Number();
  // No cell holds one; shown as the error a formula would give.
  if (!std::isfinite(d))
    return {std::string(formula::ErrorText(formula::CellError::Num, locale.language)), {}};
  const Choice choice = Choose(sections, d);
  if (!choice.section) return {GeneralText(d, locale.settings.decimal), {}};
  const Section& s = *choice.section;
  Renderer r(s, locale);
  std::string text;
  switch (s.kind) {
    case Section::Kind::Date:
      text = r.Date(d);
      break;
    case Section::Kind::General:
      text = r.General(std::fabs(d));
      break;
    case Section::Kind::Number:
      text = r.Number(std::fabs(d));
      break;
    case Section::Kind::Text:
      break;
  }
  if (d < 0 && choice.signed_apart && s.kind != Section::Kind::Date) text.insert(0, "-");
  return {std::move(text), s.color};
}

std::string Text(const formula::Value& value, std::string_view code, const Locale& locale) {
  return Format::Parse(code).Show(value, locale).text;
}

bool IsDateFormat(std::string_view code) {
  return Format::Parse(code).IsDate();
}

const Format& FormatCache::Get(std::string_view code) {
  auto it = formats_.find(code);
  if (it == formats_.end()) it = formats_.emplace(std::string(code), Format::Parse(code)).first;
  return it->second;
}

}  // namespace tableur::numfmt

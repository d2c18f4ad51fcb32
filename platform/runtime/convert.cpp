#include "platform/runtime/convert.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"
#include "platform/runtime/text.h"

namespace automation {

namespace {

[[noreturn]] void Mismatch() { RaiseRuntime(errc::TypeMismatch); }

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == 0xA0; }

std::u32string Trim(std::u32string s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

bool StartsWith(const std::u32string& s, std::size_t at, const std::u32string& p) {
  return !p.empty() && s.compare(at, p.size(), p) == 0;
}

std::u32string Lower(std::string_view s) { return text::Decode(text::LCase(s)); }

// Days from 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

const long long kEpoch = DaysFromCivil(1899, 12, 30);

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

double ToNumber(const Variant& v, const RegionalSettings& rs) {
  switch (v.Type()) {
    case VarType::Empty: return 0;
    case VarType::Null: RaiseRuntime(errc::InvalidUseOfNull);
    case VarType::Boolean: return v.AsBoolean() ? -1 : 0;
    case VarType::Integer: return v.AsInteger();
    case VarType::Long: return v.AsLong();
    case VarType::Single: return v.AsSingle();
    case VarType::Double: return v.AsDouble();
    case VarType::Date: return v.AsDate().serial;
    case VarType::String: {
      if (auto d = ParseNumber(v.AsString(), rs)) return *d;
      Mismatch();
    }
    default: Mismatch();
  }
}

std::string Pad2(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

// Formats a date or a time with a pattern of the settings ("dd/MM/yyyy", "h:mm:ss tt").
std::string FormatPattern(std::string_view pattern, double serial, const RegionalSettings& rs) {
  const CivilDate d = CivilFromSerial(serial);
  const CivilTime t = TimeFromSerial(serial);
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    std::size_t n = 1;
    while (i + n < pattern.size() && pattern[i + n] == c) ++n;
    switch (c) {
      case 'd': out += n >= 2 ? Pad2(d.day) : std::to_string(d.day); break;
      case 'M': out += n >= 2 ? Pad2(d.month) : std::to_string(d.month); break;
      case 'y':
        out += n >= 3 ? std::to_string(d.year) : Pad2(d.year % 100);
        break;
      case 'H': out += n >= 2 ? Pad2(t.hour) : std::to_string(t.hour); break;
      case 'h': {
        int h = t.hour % 12;
        if (h == 0) h = 12;
        out += n >= 2 ? Pad2(h) : std::to_string(h);
        break;
      }
      case 'm': out += n >= 2 ? Pad2(t.minute) : std::to_string(t.minute); break;
      case 's': out += n >= 2 ? Pad2(t.second) : std::to_string(t.second); break;
      case 't': out += t.hour < 12 ? rs.am : rs.pm; break;
      default: out.append(n, c); break;
    }
    i += n;
  }
  // A pattern with an empty AM/PM designator leaves a trailing space.
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string Localize(std::string s, const RegionalSettings& rs) {
  std::string out;
  for (char c : s) {
    if (c == '.') {
      out += rs.decimal;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string FormatGeneral(double d, int digits, const RegionalSettings& rs) {
  if (d == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*G", digits, d);
  return Localize(buf, rs);
}

template <class Int>
Int ToIntegral(const Variant& v, const RegionalSettings& rs) {
  const double r = RoundHalfEven(ToNumber(v, rs));
  if (!(r >= static_cast<double>(std::numeric_limits<Int>::min()) &&
        r <= static_cast<double>(std::numeric_limits<Int>::max()))) {
    RaiseRuntime(errc::Overflow);
  }
  return static_cast<Int>(r);
}

std::optional<int> MonthFromWord(const std::u32string& w, const RegionalSettings& rs) {
  if (w.empty()) return std::nullopt;
  static const RegionalSettings kEnglish = RegionalSettings::UnitedStates();
  for (const RegionalSettings* set : {&rs, &kEnglish}) {
    for (int m = 0; m < 12; ++m) {
      std::u32string full = Lower(set->month_names[static_cast<std::size_t>(m)]);
      std::u32string abbr = Lower(set->month_abbrev[static_cast<std::size_t>(m)]);
      if (!abbr.empty() && abbr.back() == U'.') abbr.pop_back();
      if (w == full || w == abbr) return m + 1;
      if (w.size() >= 3 && full.compare(0, w.size(), w) == 0) return m + 1;
    }
  }
  return std::nullopt;
}

bool AllDigits(const std::u32string& s) {
  if (s.empty()) return false;
  for (char32_t c : s) {
    if (c < U'0' || c > U'9') return false;
  }
  return true;
}

int ToInt(const std::u32string& s) {
  int n = 0;
  for (char32_t c : s) n = n * 10 + static_cast<int>(c - U'0');
  return n;
}

int FullYear(const std::u32string& digits) {
  const int y = ToInt(digits);
  if (digits.size() <= 2) return y < 30 ? 2000 + y : 1900 + y;
  return y;
}

bool ValidDate(int y, int m, int d) {
  return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

// "h:mm", "h:mm:ss", with an optional AM/PM designator.
std::optional<double> ParseTime(const std::u32string& s, const RegionalSettings& rs) {
  std::u32string t = Trim(s);
  std::u32string lower;
  for (char32_t c : t) lower.push_back(c < 0x80 ? static_cast<char32_t>(std::tolower(static_cast<int>(c))) : c);
  int ampm = 0;  // 1 am, 2 pm
  for (const auto& [word, kind] : {std::pair{std::string("am"), 1}, std::pair{std::string("pm"), 2},
                                   std::pair{text::LCase(rs.am), 1}, std::pair{text::LCase(rs.pm), 2}}) {
    const std::u32string w = text::Decode(word);
    if (!w.empty() && lower.size() > w.size() &&
        lower.compare(lower.size() - w.size(), w.size(), w) == 0) {
      ampm = kind;
      lower = Trim(lower.substr(0, lower.size() - w.size()));
      break;
    }
  }
  std::vector<std::u32string> parts(1);
  const std::u32string sep = text::Decode(rs.time_separator);
  for (std::size_t i = 0; i < lower.size(); ++i) {
    if (lower[i] == U':' || StartsWith(lower, i, sep)) {
      parts.emplace_back();
      if (lower[i] != U':') i += sep.size() - 1;
    } else {
      parts.back().push_back(lower[i]);
    }
  }
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  for (const auto& p : parts) {
    if (!AllDigits(p) || p.size() > 2) return std::nullopt;
  }
  int h = ToInt(parts[0]);
  const int m = ToInt(parts[1]);
  const int sec = parts.size() == 3 ? ToInt(parts[2]) : 0;
  if (ampm != 0) {
    if (h < 1 || h > 12) return std::nullopt;
    if (h == 12) h = 0;
    if (ampm == 2) h += 12;
  }
  if (h > 23 || m > 59 || sec > 59) return std::nullopt;
  return TimeSerial(h, m, sec);
}

std::optional<double> ParseDatePart(const std::u32string& s, const RegionalSettings& rs) {
  // Split into numbers and words.
  std::vector<std::u32string> tokens;
  std::u32string cur;
  const std::u32string sep = text::Decode(rs.date_separator);
  auto flush = [&] {
    if (!cur.empty()) tokens.push_back(cur);
    cur.clear();
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i];
    if (c == U'/' || c == U'-' || c == U'.' || c == U',' || IsBlank(c)) {
      flush();
    } else if (StartsWith(s, i, sep)) {
      flush();
      i += sep.size() - 1;
    } else {
      const bool digit = c >= U'0' && c <= U'9';
      if (!cur.empty() && ((cur.back() >= U'0' && cur.back() <= U'9') != digit)) flush();
      cur.push_back(c);
    }
  }
  flush();
  if (tokens.size() < 2 || tokens.size() > 3) return std::nullopt;

  std::vector<int> numbers;
  std::vector<std::size_t> number_lengths;
  int month_word = 0;
  for (const auto& tok : tokens) {
    if (AllDigits(tok)) {
      if (tok.size() > 4) return std::nullopt;
      numbers.push_back(ToInt(tok));
      number_lengths.push_back(tok.size());
    } else if (auto m = MonthFromWord(tok, rs); m && month_word == 0) {
      month_word = *m;
    } else {
      return std::nullopt;
    }
  }

  int y = rs.current_year;
  int m = 0;
  int d = 0;
  auto year_of = [&](std::size_t k) {
    std::u32string digits = text::Decode(std::to_string(numbers[k]));
    while (digits.size() < number_lengths[k]) digits.insert(digits.begin(), U'0');
    return FullYear(digits);
  };
  if (month_word != 0) {
    m = month_word;
    if (numbers.empty() || numbers.size() > 2) return std::nullopt;
    d = numbers[0];
    if (numbers.size() == 2) y = year_of(1);
    if (numbers.size() == 1 && number_lengths[0] == 4) {  // "mars 2004"
      y = numbers[0];
      d = 1;
    }
  } else if (numbers.size() == 3) {
    if (number_lengths[0] >= 3) {  // year first: 2004-03-03
      y = numbers[0];
      m = numbers[1];
      d = numbers[2];
    } else {
      switch (rs.date_order) {
        case RegionalSettings::DateOrder::DayMonthYear:
          d = numbers[0];
          m = numbers[1];
          break;
        case RegionalSettings::DateOrder::MonthDayYear:
          m = numbers[0];
          d = numbers[1];
          break;
        case RegionalSettings::DateOrder::YearMonthDay:
          m = numbers[1];
          d = numbers[2];
          break;
      }
      y = rs.date_order == RegionalSettings::DateOrder::YearMonthDay ? year_of(0) : year_of(2);
      if (!ValidDate(y, m, d) && ValidDate(y, d, m)) std::swap(d, m);
    }
  } else if (numbers.size() == 2) {
    if (rs.date_order == RegionalSettings::DateOrder::MonthDayYear) {
      m = numbers[0];
      d = numbers[1];
    } else {
      d = numbers[0];
      m = numbers[1];
    }
    if (!ValidDate(y, m, d)) {
      if (ValidDate(y, d, m)) {
        std::swap(d, m);
      } else if (numbers[1] > 31 || number_lengths[1] == 4) {  // month and year: "3/2004"
        m = numbers[0];
        y = year_of(1);
        d = 1;
      }
    }
  } else {
    return std::nullopt;
  }
  if (!ValidDate(y, m, d)) return std::nullopt;
  return DateSerial(y, m, d);
}

}  // namespace

double RoundHalfEven(double d) {
  if (!std::isfinite(d)) return d;
  const double f = std::floor(d);
  const double diff = d - f;
  if (diff > 0.5) return f + 1;
  if (diff < 0.5) return f;
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

double DateSerial(int year, int month, int day) {
  long long y = year;
  long long m = month - 1;
  y += m >= 0 ? m / 12 : -((11 - m) / 12);
  m = ((m % 12) + 12) % 12;
  const long long days = DaysFromCivil(y, static_cast<unsigned>(m + 1), 1) + (day - 1);
  return static_cast<double>(days - kEpoch);
}

double TimeSerial(int hour, int minute, int second) {
  return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

CivilDate CivilFromSerial(double serial) {
  long long z = static_cast<long long>(std::trunc(serial)) + kEpoch + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return CivilDate{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

CivilTime TimeFromSerial(double serial) {
  const double frac = std::fabs(serial - std::trunc(serial));
  long long secs = std::llround(frac * 86400.0);
  if (secs >= 86400) secs = 86399;
  return CivilTime{static_cast<int>(secs / 3600), static_cast<int>((secs / 60) % 60),
                   static_cast<int>(secs % 60)};
}

int Weekday(double serial) {
  // 30 December 1899 was a Saturday.
  const long long days = static_cast<long long>(std::floor(serial));
  return static_cast<int>(((days + 6) % 7 + 7) % 7) + 1;
}

std::string FormatDouble(double d, const RegionalSettings& rs) { return FormatGeneral(d, 15, rs); }

std::string FormatSingle(float f, const RegionalSettings& rs) { return FormatGeneral(f, 7, rs); }

std::optional<double> ParseNumber(std::string_view s, const RegionalSettings& rs) {
  std::u32string t = Trim(text::Decode(s));
  if (t.empty()) return std::nullopt;

  if (t.size() > 2 && t[0] == U'&' && (t[1] == U'H' || t[1] == U'h')) {
    const std::string hex = text::Encode(t.substr(2));
    if (hex.size() > 8) return std::nullopt;
    char* end = nullptr;
    const unsigned long v = std::strtoul(hex.c_str(), &end, 16);
    if (end == nullptr || *end != '\0') return std::nullopt;
    if (hex.size() <= 4) return static_cast<double>(static_cast<std::int16_t>(v));
    return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
  }

  bool negative = false;
  if (t.front() == U'(' && t.back() == U')') {
    negative = true;
    t = Trim(t.substr(1, t.size() - 2));
  }
  const std::u32string currency = text::Decode(rs.currency_symbol);
  auto strip_currency = [&] {
    if (StartsWith(t, 0, currency)) {
      t = Trim(t.substr(currency.size()));
    } else if (!currency.empty() && t.size() >= currency.size() &&
               t.compare(t.size() - currency.size(), currency.size(), currency) == 0) {
      t = Trim(t.substr(0, t.size() - currency.size()));
    }
  };
  strip_currency();
  if (!t.empty() && (t.front() == U'-' || t.front() == U'+')) {
    if (t.front() == U'-') negative = !negative;
    t = Trim(t.substr(1));
  }
  strip_currency();
  if (t.empty()) return std::nullopt;

  const std::u32string decimal = text::Decode(rs.decimal);
  const std::u32string thousands = text::Decode(rs.thousands);
  const bool space_groups = thousands == U"\u00A0" || thousands == U" ";
  std::string ascii;
  bool seen_digit = false;
  bool seen_decimal = false;
  std::size_t i = 0;
  for (; i < t.size(); ++i) {
    const char32_t c = t[i];
    if (c >= U'0' && c <= U'9') {
      ascii.push_back(static_cast<char>(c));
      seen_digit = true;
    } else if (!seen_decimal && StartsWith(t, i, decimal)) {
      ascii.push_back('.');
      seen_decimal = true;
      i += decimal.size() - 1;
    } else if (!seen_decimal && seen_digit &&
               (StartsWith(t, i, thousands) || (space_groups && IsBlank(c)))) {
      if (StartsWith(t, i, thousands)) i += thousands.size() - 1;
    } else {
      break;
    }
  }
  if (!seen_digit) return std::nullopt;
  if (i < t.size() && (t[i] == U'E' || t[i] == U'e')) {
    std::string exp = "e";
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == U'+' || t[j] == U'-')) exp.push_back(static_cast<char>(t[j++]));
    const std::size_t digits_start = j;
    while (j < t.size() && t[j] >= U'0' && t[j] <= U'9') exp.push_back(static_cast<char>(t[j++]));
    if (j == digits_start) return std::nullopt;
    ascii += exp;
    i = j;
  }
  if (i != t.size()) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(ascii.c_str(), &end);
  if (end == nullptr || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return negative ? -v : v;
}

std::optional<double> ParseDate(std::string_view s, const RegionalSettings& rs) {
  const std::u32string t = Trim(Lower(s));
  if (t.empty()) return std::nullopt;
  if (auto time = ParseTime(t, rs)) return time;
  if (auto date = ParseDatePart(t, rs)) return date;
  // A date and a time: the time is the part after the last blank that holds a separator.
  for (std::size_t k = t.size(); k-- > 0;) {
    if (!IsBlank(t[k])) continue;
    const std::u32string date_part = t.substr(0, k);
    const std::u32string time_part = t.substr(k + 1);
    auto time = ParseTime(time_part, rs);
    if (!time) {
      // "3/3/2004 1:30 PM": the designator is its own word.
      const std::size_t k2 = date_part.find_last_of(U" \t");
      if (k2 == std::u32string::npos) continue;
      time = ParseTime(t.substr(k2 + 1), rs);
      if (!time) continue;
      if (auto date = ParseDatePart(t.substr(0, k2), rs)) return *date + *time;
      continue;
    }
    if (auto date = ParseDatePart(date_part, rs)) return *date + *time;
  }
  return std::nullopt;
}

std::string ToText(const Variant& v, const RegionalSettings& rs) {
  switch (v.Type()) {
    case VarType::Empty: return "";
    case VarType::Null: RaiseRuntime(errc::InvalidUseOfNull);
    case VarType::Boolean: return v.AsBoolean() ? "True" : "False";
    case VarType::Integer: return std::to_string(v.AsInteger());
    case VarType::Long: return std::to_string(v.AsLong());
    case VarType::Single: return FormatSingle(v.AsSingle(), rs);
    case VarType::Double: return FormatDouble(v.AsDouble(), rs);
    case VarType::String: return v.AsString();
    case VarType::Date: {
      const double serial = v.AsDate().serial;
      const bool has_time = serial != std::trunc(serial);
      const bool has_date = std::trunc(serial) != 0;
      if (!has_time) return FormatPattern(rs.short_date, serial, rs);
      if (!has_date) return FormatPattern(rs.long_time, serial, rs);
      return FormatPattern(rs.short_date, serial, rs) + " " + FormatPattern(rs.long_time, serial, rs);
    }
    default: Mismatch();
  }
}

std::int16_t ToInteger(const Variant& v, const RegionalSettings& rs) {
  return ToIntegral<std::int16_t>(v, rs);
}

std::int32_t ToLong(const Variant& v, const RegionalSettings& rs) {
  return ToIntegral<std::int32_t>(v, rs);
}

float ToSingle(const Variant& v, const RegionalSettings& rs) {
  const double d = ToNumber(v, rs);
  if (std::fabs(d) > FLT_MAX) RaiseRuntime(errc::Overflow);
  return static_cast<float>(d);
}

double ToDouble(const Variant& v, const RegionalSettings& rs) { return ToNumber(v, rs); }

bool ToBoolean(const Variant& v, const RegionalSettings& rs) {
  if (v.IsString()) {
    const std::string l = text::LCase(v.AsString());
    std::string trimmed = text::Encode(Trim(text::Decode(l)));
    if (trimmed == "true" || (rs.lcid == 1036 && trimmed == "vrai")) return true;
    if (trimmed == "false" || (rs.lcid == 1036 && trimmed == "faux")) return false;
    if (auto d = ParseNumber(trimmed, rs)) return *d != 0;
    Mismatch();
  }
  return ToNumber(v, rs) != 0;
}

DateValue ToDate(const Variant& v, const RegionalSettings& rs) {
  if (v.IsDate()) return v.AsDate();
  if (v.IsString()) {
    if (auto d = ParseDate(v.AsString(), rs)) return DateValue{*d};
    if (auto n = ParseNumber(v.AsString(), rs)) return DateValue{*n};
    Mismatch();
  }
  const double d = ToNumber(v, rs);
  if (d < -657434.0 || d >= 2958466.0) RaiseRuntime(errc::Overflow);
  return DateValue{d};
}

bool IsNumeric(const Variant& v, const RegionalSettings& rs) {
  switch (v.Type()) {
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double: return true;
    case VarType::String: return ParseNumber(v.AsString(), rs).has_value();
    default: return false;
  }
}

bool IsDate(const Variant& v, const RegionalSettings& rs) {
  if (v.IsDate()) return true;
  if (v.IsString()) return ParseDate(v.AsString(), rs).has_value();
  return false;
}

std::optional<int> Compare(const Variant& a, const Variant& b, const RegionalSettings& rs) {
  if (a.IsNull() || b.IsNull()) return std::nullopt;
  auto bad = [](const Variant& x) { return x.IsError() || x.IsObject() || x.IsArray(); };
  if (bad(a) || bad(b)) Mismatch();
  auto textual = [](const Variant& x) { return x.IsString() || x.IsEmpty(); };
  if (textual(a) && textual(b) && (a.IsString() || b.IsString())) {
    const std::string x = a.IsString() ? a.AsString() : std::string();
    const std::string y = b.IsString() ? b.AsString() : std::string();
    const int c = x.compare(y);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  const double x = ToNumber(a, rs);
  const double y = ToNumber(b, rs);
  return x < y ? -1 : x > y ? 1 : 0;
}

std::optional<bool> Equal(const Variant& a, const Variant& b, const RegionalSettings& rs) {
  auto c = Compare(a, b, rs);
  if (!c) return std::nullopt;
  return *c == 0;
}

std::optional<bool> NotEqual(const Variant& a, const Variant& b, const RegionalSettings& rs) {
  auto c = Compare(a, b, rs);
  if (!c) return std::nullopt;
  return *c != 0;
}

}  // namespace automation

#include <string>
#include <vector>

#include "platform/runtime/text.h"
#include "tableur/entry/readers.h"
#include "tableur/formula/serial_date.h"
#include "tableur/numfmt/number_format.h"

namespace tableur::entry {

namespace {

using automation::RegionalSettings;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// One part of a typed date: a number (with how many digits were typed) or a month's name.
struct Part {
  int number = 0;
  int digits = 0;
  int month_name = 0;  // 1 to 12 for a name
};

bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

bool IsValidDate(int year, int month, int day) {
  if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The application keeps 29 February 1900.
  const int days = month == 2 && (IsLeap(year) || year == 1900) ? 29 : kDays[month - 1];
  return day <= days;
}

// "04" is 2004 and "30" 1930, as the application reads two-digit years.
int FullYear(const Part& p) {
  if (p.digits <= 2) return p.number < 30 ? 2000 + p.number : 1900 + p.number;
  return p.number;
}

std::optional<int> MonthOf(const std::string& word, std::uint32_t language,
                           const RegionalSettings& rs) {
  if (auto m = numfmt::MonthFromName(word, language)) return m;
  const std::string lower = automation::text::LCase(word);
  for (int m = 0; m < 12; ++m) {
    for (const std::string* name : {&rs.month_names[static_cast<std::size_t>(m)],
                                    &rs.month_abbrev[static_cast<std::size_t>(m)]}) {
      std::string n = automation::text::LCase(*name);
      std::string w = lower;
      if (!n.empty() && n.back() == '.') n.pop_back();
      if (!w.empty() && w.back() == '.') w.pop_back();
      if (!n.empty() && n == w) return m + 1;
    }
  }
  return std::nullopt;
}

// Splits a date at "/", "-", the settings' separator and (around month names) spaces.
std::optional<std::vector<Part>> SplitDate(std::string_view s, std::uint32_t language,
                                           const RegionalSettings& rs, bool& used_name) {
  std::vector<Part> parts;
  std::size_t at = 0;
  used_name = false;
  while (at < s.size()) {
    Part p;
    if (IsDigit(s[at])) {
      const std::size_t begin = at;
      while (at < s.size() && IsDigit(s[at]))
        ++at;
      if (at - begin > 4) return std::nullopt;
      p.digits = static_cast<int>(at - begin);
      p.number = std::stoi(std::string(s.substr(begin, at - begin)));
    } else {
      const std::size_t begin = at;
      while (at < s.size() &&
             (IsAsciiLetter(s[at]) || static_cast<unsigned char>(s[at]) >= 0x80 || s[at] == '.')) {
        ++at;
      }
      if (at == begin) return std::nullopt;
      auto month = MonthOf(std::string(s.substr(begin, at - begin)), language, rs);
      if (!month) return std::nullopt;
      p.month_name = *month;
      used_name = true;
    }
    parts.push_back(p);
    if (at >= s.size()) break;
    // One separator between parts.
    const std::string_view rest = s.substr(at);
    if (rest.front() == '/' || rest.front() == '-' || rest.front() == ' ') {
      ++at;
    } else if (rest.substr(0, 2) == ", " && used_name) {
      at += 2;  // "March 3, 2004"
    } else if (!rs.date_separator.empty() &&
               rest.substr(0, rs.date_separator.size()) == rs.date_separator) {
      at += rs.date_separator.size();
    } else {
      return std::nullopt;
    }
    if (at >= s.size()) return std::nullopt;
  }
  return parts;
}

// The short date of the settings as a format code: "dd/MM/yyyy" is "dd/mm/yyyy".
std::string ShortDateCode(const RegionalSettings& rs) {
  std::string out;
  for (char c : rs.short_date)
    out.push_back(c == 'M' ? 'm' : c);
  return out;
}

struct DateResult {
  double serial;
  std::string format;
};

std::optional<DateResult> ReadDate(std::string_view s, std::uint32_t language,
                                   const RegionalSettings& rs) {
  bool used_name = false;
  auto split = SplitDate(s, language, rs, used_name);
  if (!split || split->size() < 2 || split->size() > 3) return std::nullopt;
  const std::vector<Part>& p = *split;
  int year = rs.current_year;
  int month = 0;
  int day = 1;
  std::string format;
  if (used_name) {
    // "3-mars", "3 mars 2004", "mars 2004", "Mar 3", "March 3, 2004".
    std::size_t name = 0;
    while (name < p.size() && p[name].month_name == 0)
      ++name;
    month = p[name].month_name;
    std::vector<Part> numbers;
    for (std::size_t i = 0; i < p.size(); ++i) {
      if (i != name && p[i].month_name == 0) numbers.push_back(p[i]);
      if (i != name && p[i].month_name != 0) return std::nullopt;
    }
    if (numbers.size() == 2) {
      day = numbers[0].number;
      year = FullYear(numbers[1]);
      format = "d-mmm-yy";
    } else if (name == 0 && numbers.front().number > 31) {
      year = FullYear(numbers.front());
      format = "mmm-yy";
    } else if (name == 0 && numbers.front().digits <= 2 && p.size() == 2 && language == 1036) {
      // "mars 04" in French names a month of a year.
      year = FullYear(numbers.front());
      format = "mmm-yy";
    } else {
      day = numbers.front().number;
      format = "d-mmm";
    }
  } else {
    int a = p[0].number;
    int b = p[1].number;
    using Order = RegionalSettings::DateOrder;
    if (p.size() == 3) {
      int c = FullYear(p[2]);
      switch (rs.date_order) {
        case Order::DayMonthYear:
          day = a, month = b, year = c;
          break;
        case Order::MonthDayYear:
          month = a, day = b, year = c;
          break;
        case Order::YearMonthDay:
          year = FullYear(p[0]), month = b, day = p[2].number;
          break;
      }
      format = ShortDateCode(rs);
    } else {
      const bool day_first = rs.date_order == Order::DayMonthYear;
      const int d = day_first ? a : b;
      const int m = day_first ? b : a;
      if (IsValidDate(year, m, d)) {
        day = d;
        month = m;
        format = "d-mmm";
      } else if (a >= 1 && a <= 12 && (b > 31 || p[1].digits == 4)) {
        // "3/2004": a month of a year.
        month = a;
        year = FullYear(p[1]);
        format = "mmm-yy";
      } else {
        return std::nullopt;
      }
    }
  }
  if (!IsValidDate(year, month, day)) return std::nullopt;
  auto serial = formula::SerialFromDate(year, month, day);
  if (!serial) return std::nullopt;
  return DateResult{*serial, format};
}

struct TimeResult {
  double fraction;
  std::string format;
};

// "10:30", "10:30:15", "10:30 PM", "10 pm", "25:30".
std::optional<TimeResult> ReadTime(std::string_view s, const RegionalSettings& rs) {
  std::string_view rest = s;
  std::optional<bool> pm;
  const std::string upper = automation::text::UCase(s);
  for (const auto& [word, is_pm] :
       {std::pair<std::string, bool>{rs.am.empty() ? "AM" : rs.am, false},
        {rs.pm.empty() ? "PM" : rs.pm, true},
        {"AM", false},
        {"PM", true},
        {"A", false},
        {"P", true}}) {
    const std::string w = automation::text::UCase(word);
    if (upper.size() > w.size() && upper.compare(upper.size() - w.size(), w.size(), w) == 0) {
      pm = is_pm;
      rest = Trim(s.substr(0, s.size() - w.size()));
      break;
    }
  }
  std::vector<int> numbers;
  std::size_t at = 0;
  const std::string separator = rs.time_separator.empty() ? ":" : rs.time_separator;
  while (at < rest.size()) {
    const std::size_t begin = at;
    while (at < rest.size() && IsDigit(rest[at]))
      ++at;
    if (at == begin || at - begin > 4) return std::nullopt;
    numbers.push_back(std::stoi(std::string(rest.substr(begin, at - begin))));
    if (at >= rest.size()) break;
    if (rest.substr(at, separator.size()) == separator) {
      at += separator.size();
    } else if (rest[at] == ':') {
      ++at;
    } else {
      return std::nullopt;
    }
    if (at >= rest.size()) return std::nullopt;
  }
  if (numbers.empty() || numbers.size() > 3 || (numbers.size() == 1 && !pm)) return std::nullopt;
  int hour = numbers[0];
  const int minute = numbers.size() > 1 ? numbers[1] : 0;
  const int second = numbers.size() > 2 ? numbers[2] : 0;
  if (minute > 59 || second > 59) return std::nullopt;
  std::string format = numbers.size() > 2 ? "h:mm:ss" : "h:mm";
  if (pm) {
    if (hour < 1 || hour > 12) return std::nullopt;
    hour = hour % 12 + (*pm ? 12 : 0);
    format += " AM/PM";
  } else if (hour > 23) {
    format = "[h]:mm:ss";
  }
  return TimeResult{(hour * 3600.0 + minute * 60.0 + second) / 86400.0, format};
}

}  // namespace

std::optional<Typed> ReadDateTime(std::string_view text, std::uint32_t language,
                                  const RegionalSettings& rs) {
  const std::string_view s = Trim(text);
  if (s.empty()) return std::nullopt;
  if (auto time = ReadTime(s, rs)) return Typed{time->fraction, time->format, true};
  if (auto date = ReadDate(s, language, rs)) return Typed{date->serial, date->format, true};
  // A date and a time: "3/3/2004 10:30", "3 mars 2004 10:30 PM".
  for (std::size_t space = s.find(' '); space != std::string_view::npos;
       space = s.find(' ', space + 1)) {
    auto date = ReadDate(Trim(s.substr(0, space)), language, rs);
    if (!date) continue;
    auto time = ReadTime(Trim(s.substr(space + 1)), rs);
    if (!time) continue;
    const std::string time_format = time->format == "[h]:mm:ss" ? "h:mm" : time->format;
    return Typed{date->serial + time->fraction, ShortDateCode(rs) + " " + time_format, true};
  }
  return std::nullopt;
}

}  // namespace tableur::entry

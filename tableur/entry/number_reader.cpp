#include <charconv>
#include <cmath>
#include <string>

#include "tableur/entry/readers.h"

namespace tableur::entry {

namespace {

constexpr std::string_view kNoBreakSpace = "\u00A0";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool Take(std::string_view& s, std::string_view prefix) {
  if (prefix.empty() || s.substr(0, prefix.size()) != prefix) return false;
  s.remove_prefix(prefix.size());
  return true;
}

bool TakeSuffix(std::string_view& s, std::string_view suffix) {
  if (suffix.empty() || s.size() < suffix.size() || s.substr(s.size() - suffix.size()) != suffix) {
    return false;
  }
  s.remove_suffix(suffix.size());
  return true;
}

std::string Digits(std::string_view& s) {
  std::string out;
  while (!s.empty() && IsDigit(s.front())) {
    out.push_back(s.front());
    s.remove_prefix(1);
  }
  return out;
}

// The settings' thousands separator; a no-break space also reads from an ordinary space.
bool TakeThousands(std::string_view& s, const automation::RegionalSettings& rs) {
  if (Take(s, rs.thousands)) return true;
  return rs.thousands == kNoBreakSpace && Take(s, " ");
}

std::optional<double> ToDouble(const std::string& text) {
  double d = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), d);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(d)) {
    return std::nullopt;
  }
  return d;
}

// "1 1/2": a whole number, a space, a fraction.
std::optional<Typed> ReadFraction(std::string_view s) {
  bool negative = Take(s, "-");
  const std::string whole = Digits(s);
  if (whole.empty() || !Take(s, " ")) return std::nullopt;
  const std::string numerator = Digits(s);
  if (numerator.empty() || !Take(s, "/")) return std::nullopt;
  const std::string denominator = Digits(s);
  if (denominator.empty() || !s.empty() || denominator.size() > 3) return std::nullopt;
  // Digits beyond a double's range make no number ("1E+400" typed out in full).
  const auto d = ToDouble(denominator);
  const auto w = ToDouble(whole);
  const auto n = ToDouble(numerator);
  if (!d || !w || !n || *d == 0) return std::nullopt;
  const double value = *w + *n / *d;
  if (!std::isfinite(value)) return std::nullopt;
  return Typed{negative ? -value : value, *d >= 10 ? "# ?\?/??" : "# ?/?", false};
}

}  // namespace

std::string_view Trim(std::string_view s) {
  for (;;) {
    if (Take(s, " ") || Take(s, kNoBreakSpace)) continue;
    if (TakeSuffix(s, " ") || TakeSuffix(s, kNoBreakSpace)) continue;
    return s;
  }
}

std::optional<Typed> ReadNumber(std::string_view text, const automation::RegionalSettings& rs) {
  std::string_view s = Trim(text);
  if (auto fraction = ReadFraction(s)) return fraction;
  bool negative = false;
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
    negative = true;
    s = Trim(s.substr(1, s.size() - 2));
  }
  const auto sign = [&] {
    if (Take(s, "-")) {
      if (negative) return false;
      negative = true;
    } else {
      Take(s, "+");
    }
    return true;
  };
  if (!sign()) return std::nullopt;
  bool currency_before = Take(s, rs.currency_symbol);
  if (currency_before) {
    s = Trim(s);
    if (!negative && !sign()) return std::nullopt;
  }
  // Digits, with thousands separators between groups of three.
  std::string number = Digits(s);
  bool grouped = false;
  while (!number.empty()) {
    std::string_view rest = s;
    if (!TakeThousands(rest, rs)) break;
    std::string_view after = rest;
    const std::string group = Digits(after);
    if (group.size() != 3) break;
    if (!grouped && number.size() > 3) return std::nullopt;
    grouped = true;
    number += group;
    s = after;
  }
  int decimals = 0;
  if (Take(s, rs.decimal)) {
    const std::string fraction = Digits(s);
    decimals = static_cast<int>(fraction.size());
    number += "." + fraction;
  }
  if (number.empty() || number == ".") return std::nullopt;
  bool scientific = false;
  if (!s.empty() && (s.front() == 'E' || s.front() == 'e')) {
    std::string_view rest = s.substr(1);
    std::string exponent = "e";
    if (Take(rest, "-")) {
      exponent += "-";
    } else {
      Take(rest, "+");
    }
    const std::string digits = Digits(rest);
    if (digits.empty()) return std::nullopt;
    exponent += digits;
    number += exponent;
    scientific = true;
    s = rest;
  }
  s = Trim(s);
  const bool percent = Take(s, "%");
  if (percent) s = Trim(s);
  const bool currency_after = !currency_before && TakeSuffix(s, rs.currency_symbol);
  s = Trim(s);
  if (!s.empty() || (percent && (currency_before || currency_after))) return std::nullopt;
  auto value = ToDouble(number);
  if (!value) return std::nullopt;
  double v = *value;
  if (percent) v /= 100;
  if (negative) v = -v;

  Typed t{v, {}, false};
  const std::string places = decimals > 0 ? ".00" : "";
  if (percent) {
    t.format = "0" + places + "%";
  } else if (currency_before) {
    t.format = "\"" + rs.currency_symbol + "\"#,##0" + places;
  } else if (currency_after) {
    t.format = "#,##0" + places + " \"" + rs.currency_symbol + "\"";
  } else if (scientific) {
    t.format = "0.00E+00";
  } else if (grouped) {
    t.format = "#,##0" + places;
  }
  return t;
}

}  // namespace tableur::entry

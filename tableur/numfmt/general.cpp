#include <cmath>
#include <cstdio>
#include <string>

#include "tableur/numfmt/code.h"

namespace tableur::numfmt {

namespace {

// The characters a standard-width column shows of a number in General.
constexpr std::size_t kWidth = 11;

// Drops the zeros after a decimal point, and the point when nothing follows it.
std::string TrimZeros(std::string s) {
  const std::size_t e = s.find_first_of("eE");
  std::string exponent;
  if (e != std::string::npos) {
    exponent = s.substr(e);
    s.erase(e);
  }
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0')
      s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s + exponent;
}

// "1.23457E+11": five decimals at most, an exponent of at least two digits.
std::string Scientific(double a) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.5E", a);
  return TrimZeros(buf);
}

std::string Fixed(double a, int decimals) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, a);
  return TrimZeros(buf);
}

std::string Unsigned(double a) {
  const int e = static_cast<int>(std::floor(std::log10(a)));
  if (e >= -4 && e <= -1) return Fixed(a, static_cast<int>(kWidth) - 2);  // 0.000123457
  if (e >= -9 && e <= -5) {
    // Too few significant digits would show: 0.0000000015 reads 1.5E-09.
    std::string s = Fixed(a, 12);
    return s.size() <= kWidth ? s : Scientific(a);
  }
  if (e >= 0 && e <= 10) {
    std::string s = Fixed(a, std::max(0, static_cast<int>(kWidth) - 2 - e));
    if (s.size() <= kWidth) return s;
  }
  return Scientific(a);
}

}  // namespace

std::string GeneralText(double d, std::string_view decimal) {
  if (d == 0 || !std::isfinite(d)) return "0";
  std::string s = (d < 0 ? "-" : "") + Unsigned(std::fabs(d));
  std::string out;
  for (char c : s) {
    if (c == '.') {
      out += decimal;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace tableur::numfmt

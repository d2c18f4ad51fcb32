#include "platform/machine/clock.h"

#include "platform/runtime/convert.h"

namespace platform::machine {

namespace {

std::time_t LocalNewYear(int year) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mday = 1;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

}  // namespace

double ClockImpl::Now() const {
  if (fixed_) return *fixed_;
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return automation::DateSerial(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday) +
         automation::TimeSerial(t.tm_hour, t.tm_min, t.tm_sec);
}

int ClockImpl::Year() const {
  if (fixed_) return automation::CivilFromSerial(*fixed_).year;
  const std::time_t now = std::time(nullptr);
  if (year_ == 0 || now < year_start_ || now >= year_end_) {
    std::tm t{};
    localtime_r(&now, &t);
    year_ = t.tm_year + 1900;
    year_start_ = LocalNewYear(year_);
    year_end_ = LocalNewYear(year_ + 1);
  }
  return year_;
}

}  // namespace platform::machine

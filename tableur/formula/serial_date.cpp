#include "tableur/formula/serial_date.h"

#include <cmath>

#include "platform/runtime/convert.h"

namespace tableur::formula {

namespace {

// The platform's serial of 1 March 1900, from which both numberings agree.
constexpr double kFirstCommonSerial = 61;

}  // namespace

SerialDate DateFromSerial(double serial) {
  const double day = std::floor(serial);
  if (day == 0) return {1900, 1, 0};
  if (day == 60) return {1900, 2, 29};
  const auto civil = automation::CivilFromSerial(day < 60 ? day + 1 : day);
  return {civil.year, civil.month, civil.day};
}

std::optional<double> SerialFromDate(int year, int month, int day) {
  // Days are added to the month's first day in this numbering, so that February 1900 has
  // its 29 days here too.
  double first = automation::DateSerial(year, month, 1);
  if (first < kFirstCommonSerial) first -= 1;
  const double serial = first + day - 1;
  if (serial < 0 || serial > kMaxSerial) return std::nullopt;
  return serial;
}

}  // namespace tableur::formula

#pragma once

#include <optional>

// Dates as the application numbers them: serial 1 is 1 January 1900, and serial 60 the
// 29 February 1900 that never was, kept for compatibility with older spreadsheets, so that
// from 1 March 1900 on the serials agree with the platform's dates.
namespace tableur::formula {

struct SerialDate {
  int year;
  int month;
  int day;  // 0 for serial 0 ("0 January 1900")
};

// The date of a serial's whole part, for serials from 0 to 2958465 (31 December 9999).
SerialDate DateFromSerial(double serial);
// The serial of a date; months and days beyond their range carry over (month 13 is January
// of the next year). Nothing before serial 0 or after the year 9999.
std::optional<double> SerialFromDate(int year, int month, int day);

inline constexpr double kMaxSerial = 2958465.0;

}  // namespace tableur::formula

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/regional_settings.h"
#include "platform/runtime/variant.h"

// The conversions of the platform's language, under the user's regional settings.
namespace automation {

// CStr: numbers as the language prints them (the decimal separator of the settings), Booleans
// "True"/"False", dates in the short date and long time of the settings, Empty gives "".
// Null fails with error 94; an error value, an object or an array with error 13.
std::string ToText(const Variant& v, const RegionalSettings& rs);
// CInt and CLng: round half to even; out of range fails with error 6; a text converts when it
// reads as a number (else error 13); True is -1.
std::int16_t ToInteger(const Variant& v, const RegionalSettings& rs);
std::int32_t ToLong(const Variant& v, const RegionalSettings& rs);
float ToSingle(const Variant& v, const RegionalSettings& rs);
double ToDouble(const Variant& v, const RegionalSettings& rs);
// CBool: a number is True when not zero; the texts "True"/"False" (in any case, and the
// settings' own words) or a text that reads as a number.
bool ToBoolean(const Variant& v, const RegionalSettings& rs);
// CDate: a number as a serial, a text that reads as a date or as a number.
DateValue ToDate(const Variant& v, const RegionalSettings& rs);

// IsNumeric and IsDate.
bool IsNumeric(const Variant& v, const RegionalSettings& rs);
bool IsDate(const Variant& v, const RegionalSettings& rs);

// A text that reads as a number under the settings (spaces around, a sign, thousands
// separators, the decimal separator, an exponent, the currency symbol, "&H" hexadecimal).
std::optional<double> ParseNumber(std::string_view s, const RegionalSettings& rs);
// A text that reads as a date, a time or both; the serial.
std::optional<double> ParseDate(std::string_view s, const RegionalSettings& rs);

// The language's printing of numbers: up to 15 significant digits for a Double, 7 for a
// Single, scientific notation beyond ("1E+15", "1,5E-07").
std::string FormatDouble(double d, const RegionalSettings& rs);
std::string FormatSingle(float f, const RegionalSettings& rs);

// Round half to even, as CInt and CLng round.
double RoundHalfEven(double d);

// Dates: serial days since 30 December 1899.
double DateSerial(int year, int month, int day);
double TimeSerial(int hour, int minute, int second);
struct CivilDate {
  int year;
  int month;
  int day;
};
CivilDate CivilFromSerial(double serial);
int Weekday(double serial);  // 1 Sunday to 7 Saturday
struct CivilTime {
  int hour;
  int minute;
  int second;
};
CivilTime TimeFromSerial(double serial);

// The language's comparison operators on variants. A Null on either side gives no answer
// (std::nullopt): neither "=" nor "<>" is true. Texts compare on character codes, exactly;
// a number against a text that reads as a number compares as numbers, otherwise error 13;
// Empty reads as "" against a text and as 0 against a number. Error values fail with 13.
std::optional<int> Compare(const Variant& a, const Variant& b, const RegionalSettings& rs);
std::optional<bool> Equal(const Variant& a, const Variant& b, const RegionalSettings& rs);
std::optional<bool> NotEqual(const Variant& a, const Variant& b, const RegionalSettings& rs);
// An "If" condition: only a definite True is true.
inline bool IsTrue(std::optional<bool> b) { return b.value_or(false); }

}  // namespace automation

#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace automation {

// The user's regional settings, as the platform's conversions and the machine's locale
// services read them. Texts are UTF-8.
struct RegionalSettings {
  std::uint32_t lcid = 1036;
  std::string currency_symbol = "€";
  std::string monetary_decimal = ",";
  std::string thousands = "\u00A0";  // the no-break space
  std::string decimal = ",";
  std::string list_separator = ";";
  std::string date_separator = "/";
  std::string time_separator = ":";
  // Short date pattern in the platform's notation ("dd/MM/yyyy", "M/d/yyyy").
  std::string short_date = "dd/MM/yyyy";
  // Long time pattern ("HH:mm:ss", "h:mm:ss tt").
  std::string long_time = "HH:mm:ss";
  std::string am = "";
  std::string pm = "";
  // Order of day, month and year in typed dates.
  enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay } date_order = DateOrder::DayMonthYear;
  std::array<std::string, 12> month_names{"janvier", "février", "mars",      "avril",
                                          "mai",     "juin",    "juillet",   "août",
                                          "septembre", "octobre", "novembre", "décembre"};
  std::array<std::string, 12> month_abbrev{"janv.", "févr.", "mars", "avr.", "mai",  "juin",
                                           "juil.", "août",  "sept.", "oct.", "nov.", "déc."};
  std::array<std::string, 7> day_names{"dimanche", "lundi",    "mardi", "mercredi",
                                       "jeudi",    "vendredi", "samedi"};
  std::array<std::string, 7> day_abbrev{"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
  // The year a typed date without a year falls in (the machine keeps it in step with its clock).
  int current_year = 2026;

  static RegionalSettings French();
  static RegionalSettings UnitedStates();
  friend bool operator==(const RegionalSettings&, const RegionalSettings&) = default;
};

}  // namespace automation

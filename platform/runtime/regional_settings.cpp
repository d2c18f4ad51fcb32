#include "platform/runtime/regional_settings.h"

namespace automation {

RegionalSettings RegionalSettings::French() { return RegionalSettings{}; }

RegionalSettings RegionalSettings::UnitedStates() {
  RegionalSettings rs;
  rs.lcid = 1033;
  rs.currency_symbol = "$";
  rs.monetary_decimal = ".";
  rs.thousands = ",";
  rs.decimal = ".";
  rs.list_separator = ",";
  rs.date_separator = "/";
  rs.time_separator = ":";
  rs.short_date = "M/d/yyyy";
  rs.long_time = "h:mm:ss tt";
  rs.am = "AM";
  rs.pm = "PM";
  rs.date_order = DateOrder::MonthDayYear;
  rs.month_names = {"January", "February", "March",     "April",   "May",      "June",
                    "July",    "August",   "September", "October", "November", "December"};
  rs.month_abbrev = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  rs.day_names = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  rs.day_abbrev = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return rs;
}

}  // namespace automation

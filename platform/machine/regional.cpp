#include "platform/machine/regional.h"

#include <cstdio>
#include <cstring>

#include "platform/runtime/text.h"

namespace platform::machine {

namespace {

constexpr std::uint32_t LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr std::uint32_t LOCALE_USER_DEFAULT_ID = 0x0400;
constexpr std::uint32_t LOCALE_NOUSEROVERRIDE = 0x80000000u;
constexpr std::uint32_t LOCALE_USE_CP_ACP = 0x40000000u;

constexpr std::uint32_t LOCALE_ILANGUAGE = 0x01;
constexpr std::uint32_t LOCALE_SLIST = 0x0C;
constexpr std::uint32_t LOCALE_SMONTHOUSANDSEP = 0x17;
constexpr std::uint32_t LOCALE_SDATE = 0x1D;
constexpr std::uint32_t LOCALE_STIME = 0x1E;
constexpr std::uint32_t LOCALE_SSHORTDATE = 0x1F;
constexpr std::uint32_t LOCALE_IDATE = 0x21;
constexpr std::uint32_t LOCALE_S1159 = 0x28;
constexpr std::uint32_t LOCALE_S2359 = 0x29;
constexpr std::uint32_t LOCALE_SDAYNAME1 = 0x2A;  // Monday; 0x30 is Sunday
constexpr std::uint32_t LOCALE_SABBREVDAYNAME1 = 0x31;
constexpr std::uint32_t LOCALE_SMONTHNAME1 = 0x38;
constexpr std::uint32_t LOCALE_SABBREVMONTHNAME1 = 0x44;
constexpr std::uint32_t LOCALE_STIMEFORMAT = 0x1003;

// The settings' day names start on Sunday; the platform's numbering starts on Monday.
std::size_t DayIndex(std::uint32_t offset) {
  return (offset + 1) % 7;
}

}  // namespace

std::optional<std::string> LocaleInfo(const automation::RegionalSettings& s, std::uint32_t lctype) {
  if (lctype >= LOCALE_SDAYNAME1 && lctype < LOCALE_SDAYNAME1 + 7) {
    return s.day_names[DayIndex(lctype - LOCALE_SDAYNAME1)];
  }
  if (lctype >= LOCALE_SABBREVDAYNAME1 && lctype < LOCALE_SABBREVDAYNAME1 + 7) {
    return s.day_abbrev[DayIndex(lctype - LOCALE_SABBREVDAYNAME1)];
  }
  if (lctype >= LOCALE_SMONTHNAME1 && lctype < LOCALE_SMONTHNAME1 + 12) {
    return s.month_names[lctype - LOCALE_SMONTHNAME1];
  }
  if (lctype >= LOCALE_SABBREVMONTHNAME1 && lctype < LOCALE_SABBREVMONTHNAME1 + 12) {
    return s.month_abbrev[lctype - LOCALE_SABBREVMONTHNAME1];
  }
  switch (lctype) {
    case LOCALE_ILANGUAGE: {
      char id[16];
      std::snprintf(id, sizeof id, "%04x", static_cast<unsigned>(s.lcid & 0xFFFF));
      return std::string(id);
    }
    case LOCALE_SLIST:
      return s.list_separator;
    case LOCALE_SDECIMAL:
      return s.decimal;
    case LOCALE_STHOUSAND:
      return s.thousands;
    case LOCALE_SCURRENCY:
      return s.currency_symbol;
    case LOCALE_SMONDECIMALSEP:
      return s.monetary_decimal;
    case LOCALE_SMONTHOUSANDSEP:
      return s.thousands;
    case LOCALE_SDATE:
      return s.date_separator;
    case LOCALE_STIME:
      return s.time_separator;
    case LOCALE_SSHORTDATE:
      return s.short_date;
    case LOCALE_IDATE:
      switch (s.date_order) {
        case automation::RegionalSettings::DateOrder::MonthDayYear:
          return std::string("0");
        case automation::RegionalSettings::DateOrder::DayMonthYear:
          return std::string("1");
        case automation::RegionalSettings::DateOrder::YearMonthDay:
          return std::string("2");
      }
      return {};
    case LOCALE_S1159:
      return s.am;
    case LOCALE_S2359:
      return s.pm;
    case LOCALE_STIMEFORMAT:
      return s.long_time;
    default:
      return {};
  }
}

int RegionalImpl::GetLocaleInfoA(std::uint32_t locale, std::uint32_t lctype, char* buffer,
                                 int cch_data) {
  if (cch_data < 0 || (cch_data > 0 && buffer == nullptr)) return 0;
  const bool no_override = (lctype & LOCALE_NOUSEROVERRIDE) != 0;
  lctype &= ~(LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP);
  // The user's locale carries the user's own changes; another known locale its defaults.
  const automation::RegionalSettings& user = Settings();
  automation::RegionalSettings defaults;
  const automation::RegionalSettings* source = &user;
  const bool is_user = locale == LOCALE_USER_DEFAULT || locale == LOCALE_USER_DEFAULT_ID ||
                       locale == LOCALE_SYSTEM_DEFAULT || locale == user.lcid;
  const std::uint32_t lcid = is_user ? user.lcid : locale;
  if (!is_user || no_override) {
    if (lcid == 1036) {
      defaults = automation::RegionalSettings::French();
    } else if (lcid == 1033) {
      defaults = automation::RegionalSettings::UnitedStates();
    } else {
      return 0;
    }
    source = &defaults;
  }
  const auto value = LocaleInfo(*source, lctype);
  if (!value) return 0;
  const std::string ansi = automation::text::ToAnsi(*value);
  const int needed = static_cast<int>(ansi.size()) + 1;
  if (cch_data == 0) return needed;
  if (cch_data < needed) return 0;
  std::memcpy(buffer, ansi.data(), ansi.size());
  buffer[ansi.size()] = '\0';
  return needed;
}

const automation::RegionalSettings& RegionalImpl::Settings() const {
  settings_.current_year = clock_.Year();
  return settings_;
}

automation::RegionalSettings& RegionalImpl::Mutable() {
  settings_.current_year = clock_.Year();
  return settings_;
}

}  // namespace platform::machine

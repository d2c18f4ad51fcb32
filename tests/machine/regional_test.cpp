#include <gtest/gtest.h>

#include <string>

#include "platform/machine/machine.h"
#include "platform/runtime/convert.h"

namespace platform {
namespace {

// One call with a buffer of `cch` characters; the text written, or the count alone.
struct Answer {
  int count;
  std::string text;
};

Answer Ask(LocaleServices& locale, std::uint32_t type, int cch, std::uint32_t lcid = 0) {
  std::string buffer(static_cast<std::size_t>(cch), ' ');
  const int n = locale.GetLocaleInfoA(lcid, type, buffer.data(), cch);
  if (n <= 0) return {n, buffer};
  EXPECT_EQ(buffer[static_cast<std::size_t>(n - 1)], '\0');
  return {n, buffer.substr(0, static_cast<std::size_t>(n - 1))};
}

TEST(Regional, GivesTheFrenchSettingsOfTheCourseInAnsi) {
  auto machine = Machine::Create({});
  auto& locale = machine->Locale();
  const struct {
    std::uint32_t type;
    int cch;
    const char* ansi;
  } cases[] = {
      {LOCALE_SCURRENCY, 6, "\x80"},  // "€"
      {LOCALE_SMONDECIMALSEP, 2, ","},
      {LOCALE_STHOUSAND, 2, "\xA0"},  // the no-break space, code 160
      {LOCALE_SDECIMAL, 2, ","},
      {0x0C, 2, ";"},  // list separator
      {0x1D, 2, "/"},  // date separator
      {0x1F, 16, "dd/MM/yyyy"},
      {0x21, 2, "1"},       // day, month, year
      {0x2A, 16, "lundi"},  // the first day name is Monday's
      {0x30, 16, "dimanche"},
      {0x38 + 1, 16, "f\xE9vrier"},
      {0x01, 8, "040c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const Answer a = Ask(locale, c.type, c.cch);
    EXPECT_EQ(a.text, c.ansi);
    EXPECT_EQ(a.count, static_cast<int>(std::string(c.ansi).size()) + 1);
  }
  EXPECT_EQ(locale.Settings().thousands, "\u00A0");
}

TEST(Regional, AnswersZeroWhenTheValueDoesNotFit) {
  auto machine = Machine::Create({});
  auto& locale = machine->Locale();
  auto& settings = machine->Locale().Mutable();
  settings.currency_symbol = "EUROS";  // five characters fit a buffer of six
  EXPECT_EQ(Ask(locale, LOCALE_SCURRENCY, 6).count, 6);
  EXPECT_EQ(Ask(locale, LOCALE_SCURRENCY, 6).text, "EUROS");
  settings.currency_symbol = "EUROSS";  // six do not
  const Answer refused = Ask(locale, LOCALE_SCURRENCY, 6);
  EXPECT_EQ(refused.count, 0);
  EXPECT_EQ(refused.text, std::string(6, ' '));  // nothing written
  settings.decimal = ",,";                       // a two-character separator does not fit 2
  EXPECT_EQ(Ask(locale, LOCALE_SDECIMAL, 2).count, 0);
  EXPECT_EQ(Ask(locale, LOCALE_SDECIMAL, 3).text, ",,");
  // No buffer: the size needed, the NUL included.
  EXPECT_EQ(locale.GetLocaleInfoA(0, LOCALE_SCURRENCY, nullptr, 0), 7);
  EXPECT_EQ(locale.GetLocaleInfoA(0, LOCALE_SCURRENCY, nullptr, 8), 0);
  EXPECT_EQ(locale.GetLocaleInfoA(0, LOCALE_SCURRENCY, nullptr, -1), 0);
}

TEST(Regional, UnknownTypesAndLocalesGiveZero) {
  auto machine = Machine::Create({});
  EXPECT_EQ(Ask(machine->Locale(), 0x7777, 16).count, 0);
  EXPECT_EQ(Ask(machine->Locale(), LOCALE_SDECIMAL, 16, 1031).count, 0);
}

TEST(Regional, UnitedStatesSettingsAndTheDefaultsOfAnotherLocale) {
  auto machine = Machine::Create({.regional = automation::RegionalSettings::UnitedStates()});
  auto& locale = machine->Locale();
  EXPECT_EQ(Ask(locale, LOCALE_SCURRENCY, 6).text, "$");
  EXPECT_EQ(Ask(locale, LOCALE_STHOUSAND, 2).text, ",");
  EXPECT_EQ(Ask(locale, LOCALE_SDECIMAL, 2).text, ".");
  EXPECT_EQ(Ask(locale, 0x21, 2).text, "0");
  // The user's own changes apply to the user's locale, not to another one named.
  locale.Mutable().decimal = ";";
  EXPECT_EQ(Ask(locale, LOCALE_SDECIMAL, 2).text, ";");
  EXPECT_EQ(Ask(locale, LOCALE_SDECIMAL, 2, 1033).text, ";");
  EXPECT_EQ(Ask(locale, LOCALE_SDECIMAL | 0x80000000u, 2).text, ".");  // no user override
  EXPECT_EQ(Ask(locale, LOCALE_SDECIMAL, 2, 1036).text, ",");
}

TEST(Regional, TheCurrentYearFollowsTheClock) {
  auto machine = Machine::Create({.now = automation::DateSerial(2031, 5, 1)});
  EXPECT_EQ(machine->Locale().Settings().current_year, 2031);
  machine->Clock().Set(automation::DateSerial(1999, 12, 31) + 0.75);
  EXPECT_EQ(machine->Locale().Settings().current_year, 1999);
}

}  // namespace
}  // namespace platform

#include "platform/runtime/convert.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/automation_error.h"
#include "tests/support/failure.h"

using automation::RegionalSettings;
using automation::Variant;

namespace {

const RegionalSettings kFr = RegionalSettings::French();
const RegionalSettings kUs = RegionalSettings::UnitedStates();

using test_support::ErrorOf;

TEST(ToText, PrintsAsTheLanguageDoes) {
  struct Case {
    Variant v;
    const RegionalSettings* rs;
    const char* expected;
  };
  const Case cases[] = {
      {Variant(), &kFr, ""},
      {Variant(true), &kFr, "True"},
      {Variant(false), &kUs, "False"},
      {Variant(150), &kFr, "150"},
      {Variant(std::int16_t{-3}), &kFr, "-3"},
      {Variant(12.5), &kFr, "12,5"},
      {Variant(12.5), &kUs, "12.5"},
      {Variant(12.0), &kFr, "12"},
      {Variant(1.0 / 3.0), &kUs, "0.333333333333333"},
      {Variant(1e15), &kUs, "1E+15"},
      {Variant(1.5e-7), &kFr, "1,5E-07"},
      {Variant(0.0001), &kUs, "0.0001"},
      {Variant(0.1f), &kUs, "0.1"},
      {Variant(-0.0), &kUs, "0"},
      {Variant("x y"), &kFr, "x y"},
      {Variant(automation::DateValue{38049}), &kFr, "03/03/2004"},
      {Variant(automation::DateValue{38049}), &kUs, "3/3/2004"},
      {Variant(automation::DateValue{38049.5}), &kFr, "03/03/2004 12:00:00"},
      {Variant(automation::DateValue{0.75}), &kUs, "6:00:00 PM"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(automation::ToText(c.v, *c.rs), c.expected) << c.expected;
  }
}

TEST(ToText, NullAndErrorValuesFail) {
  EXPECT_EQ(ErrorOf([] { (void)automation::ToText(Variant(automation::Null), kFr); }), 94);
  EXPECT_EQ(ErrorOf([] { (void)automation::ToText(Variant(automation::CellError::NA), kFr); }), 13);
}

TEST(ToInteger, RoundsHalfToEvenAndChecksRange) {
  struct Case {
    Variant v;
    int expected;  // or the error number, when `fails`
    bool fails;
  };
  const Case cases[] = {
      {Variant(2.5), 2, false},
      {Variant(3.5), 4, false},
      {Variant(-2.5), -2, false},
      {Variant(2.6), 3, false},
      {Variant(true), -1, false},
      {Variant(), 0, false},
      {Variant("12"), 12, false},
      {Variant(" 12,5 "), 12, false},
      {Variant("1 234"), 1234, false},
      {Variant(32767.4), 32767, false},
      {Variant(32767.5), 6, true},
      {Variant(-32768.6), 6, true},
      {Variant("douze"), 13, true},
      {Variant(""), 13, true},
      {Variant(automation::Null), 94, true},
      {Variant(automation::CellError::Div0), 13, true},
  };
  for (const auto& c : cases) {
    if (c.fails) {
      EXPECT_EQ(ErrorOf([&] { (void)automation::ToInteger(c.v, kFr); }), c.expected);
    } else {
      EXPECT_EQ(automation::ToInteger(c.v, kFr), c.expected);
    }
  }
  EXPECT_EQ(automation::ToLong(Variant(65536.0), kFr), 65536);
  EXPECT_EQ(ErrorOf([] { (void)automation::ToLong(Variant(3e9), kFr); }), 6);
  EXPECT_EQ(automation::ToLong(Variant("&HFFFF"), kUs), -1);
}

TEST(ToBoolean, NumbersAndWords) {
  EXPECT_TRUE(automation::ToBoolean(Variant(-1), kFr));
  EXPECT_FALSE(automation::ToBoolean(Variant(0.0), kFr));
  EXPECT_TRUE(automation::ToBoolean(Variant("TRUE"), kUs));
  EXPECT_TRUE(automation::ToBoolean(Variant("Vrai"), kFr));
  EXPECT_FALSE(automation::ToBoolean(Variant("0"), kUs));
  EXPECT_EQ(ErrorOf([] { (void)automation::ToBoolean(Variant("oui"), kFr); }), 13);
}

TEST(ParseNumber, ReadsUnderTheSettings) {
  struct Case {
    const char* text;
    const RegionalSettings* rs;
    std::optional<double> expected;
  };
  const Case cases[] = {
      {"12,5", &kFr, 12.5},
      {"12.5", &kUs, 12.5},
      {"12.5", &kFr, std::nullopt},
      {"1\u00A0234,5", &kFr, 1234.5},
      {"1,234.5", &kUs, 1234.5},
      {"-3", &kFr, -3},
      {"(3)", &kUs, -3},
      {"1E3", &kUs, 1000},
      {"12 €", &kFr, 12},
      {"$5", &kUs, 5},
      {"", &kUs, std::nullopt},
      {"  ", &kUs, std::nullopt},
      {"12a", &kUs, std::nullopt},
      {"1E", &kUs, std::nullopt},
      {"3/3", &kFr, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(automation::ParseNumber(c.text, *c.rs), c.expected) << c.text;
  }
}

TEST(ParseDate, ReadsDatesAndTimes) {
  RegionalSettings fr = kFr;
  fr.current_year = 2004;
  RegionalSettings us = kUs;
  us.current_year = 2004;
  const double march3 = automation::DateSerial(2004, 3, 3);
  struct Case {
    const char* text;
    const RegionalSettings* rs;
    std::optional<double> expected;
  };
  const Case cases[] = {
      {"3/3", &fr, march3},
      {"03/03/2004", &fr, march3},
      {"3-3-04", &fr, march3},
      {"3/4/2004", &fr, automation::DateSerial(2004, 4, 3)},
      {"3/4/2004", &us, automation::DateSerial(2004, 3, 4)},
      {"2004-03-03", &us, march3},
      {"3 mars 2004", &fr, march3},
      {"3 March", &fr, march3},
      {"12:30", &fr, automation::TimeSerial(12, 30, 0)},
      {"1:30 PM", &us, automation::TimeSerial(13, 30, 0)},
      {"3/3/2004 12:00", &fr, march3 + 0.5},
      {"31/2/2004", &fr, std::nullopt},
      {"total", &fr, std::nullopt},
      {"12", &fr, std::nullopt},
      {"", &fr, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(automation::ParseDate(c.text, *c.rs), c.expected) << c.text;
  }
}

TEST(Dates, SerialsAndCivilDates) {
  EXPECT_EQ(automation::DateSerial(1899, 12, 30), 0);
  EXPECT_EQ(automation::DateSerial(1900, 1, 1), 2);
  EXPECT_EQ(automation::DateSerial(2004, 3, 3), 38049);
  EXPECT_EQ(automation::DateSerial(2004, 13, 1), automation::DateSerial(2005, 1, 1));
  const auto d = automation::CivilFromSerial(38049.75);
  EXPECT_EQ(d.year, 2004);
  EXPECT_EQ(d.month, 3);
  EXPECT_EQ(d.day, 3);
  EXPECT_EQ(automation::TimeFromSerial(38049.75).hour, 18);
  EXPECT_EQ(automation::Weekday(38049), 4);  // a Wednesday
}

TEST(Compare, NullIsNeverTrue) {
  const Variant null(automation::Null);
  EXPECT_FALSE(automation::IsTrue(automation::Equal(null, Variant("Arial"), kFr)));
  EXPECT_FALSE(automation::IsTrue(automation::NotEqual(null, Variant("Arial"), kFr)));
  EXPECT_TRUE(automation::IsTrue(automation::Equal(Variant("Arial"), Variant("Arial"), kFr)));
  EXPECT_FALSE(automation::IsTrue(automation::Equal(Variant("arial"), Variant("Arial"), kFr)));
  EXPECT_TRUE(automation::IsTrue(automation::Equal(Variant(), Variant(""), kFr)));
  EXPECT_TRUE(automation::IsTrue(automation::Equal(Variant(10.0), Variant(std::int16_t{10}), kFr)));
  EXPECT_TRUE(automation::IsTrue(automation::Equal(Variant(12.0), Variant("12"), kFr)));
  EXPECT_EQ(ErrorOf([] { (void)automation::Equal(Variant(12.0), Variant("douze"), kFr); }), 13);
  EXPECT_EQ(automation::Compare(Variant("seur10"), Variant("seur9"), kFr), -1);
}

}  // namespace

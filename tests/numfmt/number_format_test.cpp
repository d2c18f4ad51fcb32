#include "tableur/numfmt/number_format.h"

#include <gtest/gtest.h>

#include "platform/runtime/automation_error.h"
#include "tests/support/failure.h"

using tableur::formula::CellError;
using tableur::formula::Value;
using tableur::numfmt::Format;
using tableur::numfmt::FromLocal;
using tableur::numfmt::Locale;
using tableur::numfmt::ToLocal;

namespace {

const Locale kFr = Locale::French();
const Locale kUs = Locale::UnitedStates();
#define NBSP "\u00A0"

struct TextCase {
  const char* code;
  Value value;
  std::string french;
  std::string english;
};

void ExpectTexts(const TextCase* begin, const TextCase* end) {
  for (const TextCase* c = begin; c != end; ++c) {
    const Format f = Format::Parse(c->code);
    EXPECT_EQ(f.Show(c->value, kFr).text, c->french) << c->code << " (French)";
    EXPECT_EQ(f.Show(c->value, kUs).text, c->english) << c->code << " (English)";
  }
}

TEST(Text, GeneralShowsAtMostElevenCharacters) {
  const TextCase cases[] = {
      {"General", 0.0, "0", "0"},
      {"General", 150.0, "150", "150"},
      {"General", 12.5, "12,5", "12.5"},
      {"General", -3.25, "-3,25", "-3.25"},
      {"General", 0.1 + 0.2, "0,3", "0.3"},
      {"General", 1.0 / 3, "0,333333333", "0.333333333"},
      {"General", 3.14159265358979, "3,141592654", "3.141592654"},
      {"General", 1234567890.0, "1234567890", "1234567890"},
      {"General", 12345678901.0, "12345678901", "12345678901"},
      {"General", -12345678901.0, "-12345678901", "-12345678901"},
      {"General", 123456789012.0, "1,23457E+11", "1.23457E+11"},
      {"General", 1e20, "1E+20", "1E+20"},
      {"General", 0.000123456789, "0,000123457", "0.000123457"},
      {"General", 0.00001, "0,00001", "0.00001"},
      {"General", 0.0000123456789, "1,23457E-05", "1.23457E-05"},
      {"General", 1.5e-9, "1,5E-09", "1.5E-09"},
      {"general", 38049.0, "38049", "38049"},
      {"", 2.5, "2,5", "2.5"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(Text, NumberCodes) {
  const TextCase cases[] = {
      {"0", 12.5, "13", "13"},
      {"0", 2.5, "3", "3"},
      {"0", -0.4, "-0", "-0"},
      {"0", 1234.6, "1235", "1235"},
      {"00000", 123.0, "00123", "00123"},
      {"0.00", 2.675, "2,68", "2.68"},
      {"0.00", 1.0, "1,00", "1.00"},
      {"0.00", -1.005, "-1,01", "-1.01"},
      {"#.##", 1.0, "1,", "1."},
      {"#.00", 0.5, ",50", ".50"},
      {"#,##0", 1234567.0, "1" NBSP "234" NBSP "567", "1,234,567"},
      {"#,##0", 0.0, "0", "0"},
      {"#,##0", 999.5, "1" NBSP "000", "1,000"},
      {"#,##0", -1234.0, "-1" NBSP "234", "-1,234"},
      {"#,##0", 12.0, "12", "12"},
      {"#,##0.00", 1234.5, "1" NBSP "234,50", "1,234.50"},
      {"#,##0,", 1234567.0, "1" NBSP "235", "1,235"},
      {"0.0,,", 1234567.0, "1,2", "1.2"},
      {"0%", 0.12, "12%", "12%"},
      {"0.00%", 0.125, "12,50%", "12.50%"},
      {"0.00E+00", 12345.0, "1,23E+04", "1.23E+04"},
      {"0.00E+00", 0.00012, "1,20E-04", "1.20E-04"},
      {"0.00E+00", 0.0, "0,00E+00", "0.00E+00"},
      {"0.00E-00", 12345.0, "1,23E04", "1.23E04"},
      {"0.00E+00", 9.999, "1,00E+01", "1.00E+01"},
      {"##0.0E+0", 12345.0, "12,3E+3", "12.3E+3"},
      {"# ?/?", 1.5, "1 1/2", "1 1/2"},
      {"# ?/?", 0.5, " 1/2", " 1/2"},
      {"?/?", 0.333, "1/3", "1/3"},
      {"# ?/4", 1.75, "1 3/4", "1 3/4"},
      {"# ?\?/??", 0.1, "  1/10", "  1/10"},  // "?" keeps the place
      {"000-00-0000", 123456789.0, "123-45-6789", "123-45-6789"},
      {"0_)", 5.0, "5 ", "5 "},
      {"*-0", 5.0, "5", "5"},
      {"\\$0.00", 3.0, "$3,00", "$3.00"},
      {"\"$\"#,##0", 1234.0, "$1" NBSP "234", "$1,234"},
      {"#,##0 \"€\"", 1234.0, "1" NBSP "234 €", "1,234 €"},
      {"[$€-40C] #,##0.00", 1234.0, "€ 1" NBSP "234,00", "€ 1,234.00"},
      {"0.00;(0.00)", -1.5, "(1,50)", "(1.50)"},
      {"0;-0;\"zéro\"", 0.0, "zéro", "zéro"},
      {"0;-0;\"zéro\"", -5.0, "-5", "-5"},
      {"0;;", -5.0, "", ""},
      {"[>100]\"big\";\"small\"", 150.0, "big", "big"},
      {"[>100]\"big\";\"small\"", 50.0, "small", "small"},
      {"General;[Red]-General", -2.5, "-2,5", "-2.5"},
      {"\"Total \"0", 5.0, "Total 5", "Total 5"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(Text, DatesAndTimesInTheLanguage) {
  const double march3 = 38049;  // Wednesday 3 March 2004
  const TextCase cases[] = {
      {"d-mmm", march3, "3-mars", "3-Mar"},
      {"dd-mmm", march3, "03-mars", "03-Mar"},
      {"dd/mm/yyyy", march3, "03/03/2004", "03/03/2004"},
      {"m/d/yyyy", march3, "3/3/2004", "3/3/2004"},
      {"dddd d mmmm yyyy", march3, "mercredi 3 mars 2004", "Wednesday 3 March 2004"},
      {"ddd dd", march3, "mer. 03", "Wed 03"},
      {"DDDD", march3, "mercredi", "Wednesday"},
      {"mmm-yy", march3, "mars-04", "Mar-04"},
      {"mmmmm", march3, "m", "M"},
      {"d mmm", 38000.0, "14 janv.", "14 Jan"},
      {"[$-409]mmmm", march3, "March", "March"},
      {"[$-40C]mmmm", march3, "mars", "mars"},
      {"h:mm", march3 + 0.5, "12:00", "12:00"},
      {"h:mm AM/PM", 0.75, "6:00 PM", "6:00 PM"},
      {"h:mm am/pm", 0.25, "6:00 am", "6:00 am"},
      {"h:mm a/p", 0.75, "6:00 p", "6:00 p"},
      {"hh:mm:ss", 0.25, "06:00:00", "06:00:00"},
      {"hh:mm:ss.00", 0.5 + 0.5 / 86400, "12:00:00,50", "12:00:00.50"},
      {"mm:ss", 5.0 / 1440, "05:00", "05:00"},
      {"[h]:mm", 1.5, "36:00", "36:00"},
      {"[mm]:ss", 1.0 / 24, "60:00", "60:00"},
      {"[s]", 1.0 / 1440, "60", "60"},
      {"dd/mm/yyyy hh:mm", march3 + 0.99999999, "04/03/2004 00:00", "04/03/2004 00:00"},
      {"dd/mm/yyyy", 0.0, "00/01/1900", "00/01/1900"},
      {"dd/mm/yyyy", 60.0, "29/02/1900", "29/02/1900"},
      {"dd/mm/yyyy", 61.0, "01/03/1900", "01/03/1900"},
      {"dd/mm/yyyy", -1.0, "########", "########"},
      {"yyyy\"-\"mm", march3, "2004-03", "2004-03"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(Text, FractionsOfManyPlacesAreFoundAtOnce) {
  // The search costs the same whatever the places; from the eighth on they only pad.
  const TextCase cases[] = {
      {"# ?/?", 0.123251512342345, " 1/8", " 1/8"},
      {"# ?\?\?/???", 0.123251512342345, "  97/787", "  97/787"},
      {"# ?\?/?????????", 0.123251512342345, " 480894/3901729  ", " 480894/3901729  "},
      {"# ?/????????????????????????????????", 0.5, " 1/2                               ",
       " 1/2                               "},
      {"?/???????????????????", 3.14159265358979, "5419351/1725033            ",
       "5419351/1725033            "},
      {"# ?/??????????????????", 2.0 / 3, " 2/3                 ", " 2/3                 "},
      {"?/?", 1E+300, "1" + std::string(300, '0') + "/1", "1" + std::string(300, '0') + "/1"},
      {"# ?/4", 1E+300, "1" + std::string(300, '0') + "    ", "1" + std::string(300, '0') + "    "},
      {"?/99999999999999999999", 0.5, "50000000000000000000/99999999999999999999",
       "50000000000000000000/99999999999999999999"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(Text, HugeNumbersUnderPercentAndScientificFormats) {
  const TextCase cases[] = {
      {"0.00E+00%", 1E+307, "1,00E+309%", "1.00E+309%"},
      {"0.00E+00", 1.7976931348623157E+308, "1,80E+308", "1.80E+308"},
      {"0.00E+00", 4.9E-324, "4,94E-324", "4.94E-324"},
      {"##0.0E+0", 1E+307, "10,0E+306", "10.0E+306"},
      {"0%%%%", 1E+300, "1" + std::string(308, '0') + "%%%%", "1" + std::string(308, '0') + "%%%%"},
      {"0%", 1E+307, "1" + std::string(309, '0') + "%", "1" + std::string(309, '0') + "%"},
      {"0.0,,", 1E-300, "0,0", "0.0"},
      {"0.00E+00,", 1E+300, "1,00E+297", "1.00E+297"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(Text, TextsBooleansErrorsAndEmpty) {
  const TextCase cases[] = {
      {"@", "abc", "abc", "abc"},
      {"@", 12.5, "12,5", "12.5"},
      {"\"Total: \"@", "x", "Total: x", "Total: x"},
      {"0;-0;0;\"texte \"@", "a", "texte a", "texte a"},
      {"0.00", "abc", "abc", "abc"},
      {"General", true, "VRAI", "TRUE"},
      {"0.00", false, "FAUX", "FALSE"},
      {"General", CellError::Div0, "#DIV/0!", "#DIV/0!"},
      {"0", CellError::Name, "#NOM?", "#NAME?"},
      {"General", CellError::NA, "#N/A", "#N/A"},
      {"0.00", Value(), "", ""},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(Text, SectionsNameTheirColours) {
  const Format f = Format::Parse("[Red]0;[Blue]-0;[Color10]0");
  EXPECT_EQ(f.Show(3.0, kFr).color, 3);
  EXPECT_EQ(f.Show(-3.0, kFr).color, 5);
  EXPECT_EQ(f.Show(-3.0, kFr).text, "-3");
  EXPECT_EQ(f.Show(0.0, kFr).color, 10);
  EXPECT_FALSE(Format::Parse("0").Show(3.0, kFr).color.has_value());
}

TEST(Format, TellsDateFormats) {
  for (const char* code :
       {"d-mmm", "dd/mm/yyyy", "h:mm", "[h]:mm", "mm", "[Red]dd", "dddd", "AM/PM h"}) {
    EXPECT_TRUE(Format::Parse(code).IsDate()) << code;
  }
  for (const char* code : {"General", "0.00", "@", "\"d\"0", "#,##0", "0%", "\\d0"}) {
    EXPECT_FALSE(Format::Parse(code).IsDate()) << code;
  }
}

using test_support::ErrorOf;

TEST(Format, RefusesWhatIsNoCode) {
  for (const char* code : {"0.00x", "\"abc", "[Red", "0;0;0;0;0", "[Rouge]0", "Standard", "bogus",
                           "[>abc]0", "0\\", "[$-XYZ]0", "[hm]"}) {
    EXPECT_EQ(ErrorOf([&] { (void)Format::Parse(code); }), 1004) << code;
  }
}

TEST(Local, FrenchNotationBothWays) {
  const std::pair<const char*, const char*> cases[] = {
      {"General", "Standard"},
      {"0", "0"},
      {"0.00", "0,00"},
      {"#,##0", "# ##0"},
      {"#,##0.00", "# ##0,00"},
      {"0.00%", "0,00%"},
      {"0.00E+00", "0,00E+00"},
      {"dd/mm/yyyy", "jj/mm/aaaa"},
      {"d-mmm", "j-mmm"},
      {"dddd d mmmm yyyy", "jjjj j mmmm aaaa"},
      {"h:mm:ss AM/PM", "h:mm:ss AM/PM"},
      {"hh:mm:ss.00", "hh:mm:ss,00"},
      {"[h]:mm", "[h]:mm"},
      {"[Red]0.00;[Blue]-0.00", "[Rouge]0,00;[Bleu]-0,00"},
      {"[Color10]0", "[Couleur10]0"},
      {"#,##0 \"€\"", "# ##0 \"€\""},
      {"[$€-40C] #,##0.00", "[$€-40C] # ##0,00"},
      {"\"day d\"0", "\"day d\"0"},
      {"[>100.5]0", "[>100,5]0"},
      {"@", "@"},
      {"_-* #,##0.00 \"€\"_-;-* #,##0.00 \"€\"_-;_-* \"-\"?? \"€\"_-;_-@_-",
       "_-* # ##0,00 \"€\"_-;-* # ##0,00 \"€\"_-;_-* \"-\"?? \"€\"_-;_-@_-"},
  };
  for (const auto& [english, french] : cases) {
    EXPECT_EQ(ToLocal(english, kFr), french) << english;
    EXPECT_EQ(FromLocal(french, kFr), english) << french;
  }
}

TEST(Local, WhatAPersonTypesInFrench) {
  const std::pair<const char*, const char*> cases[] = {
      {"standard", "General"},      {"#" NBSP "##0", "#,##0"}, {"0 €", "0 €"},
      {"JJ/MM/AAAA", "DD/MM/YYYY"}, {"0.0", "0\\.0"},          {"jj.mm.aaaa", "dd.mm.yyyy"},
  };
  for (const auto& [french, english] : cases)
    EXPECT_EQ(FromLocal(french, kFr), english) << french;
  for (const char* bad : {"jj/mm/aaaa x", "[Rouge", "Standardx"}) {
    EXPECT_EQ(ErrorOf([&] { (void)FromLocal(bad, kFr); }), 1004) << bad;
  }
}

TEST(Local, CodesWithBytesThatAreNotUtf8End) {
  // A byte that starts a sequence it does not finish is a character of its own: every scan of
  // the code steps the same way, and a bracket is never read past its section.
  const std::pair<std::string, std::string> cases[] = {
      {"\xE0;\\[", "\xE0;\\["},
      {"0\xC3;[Red]0", "0\xC3;[Rouge]0"},
      {"\xF0\\\\0", "\xF0\\\\0"},
  };
  for (const auto& [code, french] : cases) {
    EXPECT_EQ(ToLocal(code, kFr), french);
    EXPECT_EQ(ToLocal(code, kUs), code);
  }
  EXPECT_EQ(ErrorOf([] { (void)ToLocal("\xE0[", kFr); }), 1004);
}

TEST(Local, EnglishApplicationKeepsCodesAndTakesTheSettingsSeparators) {
  EXPECT_EQ(ToLocal("#,##0.00", kUs), "#,##0.00");
  EXPECT_EQ(ToLocal("General", kUs), "General");
  EXPECT_EQ(FromLocal("dd/mm/yyyy", kUs), "dd/mm/yyyy");
  const Locale english_in_france{1033, automation::RegionalSettings::French()};
  EXPECT_EQ(ToLocal("#,##0.00", english_in_france), "# ##0,00");
  EXPECT_EQ(ToLocal("dd/mm/yyyy", english_in_france), "dd/mm/yyyy");
  EXPECT_EQ(FromLocal("# ##0,00", english_in_france), "#,##0.00");
}

TEST(Local, TheThousandsSeparatorQuestionCanFindIt) {
  // The practice's check: the user's thousands separator (a no-break space read as a space)
  // is in the local code, and the decimal separator is not.
  const std::string local = ToLocal("#,##0", kFr);
  EXPECT_NE(local.find(' '), std::string::npos);
  EXPECT_EQ(local.find(','), std::string::npos);
  EXPECT_NE(ToLocal("#,##0.00", kFr).find(','), std::string::npos);
}

TEST(FormatCache, ParsesEachCodeOnce) {
  tableur::numfmt::FormatCache cache;
  const Format& a = cache.Get("0.00");
  const Format& b = cache.Get(std::string("0.00"));
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.Show(1.5, kUs).text, "1.50");
}

}  // namespace

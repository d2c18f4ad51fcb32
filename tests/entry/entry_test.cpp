#include "tableur/entry/entry.h"

#include <gtest/gtest.h>

#include "platform/runtime/automation_error.h"
#include "tableur/formula/serial_date.h"

using automation::RegionalSettings;
using tableur::entry::Read;
using tableur::formula::CellError;
using tableur::formula::Value;

namespace {

#define NBSP "\u00A0"

RegionalSettings French() {
  RegionalSettings rs = RegionalSettings::French();
  rs.current_year = 2026;
  return rs;
}

RegionalSettings UnitedStates() {
  RegionalSettings rs = RegionalSettings::UnitedStates();
  rs.current_year = 2026;
  return rs;
}

double Date(int y, int m, int d) {
  return *tableur::formula::SerialFromDate(y, m, d);
}

struct Case {
  const char* typed;
  Value value;
  const char* format;   // the format the entry brings to a cell in General
  const char* formula;  // the formula read back, or nullptr for a constant
};

void ExpectEntries(std::uint32_t language, const RegionalSettings& rs, const Case* begin,
                   const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    const auto e = Read(c->typed, language, rs);
    if (c->formula) {
      ASSERT_TRUE(e.formula.has_value()) << c->typed;
      EXPECT_EQ(e.formula->Text(), c->formula) << c->typed;
      EXPECT_TRUE(e.value.IsEmpty()) << c->typed;
      continue;
    }
    EXPECT_FALSE(e.formula.has_value()) << c->typed;
    if (c->value.IsNumber() && e.value.IsNumber()) {
      EXPECT_NEAR(e.value.Number(), c->value.Number(), 1e-9) << c->typed;
    } else {
      EXPECT_EQ(e.value, c->value) << c->typed;
    }
    EXPECT_EQ(e.number_format, c->format) << c->typed;
  }
}

TEST(Entry, FrenchApplicationUnderFrenchSettings) {
  const Case cases[] = {
      {"12", 12.0, "", nullptr},
      {" 12 ", 12.0, "", nullptr},
      {"12,5", 12.5, "", nullptr},
      {"-12", -12.0, "", nullptr},
      {"(12)", -12.0, "", nullptr},
      {"+5", 5.0, "", nullptr},
      {"1 234", 1234.0, "#,##0", nullptr},
      {"1" NBSP "234,50", 1234.5, "#,##0.00", nullptr},
      {"1 23", "1 23", "", nullptr},
      {"12%", 0.12, "0%", nullptr},
      {"12,5 %", 0.125, "0.00%", nullptr},
      {"1,5E+3", 1500.0, "0.00E+00", nullptr},
      {"12 €", 12.0, "#,##0 \"€\"", nullptr},
      {"12,50 €", 12.5, "#,##0.00 \"€\"", nullptr},
      {"1 1/2", 1.5, "# ?/?", nullptr},
      {"3/3", Date(2026, 3, 3), "d-mmm", nullptr},
      {"3/3/2004", 38049.0, "dd/mm/yyyy", nullptr},
      {"03/03/04", 38049.0, "dd/mm/yyyy", nullptr},
      {"3-3-2004", 38049.0, "dd/mm/yyyy", nullptr},
      {"13/3", Date(2026, 3, 13), "d-mmm", nullptr},
      {"31/2", "31/2", "", nullptr},
      {"3-mars", Date(2026, 3, 3), "d-mmm", nullptr},
      {"3 mars 2004", 38049.0, "d-mmm-yy", nullptr},
      {"3 févr. 2004", Date(2004, 2, 3), "d-mmm-yy", nullptr},
      {"mars 2004", Date(2004, 3, 1), "mmm-yy", nullptr},
      {"3/2004", Date(2004, 3, 1), "mmm-yy", nullptr},
      {"10:30", 10.5 / 24, "h:mm", nullptr},
      {"10:30:15", (10 * 3600 + 30 * 60 + 15) / 86400.0, "h:mm:ss", nullptr},
      {"25:30", 25.5 / 24, "[h]:mm:ss", nullptr},
      {"10:75", "10:75", "", nullptr},
      {"3/3/2004 10:30", 38049.0 + 10.5 / 24, "dd/mm/yyyy h:mm", nullptr},
      {"VRAI", true, "", nullptr},
      {"faux", false, "", nullptr},
      {"TRUE", "TRUE", "", nullptr},
      {"#N/A", CellError::NA, "", nullptr},
      {"#DIV/0!", CellError::Div0, "", nullptr},
      {"#nom?", CellError::Name, "", nullptr},
      {"#NAME?", "#NAME?", "", nullptr},
      {"'12", "12", "", nullptr},
      {"'=A1", "=A1", "", nullptr},
      {"total", "total", "", nullptr},
      {"Total ", "Total ", "", nullptr},
      {" ", " ", "", nullptr},
      {"1.5", "1.5", "", nullptr},
      {"+", "+", "", nullptr},
      {"", Value(), "", nullptr},
      {"=PRODUIT(B5;C5)", Value(), "", "=PRODUCT(B5,C5)"},
      {"=somme(d5:d10)", Value(), "", "=SUM(D5:D10)"},
      {"= B5 * C5", Value(), "", "= B5 * C5"},
      {"=carton*quantités", Value(), "", "=carton*quantités"},
      {"=ARRONDI(B5*1,5;0)", Value(), "", "=ROUND(B5*1.5,0)"},
      {"+B5*C5", Value(), "", "=+B5*C5"},
      {"-B5", Value(), "", "=-B5"},
  };
  ExpectEntries(1036, French(), std::begin(cases), std::end(cases));
}

TEST(Entry, EnglishApplicationUnderUnitedStatesSettings) {
  const Case cases[] = {
      {"12.5", 12.5, "", nullptr},
      {"1,234.5", 1234.5, "#,##0.00", nullptr},
      {"12,34", "12,34", "", nullptr},
      {"$1,234.50", 1234.5, "\"$\"#,##0.00", nullptr},
      {"-$5", -5.0, "\"$\"#,##0", nullptr},
      {"3/3", Date(2026, 3, 3), "d-mmm", nullptr},
      {"3/3/2004", 38049.0, "m/d/yyyy", nullptr},
      {"13/3", "13/3", "", nullptr},
      {"Mar 3", Date(2026, 3, 3), "d-mmm", nullptr},
      {"March 3, 2004", 38049.0, "d-mmm-yy", nullptr},
      {"10:30 PM", 22.5 / 24, "h:mm AM/PM", nullptr},
      {"10 am", 10.0 / 24, "h:mm AM/PM", nullptr},
      {"TRUE", true, "", nullptr},
      {"VRAI", "VRAI", "", nullptr},
      {"#VALUE!", CellError::Value, "", nullptr},
      {"=PRODUCT(B5,C5)", Value(), "", "=PRODUCT(B5,C5)"},
      {"=if(a1,1.5,2)", Value(), "", "=IF(A1,1.5,2)"},
  };
  ExpectEntries(1033, UnitedStates(), std::begin(cases), std::end(cases));
}

TEST(Entry, TheCellsFormatDecides) {
  const RegionalSettings rs = French();
  // A text cell takes everything as typed.
  EXPECT_EQ(Read("12", 1036, rs, "@").value, Value("12"));
  EXPECT_EQ(Read("=A1", 1036, rs, "@").value, Value("=A1"));
  EXPECT_FALSE(Read("=A1", 1036, rs, "@").formula.has_value());
  // A number keeps a cell's own number format; a date keeps a date format, replaces others.
  EXPECT_EQ(Read("1 234", 1036, rs, "0.00").number_format, "");
  EXPECT_EQ(Read("3/3", 1036, rs, "dd/mm/yyyy").number_format, "");
  EXPECT_EQ(Read("3/3", 1036, rs, "0").number_format, "d-mmm");
  EXPECT_EQ(Read("12%", 1036, rs, "General").number_format, "0%");
}

TEST(Entry, AFaultyFormulaIsRefused) {
  const RegionalSettings rs = French();
  for (const char* typed : {"=SOMME(A1", "=", "=PRODUCT(B5,C5)", "=B5 @ C5", "-B5 *"}) {
    try {
      (void)Read(typed, 1036, rs);
      ADD_FAILURE() << typed;
    } catch (const automation::AutomationError& e) {
      EXPECT_EQ(e.Number(), 1004) << typed;
    }
  }
}

TEST(Entry, NumbersBeyondADoubleAreTexts) {
  const std::string digits(400, '9');
  for (const std::string& typed : {digits + " 1/2", "1 " + digits + "/2", digits,
                                   std::string("1E+400"), std::string("1,5E+999")}) {
    const auto e = Read(typed, 1036, French());
    EXPECT_EQ(e.value, Value(typed)) << typed;
    EXPECT_EQ(e.number_format, "") << typed;
  }
}

TEST(Entry, ACellTakesAtMost32767Characters) {
  const RegionalSettings rs = French();
  EXPECT_EQ(Read(std::string(32767, 'a'), 1036, rs).value, Value(std::string(32767, 'a')));
  for (const std::string& typed : {std::string(32768, 'a'), "'" + std::string(32768, 'a'),
                                   "=\"" + std::string(32768, 'a') + "\""}) {
    try {
      (void)Read(typed, 1036, rs, "@");
      ADD_FAILURE() << typed.size();
    } catch (const automation::AutomationError& e) {
      EXPECT_EQ(e.Number(), 1004) << typed.size();
    }
  }
}

}  // namespace

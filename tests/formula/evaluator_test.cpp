#include "tableur/formula/evaluator.h"

#include <gtest/gtest.h>

#include "tests/formula/memory_workbook.h"

using tableur::formula::CellError;
using tableur::formula::CellPosition;
using tableur::formula::Formula;
using tableur::formula::MacroFrame;
using tableur::formula::Site;
using tableur::formula::Value;
using tableur::formula::testing::MemoryWorkbook;

namespace {

// The practice table: cartons in B5:B10, quantities in C5:C10, the two names over them, and a
// few cells of other kinds in column A.
class Evaluation : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int r = 5; r <= 10; ++r) {
      book.Set("B" + std::to_string(r), 10.0 * (r - 4));
      book.Set("C" + std::to_string(r), static_cast<double>(r - 3));
    }
    book.DefineName("carton", "paris!$B$5:$B$10");
    book.DefineName("quantités", "paris!$C$5:$C$10");
    book.Set("A1", "texte");
    book.Set("A2", true);
    book.Set("A4", "=1/0");
    book.Set("A5", "12");
    book.Set("A1", 5.0, 1);  // marseille!A1
  }

  Value At(const char* formula, CellPosition cell = {5, 4}) {
    return tableur::formula::Evaluate(Formula::Parse(formula), book, Site{0, cell});
  }

  MemoryWorkbook book;
};

TEST_F(Evaluation, FormulasGiveTheApplicationsValues) {
  struct Case {
    const char* formula;
    Value expected;
  };
  const Case cases[] = {
      {"=B5*C5", 20.0},
      {"=carton*quantités", 20.0},
      {"=CARTON*Quantités", 20.0},
      {"=b5*quantités", 20.0},
      {"=PRODUCT(B5,C5)", 20.0},
      {"=PRODUCT(C5:B5)", 20.0},
      {"=SUM(B5:B10)", 210.0},
      {"=SUM(carton)", 210.0},
      {"=SUM(A1:A3,A5)", 0.0},  // a text, a Boolean, an empty cell, a text of digits
      {"=SUM(\"3\",1,TRUE)", 5.0},
      {"=SUM(\"x\")", CellError::Value},
      {"=PRODUCT(A1:A3,B5)", 10.0},
      {"=PRODUCT(A1:A3)", 0.0},
      {"=AVERAGE(B5:B10)", 35.0},
      {"=AVERAGE(A1:A3)", CellError::Div0},
      {"=MIN(B5:C10)", 2.0},
      {"=MAX(B5:C10)", 60.0},
      {"=MIN(A1:A3)", 0.0},
      {"=COUNT(A1:C10)", 12.0},
      {"=COUNT(1,\"2\",\"x\",TRUE,1/0)", 3.0},
      {"=COUNTA(A1:A5)", 4.0},
      {"=COUNTA(1,\"\",1/0)", 3.0},
      {"=IF(B5>15,\"big\",\"small\")", "small"},
      {"=IF(B6>15,\"big\",\"small\")", "big"},
      {"=IF(FALSE,1)", false},
      {"=IF(TRUE,,1)", 0.0},
      {"=IF(A1,1,2)", CellError::Value},
      {"=ROUND(2.675,2)", 2.68},
      {"=ROUND(-2.5,0)", -3.0},
      {"=ROUND(1234,-2)", 1200.0},
      {"=ROUND(1/3,2)", 0.33},
      {"=ROUND(1.5,1E+10)", 1.5},  // digits far beyond an int's range
      {"=ROUNDUP(1.5,1E+300)", 1.5},
      {"=ROUNDDOWN(1.5,-1E+10)", 0.0},
      {"=ROUND(-2.5,-4294967296)", 0.0},
      {"=ABS(-3)", 3.0},
      {"=AND(TRUE,B5>5)", true},
      {"=AND(TRUE,B5>15)", false},
      {"=OR(FALSE,0)", false},
      {"=OR(A1:A2)", true},
      {"=AND(A1)", CellError::Value},
      {"=NOT(0)", true},
      {"=TODAY()", 38049.0},
      {"=NOW()", 38049.5},
      {"=DATE(2004,3,3)", 38049.0},
      {"=DATE(2004,13,1)", 38353.0},
      {"=DATE(104,3,3)", 38049.0},
      {"=DATE(1900,1,1)", 1.0},
      {"=DATE(1900,2,29)", 60.0},
      {"=DATE(1900,3,1)", 61.0},
      {"=DATE(-1,1,1)", CellError::Num},
      {"=YEAR(38049)+MONTH(38049)+DAY(38049)", 2010.0},
      {"=1/0", CellError::Div0},
      {"=A4+1", CellError::Div0},
      {"=1+A4*foo", CellError::Div0},
      {"=foo", CellError::Name},
      {"=foo(1)", CellError::Name},
      {"=A1+1", CellError::Value},
      {"=A5+1", 13.0},
      {"=A3+1", 1.0},
      {"=A3", 0.0},
      {"=IF(TRUE,A3)", 0.0},
      {"=A3&\"\"", ""},
      {"=\"a\"&1.5", "a1.5"},
      {"=A2&\"\"", "TRUE"},
      {"=-2^2", 4.0},
      {"=2^3^2", 64.0},
      {"=10%", 0.1},
      {"=1+2*3", 7.0},
      {"=(1+2)*3", 9.0},
      {"=+B5", 10.0},
      {"=\"abc\"=\"ABC\"", true},
      {"=1<\"a\"", true},
      {"=\"z\"<TRUE", true},
      {"=A3=0", true},
      {"=A3=\"\"", true},
      {"=B5<>10", false},
      {"=marseille!A1*2", 10.0},
      {"='MARSEILLE'!A1", 5.0},
      {"=nowhere!A1", CellError::Ref},
      {"=B5:B10 C5:C10", CellError::Null},
      {"=B5:C10 C5:C6", 2.0},
      {"=#N/A", CellError::NA},
      {"=ISERROR(1/0)", true},
      {"=ISERROR(B5)", false},
      {"=IF(ISERROR(A4),0,A4)", 0.0},
      {"=ISBLANK(A3)", true},
      {"=ISBLANK(A1)", false},
      {"=0^0", CellError::Num},
      {"=SQRT(-1)", CellError::Num},
      {"=10^400", CellError::Num},
      {"=LEN(\"été\")", 3.0},
      {"=CONCATENATE(\"a\",1,TRUE)", "a1TRUE"},
      {"=MOD(-3,2)", 1.0},
      {"=INT(-1.5)", -2.0},
      {"=ROUNDUP(1.21,1)+ROUNDDOWN(-1.29,1)", 0.1},
      {"=ARGUMENT(\"x\")", CellError::Name},
  };
  for (const auto& c : cases) {
    const Value v = At(c.formula);
    if (c.expected.IsNumber() && v.IsNumber()) {
      EXPECT_NEAR(v.Number(), c.expected.Number(), 1e-12) << c.formula;
    } else {
      EXPECT_EQ(v, c.expected) << c.formula;
    }
  }
}

TEST_F(Evaluation, ARangeMeetsTheFormulasRowOrColumn) {
  EXPECT_EQ(At("=carton*quantités", {7, 4}), Value(120.0));   // D7: B7*C7
  EXPECT_EQ(At("=carton*quantités", {10, 4}), Value(420.0));  // D10
  EXPECT_EQ(At("=carton*quantités", {11, 4}), Value(CellError::Value));
  EXPECT_EQ(At("=B5:B10", {8, 4}), Value(40.0));
  EXPECT_EQ(At("=B5:E5", {9, 3}), Value(2.0));  // a row meets the column: C5
  EXPECT_EQ(At("=B5:C6", {5, 4}), Value(CellError::Value));
}

TEST_F(Evaluation, ADeletedNameGivesNameErrorUntilDefinedAgain) {
  book.Set("D5", "=carton*quantités");
  EXPECT_EQ(book.Get("D5"), Value(20.0));
  book.DefineName("carton", "");
  EXPECT_EQ(book.Get("D5"), Value(CellError::Name));
  book.DefineName("Carton", "paris!$B$5:$B$10");
  EXPECT_EQ(book.Get("D5"), Value(20.0));
}

TEST_F(Evaluation, TextsAndNumbersFollowTheSettingsAndLanguage) {
  MemoryWorkbook french({"paris"}, tableur::formula::kFrench,
                        automation::RegionalSettings::French());
  french.Set("A1", "=1.5&\"\"");
  french.Set("A2", "=TRUE&\"\"");
  french.Set("A3", "=\"2,5\"*2");
  french.Set("A4", "=IF(\"vrai\",1,2)");
  EXPECT_EQ(french.Get("A1"), Value("1,5"));
  EXPECT_EQ(french.Get("A2"), Value("VRAI"));
  EXPECT_EQ(french.Get("A3"), Value(5.0));
  EXPECT_EQ(french.Get("A4"), Value(1.0));
}

TEST(Recalculation, AChangeRecalculatesItsDependentsInOrder) {
  MemoryWorkbook book;
  book.Set("A1", 1.0);
  book.Set("A3", "=A2*10");
  book.Set("A2", "=A1+1");
  book.Set("B1", "=SUM(A1:A3)");
  book.Set("C1", 7.0);
  book.Set("C2", "=C1");
  EXPECT_EQ(book.Get("A3"), Value(20.0));
  EXPECT_EQ(book.Get("B1"), Value(23.0));
  const int before = book.Evaluations();
  book.Set("A1", 2.0);
  EXPECT_EQ(book.Get("A2"), Value(3.0));
  EXPECT_EQ(book.Get("A3"), Value(30.0));
  EXPECT_EQ(book.Get("B1"), Value(35.0));
  EXPECT_EQ(book.Evaluations() - before, 3);  // A2, A3, B1; not C2
}

TEST(Recalculation, ACircularReferenceIsAnErrorNotAHang) {
  MemoryWorkbook book;
  book.Set("A1", "=B1+1");
  book.Set("B1", "=A1+1");
  book.Set("C1", "=A1*2");
  book.Set("D1", "=D1");
  book.Set("E1", "=SUM(E1:E2)");
  for (const char* cell : {"A1", "B1", "C1", "D1", "E1"}) {
    EXPECT_EQ(book.Get(cell), Value(tableur::formula::kCircularReference)) << cell;
  }
  book.Set("B1", 5.0);  // the cycle is broken
  EXPECT_EQ(book.Get("A1"), Value(6.0));
  EXPECT_EQ(book.Get("C1"), Value(12.0));
}

TEST(Recalculation, ALongChainNeedsNoDeepStack) {
  MemoryWorkbook book({"paris"});
  book.Set("A1", 0.0);
  for (int r = 2; r <= 65536; ++r) {
    book.SetFormulaObject({0, r, 1}, Formula::Parse("=A" + std::to_string(r - 1) + "+1"));
  }
  book.Set("A1", 1.0);
  EXPECT_EQ(book.Get("A65536"), Value(65536.0));
  book.SetFormulaObject({0, 1, 1}, Formula::Parse("=A65536"));  // closes a 65536-long cycle
  EXPECT_EQ(book.Get("A30000"), Value(tableur::formula::kCircularReference));
}

TEST(Recalculation, VolatileFormulasFollowEveryChange) {
  MemoryWorkbook book;
  book.Set("A1", "=NOW()");
  book.now = 40000;
  book.Set("B1", 1.0);
  EXPECT_EQ(book.Get("A1"), Value(40000.0));
}

TEST(Copying, RelativeReferencesFollowAbsoluteOnesStay) {
  struct Case {
    const char* formula;
    int rows;
    int columns;
    const char* moved;
  };
  const Case cases[] = {
      {"=B6*C6", 4, 0, "=B10*C10"},
      {"= B6 * C6", 1, 0, "= B7 * C7"},
      {"=$B$6*C$6", 4, 1, "=$B$6*D$6"},
      {"=$A1+A$1", 2, 2, "=$A3+C$1"},
      {"=SUM(D5:D10)", 0, 1, "=SUM(E5:E10)"},
      {"=SUM(A:A)", 3, 1, "=SUM(B:B)"},
      {"=SUM(1:1)", 1, 1, "=SUM(2:2)"},
      {"=paris!A1+carton", 1, 1, "=paris!B2+carton"},
      {"=A1", -1, 0, "=#REF!"},
      {"=paris!A1*2", 0, -1, "=paris!#REF!*2"},
      {"=IV1", 0, 1, "=#REF!"},
      {"=A65536", 1, 0, "=#REF!"},
      {"=SUM(A1:A3)", -1, 0, "=SUM(#REF!)"},
      {"=SUM(A$5:A10)", -7, 0, "=SUM(A3:A$5)"},
      {"=$A$1", -100, -100, "=$A$1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Formula::Parse(c.formula).Moved(c.rows, c.columns).Text(), c.moved) << c.formula;
  }
}

TEST(Copying, FillDownGivesEachRowItsProduct) {
  MemoryWorkbook book;
  for (int r = 6; r <= 10; ++r) {
    book.Set("B" + std::to_string(r), static_cast<double>(r));
    book.Set("C" + std::to_string(r), 2.0);
  }
  book.Set("D6", "=B6*C6");
  const Formula& d6 = *book.FormulaAt("D6");
  for (int r = 7; r <= 10; ++r)
    book.SetFormulaObject({0, r, 4}, d6.Moved(r - 6, 0));
  EXPECT_EQ(book.FormulaAt("D10")->Text(), "=B10*C10");
  EXPECT_EQ(book.Get("D10"), Value(20.0));
  book.SetFormulaObject({0, 6, 2}, d6.Moved(0, -2));  // copied to B6: B6 leaves the grid
  EXPECT_EQ(book.FormulaAt("B6")->Text(), "=#REF!*A6");
  EXPECT_EQ(book.Get("B6"), Value(CellError::Ref));
}

TEST(Macro, ArgumentDirectoryAndReturnRunThroughTheFrame) {
  MemoryWorkbook book;
  const Site site{0, {2, 1}};
  MacroFrame change({Value("c:\\ESSAI")});
  EXPECT_EQ(
      tableur::formula::Evaluate(Formula::Parse("=ARGUMENT(\"chemin\")"), book, site, &change),
      Value("c:\\ESSAI"));
  EXPECT_EQ(tableur::formula::Evaluate(Formula::Parse("=DIRECTORY(chemin)"), book, site, &change),
            Value("C:\\essai"));
  EXPECT_FALSE(change.Returned());
  tableur::formula::Evaluate(Formula::Parse("=RETURN()"), book, site, &change);
  EXPECT_TRUE(change.Returned());
  EXPECT_EQ(book.folder, "C:\\essai");

  MacroFrame get;
  tableur::formula::Evaluate(Formula::Parse("=RETURN(DIRECTORY())"), book, site, &get);
  EXPECT_EQ(get.Result(), Value("C:\\essai"));

  MacroFrame missing({Value("C:\\nulle part")});
  tableur::formula::Evaluate(Formula::Parse("=ARGUMENT(\"chemin\")"), book, site, &missing);
  EXPECT_EQ(tableur::formula::Evaluate(Formula::Parse("=DIRECTORY(chemin)"), book, site, &missing),
            Value(CellError::Value));
  EXPECT_EQ(book.folder, "C:\\essai");
}

}  // namespace

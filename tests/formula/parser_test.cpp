#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/automation_error.h"
#include "tableur/formula/formula.h"
#include "tests/support/failure.h"

using tableur::formula::CellPosition;
using tableur::formula::Formula;
using tableur::formula::Notation;

namespace {

const Notation kFrench = Notation::Local(1036, automation::RegionalSettings::French());

// Typed text and what Range.Formula reads back.
TEST(FormulaText, ReadsBackNormalised) {
  const std::pair<const char*, const char*> cases[] = {
      {"=B5*C5", "=B5*C5"},
      {"= B5 * C5", "= B5 * C5"},
      {"=b5*c5", "=B5*C5"},
      {"=+C5*B5", "=+C5*B5"},
      {"=sum(d5:d10)", "=SUM(D5:D10)"},
      {"=Sum( D5 : D10 )", ""},  // see the failure table
      {"=SUM( D5:D10 )", "=SUM( D5:D10 )"},
      {"=product(b5,c5)", "=PRODUCT(B5,C5)"},
      {"=PRODUCT(C5:B5)", "=PRODUCT(B5:C5)"},
      {"=carton*quantités", "=carton*quantités"},
      {"=$b$5*C$5", "=$B$5*C$5"},
      {"=a:a", "=A:A"},
      {"=SUM(1:1)", "=SUM(1:1)"},
      {"=SUM(A1:A65536)", "=SUM(A:A)"},
      {"=A1:A1", "=A1:A1"},
      {"=paris!a1", "=paris!A1"},
      {"='marseille'!iv65536", "=marseille!IV65536"},
      {"='my sheet'!A1+1", "='my sheet'!A1+1"},
      {"=1.50+.5", "=1.5+0.5"},
      {"=1E3", "=1000"},
      {"=\"a\"\"b\"&\"c\"", "=\"a\"\"b\"&\"c\""},
      {"=true", "=TRUE"},
      {"=#n/a", "=#N/A"},
      {"=IF(A1,,2)", "=IF(A1,,2)"},
      {"=if(a1>=2,\"x\")", "=IF(A1>=2,\"x\")"},
      {"=-2^2", "=-2^2"},
      {"=10%", "=10%"},
      {"=A1<>B1", "=A1<>B1"},
      {"=foo(1)", "=foo(1)"},
      {"=today()", "=TODAY()"},
      {"=SUM(A1 )", "=SUM(A1 )"},
      {"=( B5 )", "=( B5 )"},
      {"=B5:B10 C5:C10", "=B5:B10 C5:C10"},
      {"=B5*C5 ", "=B5*C5 "},
  };
  for (const auto& [typed, read] : cases) {
    if (*read == '\0') continue;
    EXPECT_EQ(Formula::Parse(typed).Text(), read) << typed;
  }
}

TEST(FormulaText, FrenchTypedReadsInEnglish) {
  const std::pair<const char*, const char*> cases[] = {
      {"=PRODUIT(B5;C5)", "=PRODUCT(B5,C5)"},
      {"=somme(d5:d10)", "=SUM(D5:D10)"},
      {"=MOYENNE(A1;2,5)", "=AVERAGE(A1,2.5)"},
      {"=SI(ET(A1>0;OU(B1;NON(C1)));VRAI;FAUX)", "=IF(AND(A1>0,OR(B1,NOT(C1))),TRUE,FALSE)"},
      {"=ARRONDI(A1;2)", "=ROUND(A1,2)"},
      {"=NB(A:A)+NBVAL(A:A)", "=COUNT(A:A)+COUNTA(A:A)"},
      {"=AUJOURDHUI()-MAINTENANT()", "=TODAY()-NOW()"},
      {"=DATE(2004;3;3)", "=DATE(2004,3,3)"},
      {"=MIN(A1;ABS(-1,5))+MAX(1;2)", "=MIN(A1,ABS(-1.5))+MAX(1,2)"},
      {"=#NOM?", "=#NAME?"},
      {"= B5 * C5", "= B5 * C5"},
  };
  for (const auto& [typed, read] : cases) {
    EXPECT_EQ(Formula::Parse(typed, kFrench).Text(), read) << typed;
  }
}

TEST(FormulaText, EnglishPrintsInFrenchNotation) {
  tableur::formula::PrintOptions o;
  o.notation = kFrench;
  EXPECT_EQ(Formula::Parse("=ROUND(SUM(A1,2.5),1)").Text(o), "=ARRONDI(SOMME(A1;2,5);1)");
  EXPECT_EQ(Formula::Parse("=IF(TRUE,#VALUE!)").Text(o), "=SI(VRAI;#VALEUR!)");
}

int FailureNumber(const char* text, const Notation& n = Notation::English()) {
  return test_support::ErrorOf([&] { (void)Formula::Parse(text, n); });
}

TEST(FormulaText, FaultyFormulasAreRefused) {
  const char* cases[] = {
      "",
      "B5*C5",
      "=",
      "=SUM(A1",
      "=(B5*C5",
      "=B5*C5)",
      "=B5**C5",
      "=B5*",
      "=*B5",
      "=B5 @ C5",
      "=B5 | C5",
      "=B5~C5",
      "=\"abc",
      "=SUM(A1;A2)",
      "=PRODUCT(B5;C5)",
      "=ROUND(1)",
      "=NOT(1,2)",
      "=SUM()",
      "=1,2",
      "=A1 5",
      "=5 A1",
      "=#FOO",
      "=1E",
      "='x'A1",
      "=paris!",
      "=paris!foo",
      "={1,2}",
      "=A1!",
      "=Sum( D5 : D10 )",
      "=A$$1",
      "=$carton",
  };
  for (const char* text : cases)
    EXPECT_EQ(FailureNumber(text), 1004) << text;
  // Each notation refuses the other's argument separator.
  EXPECT_EQ(FailureNumber("=SOMME(A1,A2)", kFrench), 1004);
  EXPECT_EQ(FailureNumber("=SOMME(A1;A2)", kFrench), 0);
}

TEST(FormulaText, FaultDescriptionSaysWhatAndWhereInTheNotationsLanguage) {
  struct Case {
    const char* text;
    const Notation* notation;
    const char* description;
  };
  const Notation english = Notation::English();
  const Case cases[] = {
      // A parenthesis left open is missing where the formula ends.
      {"=SUM(B5:B10", &english,
       "The formula contains an error: a parenthesis is not closed (at the end of the formula)."},
      {"=B5 @ C5", &english,
       "The formula contains an error: unknown operator \"@\" (character 5)."},
      {"=SOMME(B5:B10", &kFrench,
       "La formule contient une erreur : une parenthèse n'est pas fermée (à la fin de la "
       "formule)."},
      {"=(B5*C5", &kFrench,
       "La formule contient une erreur : une parenthèse n'est pas fermée (à la fin de la "
       "formule)."},
      {"=é5 @ C5", &kFrench,
       "La formule contient une erreur : opérateur « @ » inconnu (caractère 5)."},
      {"=SOMME()", &kFrench,
       "La formule contient une erreur : pas assez d'arguments pour SOMME (caractère 2)."},
  };
  for (const auto& c : cases) {
    try {
      (void)Formula::Parse(c.text, *c.notation);
      ADD_FAILURE() << c.text;
    } catch (const automation::AutomationError& e) {
      EXPECT_EQ(e.Number(), 1004);
      EXPECT_EQ(e.Description(), c.description) << c.text;
    }
  }
}

TEST(FormulaText, TooDeepOrTooLongIsRefusedNotACrash) {
  std::string deep = "=" + std::string(100, '(') + "1" + std::string(100, ')');
  EXPECT_EQ(FailureNumber(deep.c_str()), 1004);
  std::string minus = "=" + std::string(5000, '-') + "1";
  EXPECT_EQ(FailureNumber(minus.c_str()), 1004);
  std::string longest = "=1";
  while (longest.size() < 1024)
    longest += "+1";
  longest.resize(1024);
  EXPECT_EQ(FailureNumber(longest.c_str()), 0);
  std::string too_long = longest + "1";
  EXPECT_EQ(FailureNumber(too_long.c_str()), 1004);
}

TEST(FormulaText, WhatPrintsLongerThanTheLimitIsRefusedToo) {
  // Each reads within 1024 characters; all but the last print beyond them, and could not be
  // read again from Range.Formula, FormulaLocal, FormulaR1C1 or a file.
  const auto repeated = [](const std::string& term) {
    std::string text = "=" + term;
    while (text.size() + term.size() + 1 <= 1024)
      text += "+" + term;
    return text;
  };
  const CellPosition last_row{65536, 1};
  struct Case {
    std::string text;
    std::function<void(const std::string&)> parse;
    std::int32_t number;
  };
  const Case cases[] = {
      {repeated("1E5"), [](const std::string& t) { (void)Formula::Parse(t); }, 1004},
      {repeated("ET(1)"), [](const std::string& t) { (void)Formula::Parse(t, kFrench); }, 1004},
      {repeated("R"), [&](const std::string& t) { (void)Formula::ParseR1C1(t, last_row); }, 1004},
      // "A1" is a name in R1C1 notation, which prints as it is.
      {repeated("A1"), [&](const std::string& t) { (void)Formula::ParseR1C1(t, last_row); }, 0},
  };
  for (const auto& c : cases) {
    ASSERT_LE(c.text.size(), 1024u);
    EXPECT_EQ(test_support::ErrorOf([&] { c.parse(c.text); }), c.number) << c.text.substr(0, 12);
  }
}

TEST(FormulaR1C1, ReadsAndWritesRelativeToTheCell) {
  const CellPosition d5{5, 4};
  const Formula f = Formula::Parse("=B5*C5");
  EXPECT_EQ(f.TextR1C1(d5), "=RC[-2]*RC[-1]");
  EXPECT_EQ(Formula::Parse("=SUM($D$5:D10)").TextR1C1(CellPosition{11, 4}), "=SUM(R5C4:R[-1]C)");
  const Formula g = Formula::ParseR1C1("=rc[-2]*RC[-1]", d5);
  EXPECT_EQ(g.Text(), "=B5*C5");
  EXPECT_EQ(Formula::ParseR1C1("=SUM(R5C4:R[-1]C)", CellPosition{11, 4}).Text(), "=SUM($D$5:D10)");
  EXPECT_EQ(Formula::ParseR1C1("=ROUND(C2,1)+carton", d5).Text(), "=ROUND($B:$B,1)+carton");
  EXPECT_EQ(Formula::ParseR1C1("=R1C1:R2C2", d5).Text(), "=$A$1:$B$2");
}

}  // namespace

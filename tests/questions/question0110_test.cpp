#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/error_numbers.h"
#include "questions/factory.h"
#include "tableur/app/learner.h"
#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

// The fixture's Learner() hides the type's name.
using Person = tableur::app::Learner;

using Question0110 = StepTest;

TEST_F(Question0110, TheDeliveredTotalIsEmpty) {
  Step(110);
  EXPECT_EQ(Judge(), Code("A"));
}

TEST_F(Question0110, TheCellIsJudgedInOrder) {
  struct Case {
    const char* typed;
    Outcome outcome;
  };
  const Case cases[] = {
      // The products of D5:D10 add up to 2670.
      {"2670", Code("B")},
      {"=1/0", Code("C")},
      {"=D5/0", Code("C")},
      {"=SOMME(D5:D9)", Code("D")},
      {"=SOMME(D5:D10)+1", Code("D")},
      // Closer than a whole unit, but still far more than any rounding.
      {"=SOMME(D5:D10)+0,01", Code("D")},
      {"=SOMME(D5:D10)-0,01", Code("D")},
      {"=SOMME(D5:D10)", Bravo("F")},
      {"=somme(d5:d10)", Bravo("F")},
      {"=D5+D6+D7+D8+D9+D10", Bravo("F")},
      {"=D10+D9+D8+D7+D6+D5", Bravo("F")},
      {"=SOMME($D$5:$D$10)", Code("E")},
      {"=D5+D7+D6+D8+D9+D10", Code("E")},
      {"=SOMME(D5:D6)+SOMME(D7:D10)", Code("E")},
      {"=SOMME(D5:D10;0)", Code("E")},
      // Spaces count in the formula's text.
      {"= SOMME(D5:D10)", Code("E")},
      {"=2670", Code("E")},
      // A text cannot be compared with the total.
      {"=\"total\"", Outcome{true, "AA", false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Step(110);
    Learner().Type("D11", c.typed);
    EXPECT_EQ(Judge(), c.outcome);
  }
}

TEST_F(Question0110, TheReferenceTotalTakesWhatReadsAsANumberButNoLogicalValue) {
  struct Case {
    const char* what;
    std::function<void(Person)> change;
    Outcome outcome;
  };
  const Case cases[] = {
      {"an empty row", [](Person l) { l.Clear("D7", tableur::app::ClearKind::Contents); },
       Bravo("F")},
      {"a word", [](Person l) { l.Type("D8", "néant"); }, Bravo("F")},
      // The sheet's SUM leaves the text out, the reference total does not.
      {"a number as text", [](Person l) { l.Type("D8", "'12"); }, Code("D")},
      {"an error value", [](Person l) { l.Type("D8", "#N/A"); }, Code("C")},
      // The sheet's SUM leaves a logical value out, and so does the reference total.
      {"a logical value", [](Person l) { l.Type("D8", "VRAI"); }, Bravo("F")},
      {"a logical value from a formula", [](Person l) { l.Type("D8", "=1<2"); }, Bravo("F")},
      // The reference total is kept in single precision: it meets the sheet's own total
      // within that rounding.
      {"a decimal", [](Person l) { l.Type("D8", "0,1"); }, Bravo("F")},
      {"decimals",
       [](Person l) {
         l.Type("D8", "0,1");
         l.Type("D9", "0,2");
       },
       Bravo("F")},
      {"a half", [](Person l) { l.Type("D8", "0,5"); }, Bravo("F")},
      {"all decimals",
       [](Person l) {
         for (const char* cell : {"D5", "D6", "D7", "D8", "D9", "D10"})
           l.Type(cell, "1234,567");
       },
       Bravo("F")},
      {"a total near 0",
       [](Person l) {
         for (const char* cell : {"D5", "D6", "D7", "D8", "D9"})
           l.Clear(cell, tableur::app::ClearKind::Contents);
         l.Type("D10", "0,3");
       },
       Bravo("F")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Step(110);
    c.change(Learner());
    Learner().Type("D11", "=SOMME(D5:D10)");
    EXPECT_EQ(Judge(), c.outcome);
  }
}

TEST_F(Question0110, AClosedWorkbookIsReportedAndLeavesNoCode) {
  // The module's structure check stops a test without the workbook: the question is driven
  // directly here.
  Step(110);
  Learner().Type("D11", "2670");
  auto question = questions::CreeQuestion(110, machine());
  auto application = Excel();
  Learner().Close("Expédition.xls", tableur::app::SaveAnswer::Save);
  question->Prepare(application, kWork, std::nullopt);
  question->TestePoint();
  ASSERT_EQ(question->CauseErreur(), "B");
  Learner().Close("Expédition.xls");
  const auto e = Failure([&] { question->TestePoint(); });
  EXPECT_EQ(e.Number(), automation::errc::SubscriptOutOfRange);
  EXPECT_TRUE(e.Source().starts_with(Report("Question0110", "TestePoint", "")));
  EXPECT_EQ(question->CauseErreur(), "");
}

}  // namespace
}  // namespace engine_test

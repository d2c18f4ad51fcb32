#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tableur/app/learner.h"
#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

// The fixture's Learner() hides the type's name.
using Person = tableur::app::Learner;

using Question0109 = StepTest;

TEST_F(Question0109, TheDeliveredRowsAreEmpty) {
  Step(109);
  EXPECT_EQ(Judge(), Code("A"));
}

TEST_F(Question0109, TheFormulaFilledDownToRowTenEarnsTheNuance) {
  for (const char* range : {"D6:D10", "D5:D10"}) {
    SCOPED_TRACE(range);
    Step(109);
    Learner().FillDown(range);
    EXPECT_EQ(Judge(), Bravo("B"));
  }
}

TEST_F(Question0109, FormulasThenFormatsThenTheRowBelow) {
  struct Case {
    const char* what;
    std::function<void(Person)> change;
    Outcome outcome;
  };
  const Case cases[] = {
      {"spaces", [](Person l) { l.Type("D8", "= B8 * C8"); }, Bravo("B")},
      {"factors swapped", [](Person l) { l.Type("D9", "=C9*B9"); }, Bravo("B")},
      {"a value below", [](Person l) { l.Type("D11", "1234"); }, Bravo("B")},
      {"absolute", [](Person l) { l.Type("D7", "=$B$7*$C$7"); }, Code("A")},
      {"times one", [](Person l) { l.Type("D7", "=B7*C7*1"); }, Code("A")},
      {"another row", [](Person l) { l.Type("D8", "=B7*C7"); }, Code("A")},
      {"PRODUCT", [](Person l) { l.Type("D10", "=PRODUIT(B10;C10)"); }, Code("A")},
      {"typed product", [](Person l) { l.Type("D10", "360"); }, Code("A")},
      {"decimals", [](Person l) { l.FormatNumber("D9", "0.00"); }, Code("C")},
      {"general", [](Person l) { l.FormatNumber("D9", "General"); }, Code("C")},
      {"filled too far", [](Person l) { l.FillDown("D10:D11"); }, Code("D")},
      {"formula and format wrong",
       [](Person l) {
         l.FormatNumber("D7", "General");
         l.Type("D10", "=B9*C9");
       },
       Code("A")},
      {"format wrong and filled too far",
       [](Person l) {
         l.FillDown("D10:D11");
         l.FormatNumber("D8", "#,##0");
       },
       Code("C")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Step(109);
    Learner().FillDown("D6:D10");
    c.change(Learner());
    EXPECT_EQ(Judge(), c.outcome);
  }
}

}  // namespace
}  // namespace engine_test

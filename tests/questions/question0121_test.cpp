#include <gtest/gtest.h>

#include <string>

#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

class Question0121 : public StepTest {
 protected:
  // The step set up again once the learner made a new workbook: Prepare notes it.
  void StepAfterANewWorkbook() {
    Step(121);
    noted_ = Learner().NewWorkbook();
    // The module's own blank workbook, made and closed when it started the application, took
    // the first number.
    ASSERT_EQ(noted_, "Classeur2");
    Step(121);
  }

  std::string noted_;
};

TEST_F(Question0121, PrepareOpensNothingAndNothingGivesC) {
  Step(121);
  EXPECT_EQ(Excel()->Workbooks()->Count(), 0);
  EXPECT_EQ(Judge(), Code("C"));
}

TEST_F(Question0121, WithoutANotedWorkbookTheFirstNewOnePasses) {
  Step(121);
  Learner().NewWorkbook();
  EXPECT_EQ(Judge(), Code(""));
}

TEST_F(Question0121, ANewWorkbookAfterTheNotedOnePasses) {
  StepAfterANewWorkbook();
  EXPECT_EQ(Learner().NewWorkbook(), "Classeur3");
  EXPECT_EQ(Judge(), Code(""));
}

TEST_F(Question0121, TheNotedWorkbookItselfGivesB) {
  StepAfterANewWorkbook();
  EXPECT_EQ(Judge(), Code("B"));
}

TEST_F(Question0121, TheNewWorkbookSavedGivesCAloneOrAWithAnotherUnsavedOne) {
  StepAfterANewWorkbook();
  Learner().NewWorkbook();
  Learner().SaveAs("C:\\Formation\\Exercices\\Nouveau.xls");
  EXPECT_EQ(Judge(), Code("A"));
  Learner().Close(noted_);
  EXPECT_EQ(Judge(), Code("C"));
}

TEST_F(Question0121, ASavedWorkbookActiveGivesA) {
  StepAfterANewWorkbook();
  Learner().SaveAs("C:\\Formation\\Exercices\\Ancien.xls");
  Learner().NewWorkbook();
  Learner().ActivateWorkbook("Ancien.xls");
  EXPECT_EQ(Judge(), Code("A"));
}

TEST_F(Question0121, AWorkbookFromATemplateGivesD) {
  StepAfterANewWorkbook();
  Learner().NewWorkbook();
  Learner().SaveAs("C:\\Formation\\Exercices\\Facture.xlt");
  Learner().Close("Facture.xlt");
  EXPECT_EQ(Learner().NewWorkbook("C:\\Formation\\Exercices\\Facture.xlt"), "Facture1");
  EXPECT_EQ(Judge(), Code("D"));
}

TEST_F(Question0121, TheNamesCompareAsTextsNotAsNumbers) {
  Step(121);
  while (Learner().NewWorkbook() != "Classeur9") {
  }
  Step(121);
  EXPECT_EQ(Learner().NewWorkbook(), "Classeur10");
  EXPECT_EQ(Judge(), Code("B"));
}

// Prepare notes the newest workbook with a default prefix, in any letter case: here the
// later saved one, unless its name only looks like one.
TEST_F(Question0121, PrepareNotesTheNewestDefaultName) {
  struct Case {
    const char* saved_as;
    const char* cause;  // with the first new workbook active
  };
  Step(121);
  const std::string blank = Learner().NewWorkbook();
  for (const Case c : {Case{"BOOK3.xls", ""}, Case{"Boo1.xls", "B"}}) {
    SCOPED_TRACE(c.saved_as);
    Learner().NewWorkbook();
    Learner().SaveAs(std::string("C:\\Formation\\Exercices\\") + c.saved_as);
    Step(121);
    Learner().ActivateWorkbook(blank);
    EXPECT_EQ(Judge(), Code(c.cause));
    Learner().Close(c.saved_as);
  }
}

}  // namespace
}  // namespace engine_test

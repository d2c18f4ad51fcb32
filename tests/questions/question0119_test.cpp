#include <gtest/gtest.h>

#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

using tableur::app::SaveAnswer;

class Question0119 : public StepTest {};

TEST_F(Question0119, TheDeliveredWorkbookNeverPrintedGivesA) {
  Step(119);
  EXPECT_EQ(Judge(), Code("A"));
}

TEST_F(Question0119, ThePrintedWorkbookPasses) {
  Step(119);
  Learner().Print();
  EXPECT_EQ(Judge(), Code(""));
}

TEST_F(Question0119, OnlyTheActiveWorkbookIsRead) {
  Step(119);
  Learner().Print();
  Learner().NewWorkbook();
  EXPECT_EQ(Judge(), Code("A"));
  Learner().ActivateWorkbook("Expédition.xls");
  // The practice workbook was printed.
  EXPECT_EQ(Judge(), Code(""));
}

TEST_F(Question0119, NoActiveWorkbookGivesAWithoutAReport) {
  Step(119);
  Learner().Print();
  Learner().Close("Expédition.xls", SaveAnswer::Discard);
  ASSERT_TRUE(Excel()->ActiveWorkbook().IsNothing());
  EXPECT_EQ(Judge(), Code("A"));
}

TEST_F(Question0119, APrintedDateKeptInTheFilePasses) {
  Step(119);
  Learner().Print();
  Learner().Save();
  Learner().Close("Expédition.xls");
  Learner().Open("C:\\Formation\\Exercices\\Expédition.xls");
  EXPECT_EQ(Judge(), Code(""));
}

}  // namespace
}  // namespace engine_test

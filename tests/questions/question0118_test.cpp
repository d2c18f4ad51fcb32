#include <gtest/gtest.h>

#include <string>

#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

using Person = tableur::app::Learner;
using tableur::app::ClearKind;
using tableur::app::SaveAnswer;

class Question0118 : public StepTest {};

TEST_F(Question0118, TheDeliveredWorkbookCarriesTheModulesUnsavedSpace) {
  Step(118);
  EXPECT_FALSE(Excel()->ActiveWorkbook()->Saved());
  EXPECT_EQ(Learner().Range("A3")->Value(), automation::Variant(" "));
  EXPECT_EQ(Judge(), Code("A"));
}

TEST_F(Question0118, SavedInPlaceWithTheSpace) {
  const Attempt attempts[] = {
      {"saved in place", [](Person l) { l.Save(); }, ""},
      {"saved then changed again",
       [](Person l) {
         l.Save();
         l.Type("B12", "7");
       },
       "A"},
      {"saved as a copy in another folder",
       [](Person l) {
         l.MakeFolder("C:\\Formation\\Copies");
         l.SaveAs("C:\\Formation\\Copies\\Expédition.xls");
       },
       "A"},
      {"the space deleted, then saved",
       [](Person l) {
         l.Clear("A3", ClearKind::Contents);
         l.Save();
       },
       "A"},
      {"closed without saving and opened again",
       [](Person l) {
         l.Close("Expédition.xls", SaveAnswer::Discard);
         l.Open("C:\\Formation\\Exercices\\Expédition.xls");
       },
       "A"},
  };
  PlayEach(118, attempts);
}

TEST_F(Question0118, TheFoldersCompareWithoutRegardToLetterCase) {
  Deliver(118);
  module_->InitQuestion(118, "c:\\FORMATION\\exercices\\", application_, handle_);
  Learner().Save();
  EXPECT_EQ(Judge(), Code(""));
}

}  // namespace
}  // namespace engine_test

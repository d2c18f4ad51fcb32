#include <gtest/gtest.h>

#include <string>

#include "engine/spreadsheet/constants.h"
#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

using namespace spreadsheet;
using tableur::app::AlignmentChange;
using tableur::app::ClearKind;
using Person = tableur::app::Learner;

class Question0112 : public StepTest {};

TEST_F(Question0112, TheDeliveredLeftAlignmentGivesA) {
  Step(112);
  EXPECT_EQ(Judge(), Code("A"));
}

void Align(Person learner, const std::string& reference, std::int32_t horizontal) {
  learner.FormatAlignment(reference, AlignmentChange{.horizontal = horizontal});
}

TEST_F(Question0112, ContentsThenAlignmentThenNeighbours) {
  const Attempt attempts[] = {
      {"right", [](Person l) { Align(l, "A5:A10", xlRight); }, ""},
      {"A7 cleared, whatever the alignment",
       [](Person l) {
         Align(l, "A:A", xlCenter);
         l.Clear("A7", ClearKind::Contents);
       },
       "C"},
      {"A10 centred",
       [](Person l) {
         Align(l, "A5:A9", xlRight);
         Align(l, "A10", xlCenter);
       },
       "A"},
      {"centred", [](Person l) { Align(l, "A5:A10", xlCenter); }, "A"},
      {"the whole column", [](Person l) { Align(l, "A:A", xlRight); }, "B"},
      {"A11 back to the general alignment",
       [](Person l) {
         Align(l, "A5:A10", xlRight);
         Align(l, "A11", xlGeneral);
       },
       "B"},
      {"A4 right too", [](Person l) { Align(l, "A4:A10", xlRight); }, "B"},
  };
  PlayEach(112, attempts);
}

TEST_F(Question0112, AnErrorValueInTheCellsIsAGeneralError) {
  Step(112);
  Align(Learner(), "A5:A10", xlRight);
  Learner().Type("A6", "=1/0");
  EXPECT_EQ(Judge(), (Outcome{true, "AA"}));
}

}  // namespace
}  // namespace engine_test

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "engine/spreadsheet/constants.h"
#include "platform/runtime/error_numbers.h"
#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

namespace errc = automation::errc;
using spreadsheet::xlMixed;
using spreadsheet::xlOff;
using spreadsheet::xlOn;

std::string Box(int n) {
  return "Case à cocher " + std::to_string(n);
}

class Question0101 : public StepTest {
 protected:
  void Tick(const std::array<std::int32_t, 4>& states) {
    for (int n = 1; n <= 4; ++n)
      Learner().ClickCheckBox(Box(n), states[n - 1]);
  }
  bool FormProtected() {
    return Excel()->Workbooks()->Item("Réponses.xls")->Sheets()->Item(1)->ProtectContents();
  }
};

TEST_F(Question0101, TheDeliveredFormHasNothingTicked) {
  Step(101);
  EXPECT_EQ(Judge(), Code("A"));
  EXPECT_TRUE(FormProtected());
}

struct Answer {
  std::array<std::int32_t, 4> states;
  const char* cause;
};

TEST_F(Question0101, EveryCombinationOtherThanTheFirstAndLastBoxIsWrong) {
  const Answer answers[] = {
      {{xlOn, xlOff, xlOff, xlOn}, ""},    {{xlOn, xlOn, xlOff, xlOn}, "B"},
      {{xlOn, xlOff, xlOff, xlOff}, "B"},  {{xlOff, xlOff, xlOff, xlOn}, "B"},
      {{xlOn, xlOn, xlOn, xlOn}, "B"},     {{xlOff, xlMixed, xlOff, xlOff}, "B"},
      {{xlOn, xlOff, xlMixed, xlOn}, "B"},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(testing::PrintToString(a.states));
    Step(101);
    Tick(a.states);
    EXPECT_EQ(Judge(), Code(a.cause));
    // The form is as the learner left it: protected, the boxes unchanged.
    EXPECT_TRUE(FormProtected());
  }
}

TEST_F(Question0101, TheBoxesAreReadFromAnotherSheetAndTheLearnersSheetComesBack) {
  Step(101);
  Tick({xlOn, xlOff, xlOff, xlOn});
  const std::string notes = Learner().AddSheet("Brouillon");
  // A new sheet goes before the active one; the form must stay first.
  Learner().MoveSheet(notes, 2);
  ASSERT_EQ(Excel()->ActiveSheet()->Name(), notes);
  EXPECT_EQ(Judge(), Code(""));
  EXPECT_EQ(Excel()->ActiveSheet()->Name(), notes);
  EXPECT_TRUE(FormProtected());
}

TEST_F(Question0101, AMissingBoxIsReportedAndLeavesTheFormUnprotected) {
  Step(101);
  Learner().ClickCheckBox(Box(2), xlOn);
  EXPECT_EQ(Judge(), Code("B"));
  Learner().Unprotect();
  Learner().DeleteShape(Box(3));
  // Five shapes still, so that the structure check lets the test run.
  Learner().AddShape(tableur::app::ShapeKind::CheckBox, "Case à cocher 7");
  Learner().Protect();
  const auto e = Failure([&] { Correct(); });
  EXPECT_EQ(e.Number(), errc::ApplicationDefined);
  EXPECT_TRUE(e.Source().starts_with(Report("Question0101", "TestePoint", "")));
  // The failed test leaves no verdict, not even the earlier one.
  EXPECT_EQ(module_->CauseErreur(), "");
  EXPECT_FALSE(FormProtected());
}

TEST_F(Question0101, AFormProtectedWithAPasswordIsReported) {
  Step(101);
  Tick({xlOn, xlOff, xlOff, xlOn});
  Learner().Unprotect();
  Learner().Protect("secret");
  const auto e = Failure([&] { Correct(); });
  EXPECT_EQ(e.Number(), errc::ApplicationDefined);
  EXPECT_TRUE(e.Source().starts_with(Report("Question0101", "TestePoint", "")));
  EXPECT_TRUE(FormProtected());
}

}  // namespace
}  // namespace engine_test

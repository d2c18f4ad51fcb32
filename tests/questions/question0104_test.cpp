#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

using Question0104 = StepTest;

TEST_F(Question0104, TheFirstSheetGivesAWhereverTheActiveCellIs) {
  for (const char* cell : {"A1", "IV65536"}) {
    SCOPED_TRACE(cell);
    Step(104);
    Learner().Select(cell);
    EXPECT_EQ(Judge(), Code("A"));
  }
}

TEST_F(Question0104, OnTheSecondSheetOnlyTheActiveCellCounts) {
  struct Case {
    const char* selection;
    std::optional<std::string> active_cell;
    const char* cause;
  };
  const Case cases[] = {
      {"IV65536", std::nullopt, ""},  {"IU65535:IV65536", "IV65536", ""},
      {"IV1", std::nullopt, "B"},     {"A65536", std::nullopt, "B"},
      {"IU65536", std::nullopt, "B"}, {"IU65535:IV65536", std::nullopt, "B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selection);
    Step(104);
    Learner().ActivateSheet("marseille");
    Learner().Select(c.selection, c.active_cell);
    EXPECT_EQ(Judge(), Code(c.cause));
  }
}

TEST_F(Question0104, TheSecondSheetCountsUnderItsNewName) {
  Step(104);
  Learner().RenameSheet("marseille", "Marseille");
  Learner().ActivateSheet("Marseille");
  Learner().Select("IV65536");
  EXPECT_EQ(Judge(), Code(""));
}

}  // namespace
}  // namespace engine_test

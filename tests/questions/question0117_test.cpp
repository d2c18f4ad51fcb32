#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/spreadsheet/constants.h"
#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

using namespace spreadsheet;
using namespace tableur::app;

class Question0117 : public StepTest {};

TEST_F(Question0117, TheDeliveredTitleWithoutBordersGivesA) {
  Step(117);
  EXPECT_EQ(Judge(), Code("A"));
}

struct Lines {
  const char* what;
  const char* range;
  std::uint32_t edges;
  BorderChange line;
  const char* cause;
};

TEST_F(Question0117, OnlyTheOutlineOfA1ToG1) {
  const BorderChange thin{.line_style = xlContinuous, .weight = xlThin};
  const Lines cases[] = {
      {"an outline", "A1:G1", kOutline, thin, ""},
      {"a thick outline", "A1:G1", kOutline, {.line_style = xlContinuous, .weight = xlThick}, ""},
      {"a double outline", "A1:G1", kOutline, {.line_style = xlDouble}, ""},
      {"a dashed outline in red", "A1:G1", kOutline, {.line_style = xlDash, .color_index = 3}, ""},
      {"all borders", "A1:G1", kAllBorders, thin, "A"},
      {"top and bottom only", "A1:G1", kEdgeTop | kEdgeBottom, thin, "A"},
      {"around A1:F1", "A1:F1", kOutline, thin, "A"},
      {"around A1:H1", "A1:H1", kOutline, thin, "A"},
      {"around B1:G1", "B1:G1", kOutline, thin, "A"},
      {"around A1:G2", "A1:G2", kOutline, thin, "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Step(117);
    Learner().FormatBorders(c.range, c.edges, c.line);
    EXPECT_EQ(Judge(), Code(c.cause));
  }
}

TEST_F(Question0117, ALineBetweenTwoInnerCellsIsSeen) {
  const BorderChange thin{.line_style = xlContinuous, .weight = xlThin};
  Step(117);
  Learner().FormatBorders("A1:G1", kOutline, thin);
  Learner().FormatBorders("D1", kEdgeRight, thin);
  EXPECT_EQ(Judge(), Code("A"));
  // The line removed again: the frame alone is left.
  Step(117);
  Learner().FormatBorders("A1:G1", kAllBorders, thin);
  Learner().FormatBorders("A1:G1", kInsideVertical, {.line_style = xlLineStyleNone});
  EXPECT_EQ(Judge(), Code(""));
}

TEST_F(Question0117, TheFirstSheetIsReadWhicheverSheetIsActive) {
  Step(117);
  Learner().FormatBorders("A1:G1", kOutline, {.line_style = xlContinuous});
  Learner().ActivateSheet("marseille");
  EXPECT_EQ(Judge(), Code(""));
}

}  // namespace
}  // namespace engine_test

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/spreadsheet/constants.h"
#include "tableur/app/learner.h"
#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

using namespace spreadsheet;
using tableur::app::ClearKind;
// The fixture's Learner() hides the type's name.
using Person = tableur::app::Learner;

using Question0107 = StepTest;

TEST_F(Question0107, TheDeliveredCellHasItsFormats) {
  Step(107);
  EXPECT_EQ(Judge(), Code("A"));
}

TEST_F(Question0107, FormatsFirstThenContent) {
  struct Case {
    ClearKind kind;
    const char* cause;
  };
  for (const auto& c : {Case{ClearKind::All, ""}, Case{ClearKind::Contents, "A"},
                        Case{ClearKind::Formats, "B"}, Case{ClearKind::Notes, "A"}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Step(107);
    Learner().Clear("A2", c.kind);
    EXPECT_EQ(Judge(), Code(c.cause));
  }
}

TEST_F(Question0107, AnyFormatLeftOnTheClearedCellGivesA) {
  struct Case {
    const char* what;
    std::function<void(Person)> act;
    const char* cause;
  };
  const Case cases[] = {
      {"number format", [](Person l) { l.FormatNumber("A2", "0"); }, "A"},
      {"centred", [](Person l) { l.FormatAlignment("A2", {.horizontal = xlCenter}); }, "A"},
      {"top", [](Person l) { l.FormatAlignment("A2", {.vertical = xlTop}); }, "A"},
      {"wrapped", [](Person l) { l.FormatAlignment("A2", {.wrap = true}); }, "A"},
      {"slanted", [](Person l) { l.FormatAlignment("A2", {.orientation = 45}); }, "A"},
      {"bold", [](Person l) { l.FormatFont("A2", {.bold = true}); }, "A"},
      {"italic", [](Person l) { l.FormatFont("A2", {.italic = true}); }, "A"},
      {"left edge",
       [](Person l) {
         l.FormatBorders("A2", tableur::app::kEdgeLeft, {.line_style = xlContinuous});
       },
       "A"},
      {"bottom edge",
       [](Person l) { l.FormatBorders("A2", tableur::app::kEdgeBottom, {.line_style = xlDouble}); },
       "A"},
      {"fill", [](Person l) { l.FormatFill("A2", {.color_index = 6}); }, "A"},
      {"pattern",
       [](Person l) { l.FormatFill("A2", {.pattern = xlGray50, .pattern_color_index = 3}); }, "A"},
      {"unlocked", [](Person l) { l.FormatProtection("A2", false, std::nullopt); }, "A"},
      {"hidden", [](Person l) { l.FormatProtection("A2", std::nullopt, true); }, "A"},
      // Only the four edges are read.
      {"diagonal",
       [](Person l) {
         l.FormatBorders("A2", tableur::app::kDiagonalUp, {.line_style = xlContinuous});
       },
       ""},
      {"a space", [](Person l) { l.Type("A2", " "); }, "B"},
      {"zero", [](Person l) { l.Type("A2", "0"); }, "B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Step(107);
    Learner().Clear("A2", ClearKind::All);
    c.act(Learner());
    EXPECT_EQ(Judge(), Code(c.cause));
  }
}

TEST_F(Question0107, TheCellIsReadOnTheFirstSheetWhateverIsActive) {
  Step(107);
  Learner().Clear("A2", ClearKind::All);
  Learner().ActivateSheet("marseille");
  // A2 of the active sheet would give "B".
  Learner().Type("A2", "Marseille");
  EXPECT_EQ(Judge(), Code(""));
}

}  // namespace
}  // namespace engine_test
